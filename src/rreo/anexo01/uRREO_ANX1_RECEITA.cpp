/*
 * Builds the revenue half of the budget balance annex as dataset rows: forecasts, receipts of the
 * period and to date, percentages and the balance to realise. GeraQuadro drives the run. The table
 * in Passos gives the order of lines and formulas, SomaLinhas first fetches the sums of the
 * conditioned lines in a few shared statements, and Inclui_Linha turns those sums into rows as the
 * table is walked. Formulas fill the totals, and CompletaTotal adds their percentages at the end.
 * The expenditure side supplies the figure behind the deficit and reads the revenue to date
 * through ReceitaAteOPeriodo.
 */
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"

#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"

#include "platform/dataset/ClientDataSet.h"

namespace q582 {

namespace {

const QString ORDEM = QStringLiteral("ORDEM");
const QString PREV_INICIAL = QStringLiteral("PREV_INICIAL");
// Initial forecast plus the changes dated up to DATAF. It is the base of both percentages and of
// the balance to realise.
const QString PREV_ATUAL = QStringLiteral("PREV_ATUAL");
// Receipts dated from DATAI to DATAF, both days included.
const QString PERIODO = QStringLiteral("PERIODO");
// Receipts up to DATAF with no start date, so the amount includes that of PERIODO.
const QString ACUMULADA = QStringLiteral("ACUMULADA");
// PERIODO as a percentage of PREV_ATUAL. The two percentages are left out of the formula columns
// because percentages of several lines cannot be added up; CompletaTotal works them out again for
// each total.
const QString PERC1 = QStringLiteral("PERC1");
const QString PERC2 = QStringLiteral("PERC2");
// PREV_ATUAL less ACUMULADA. It goes below zero when more was received than forecast.
const QString AREALIZAR = QStringLiteral("AREALIZAR");

// Only an exact capital "S" selects the detailed form; an empty or any other value gives the plain
// one. As simples is its negation, a run takes exactly one of the two sets of steps.
bool detalhado(const ParametrosConstrutor &p) { return p.DETALHA_INTRA == u"S"; }
bool simples(const ParametrosConstrutor &p) { return !detalhado(p); }
bool pr(const ParametrosConstrutor &p) { return p.UF_ENTE == u"PR"; }
bool simplesPR(const ParametrosConstrutor &p) { return simples(p) && pr(p); }
bool detalhadoPR(const ParametrosConstrutor &p) { return detalhado(p) && pr(p); }

// No lower date bound on the forecast changes and the revenue to date: each exercise has
// its own database. R is a movement's own record, T the record it deducts from (the
// property-revenue lines count both).
//
// The line's period statement as the data file keeps it for its readers (FILTRO): what
// the line alone would run. Its condition goes in at %1.
const QString SqlPeriodo = QStringLiteral(
    "SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
    "WHERE RECDIS.EXTRA = 'N' AND (%1) AND RECEIT.DTLAN BETWEEN :DATAI AND :DATAF");
// T is a left join because a movement without a deducted record must stay in: its T.CODRE is null,
// the test on T is then unknown, and the movement counts only if the test on R holds. An inner
// join would drop all ordinary receipts.
const QString SqlPeriodoDeducao = QStringLiteral(
    "SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS R ON R.FICHA = RECEIT.FICHA "
    "LEFT JOIN RECDIS T ON T.FICHA = RECEIT.FICHADEDUZ "
    "WHERE R.EXTRA = 'N' AND (%1) AND RECEIT.DTLAN BETWEEN :DATAI AND :DATAF");

// The statements that serve every line at once (%1 holds the columns): the forecast by
// record, and the changes and the receipts summed first by record and deduction account
// (the receipts also in or out of the period), so that the lines' conditions are tested
// on a few dozen groups, not on every movement.
const QString SqlPrevisoes = QStringLiteral("SELECT %1 FROM RECORC");
// The grouped subquery keeps the table's name as its alias, so RECALP.VALOR in the column list is
// the sum of a group, not the amount of one movement. The date limit has to sit inside the
// subquery, since DTLAN is no longer available after the grouping. Only :DATAF is used.
const QString SqlAlteracoes = QStringLiteral(
    "SELECT %1 FROM (SELECT FICHA, FICHA_DEDUZ, SUM(VALOR) AS VALOR FROM RECALP WHERE DTLAN <= :DATAF "
    "GROUP BY 1, 2) RECALP INNER JOIN RECDIS R ON R.FICHA = RECALP.FICHA "
    "LEFT JOIN RECDIS T ON T.FICHA = RECALP.FICHA_DEDUZ WHERE R.EXTRA = 'N'");
// Budget revenue realised up to the period end, the expenditure side's surplus reads.
const QString SqlReceitaAteOPeriodo = QStringLiteral(
    "SELECT SUM(RECEIT.VAREC) AS VAREC FROM RECEIT "
    "INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
    "WHERE RECDIS.EXTRA = 'N' AND RECEIT.DTLAN <= :DATAF");
// NO_PERIODO needs no upper bound of its own, because the WHERE has already dropped what lies
// after DATAF. With a period from 1 November to 31 December, a receipt of 10 March falls in group
// 0 and one of 5 November in group 1. Summing group 1 gives the period, and summing both gives the
// amount to date, from a single pass over the receipts.
const QString SqlRealizadas = QStringLiteral(
    "SELECT %1 FROM (SELECT FICHA, FICHADEDUZ, CASE WHEN DTLAN >= :DATAI THEN 1 ELSE 0 END AS NO_PERIODO, "
    "SUM(VAREC) AS VALOR FROM RECEIT WHERE DTLAN <= :DATAF GROUP BY 1, 2, 3) RECEIT "
    "INNER JOIN RECDIS R ON R.FICHA = RECEIT.FICHA LEFT JOIN RECDIS T ON T.FICHA = RECEIT.FICHADEDUZ "
    "WHERE R.EXTRA = 'N'");

// Financial surplus of earlier exercises opened as additional credits up to the period end.
const QString SqlSuperavit =
    QStringLiteral("SELECT SUM(VALOR) FROM DESALD WHERE IE = 3 AND VALOR > 0 AND DTLAN <= :DATAF");

// A line's condition ({R}: the revenue record) on the table or alias `tabela`.
QString qualifica(const QString &condicao, const QString &tabela)
{
    // For example, ({R}.CODRE LIKE '131%') with `tabela` RECDIS becomes (RECDIS.CODRE LIKE
    // '131%'). One condition in the table of lines can thus serve the forecast, the shared
    // statements and the line's own statement, which name the revenue record differently.
    return CondicaoPara(condicao, {{QStringLiteral("R"), tabela}});
}

// A line's condition on the receipts joined as R and T: on the movement's own record, and
// for the lines that count deductions also on the record deducted from.
QString condicaoRealizada(const QString &condicao, bool pelaDeducao)
{
    const QString propria = qualifica(condicao, QStringLiteral("R"));
    // A movement matching on both records is still one row, so it counts once. The result holds an
    // OR at its top level, so whoever joins it to other conditions must put brackets around it, as
    // both statement templates and SomaLinhas do. The two texts go in with one arg call, so the %
    // signs of the first condition's LIKE patterns are not scanned for place markers.
    return pelaDeducao ? QStringLiteral("(%1) OR (%2)").arg(propria, qualifica(condicao, QStringLiteral("T")))
                       : propria;
}

// Describes the dataset to the builder: fields, key, formula columns, index and data file. Of the
// options, only the detailed form matters here, and only for the index; the fields are the same in
// every run, so a reader finds the same columns in both forms.
DefinicaoAnexo definicao(const ParametrosConstrutor &p)
{
    // The list of five value columns after the key sets the meaning by position of the amounts
    // that Inclui_Linha passes on: the fourth amount is ACUMULADA because ACUMULADA is fourth
    // here. Reordering this list without reordering those calls would put amounts in the wrong
    // columns.
    return {
        {
            {QStringLiteral("PAGINA"), FieldType::Integer},
            {ORDEM, FieldType::Integer},
            {QStringLiteral("GRUPO"), FieldType::Integer},
            {QStringLiteral("LINHAMS"), FieldType::Integer},
            {QStringLiteral("LINHAMA"), FieldType::Integer},
            {QStringLiteral("CODIGO"), FieldType::String, 25},
            {QStringLiteral("NOME"), FieldType::String, 80},
            {PREV_INICIAL, FieldType::Float},
            {PREV_ATUAL, FieldType::Float},
            {PERIODO, FieldType::Float},
            {ACUMULADA, FieldType::Float},
            {PERC1, FieldType::Float},
            {PERC2, FieldType::Float},
            {AREALIZAR, FieldType::Float},
            {QStringLiteral("FILTRO"), FieldType::String, 1024},
        },
        ORDEM,
        {PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA, AREALIZAR},
        // The detailed form follows the line order of the state MS template.
        detalhado(p) ? QStringLiteral("GRUPO;LINHAMS") : QStringLiteral("GRUPO;ORDEM"),
        90,
        true,
        QStringLiteral("RREO_ANX1_RECEITA.XML"),
    };
}

}  // namespace

const std::vector<PassoAnexo<TRREO_ANX1_RECEITA::Linha>> &TRREO_ANX1_RECEITA::Passos()
{
    using L = Linha;
    using F = FormulaAnexo;
    // Rows: PAGINA, GRUPO, ORDEM, LINHAMS, LINHAMA, CODIGO, NOME, condition on {R}.CODRE.
    static const std::vector<PassoAnexo<Linha>> passos = {
        // Current revenue
        {L{1, 1, 1, 1, 14, QStringLiteral("0000.00.00"), QStringLiteral("RECEITAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)")}},
        {L{1, 1, 2, 2, 15, QStringLiteral("1000.00.00"), QStringLiteral("RECEITAS CORRENTES")}},
        {L{1, 1, 3, 3, 16, QStringLiteral("1100.00.00"), QStringLiteral("  RECEITA TRIBUTARIA")}},
        {L{1, 1, 4, 0, 17, QStringLiteral("1111.02.00"), QStringLiteral("    Impostos"),
           QStringLiteral("({R}.CODRE LIKE '111%')")},
         simples},
        {L{1, 1, 5, 0, 18, QStringLiteral("1120.00.00"), QStringLiteral("    Taxas"),
           QStringLiteral("({R}.CODRE LIKE '112%')")},
         simples},
        {L{1, 1, 6, 0, 19, QStringLiteral("1130.00.00"), QStringLiteral("    Contribuicao de Melhoria"),
           QStringLiteral("({R}.CODRE LIKE '113%')")},
         simples},
        {L{1, 1, 7, 0, 0, QStringLiteral("911"), QStringLiteral("    (-)Deduções da Receita Tributária")}, simplesPR},
        {F{3, QStringLiteral("4+5+6+7-")}, simples},
        {L{1, 1, 4, 4, 17, QStringLiteral("1110.00.00"), QStringLiteral("   Impostos")}, detalhado},
        {L{1, 1, 4001, 5, 17, QStringLiteral("1112.02.00"), QStringLiteral("     IPTU"),
           QStringLiteral("({R}.CODRE LIKE '1112.02%')")},
         detalhado},
        {L{1, 1, 4002, 6, 17, QStringLiteral("1112.08.00"), QStringLiteral("     ITBI"),
           QStringLiteral("({R}.CODRE LIKE '1112.08%')")},
         detalhado},
        {L{1, 1, 4003, 7, 17, QStringLiteral("1113.05.00"), QStringLiteral("     ISS"),
           QStringLiteral("({R}.CODRE LIKE '1113.05%')")},
         detalhado},
        {L{1, 1, 4004, 8, 17, QStringLiteral("1110.00.00"), QStringLiteral("     Outros Impostos"),
           QStringLiteral("({R}.CODRE LIKE '111%') AND (SUBSTRING({R}.CODRE FROM 1 FOR 7) NOT IN ('1112.02', "
                          "'1113.05', '1112.08'))")},
         detalhado},
        {F{4, QStringLiteral("4001+4002+4003+4004+")}, detalhado},
        {L{1, 1, 5, 9, 18, QStringLiteral("1120.00.00"), QStringLiteral("    Taxas"),
           QStringLiteral("({R}.CODRE LIKE '112%')")},
         detalhado},
        {L{1, 1, 6, 10, 19, QStringLiteral("1130.00.00"), QStringLiteral("    Contribuicao de Melhoria"),
           QStringLiteral("({R}.CODRE LIKE '113%')")},
         detalhado},
        {L{1, 1, 7, 0, 0, QStringLiteral("911"), QStringLiteral("    (-)Deduções da Receita Tributária")}, detalhadoPR},
        {F{3, QStringLiteral("4+5+6+7-")}, detalhado},
        {L{1, 1, 10, 11, 20, QStringLiteral("1200.00.00"), QStringLiteral("  RECEITA DE CONTRIBUICOES")}},
        {L{1, 1, 11, 12, 21, QStringLiteral("1210.00.00"), QStringLiteral("    Contribuicoes Sociais"),
           QStringLiteral("({R}.CODRE LIKE '121%')")}},
        {L{1, 1, 12, 13, 22, QStringLiteral("1220.00.00"),
           QStringLiteral("    Contribuição de Intervenção no Domínio Econômico"),
           QStringLiteral("({R}.CODRE LIKE '122%') AND (NOT {R}.CODRE LIKE '1220.29%')")}},
        {L{1, 1, 13, 14, 22, QStringLiteral("1220.90.00"), QStringLiteral("    Contribuição de Iluminação Pública"),
           QStringLiteral("(({R}.CODRE LIKE '1220.29%') OR ({R}.CODRE LIKE '1230%'))")}},
        {L{1, 1, 14, 0, 0, QStringLiteral("912"), QStringLiteral("    (-)Deduções da Receita de Contribuições")}, pr},
        {F{10, QStringLiteral("11+12+13+14-")}},
        {L{1, 1, 20, 15, 23, QStringLiteral("1300.00.00"), QStringLiteral("  RECEITA PATRIMONIAL")}},
        {L{1, 1, 21, 16, 24, QStringLiteral("1310.00.00"), QStringLiteral("    Receitas Imobiliárias"),
           QStringLiteral("({R}.CODRE LIKE '131%')"), true}},
        {L{1, 1, 22, 17, 25, QStringLiteral("1320.00.00"), QStringLiteral("    Receitas de Valores Mobiliários"),
           QStringLiteral("({R}.CODRE LIKE '132%')"), true}},
        {L{1, 1, 23, 18, 26, QStringLiteral("1330.00.00"), QStringLiteral("    Receitas de Concessões e Permissões"),
           QStringLiteral("({R}.CODRE LIKE '133%')"), true}},
        {L{1, 1, 24, 19, 27, QStringLiteral("1340.00.00"), QStringLiteral("    Compensação Financeiras"),
           QStringLiteral("({R}.CODRE LIKE '134%')"), true}},
        {L{1, 1, 25, 20, 28, QStringLiteral("1390.00.00"), QStringLiteral("    Outras Receitas Patrimoniais"),
           QStringLiteral("({R}.CODRE LIKE '139%')"), true}},
        {L{1, 1, 26, 0, 0, QStringLiteral("913"), QStringLiteral("    (-)Deduções da Receita Patrimonial")}, pr},
        {F{20, QStringLiteral("21+22+23+24+25+26-")}},
        {L{1, 1, 30, 21, 29, QStringLiteral("1400.00.00"), QStringLiteral("  RECEITA AGROPECUARIA")}},
        {L{1, 1, 31, 22, 30, QStringLiteral("1410.00.00"), QStringLiteral("    Receita da Produção Vegetal"),
           QStringLiteral("({R}.CODRE LIKE '141%')")}},
        {L{1, 1, 32, 23, 31, QStringLiteral("1420.00.00"), QStringLiteral("    Receita da Produção Animal e Derivados"),
           QStringLiteral("({R}.CODRE LIKE '142%')")}},
        {L{1, 1, 33, 24, 32, QStringLiteral("1490.00.00"), QStringLiteral("    Outras Receitas Agropecuárias"),
           QStringLiteral("({R}.CODRE LIKE '149%')")}},
        {L{1, 1, 34, 0, 0, QStringLiteral("914"), QStringLiteral("    (-)Deduções da Receita Agropecuária")}, pr},
        {F{30, QStringLiteral("31+32+33+34-")}},
        {L{1, 1, 40, 25, 33, QStringLiteral("1500.00.00"), QStringLiteral("  RECEITA INDUSTRIAL")}},
        {L{1, 1, 41, 0, 0, QStringLiteral("1510.00.00"), QStringLiteral("    Receita da Indústria Extrativa Mineral"),
           QStringLiteral("({R}.CODRE LIKE '151%')")},
         simples},
        {L{1, 1, 42, 26, 34, QStringLiteral("1520.00.00"), QStringLiteral("    Receita da Indústria de Transformação"),
           QStringLiteral("({R}.CODRE LIKE '152%')")}},
        {L{1, 1, 43, 27, 35, QStringLiteral("1530.00.00"), QStringLiteral("    Receita da Indústria de Construção"),
           QStringLiteral("({R}.CODRE LIKE '153%')")}},
        {L{1, 1, 44, 28, 36, QStringLiteral("1590.00.00"), QStringLiteral("    Outras Receitas da Indústria"),
           QStringLiteral("({R}.CODRE LIKE '159%')")}},
        {L{1, 1, 45, 0, 0, QStringLiteral("915"), QStringLiteral("    (-)Deduções da Receita Industrial")}, pr},
        {F{40, QStringLiteral("41+42+43+44+45-")}},
        {L{1, 1, 50, 29, 37, QStringLiteral("1500.00.00"), QStringLiteral("  RECEITA DE SERVIÇOS"),
           QStringLiteral("({R}.CODRE LIKE '16%')")},
         detalhado},
        {L{1, 1, 50, 29, 37, QStringLiteral("1500.00.00"), QStringLiteral("  RECEITA DE SERVIÇOS")}, simples},
        {L{1, 1, 51, 0, 0, QStringLiteral("1510.00.00"), QStringLiteral("    Receita de Serviços"),
           QStringLiteral("({R}.CODRE LIKE '16%')")},
         simples},
        {L{1, 1, 52, 0, 0, QStringLiteral("916"), QStringLiteral("    (-)Deduções da Receita Serviços")}, simplesPR},
        {F{50, QStringLiteral("51+52-")}, simples},
        {L{1, 1, 60, 30, 38, QStringLiteral("1700.00.00"), QStringLiteral("  TRANSFERENCIAS CORRENTES")}},
        {L{1, 1, 61, 31, 39, QStringLiteral("1720.00.00"), QStringLiteral("    Transferências Intergovernamentais"),
           QStringLiteral("({R}.CODRE LIKE '172%' OR {R}.CODRE LIKE '97%' OR {R}.CODRE LIKE '95%')")}},
        {L{1, 1, 62, 32, 40, QStringLiteral("1730.00.00"),
           QStringLiteral("    Transferências de Instituições Privadas"), QStringLiteral("({R}.CODRE LIKE '173%')")}},
        {L{1, 1, 63, 33, 41, QStringLiteral("1740.00.00"), QStringLiteral("    Transferências do Exterior"),
           QStringLiteral("({R}.CODRE LIKE '174%')")}},
        {L{1, 1, 64, 34, 42, QStringLiteral("1750.00.00"), QStringLiteral("    Transferências de Pessoas"),
           QStringLiteral("({R}.CODRE LIKE '175%')")}},
        {L{1, 1, 65, 35, 43, QStringLiteral("1760.00.00"), QStringLiteral("    Transferências de Convênios"),
           QStringLiteral("({R}.CODRE LIKE '176%')")}},
        {L{1, 1, 66, 0, 0, QStringLiteral("176"), QStringLiteral("    Transferências para o Combate à Fome")}, pr},
        {F{60, QStringLiteral("61+62+63+64+65+66+")}},
        {L{1, 1, 70, 37, 45, QStringLiteral("1900.00.00"), QStringLiteral("  OUTRAS RECEITAS CORRENTES")}},
        {L{1, 1, 71, 38, 46, QStringLiteral("1910.00.00"), QStringLiteral("    Multas e Juros de Mora"),
           QStringLiteral("({R}.CODRE LIKE '191%')")}},
        {L{1, 1, 72, 39, 47, QStringLiteral("1920.00.00"), QStringLiteral("    Indenizações e Restituições"),
           QStringLiteral("({R}.CODRE LIKE '192%')")}},
        {L{1, 1, 73, 40, 48, QStringLiteral("1930.00.00"), QStringLiteral("    Receita da Dívida Ativa"),
           QStringLiteral("({R}.CODRE LIKE '193%')")}},
        {L{1, 1, 74, 41, 49, QStringLiteral("1990.00.00"), QStringLiteral("    Receitas Correntes Diversas"),
           QStringLiteral("({R}.CODRE LIKE '199%')")}},
        {L{1, 1, 75, 0, 0, QStringLiteral("999"), QStringLiteral("    (-)Deduções de Outras Receitas Correntes")}, pr},
        {F{70, QStringLiteral("71+72+73+74+75-")}},
        {F{2, QStringLiteral("3+10+20+30+40+50+60+70+")}},
        // Capital revenue
        {L{1, 2, 80, 42, 50, QStringLiteral("2000.00.00"), QStringLiteral("RECEITAS DE CAPITAL")}},
        {L{1, 2, 81, 43, 51, QStringLiteral("2100.00.00"), QStringLiteral("  OPERAÇÕES DE CRÉDITO")}},
        {L{1, 2, 82, 44, 52, QStringLiteral("2110.00.00"), QStringLiteral("    Operações de Crédito Internas"),
           QStringLiteral("({R}.CODRE LIKE '211%') AND ({R}.CODRE NOT LIKE '2115%')")}},
        {L{1, 2, 83, 45, 53, QStringLiteral("2120.00.00"), QStringLiteral("    Operações de Crédito Externas"),
           QStringLiteral("({R}.CODRE LIKE '212%') AND ({R}.CODRE NOT LIKE '2122%')")}},
        {F{81, QStringLiteral("82+83+")}},
        {L{1, 2, 90, 46, 54, QStringLiteral("2200.00.00"), QStringLiteral("  ALIENAÇÃO DE BENS")}},
        {L{1, 2, 91, 47, 55, QStringLiteral("2210.00.00"), QStringLiteral("    Alienação de Bens Móveis"),
           QStringLiteral("({R}.CODRE LIKE '221%')")}},
        {L{1, 2, 92, 48, 56, QStringLiteral("2220.00.00"), QStringLiteral("    Alienação de Bens Imóveis"),
           QStringLiteral("({R}.CODRE LIKE '222%')")}},
        {F{90, QStringLiteral("91+92+")}},
        {L{1, 2, 100, 49, 57, QStringLiteral("2300.00.00"), QStringLiteral("  AMORTIZAÇÃO DE EMPRÉSTIMOS"),
           QStringLiteral("({R}.CODRE LIKE '23%')")}},
        {L{1, 2, 110, 50, 58, QStringLiteral("2400.00.00"), QStringLiteral("  TRANSFERENCIAS DE CAPITAL")}},
        {L{1, 2, 111, 51, 59, QStringLiteral("2420.00.00"), QStringLiteral("    Transferências Intergovernamentais"),
           QStringLiteral("({R}.CODRE LIKE '242%' OR {R}.CODRE LIKE '92%')")}},
        {L{1, 2, 112, 52, 60, QStringLiteral("2430.00.00"),
           QStringLiteral("    Transferências de Instituições Privadas"), QStringLiteral("({R}.CODRE LIKE '243%')")}},
        {L{1, 2, 113, 53, 61, QStringLiteral("2440.00.00"), QStringLiteral("    Transferências do Exterior"),
           QStringLiteral("({R}.CODRE LIKE '244%')")}},
        {L{1, 2, 114, 54, 62, QStringLiteral("2450.00.00"), QStringLiteral("    Transferências de Pessoas"),
           QStringLiteral("({R}.CODRE LIKE '245%')")}},
        {L{1, 2, 115, 55, 63, QStringLiteral("2450.00.00"),
           QStringLiteral("    Transferência de Outras Instit. Públicas"), QStringLiteral("({R}.CODRE LIKE '246%')")}},
        {L{1, 2, 116, 56, 64, QStringLiteral("2470.00.00"), QStringLiteral("    Transferências de Convênios"),
           QStringLiteral("({R}.CODRE LIKE '247%')")}},
        {L{1, 2, 117, 57, 65, QStringLiteral("2470.00.00"), QStringLiteral("    Transferência para o Combate à Fome")}},
        {F{110, QStringLiteral("111+112+113+114+115+116+117+")}},
        {L{1, 2, 120, 58, 66, QStringLiteral("2500.00.00"), QStringLiteral("  OUTRAS RECEITAS DE CAPITAL")}},
        {L{1, 2, 121, 59, 67, QStringLiteral("2520.00.00"), QStringLiteral("    Integralização do Capital Social"),
           QStringLiteral("({R}.CODRE LIKE '252%')")}},
        {L{1, 2, 122, 60, 68, QStringLiteral("2540.00.00"), QStringLiteral("    Remuneração das Disponibilidades"),
           QStringLiteral("({R}.CODRE LIKE '254%')")}},
        {L{1, 2, 123, 61, 69, QStringLiteral("2590.00.00"), QStringLiteral("    Receitas de Capital Diversas"),
           QStringLiteral("({R}.CODRE LIKE '259%')")}},
        {F{120, QStringLiteral("121+122+123+")}},
        {F{80, QStringLiteral("81+90+100+110+120+")}},
        {F{1, QStringLiteral("2+80+")}},
        // Intra-budget revenue, plain form
        {L{2, 2, 130, 0, 70, QStringLiteral("7000.00.00"), QStringLiteral("RECEITAS INTRA-ORÇAMENTÁRIAS (II)")},
         simples},
        {L{2, 2, 131, 0, 0, QStringLiteral("7200.00.00"), QStringLiteral("  Receita de Contribuições"),
           QStringLiteral("(({R}.CODRE LIKE '721%') OR  ({R}.CODRE LIKE '722%'))")},
         simples},
        {L{2, 2, 132, 0, 0, QStringLiteral("7300.00.00"), QStringLiteral("  Receita Patrimonial"),
           QStringLiteral("(({R}.CODRE LIKE '731%') OR ({R}.CODRE LIKE '732%') OR ({R}.CODRE LIKE '733%') OR "
                          "({R}.CODRE LIKE '734%') OR "
                          "({R}.CODRE LIKE '739%'))")},
         simples},
        {L{2, 2, 133, 0, 0, QStringLiteral("7500.00.00"), QStringLiteral("  Receita de Serviços"),
           QStringLiteral("({R}.CODRE LIKE '76%')")},
         simples},
        {L{2, 2, 134, 0, 0, QStringLiteral("7600.00.00"), QStringLiteral("  Outras Receitas Correntes"),
           QStringLiteral(
               "(({R}.CODRE LIKE '7%') OR ({R}.CODRE LIKE '8%')) AND (({R}.CODRE NOT LIKE '731%') AND ({R}.CODRE NOT "
               "LIKE '732%') "
               "AND ({R}.CODRE NOT LIKE '733%') AND ({R}.CODRE NOT LIKE '734%') AND ({R}.CODRE NOT LIKE '739%') AND "
               "({R}.CODRE NOT LIKE '721%') AND ({R}.CODRE NOT LIKE '722%') AND ({R}.CODRE NOT LIKE '76%'))")},
         simples},
        {F{130, QStringLiteral("0131+0132+0133+0134+")}, simples},
        // Intra-budget revenue, detailed form
        {L{2, 2, 1001, 62, 70, QStringLiteral("0000.00.00"), QStringLiteral("RECEITAS INTRA-ORÇAMENTÁRIAS (II)")},
         detalhado},
        {L{2, 2, 1002, 63, 15, QStringLiteral("7000.00.00"), QStringLiteral("RECEITAS CORRENTES")}, detalhado},
        {L{2, 2, 1003, 64, 16, QStringLiteral("7100.00.00"), QStringLiteral("  RECEITA TRIBUTARIA")}, detalhado},
        {L{2, 2, 1004, 65, 17, QStringLiteral("7110.00.00"), QStringLiteral("    Impostos"),
           QStringLiteral("({R}.CODRE LIKE '711%')")},
         detalhado},
        {L{2, 2, 1005, 66, 18, QStringLiteral("7120.00.00"), QStringLiteral("    Taxas"),
           QStringLiteral("({R}.CODRE LIKE '712%')")},
         detalhado},
        {L{2, 2, 1006, 67, 19, QStringLiteral("7130.00.00"), QStringLiteral("    Contribuicao de Melhoria"),
           QStringLiteral("({R}.CODRE LIKE '713%')")},
         detalhado},
        {F{1003, QStringLiteral("1004+1005+1006+")}, detalhado},
        {L{2, 2, 1010, 68, 20, QStringLiteral("7200.00.00"), QStringLiteral("  RECEITA DE CONTRIBUICOES")}, detalhado},
        {L{2, 2, 1011, 69, 21, QStringLiteral("7210.00.00"), QStringLiteral("    Contribuicoes Sociais"),
           QStringLiteral("({R}.CODRE LIKE '721%')")},
         detalhado},
        {L{2, 2, 1012, 70, 22, QStringLiteral("7220.00.00"), QStringLiteral("    Contribuicoes Econômicas"),
           QStringLiteral("({R}.CODRE LIKE '722%')")},
         detalhado},
        {F{1010, QStringLiteral("1011+1012+")}, detalhado},
        {L{2, 2, 1020, 71, 23, QStringLiteral("7300.00.00"), QStringLiteral("  RECEITA PATRIMONIAL")}, detalhado},
        {L{2, 2, 1021, 72, 24, QStringLiteral("7310.00.00"), QStringLiteral("    Receitas Imobiliárias"),
           QStringLiteral("({R}.CODRE LIKE '731%')")},
         detalhado},
        {L{2, 2, 1022, 73, 25, QStringLiteral("7320.00.00"), QStringLiteral("    Receitas de Valores Mobiliários"),
           QStringLiteral("({R}.CODRE LIKE '732%')")},
         detalhado},
        {L{2, 2, 1023, 74, 26, QStringLiteral("7330.00.00"), QStringLiteral("    Receitas de Concessões e Permissões"),
           QStringLiteral("({R}.CODRE LIKE '733%')")},
         detalhado},
        {L{2, 2, 1024, 75, 27, QStringLiteral("7340.00.00"), QStringLiteral("    Compensação Financeiras"),
           QStringLiteral("({R}.CODRE LIKE '734%')")},
         detalhado},
        {L{2, 2, 1025, 76, 28, QStringLiteral("7390.00.00"), QStringLiteral("    Outras Receitas Patrimoniais"),
           QStringLiteral("({R}.CODRE LIKE '739%')")},
         detalhado},
        {F{1020, QStringLiteral("1021+1022+1023+1024+1025+")}, detalhado},
        {L{2, 2, 1030, 77, 29, QStringLiteral("7400.00.00"), QStringLiteral("  RECEITA AGROPECUARIA")}, detalhado},
        {L{2, 2, 1031, 78, 30, QStringLiteral("7410.00.00"), QStringLiteral("    Receita da Produção Vegetal"),
           QStringLiteral("({R}.CODRE LIKE '741%')")},
         detalhado},
        {L{2, 2, 1032, 79, 31, QStringLiteral("7420.00.00"),
           QStringLiteral("    Receita da Produção Animal e Derivados"), QStringLiteral("({R}.CODRE LIKE '742%')")},
         detalhado},
        {L{2, 2, 1033, 80, 32, QStringLiteral("7490.00.00"), QStringLiteral("    Outras Receitas Agropecuárias"),
           QStringLiteral("({R}.CODRE LIKE '749%')")},
         detalhado},
        {F{1030, QStringLiteral("1031+1032+1033+")}, detalhado},
        {L{2, 2, 1040, 81, 33, QStringLiteral("1500.00.00"), QStringLiteral("  RECEITA INDUSTRIAL")}, detalhado},
        {L{2, 2, 1041, 0, 0, QStringLiteral("1510.00.00"), QStringLiteral("    Receita da Indústria Extrativa Mineral"),
           QStringLiteral("({R}.CODRE LIKE '751%')")},
         detalhado},
        {L{2, 2, 1042, 82, 34, QStringLiteral("7520.00.00"),
           QStringLiteral("    Receita da Indústria de Transformação"), QStringLiteral("({R}.CODRE LIKE '752%')")},
         detalhado},
        {L{2, 2, 1043, 83, 35, QStringLiteral("7530.00.00"), QStringLiteral("    Receita da Indústria de Construção"),
           QStringLiteral("({R}.CODRE LIKE '753%')")},
         detalhado},
        {L{2, 2, 1044, 84, 36, QStringLiteral("7590.00.00"), QStringLiteral("    Outras Receitas da Indústria"),
           QStringLiteral("({R}.CODRE LIKE '759%')")},
         detalhado},
        {F{1040, QStringLiteral("1041+1042+1043+1044+")}, detalhado},
        {L{2, 2, 1050, 85, 37, QStringLiteral("7500.00.00"), QStringLiteral("  RECEITA DE SERVIÇOS")}, detalhado},
        {L{2, 2, 1051, 0, 0, QStringLiteral("7510.00.00"), QStringLiteral("    Receita de Serviços"),
           QStringLiteral("({R}.CODRE LIKE '76%')")},
         detalhado},
        {F{1050, QStringLiteral("1051+")}, detalhado},
        {L{2, 2, 1060, 86, 38, QStringLiteral("7700.00.00"), QStringLiteral("  TRANSFERENCIAS CORRENTES")}, detalhado},
        {L{2, 2, 1061, 87, 39, QStringLiteral("7720.00.00"), QStringLiteral("    Transferências Intergovernamentais"),
           QStringLiteral("({R}.CODRE LIKE '772%')")},
         detalhado},
        {L{2, 2, 1062, 88, 40, QStringLiteral("7730.00.00"),
           QStringLiteral("    Transferências de Instituições Privadas"), QStringLiteral("({R}.CODRE LIKE '773%')")},
         detalhado},
        {L{2, 2, 1063, 89, 41, QStringLiteral("7740.00.00"), QStringLiteral("    Transferências do Exterior"),
           QStringLiteral("({R}.CODRE LIKE '774%')")},
         detalhado},
        {L{2, 2, 1064, 90, 42, QStringLiteral("7750.00.00"), QStringLiteral("    Transferências de Pessoas"),
           QStringLiteral("({R}.CODRE LIKE '775%')")},
         detalhado},
        {L{2, 2, 1065, 91, 43, QStringLiteral("7760.00.00"), QStringLiteral("    Transferências de Convênios"),
           QStringLiteral("({R}.CODRE LIKE '776%')")},
         detalhado},
        {F{1060, QStringLiteral("1061+1062+1063+1064+1065+")}, detalhado},
        {L{2, 2, 1070, 93, 45, QStringLiteral("7900.00.00"), QStringLiteral("  OUTRAS RECEITAS CORRENTES")}, detalhado},
        {L{2, 2, 1071, 94, 46, QStringLiteral("7910.00.00"), QStringLiteral("    Multas e Juros de Mora"),
           QStringLiteral("({R}.CODRE LIKE '791%')")},
         detalhado},
        {L{2, 2, 1072, 95, 47, QStringLiteral("7920.00.00"), QStringLiteral("    Indenizações e Restituições"),
           QStringLiteral("({R}.CODRE LIKE '792%')")},
         detalhado},
        {L{2, 2, 1073, 96, 48, QStringLiteral("7930.00.00"), QStringLiteral("    Receita da Dívida Ativa"),
           QStringLiteral("({R}.CODRE LIKE '793%')")},
         detalhado},
        {L{2, 2, 1074, 97, 49, QStringLiteral("7990.00.00"), QStringLiteral("    Receitas Correntes Diversas"),
           QStringLiteral("({R}.CODRE LIKE '799%')")},
         detalhado},
        {F{1070, QStringLiteral("1071+1072+1073+1074+")}, detalhado},
        {F{1002, QStringLiteral("1003+1010+1020+1030+1040+1050+1060+1070+")}, detalhado},
        {L{2, 2, 1080, 98, 50, QStringLiteral("8000.00.00"), QStringLiteral("RECEITAS DE CAPITAL")}, detalhado},
        {L{2, 2, 1081, 99, 51, QStringLiteral("8100.00.00"), QStringLiteral("  OPERAÇÕES DE CRÉDITO")}, detalhado},
        {L{2, 2, 1082, 100, 52, QStringLiteral("8110.00.00"), QStringLiteral("    Operações de Crédito Internas"),
           QStringLiteral("({R}.CODRE LIKE '811%') AND ({R}.CODRE NOT LIKE '8115%')")},
         detalhado},
        {L{2, 2, 1083, 101, 53, QStringLiteral("8120.00.00"), QStringLiteral("    Operações de Crédito Externas"),
           QStringLiteral("({R}.CODRE LIKE '812%') AND ({R}.CODRE NOT LIKE '8122%')")},
         detalhado},
        {F{1081, QStringLiteral("1082+1083+")}, detalhado},
        {L{2, 2, 1090, 102, 54, QStringLiteral("8200.00.00"), QStringLiteral("  ALIENAÇÃO DE BENS")}, detalhado},
        {L{2, 2, 1091, 103, 55, QStringLiteral("8210.00.00"), QStringLiteral("    Alienação de Bens Móveis"),
           QStringLiteral("({R}.CODRE LIKE '821%')")},
         detalhado},
        {L{2, 2, 1092, 104, 56, QStringLiteral("8220.00.00"), QStringLiteral("    Alienação de Bens Imóveis"),
           QStringLiteral("({R}.CODRE LIKE '822%')")},
         detalhado},
        {F{1090, QStringLiteral("1091+1092+")}, detalhado},
        {L{2, 2, 1100, 105, 57, QStringLiteral("8300.00.00"), QStringLiteral("  AMORTIZAÇÃO DE EMPRÉSTIMOS"),
           QStringLiteral("({R}.CODRE LIKE '83%')")},
         detalhado},
        {L{2, 2, 1110, 106, 58, QStringLiteral("8400.00.00"), QStringLiteral("  TRANSFERENCIAS DE CAPITAL")},
         detalhado},
        {L{2, 2, 1111, 107, 59, QStringLiteral("8420.00.00"), QStringLiteral("    Transferências Intergovernamentais"),
           QStringLiteral("({R}.CODRE LIKE '842%')")},
         detalhado},
        {L{2, 2, 1112, 108, 60, QStringLiteral("8430.00.00"),
           QStringLiteral("    Transferências de Instituições Privadas"), QStringLiteral("({R}.CODRE LIKE '843%')")},
         detalhado},
        {L{2, 2, 1113, 109, 61, QStringLiteral("8440.00.00"), QStringLiteral("    Transferências do Exterior"),
           QStringLiteral("({R}.CODRE LIKE '844%')")},
         detalhado},
        {L{2, 2, 1114, 110, 62, QStringLiteral("8450.00.00"), QStringLiteral("    Transferências de Pessoas"),
           QStringLiteral("({R}.CODRE LIKE '845%')")},
         detalhado},
        {L{2, 2, 1115, 111, 63, QStringLiteral("8450.00.00"),
           QStringLiteral("    Transferência de Outras Instit. Públicas")},
         detalhado},
        {L{2, 2, 1116, 112, 64, QStringLiteral("8470.00.00"), QStringLiteral("    Transferências de Convênios"),
           QStringLiteral("({R}.CODRE LIKE '847%')")},
         detalhado},
        {L{2, 2, 1117, 113, 65, QStringLiteral("8470.00.00"),
           QStringLiteral("    Transferência para o Combate à Fome")},
         detalhado},
        {F{1110, QStringLiteral("1111+1112+1113+1114+1115+1116+1117+")}, detalhado},
        {L{2, 2, 1120, 114, 66, QStringLiteral("8500.00.00"), QStringLiteral("  OUTRAS RECEITAS DE CAPITAL")},
         detalhado},
        {L{2, 2, 1121, 115, 67, QStringLiteral("8520.00.00"), QStringLiteral("    Integralização do Capital Social"),
           QStringLiteral("({R}.CODRE LIKE '852%')")},
         detalhado},
        {L{2, 2, 1122, 116, 68, QStringLiteral("8540.00.00"), QStringLiteral("    Remuneração das Disponibilidades"),
           QStringLiteral("({R}.CODRE LIKE '854%')")},
         detalhado},
        {L{2, 2, 1123, 117, 69, QStringLiteral("8590.00.00"), QStringLiteral("    Receitas de Capital Diversas"),
           QStringLiteral("({R}.CODRE LIKE '859%')")},
         detalhado},
        {F{1120, QStringLiteral("1121+1122+1123+")}, detalhado},
        {F{1080, QStringLiteral("1081+1090+1100+1110+1120+")}, detalhado},
        {F{1001, QStringLiteral("1002+1080+")}, detalhado},
        // Subtotal, refinancing, deficit, total and balances
        {L{2, 3, 140, 118, 71, QStringLiteral("0000.00.00"), QStringLiteral("SUBTOTAL DAS RECEITAS (III)=(I+II)")}},
        {F{140, QStringLiteral("1+1001+")}, detalhado},
        {F{140, QStringLiteral("1+130+")}, simples},
        {L{3, 4, 150, 119, 72, QStringLiteral("2115.00.00"),
           QStringLiteral("  OPERAÇÕES DE CRÉDITO - REFINANCIAMENTO (IV)")}},
        {L{3, 4, 151, 120, 73, QStringLiteral("2115.00.00"), QStringLiteral("   Operações de Crédito Internas")}},
        {L{3, 4, 152, 121, 74, QStringLiteral("2115.00.00"), QStringLiteral("    Refinanciamento da Dívida Mobiliária"),
           QStringLiteral("({R}.CODRE LIKE '2115%')")}},
        {L{3, 4, 153, 122, 75, QStringLiteral("2115.00.00"), QStringLiteral("    Refinanciamento de Outras Dívidas")}},
        {F{151, QStringLiteral("152+153+")}},
        {L{3, 4, 160, 123, 76, QStringLiteral("2120.00.00"), QStringLiteral("   Operações de Crédito Externas")}},
        {L{3, 4, 161, 124, 77, QStringLiteral("2120.00.00"), QStringLiteral("    Refinanciamento da Dívida Mobiliária"),
           QStringLiteral("({R}.CODRE LIKE '2122%')")}},
        {L{3, 4, 162, 125, 78, QStringLiteral("2115.00.00"), QStringLiteral("   Refinanciamento de Outras Dívidas")}},
        {F{160, QStringLiteral("161+162+")}},
        {F{150, QStringLiteral("151+160+")}},
        {L{3, 5, 170, 126, 79, QStringLiteral("0000.00.00"),
           QStringLiteral("SUBTOTAL COM REFINANCIAMENTO (V) = (III+IV)")}},
        {F{170, QStringLiteral("140+150+")}},
        {L{3, 6, 180, 127, 80, QStringLiteral("0000.00.00"), QStringLiteral("DÉFICIT (VI)")}},
        {L{3, 7, 190, 128, 81, QStringLiteral("0000.00.00"), QStringLiteral("TOTAL (VII) = (V+VI)")}},
        {F{190, QStringLiteral("170+180+")}},
        {L{3, 8, 200, 129, 82, QStringLiteral("0000.00.00"),
           QStringLiteral("SALDOS DE EXERCÍCIOS ANTERIORES (UTILIZADOS PARA CRÉDITO ADICIONAIS)")}},
        {L{3, 8, 201, 130, 83, QStringLiteral("0000.00.00"), QStringLiteral("  Superávit Financeiro")}},
        {L{3, 8, 202, 131, 84, QStringLiteral("0000.00.00"), QStringLiteral("  Reabertura de Créditos Adicionais")}},
        {F{200, QStringLiteral("201+202+")}},
    };
    return passos;
}

// Works out the figures of all lines before any row is written. Each line gives one condition for
// the forecast and one for the movements; three shared statements then return a sum for each
// condition, and the results are filed under the address of the line, where Inclui_Linha looks
// them up. The expenditure figure for the deficit is fetched here too, so that the walk over the
// table only has to read it.
TRREO_ANX1_RECEITA::Somas TRREO_ANX1_RECEITA::SomaLinhas(ConstrutorAnexo &c, Tdm &dm)
{
    // `linhas`, `previsoes` and `movimentos` run in parallel: index i means the same line in all
    // three, and the results come back in that order. An entry must be added to all of them or to
    // none.
    std::vector<const Linha *> linhas;
    QStringList previsoes, movimentos;
    for (const Linha *l : c.LinhasDaExecucao(Passos())) {
        // Headings, totals, the deficit and the balances of earlier exercises have no condition
        // and so get no entry in the result. Skipping them before the first append keeps the three
        // lists in step.
        if (l->condicao.isEmpty()) continue;
        linhas.push_back(l);
        // The forecast is tested on its own revenue record only, even for lines that count
        // deductions: RECORC is read without a join, so there is no deducted record to test.
        previsoes << QStringLiteral(" AND (") + qualifica(l->condicao, QStringLiteral("RECORC")) + u')';
        // The brackets are needed for the lines that count deductions. Without them the OR inside
        // the condition would escape the R.EXTRA = 'N' test, and movements of extra-budget records
        // could be counted.
        movimentos << QStringLiteral(" AND (") + condicaoRealizada(l->condicao, l->pelaDeducao) + u')';
    }
    // Results are addressed first by condition, then by variant. The single empty variant here
    // means no further restriction, so each line has just one forecast sum, read with front().
    const auto previsao = c.SomasPorCondicao(SqlPrevisoes, QStringLiteral("RECORC.TOTOR"), previsoes, {QString()});
    // Runs before the empty condition is appended to `movimentos` for the receipts, since that
    // append changes the list itself. In this order the statement for the changes carries the
    // lines' conditions and nothing else.
    const auto alteracao = c.SomasPorCondicao(SqlAlteracoes, QStringLiteral("RECALP.VALOR"), movimentos, {QString()});
    // The receipts of every budget record come last: the budget revenue to date, which the
    // expenditure side's surplus then finds in the run's aggregates.
    const auto realizada = c.SomasPorCondicao(SqlRealizadas, QStringLiteral("RECEIT.VALOR"), movimentos << QString(),
                                              {QStringLiteral(" AND RECEIT.NO_PERIODO = 1"), QString()});
    // The last condition is empty and so is the last variant, so this cell is the sum of all
    // budget receipts up to DATAF, restricted neither to a line nor to the period. It is stored
    // under the exact statement text that ReceitaAteOPeriodo asks for; both have to use the same
    // constant, and a change to the filters of SqlRealizadas has to be made in
    // SqlReceitaAteOPeriodo as well.
    c.GuardaSoma(SqlReceitaAteOPeriodo, {realizada.back().back()});
    Somas somas;
    // The bound is the number of lines, not the size of `realizada`, which has one more entry for
    // the empty condition. The four amounts are stored as initial forecast, changes, receipts of
    // the period and receipts to date; Inclui_Linha reads them by these positions.
    for (std::size_t i = 0; i < linhas.size(); ++i)
        somas.porLinha[linhas[i]] = {previsao[i].front(), alteracao[i].front(), realizada[i][0], realizada[i][1]};
    // The deficit sets the expenditure side's own figures against the revenue.
    somas.despesaDoDeficit = TRREO_ANX1_DESPESA::DespesaDoDeficit(c, TRREO_ANX1_DESPESA::ContaReserva(dm));
    return somas;
}

// Gives the expenditure side the revenue against which it measures its surplus. The amount is in
// reais, not in the chosen unit, so a caller that compares it with displayed figures has to
// convert it first.
Currency TRREO_ANX1_RECEITA::ReceitaAteOPeriodo(ConstrutorAnexo &c)
{
    return c.SomaDireta(SqlReceitaAteOPeriodo);
}

// Appends the row of one table line, by one of four routes: the deficit, the balances of earlier
// exercises, a zero row for headings and totals, or a classified line with its sums. Groups 6 and
// 8 have no condition either, so they must be tested before the check for an empty condition, or
// they would end up as plain zero rows.
void TRREO_ANX1_RECEITA::Inclui_Linha(ConstrutorAnexo &c, const Linha &l, const Somas &somas)
{
    const Currency zero;
    // Value columns in formula order: PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA, AREALIZAR.
    // The fields are written in list order, so an entry added below overrides these
    // (percentages start at 0; `vazio` leaves columns empty).
    std::vector<std::pair<QString, QVariant>> campos = {
        {QStringLiteral("PAGINA"), l.pagina},   {ORDEM, l.ordem},
        {QStringLiteral("GRUPO"), l.grupo},     {QStringLiteral("LINHAMS"), l.linhams},
        {QStringLiteral("LINHAMA"), l.linhama}, {QStringLiteral("CODIGO"), l.codigo},
        {QStringLiteral("NOME"), l.nome},       {PERC1, QVariant::fromValue(zero)},
        {PERC2, QVariant::fromValue(zero)},
    };
    // An invalid QVariant leaves the column null, which is not the same as 0: the annex has no
    // figure there. It only takes effect if called before the row is appended, as `campos` is read
    // at that point.
    const auto vazio = [&campos](std::initializer_list<QString> colunas) {
        for (const auto &coluna : colunas) campos.emplace_back(coluna, QVariant());
    };

    if (l.grupo == 6) {
        // Deficit: expenditure to date (with what was left unliquidated at year end)
        // beyond the subtotal with refinancing, both in the chosen unit.
        const Currency subtotal = c.ValorDaLinha(LinhaComRefinanciamento, ACUMULADA);
        // This amount is in reais, while the subtotal above is in the chosen unit. Each of the two
        // subtractions below brings both sides to the same unit first.
        const Currency despesa = somas.despesaDoDeficit;
        // With DIVISOR 1000, an expenditure of 5,400,000 becomes 5,400; against a subtotal of
        // 5,000 the deficit is 400. Because it is taken from the figures in the unit, subtotal
        // plus deficit gives the converted expenditure again, and the total line agrees with its
        // parts.
        const Currency deficit = c.NaUnidade(despesa) - subtotal;
        vazio({PREV_INICIAL, PREV_ATUAL, PERIODO, PERC1, PERC2, AREALIZAR});
        // Only the fourth amount, ACUMULADA, carries a value. When the revenue covers the
        // expenditure the difference is zero or negative and the line shows 0, since a surplus is
        // not a negative deficit and has its own line on the expenditure side.
        c.AcrescentaLinha(campos, {zero, zero, zero, deficit > zero ? deficit : zero});
        // Worked out again from the amounts in reais instead of multiplying the figure above by
        // the divisor, which would carry its rounding along. In the example it is 5,400,000 less
        // 5,000,000, that is 400,000.
        const Currency deficitEmReais = despesa - c.ValorEmReais(LinhaComRefinanciamento, ACUMULADA);
        // AcrescentaLinha was given amounts in the unit, so the amounts in reais have to be
        // recorded separately. They are what ValorEmReais later returns for the totals that
        // include this line.
        c.RegistraEmReais(l.ordem, {zero, zero, zero, deficitEmReais > zero ? deficitEmReais : zero});
        return;
    }
    if (l.grupo == 8) {
        const Currency acumulada = l.ordem == LinhaSuperavitFinanceiro ? c.SomaDireta(SqlSuperavit) : zero;
        vazio({PREV_INICIAL, PERIODO, PERC1, PERC2, AREALIZAR});
        c.AcrescentaLinhaEmReais(campos, {zero, zero, zero, acumulada});
        return;
    }
    if (l.condicao.isEmpty()) {
        // A heading or total: zeros, which a formula fills later.
        c.AcrescentaLinha(campos);
        return;
    }

    // The figures come from the statements that served every line; the line keeps its own
    // period statement for the readers of the data file.
    const QString periodo = l.pelaDeducao ? SqlPeriodoDeducao.arg(condicaoRealizada(l.condicao, true))
                                          : SqlPeriodo.arg(qualifica(l.condicao, QStringLiteral("RECDIS")));
    // The search is by address, so it only succeeds because `l` refers to the same object of the
    // static table that SomaLinhas used. A copy of the line would not be found and would show
    // zeros.
    const auto it = somas.porLinha.find(&l);
    // A line without an entry gets four zeros, so the fixed positions read below exist in either
    // case.
    const std::vector<Currency> valores = it != somas.porLinha.end() ? it->second : std::vector<Currency>(4);
    const Currency inicial = valores[0];
    // Changes may be negative, so the updated forecast can be lower than the initial one. With
    // 1,000 initially and changes of 200 it is 1,200; receipts of 900 to date then leave 300 to
    // realise.
    const Currency atual = inicial + valores[1];
    const Currency noPeriodo = valores[2];
    const Currency acumulada = valores[3];
    // Percentages from the amounts in R$1, so that both units show the same figures.
    if (atual > zero) {
        // These entries come after the zeros placed in `campos` at the start and so replace them.
        // With no forecast, or a negative one, the branch is skipped and both percentages stay at
        // 0, which also avoids a division by zero.
        campos.emplace_back(PERC1, QVariant::fromValue(Percentual(noPeriodo, atual)));
        campos.emplace_back(PERC2, QVariant::fromValue(Percentual(acumulada, atual)));
    }
    // The statement is stored with the dates of the period put in, so its text can be read without
    // the run's parameters. Statement and condition together have to fit the 1024 characters
    // declared for FILTRO; a line that counts deductions contains its condition twice.
    campos.emplace_back(QStringLiteral("FILTRO"), c.ComDatasDoPeriodo(periodo));
    // The amounts are passed in reais, in the order of the value columns, and the builder converts
    // them to the unit. The last one is not limited at zero: receipts above the forecast show as a
    // negative balance.
    c.AcrescentaLinhaEmReais(campos, {inicial, atual, noPeriodo, acumulada, atual - acumulada});
}

// Finishes a line filled by a formula. The formula only adds up the value columns, so the
// percentages are still the zeros written with the row and have to be derived from the summed
// amounts. It must therefore run after the line's own formula, and after the formulas of the
// totals that it sums.
void TRREO_ANX1_RECEITA::CompletaTotal(ConstrutorAnexo &c, int ordem)
{
    ClientDataSet &cds = c.CDS();
    // Locate also makes the line the current record, which Edit and the field writes below rely
    // on. If the line is not in the dataset nothing is changed, and no record is left in edit
    // state.
    if (!cds.Locate(ORDEM, ordem)) return;
    // Percentages from the totals in reais: the same in every unit.
    const Currency atual = c.ValorEmReais(ordem, PREV_ATUAL);
    // Takes the part from the given column and the base from PREV_ATUAL of the same line. Dividing
    // the totals is not the same as averaging the details: 50 of 100 and 0 of 300 give 50 of 400,
    // not half of the first percentage.
    const auto percentual = [&](const QString &coluna) {
        const Currency parte = c.ValorEmReais(ordem, coluna);
        // Zero in either amount gives 0, which rules out a division by zero. A negative total
        // still gets a percentage, whereas a classified line needs a forecast above zero.
        return parte.raw() != 0 && atual.raw() != 0 ? Percentual(parte, atual) : Currency();
    };
    cds.Edit();
    cds.FieldByName(PERC1).SetAsCurrency(percentual(PERIODO));
    cds.FieldByName(PERC2).SetAsCurrency(percentual(ACUMULADA));
    // The grand total has no percentage realised nor balance to realise; the balances
    // of earlier exercises have only an updated forecast and a realised amount.
    if (ordem == LinhaTotal) {
        // The formula 170+180+ has put an amount in AREALIZAR, so the column can only be emptied
        // now, after the run. Clear makes it null instead of 0.
        for (const auto &coluna : {PERC2, AREALIZAR}) cds.FieldByName(coluna).Clear();
    } else if (ordem == LinhaSaldosAnteriores) {
        for (const auto &coluna : {PREV_INICIAL, PERIODO, PERC1, PERC2, AREALIZAR}) cds.FieldByName(coluna).Clear();
    }
    // Writes the percentages and the cleared columns to the record in one step. Neither ORDEM nor
    // an index field is changed, so the line keeps its place in the annex.
    cds.Post();
}

// Produces the whole revenue table in a fixed order: prepare the dataset, fetch the sums, walk the
// steps, complete the totals, conclude. Nothing here catches errors, so a failing statement ends
// the run before the remaining stages and the exception reaches the caller.
void TRREO_ANX1_RECEITA::GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO,
                                    const ParametrosConstrutor &parametros, Tdm &dm)
{
    // The definition is built from the same parameters as the run itself, so the index always fits
    // the form, plain or detailed, whose lines the steps select.
    ConstrutorAnexo c(dm, parametros, CDS, BARRAPROGRESSO, definicao(parametros));
    c.Prepara();
    // Has to come before the walk, since Inclui_Linha takes the figures of classified lines and
    // the expenditure for the deficit from here. It needs no rows in the dataset itself.
    const Somas somas = SomaLinhas(c, dm);
    // Lines and formulas are handled in one walk, which is what lets the deficit read the finished
    // subtotal with refinancing in the middle of it. The lambda must receive the table's own line,
    // not a copy, because the sums are found by address.
    c.ExecutaPassos(Passos(), [&c, &somas](const Linha &l) { Inclui_Linha(c, l, somas); });
    // Each total is final once its formula ran, so its percentages can follow the run.
    for (const auto &p : Passos()) {
        // Yields null for a step that is a line, so only formula steps go on to CompletaTotal.
        const auto *f = std::get_if<FormulaAnexo>(&p.passo);
        if (f && (!p.quando || p.quando(parametros))) CompletaTotal(c, f->alvo);
    }
    // Stays last, so that the percentages and the blanked columns are already in the dataset when
    // the run is concluded.
    c.Conclui();
}

}  // namespace q582
