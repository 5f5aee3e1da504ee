#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"

#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"

#include "platform/dataset/ClientDataSet.h"

using namespace Qt::Literals::StringLiterals;

namespace q582 {

namespace {

const QString ORDEM = u"ORDEM"_s;
const QString PREV_INICIAL = u"PREV_INICIAL"_s;
const QString PREV_ATUAL = u"PREV_ATUAL"_s;
const QString PERIODO = u"PERIODO"_s;
const QString ACUMULADA = u"ACUMULADA"_s;
const QString PERC1 = u"PERC1"_s;
const QString PERC2 = u"PERC2"_s;
const QString AREALIZAR = u"AREALIZAR"_s;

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
const QString SqlPeriodo =
    u"SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
    "WHERE RECDIS.EXTRA = 'N' AND (%1) AND RECEIT.DTLAN BETWEEN :DATAI AND :DATAF"_s;
const QString SqlPeriodoDeducao =
    u"SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS R ON R.FICHA = RECEIT.FICHA "
    "LEFT JOIN RECDIS T ON T.FICHA = RECEIT.FICHADEDUZ "
    "WHERE R.EXTRA = 'N' AND (%1) AND RECEIT.DTLAN BETWEEN :DATAI AND :DATAF"_s;

// The statements that serve every line at once (%1 holds the columns): the forecast by
// record, and the changes and the receipts summed first by record and deduction account
// (the receipts also in or out of the period), so that the lines' conditions are tested
// on a few dozen groups, not on every movement.
const QString SqlPrevisoes = u"SELECT %1 FROM RECORC"_s;
const QString SqlAlteracoes =
    u"SELECT %1 FROM (SELECT FICHA, FICHA_DEDUZ, SUM(VALOR) AS VALOR FROM RECALP WHERE DTLAN <= :DATAF "
    "GROUP BY 1, 2) RECALP INNER JOIN RECDIS R ON R.FICHA = RECALP.FICHA "
    "LEFT JOIN RECDIS T ON T.FICHA = RECALP.FICHA_DEDUZ WHERE R.EXTRA = 'N'"_s;
// Budget revenue realised up to the period end, the expenditure side's surplus reads.
const QString SqlReceitaAteOPeriodo = u"SELECT SUM(RECEIT.VAREC) AS VAREC FROM RECEIT "
                                      "INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                                      "WHERE RECDIS.EXTRA = 'N' AND RECEIT.DTLAN <= :DATAF"_s;
const QString SqlRealizadas =
    u"SELECT %1 FROM (SELECT FICHA, FICHADEDUZ, CASE WHEN DTLAN >= :DATAI THEN 1 ELSE 0 END AS NO_PERIODO, "
    "SUM(VAREC) AS VALOR FROM RECEIT WHERE DTLAN <= :DATAF GROUP BY 1, 2, 3) RECEIT "
    "INNER JOIN RECDIS R ON R.FICHA = RECEIT.FICHA LEFT JOIN RECDIS T ON T.FICHA = RECEIT.FICHADEDUZ "
    "WHERE R.EXTRA = 'N'"_s;

// Financial surplus of earlier exercises opened as additional credits up to the period end.
const QString SqlSuperavit =
    u"SELECT SUM(VALOR) FROM DESALD WHERE IE = 3 AND VALOR > 0 AND DTLAN <= :DATAF"_s;

// A line's condition ({R}: the revenue record) on the table or alias `tabela`.
QString qualifica(const QString &condicao, const QString &tabela) { return CondicaoPara(condicao, {{u"R"_s, tabela}}); }

// A line's condition on the receipts joined as R and T: on the movement's own record, and
// for the lines that count deductions also on the record deducted from.
QString condicaoRealizada(const QString &condicao, bool pelaDeducao)
{
    const QString propria = qualifica(condicao, u"R"_s);
    return pelaDeducao ? u"(%1) OR (%2)"_s.arg(propria, qualifica(condicao, u"T"_s)) : propria;
}

DefinicaoAnexo definicao(const ParametrosConstrutor &p)
{
    return {
        {
            {u"PAGINA"_s, FieldType::Integer},
            {ORDEM, FieldType::Integer},
            {u"GRUPO"_s, FieldType::Integer},
            {u"LINHAMS"_s, FieldType::Integer},
            {u"LINHAMA"_s, FieldType::Integer},
            {u"CODIGO"_s, FieldType::String, 25},
            {u"NOME"_s, FieldType::String, 80},
            {PREV_INICIAL, FieldType::Float},
            {PREV_ATUAL, FieldType::Float},
            {PERIODO, FieldType::Float},
            {ACUMULADA, FieldType::Float},
            {PERC1, FieldType::Float},
            {PERC2, FieldType::Float},
            {AREALIZAR, FieldType::Float},
            {u"FILTRO"_s, FieldType::String, 1024},
        },
        ORDEM,
        {PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA, AREALIZAR},
        // The detailed form follows the line order of the state MS template.
        detalhado(p) ? u"GRUPO;LINHAMS"_s : u"GRUPO;ORDEM"_s,
        90,
        true,
        u"RREO_ANX1_RECEITA.XML"_s,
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
        {L{1, 1, 1, 1, 14, u"0000.00.00"_s, u"RECEITAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)"_s}},
        {L{1, 1, 2, 2, 15, u"1000.00.00"_s, u"RECEITAS CORRENTES"_s}},
        {L{1, 1, 3, 3, 16, u"1100.00.00"_s, u"  RECEITA TRIBUTARIA"_s}},
        {L{1, 1, 4, 0, 17, u"1111.02.00"_s, u"    Impostos"_s, u"({R}.CODRE LIKE '111%')"_s}, simples},
        {L{1, 1, 5, 0, 18, u"1120.00.00"_s, u"    Taxas"_s, u"({R}.CODRE LIKE '112%')"_s}, simples},
        {L{1, 1, 6, 0, 19, u"1130.00.00"_s, u"    Contribuicao de Melhoria"_s, u"({R}.CODRE LIKE '113%')"_s}, simples},
        {L{1, 1, 7, 0, 0, u"911"_s, u"    (-)Deduções da Receita Tributária"_s}, simplesPR},
        {F{3, u"4+5+6+7-"_s}, simples},
        {L{1, 1, 4, 4, 17, u"1110.00.00"_s, u"   Impostos"_s}, detalhado},
        {L{1, 1, 4001, 5, 17, u"1112.02.00"_s, u"     IPTU"_s, u"({R}.CODRE LIKE '1112.02%')"_s}, detalhado},
        {L{1, 1, 4002, 6, 17, u"1112.08.00"_s, u"     ITBI"_s, u"({R}.CODRE LIKE '1112.08%')"_s}, detalhado},
        {L{1, 1, 4003, 7, 17, u"1113.05.00"_s, u"     ISS"_s, u"({R}.CODRE LIKE '1113.05%')"_s}, detalhado},
        {L{1, 1, 4004, 8, 17, u"1110.00.00"_s, u"     Outros Impostos"_s,
           u"({R}.CODRE LIKE '111%') AND (SUBSTRING({R}.CODRE FROM 1 FOR 7) NOT IN ('1112.02', '1113.05', '1112.08'))"_s},
         detalhado},
        {F{4, u"4001+4002+4003+4004+"_s}, detalhado},
        {L{1, 1, 5, 9, 18, u"1120.00.00"_s, u"    Taxas"_s, u"({R}.CODRE LIKE '112%')"_s}, detalhado},
        {L{1, 1, 6, 10, 19, u"1130.00.00"_s, u"    Contribuicao de Melhoria"_s, u"({R}.CODRE LIKE '113%')"_s}, detalhado},
        {L{1, 1, 7, 0, 0, u"911"_s, u"    (-)Deduções da Receita Tributária"_s}, detalhadoPR},
        {F{3, u"4+5+6+7-"_s}, detalhado},
        {L{1, 1, 10, 11, 20, u"1200.00.00"_s, u"  RECEITA DE CONTRIBUICOES"_s}},
        {L{1, 1, 11, 12, 21, u"1210.00.00"_s, u"    Contribuicoes Sociais"_s, u"({R}.CODRE LIKE '121%')"_s}},
        {L{1, 1, 12, 13, 22, u"1220.00.00"_s, u"    Contribuição de Intervenção no Domínio Econômico"_s,
           u"({R}.CODRE LIKE '122%') AND (NOT {R}.CODRE LIKE '1220.29%')"_s}},
        {L{1, 1, 13, 14, 22, u"1220.90.00"_s, u"    Contribuição de Iluminação Pública"_s,
           u"(({R}.CODRE LIKE '1220.29%') OR ({R}.CODRE LIKE '1230%'))"_s}},
        {L{1, 1, 14, 0, 0, u"912"_s, u"    (-)Deduções da Receita de Contribuições"_s}, pr},
        {F{10, u"11+12+13+14-"_s}},
        {L{1, 1, 20, 15, 23, u"1300.00.00"_s, u"  RECEITA PATRIMONIAL"_s}},
        {L{1, 1, 21, 16, 24, u"1310.00.00"_s, u"    Receitas Imobiliárias"_s, u"({R}.CODRE LIKE '131%')"_s, true}},
        {L{1, 1, 22, 17, 25, u"1320.00.00"_s, u"    Receitas de Valores Mobiliários"_s, u"({R}.CODRE LIKE '132%')"_s, true}},
        {L{1, 1, 23, 18, 26, u"1330.00.00"_s, u"    Receitas de Concessões e Permissões"_s, u"({R}.CODRE LIKE '133%')"_s,
           true}},
        {L{1, 1, 24, 19, 27, u"1340.00.00"_s, u"    Compensação Financeiras"_s, u"({R}.CODRE LIKE '134%')"_s, true}},
        {L{1, 1, 25, 20, 28, u"1390.00.00"_s, u"    Outras Receitas Patrimoniais"_s, u"({R}.CODRE LIKE '139%')"_s, true}},
        {L{1, 1, 26, 0, 0, u"913"_s, u"    (-)Deduções da Receita Patrimonial"_s}, pr},
        {F{20, u"21+22+23+24+25+26-"_s}},
        {L{1, 1, 30, 21, 29, u"1400.00.00"_s, u"  RECEITA AGROPECUARIA"_s}},
        {L{1, 1, 31, 22, 30, u"1410.00.00"_s, u"    Receita da Produção Vegetal"_s, u"({R}.CODRE LIKE '141%')"_s}},
        {L{1, 1, 32, 23, 31, u"1420.00.00"_s, u"    Receita da Produção Animal e Derivados"_s, u"({R}.CODRE LIKE '142%')"_s}},
        {L{1, 1, 33, 24, 32, u"1490.00.00"_s, u"    Outras Receitas Agropecuárias"_s, u"({R}.CODRE LIKE '149%')"_s}},
        {L{1, 1, 34, 0, 0, u"914"_s, u"    (-)Deduções da Receita Agropecuária"_s}, pr},
        {F{30, u"31+32+33+34-"_s}},
        {L{1, 1, 40, 25, 33, u"1500.00.00"_s, u"  RECEITA INDUSTRIAL"_s}},
        {L{1, 1, 41, 0, 0, u"1510.00.00"_s, u"    Receita da Indústria Extrativa Mineral"_s, u"({R}.CODRE LIKE '151%')"_s},
         simples},
        {L{1, 1, 42, 26, 34, u"1520.00.00"_s, u"    Receita da Indústria de Transformação"_s, u"({R}.CODRE LIKE '152%')"_s}},
        {L{1, 1, 43, 27, 35, u"1530.00.00"_s, u"    Receita da Indústria de Construção"_s, u"({R}.CODRE LIKE '153%')"_s}},
        {L{1, 1, 44, 28, 36, u"1590.00.00"_s, u"    Outras Receitas da Indústria"_s, u"({R}.CODRE LIKE '159%')"_s}},
        {L{1, 1, 45, 0, 0, u"915"_s, u"    (-)Deduções da Receita Industrial"_s}, pr},
        {F{40, u"41+42+43+44+45-"_s}},
        {L{1, 1, 50, 29, 37, u"1500.00.00"_s, u"  RECEITA DE SERVIÇOS"_s, u"({R}.CODRE LIKE '16%')"_s}, detalhado},
        {L{1, 1, 50, 29, 37, u"1500.00.00"_s, u"  RECEITA DE SERVIÇOS"_s}, simples},
        {L{1, 1, 51, 0, 0, u"1510.00.00"_s, u"    Receita de Serviços"_s, u"({R}.CODRE LIKE '16%')"_s}, simples},
        {L{1, 1, 52, 0, 0, u"916"_s, u"    (-)Deduções da Receita Serviços"_s}, simplesPR},
        {F{50, u"51+52-"_s}, simples},
        {L{1, 1, 60, 30, 38, u"1700.00.00"_s, u"  TRANSFERENCIAS CORRENTES"_s}},
        {L{1, 1, 61, 31, 39, u"1720.00.00"_s, u"    Transferências Intergovernamentais"_s,
           u"({R}.CODRE LIKE '172%' OR {R}.CODRE LIKE '97%' OR {R}.CODRE LIKE '95%')"_s}},
        {L{1, 1, 62, 32, 40, u"1730.00.00"_s, u"    Transferências de Instituições Privadas"_s, u"({R}.CODRE LIKE '173%')"_s}},
        {L{1, 1, 63, 33, 41, u"1740.00.00"_s, u"    Transferências do Exterior"_s, u"({R}.CODRE LIKE '174%')"_s}},
        {L{1, 1, 64, 34, 42, u"1750.00.00"_s, u"    Transferências de Pessoas"_s, u"({R}.CODRE LIKE '175%')"_s}},
        {L{1, 1, 65, 35, 43, u"1760.00.00"_s, u"    Transferências de Convênios"_s, u"({R}.CODRE LIKE '176%')"_s}},
        {L{1, 1, 66, 0, 0, u"176"_s, u"    Transferências para o Combate à Fome"_s}, pr},
        {F{60, u"61+62+63+64+65+66+"_s}},
        {L{1, 1, 70, 37, 45, u"1900.00.00"_s, u"  OUTRAS RECEITAS CORRENTES"_s}},
        {L{1, 1, 71, 38, 46, u"1910.00.00"_s, u"    Multas e Juros de Mora"_s, u"({R}.CODRE LIKE '191%')"_s}},
        {L{1, 1, 72, 39, 47, u"1920.00.00"_s, u"    Indenizações e Restituições"_s, u"({R}.CODRE LIKE '192%')"_s}},
        {L{1, 1, 73, 40, 48, u"1930.00.00"_s, u"    Receita da Dívida Ativa"_s, u"({R}.CODRE LIKE '193%')"_s}},
        {L{1, 1, 74, 41, 49, u"1990.00.00"_s, u"    Receitas Correntes Diversas"_s, u"({R}.CODRE LIKE '199%')"_s}},
        {L{1, 1, 75, 0, 0, u"999"_s, u"    (-)Deduções de Outras Receitas Correntes"_s}, pr},
        {F{70, u"71+72+73+74+75-"_s}},
        {F{2, u"3+10+20+30+40+50+60+70+"_s}},
        // Capital revenue
        {L{1, 2, 80, 42, 50, u"2000.00.00"_s, u"RECEITAS DE CAPITAL"_s}},
        {L{1, 2, 81, 43, 51, u"2100.00.00"_s, u"  OPERAÇÕES DE CRÉDITO"_s}},
        {L{1, 2, 82, 44, 52, u"2110.00.00"_s, u"    Operações de Crédito Internas"_s,
           u"({R}.CODRE LIKE '211%') AND ({R}.CODRE NOT LIKE '2115%')"_s}},
        {L{1, 2, 83, 45, 53, u"2120.00.00"_s, u"    Operações de Crédito Externas"_s,
           u"({R}.CODRE LIKE '212%') AND ({R}.CODRE NOT LIKE '2122%')"_s}},
        {F{81, u"82+83+"_s}},
        {L{1, 2, 90, 46, 54, u"2200.00.00"_s, u"  ALIENAÇÃO DE BENS"_s}},
        {L{1, 2, 91, 47, 55, u"2210.00.00"_s, u"    Alienação de Bens Móveis"_s, u"({R}.CODRE LIKE '221%')"_s}},
        {L{1, 2, 92, 48, 56, u"2220.00.00"_s, u"    Alienação de Bens Imóveis"_s, u"({R}.CODRE LIKE '222%')"_s}},
        {F{90, u"91+92+"_s}},
        {L{1, 2, 100, 49, 57, u"2300.00.00"_s, u"  AMORTIZAÇÃO DE EMPRÉSTIMOS"_s, u"({R}.CODRE LIKE '23%')"_s}},
        {L{1, 2, 110, 50, 58, u"2400.00.00"_s, u"  TRANSFERENCIAS DE CAPITAL"_s}},
        {L{1, 2, 111, 51, 59, u"2420.00.00"_s, u"    Transferências Intergovernamentais"_s,
           u"({R}.CODRE LIKE '242%' OR {R}.CODRE LIKE '92%')"_s}},
        {L{1, 2, 112, 52, 60, u"2430.00.00"_s, u"    Transferências de Instituições Privadas"_s, u"({R}.CODRE LIKE '243%')"_s}},
        {L{1, 2, 113, 53, 61, u"2440.00.00"_s, u"    Transferências do Exterior"_s, u"({R}.CODRE LIKE '244%')"_s}},
        {L{1, 2, 114, 54, 62, u"2450.00.00"_s, u"    Transferências de Pessoas"_s, u"({R}.CODRE LIKE '245%')"_s}},
        {L{1, 2, 115, 55, 63, u"2450.00.00"_s, u"    Transferência de Outras Instit. Públicas"_s, u"({R}.CODRE LIKE '246%')"_s}},
        {L{1, 2, 116, 56, 64, u"2470.00.00"_s, u"    Transferências de Convênios"_s, u"({R}.CODRE LIKE '247%')"_s}},
        {L{1, 2, 117, 57, 65, u"2470.00.00"_s, u"    Transferência para o Combate à Fome"_s}},
        {F{110, u"111+112+113+114+115+116+117+"_s}},
        {L{1, 2, 120, 58, 66, u"2500.00.00"_s, u"  OUTRAS RECEITAS DE CAPITAL"_s}},
        {L{1, 2, 121, 59, 67, u"2520.00.00"_s, u"    Integralização do Capital Social"_s, u"({R}.CODRE LIKE '252%')"_s}},
        {L{1, 2, 122, 60, 68, u"2540.00.00"_s, u"    Remuneração das Disponibilidades"_s, u"({R}.CODRE LIKE '254%')"_s}},
        {L{1, 2, 123, 61, 69, u"2590.00.00"_s, u"    Receitas de Capital Diversas"_s, u"({R}.CODRE LIKE '259%')"_s}},
        {F{120, u"121+122+123+"_s}},
        {F{80, u"81+90+100+110+120+"_s}},
        {F{1, u"2+80+"_s}},
        // Intra-budget revenue, plain form
        {L{2, 2, 130, 0, 70, u"7000.00.00"_s, u"RECEITAS INTRA-ORÇAMENTÁRIAS (II)"_s}, simples},
        {L{2, 2, 131, 0, 0, u"7200.00.00"_s, u"  Receita de Contribuições"_s,
           u"(({R}.CODRE LIKE '721%') OR  ({R}.CODRE LIKE '722%'))"_s},
         simples},
        {L{2, 2, 132, 0, 0, u"7300.00.00"_s, u"  Receita Patrimonial"_s,
           u"(({R}.CODRE LIKE '731%') OR ({R}.CODRE LIKE '732%') OR ({R}.CODRE LIKE '733%') OR ({R}.CODRE LIKE '734%') OR "
           "({R}.CODRE LIKE '739%'))"_s},
         simples},
        {L{2, 2, 133, 0, 0, u"7500.00.00"_s, u"  Receita de Serviços"_s, u"({R}.CODRE LIKE '76%')"_s}, simples},
        {L{2, 2, 134, 0, 0, u"7600.00.00"_s, u"  Outras Receitas Correntes"_s,
           u"(({R}.CODRE LIKE '7%') OR ({R}.CODRE LIKE '8%')) AND (({R}.CODRE NOT LIKE '731%') AND ({R}.CODRE NOT LIKE '732%') "
           "AND ({R}.CODRE NOT LIKE '733%') AND ({R}.CODRE NOT LIKE '734%') AND ({R}.CODRE NOT LIKE '739%') AND "
           "({R}.CODRE NOT LIKE '721%') AND ({R}.CODRE NOT LIKE '722%') AND ({R}.CODRE NOT LIKE '76%'))"_s},
         simples},
        {F{130, u"0131+0132+0133+0134+"_s}, simples},
        // Intra-budget revenue, detailed form
        {L{2, 2, 1001, 62, 70, u"0000.00.00"_s, u"RECEITAS INTRA-ORÇAMENTÁRIAS (II)"_s}, detalhado},
        {L{2, 2, 1002, 63, 15, u"7000.00.00"_s, u"RECEITAS CORRENTES"_s}, detalhado},
        {L{2, 2, 1003, 64, 16, u"7100.00.00"_s, u"  RECEITA TRIBUTARIA"_s}, detalhado},
        {L{2, 2, 1004, 65, 17, u"7110.00.00"_s, u"    Impostos"_s, u"({R}.CODRE LIKE '711%')"_s}, detalhado},
        {L{2, 2, 1005, 66, 18, u"7120.00.00"_s, u"    Taxas"_s, u"({R}.CODRE LIKE '712%')"_s}, detalhado},
        {L{2, 2, 1006, 67, 19, u"7130.00.00"_s, u"    Contribuicao de Melhoria"_s, u"({R}.CODRE LIKE '713%')"_s}, detalhado},
        {F{1003, u"1004+1005+1006+"_s}, detalhado},
        {L{2, 2, 1010, 68, 20, u"7200.00.00"_s, u"  RECEITA DE CONTRIBUICOES"_s}, detalhado},
        {L{2, 2, 1011, 69, 21, u"7210.00.00"_s, u"    Contribuicoes Sociais"_s, u"({R}.CODRE LIKE '721%')"_s}, detalhado},
        {L{2, 2, 1012, 70, 22, u"7220.00.00"_s, u"    Contribuicoes Econômicas"_s, u"({R}.CODRE LIKE '722%')"_s}, detalhado},
        {F{1010, u"1011+1012+"_s}, detalhado},
        {L{2, 2, 1020, 71, 23, u"7300.00.00"_s, u"  RECEITA PATRIMONIAL"_s}, detalhado},
        {L{2, 2, 1021, 72, 24, u"7310.00.00"_s, u"    Receitas Imobiliárias"_s, u"({R}.CODRE LIKE '731%')"_s}, detalhado},
        {L{2, 2, 1022, 73, 25, u"7320.00.00"_s, u"    Receitas de Valores Mobiliários"_s, u"({R}.CODRE LIKE '732%')"_s},
         detalhado},
        {L{2, 2, 1023, 74, 26, u"7330.00.00"_s, u"    Receitas de Concessões e Permissões"_s, u"({R}.CODRE LIKE '733%')"_s},
         detalhado},
        {L{2, 2, 1024, 75, 27, u"7340.00.00"_s, u"    Compensação Financeiras"_s, u"({R}.CODRE LIKE '734%')"_s}, detalhado},
        {L{2, 2, 1025, 76, 28, u"7390.00.00"_s, u"    Outras Receitas Patrimoniais"_s, u"({R}.CODRE LIKE '739%')"_s},
         detalhado},
        {F{1020, u"1021+1022+1023+1024+1025+"_s}, detalhado},
        {L{2, 2, 1030, 77, 29, u"7400.00.00"_s, u"  RECEITA AGROPECUARIA"_s}, detalhado},
        {L{2, 2, 1031, 78, 30, u"7410.00.00"_s, u"    Receita da Produção Vegetal"_s, u"({R}.CODRE LIKE '741%')"_s},
         detalhado},
        {L{2, 2, 1032, 79, 31, u"7420.00.00"_s, u"    Receita da Produção Animal e Derivados"_s,
           u"({R}.CODRE LIKE '742%')"_s},
         detalhado},
        {L{2, 2, 1033, 80, 32, u"7490.00.00"_s, u"    Outras Receitas Agropecuárias"_s, u"({R}.CODRE LIKE '749%')"_s},
         detalhado},
        {F{1030, u"1031+1032+1033+"_s}, detalhado},
        {L{2, 2, 1040, 81, 33, u"1500.00.00"_s, u"  RECEITA INDUSTRIAL"_s}, detalhado},
        {L{2, 2, 1041, 0, 0, u"1510.00.00"_s, u"    Receita da Indústria Extrativa Mineral"_s, u"({R}.CODRE LIKE '751%')"_s},
         detalhado},
        {L{2, 2, 1042, 82, 34, u"7520.00.00"_s, u"    Receita da Indústria de Transformação"_s,
           u"({R}.CODRE LIKE '752%')"_s},
         detalhado},
        {L{2, 2, 1043, 83, 35, u"7530.00.00"_s, u"    Receita da Indústria de Construção"_s, u"({R}.CODRE LIKE '753%')"_s},
         detalhado},
        {L{2, 2, 1044, 84, 36, u"7590.00.00"_s, u"    Outras Receitas da Indústria"_s, u"({R}.CODRE LIKE '759%')"_s},
         detalhado},
        {F{1040, u"1041+1042+1043+1044+"_s}, detalhado},
        {L{2, 2, 1050, 85, 37, u"7500.00.00"_s, u"  RECEITA DE SERVIÇOS"_s}, detalhado},
        {L{2, 2, 1051, 0, 0, u"7510.00.00"_s, u"    Receita de Serviços"_s, u"({R}.CODRE LIKE '76%')"_s}, detalhado},
        {F{1050, u"1051+"_s}, detalhado},
        {L{2, 2, 1060, 86, 38, u"7700.00.00"_s, u"  TRANSFERENCIAS CORRENTES"_s}, detalhado},
        {L{2, 2, 1061, 87, 39, u"7720.00.00"_s, u"    Transferências Intergovernamentais"_s, u"({R}.CODRE LIKE '772%')"_s},
         detalhado},
        {L{2, 2, 1062, 88, 40, u"7730.00.00"_s, u"    Transferências de Instituições Privadas"_s,
           u"({R}.CODRE LIKE '773%')"_s},
         detalhado},
        {L{2, 2, 1063, 89, 41, u"7740.00.00"_s, u"    Transferências do Exterior"_s, u"({R}.CODRE LIKE '774%')"_s},
         detalhado},
        {L{2, 2, 1064, 90, 42, u"7750.00.00"_s, u"    Transferências de Pessoas"_s, u"({R}.CODRE LIKE '775%')"_s},
         detalhado},
        {L{2, 2, 1065, 91, 43, u"7760.00.00"_s, u"    Transferências de Convênios"_s, u"({R}.CODRE LIKE '776%')"_s},
         detalhado},
        {F{1060, u"1061+1062+1063+1064+1065+"_s}, detalhado},
        {L{2, 2, 1070, 93, 45, u"7900.00.00"_s, u"  OUTRAS RECEITAS CORRENTES"_s}, detalhado},
        {L{2, 2, 1071, 94, 46, u"7910.00.00"_s, u"    Multas e Juros de Mora"_s, u"({R}.CODRE LIKE '791%')"_s}, detalhado},
        {L{2, 2, 1072, 95, 47, u"7920.00.00"_s, u"    Indenizações e Restituições"_s, u"({R}.CODRE LIKE '792%')"_s},
         detalhado},
        {L{2, 2, 1073, 96, 48, u"7930.00.00"_s, u"    Receita da Dívida Ativa"_s, u"({R}.CODRE LIKE '793%')"_s}, detalhado},
        {L{2, 2, 1074, 97, 49, u"7990.00.00"_s, u"    Receitas Correntes Diversas"_s, u"({R}.CODRE LIKE '799%')"_s},
         detalhado},
        {F{1070, u"1071+1072+1073+1074+"_s}, detalhado},
        {F{1002, u"1003+1010+1020+1030+1040+1050+1060+1070+"_s}, detalhado},
        {L{2, 2, 1080, 98, 50, u"8000.00.00"_s, u"RECEITAS DE CAPITAL"_s}, detalhado},
        {L{2, 2, 1081, 99, 51, u"8100.00.00"_s, u"  OPERAÇÕES DE CRÉDITO"_s}, detalhado},
        {L{2, 2, 1082, 100, 52, u"8110.00.00"_s, u"    Operações de Crédito Internas"_s,
           u"({R}.CODRE LIKE '811%') AND ({R}.CODRE NOT LIKE '8115%')"_s},
         detalhado},
        {L{2, 2, 1083, 101, 53, u"8120.00.00"_s, u"    Operações de Crédito Externas"_s,
           u"({R}.CODRE LIKE '812%') AND ({R}.CODRE NOT LIKE '8122%')"_s},
         detalhado},
        {F{1081, u"1082+1083+"_s}, detalhado},
        {L{2, 2, 1090, 102, 54, u"8200.00.00"_s, u"  ALIENAÇÃO DE BENS"_s}, detalhado},
        {L{2, 2, 1091, 103, 55, u"8210.00.00"_s, u"    Alienação de Bens Móveis"_s, u"({R}.CODRE LIKE '821%')"_s}, detalhado},
        {L{2, 2, 1092, 104, 56, u"8220.00.00"_s, u"    Alienação de Bens Imóveis"_s, u"({R}.CODRE LIKE '822%')"_s}, detalhado},
        {F{1090, u"1091+1092+"_s}, detalhado},
        {L{2, 2, 1100, 105, 57, u"8300.00.00"_s, u"  AMORTIZAÇÃO DE EMPRÉSTIMOS"_s, u"({R}.CODRE LIKE '83%')"_s}, detalhado},
        {L{2, 2, 1110, 106, 58, u"8400.00.00"_s, u"  TRANSFERENCIAS DE CAPITAL"_s}, detalhado},
        {L{2, 2, 1111, 107, 59, u"8420.00.00"_s, u"    Transferências Intergovernamentais"_s, u"({R}.CODRE LIKE '842%')"_s},
         detalhado},
        {L{2, 2, 1112, 108, 60, u"8430.00.00"_s, u"    Transferências de Instituições Privadas"_s,
           u"({R}.CODRE LIKE '843%')"_s},
         detalhado},
        {L{2, 2, 1113, 109, 61, u"8440.00.00"_s, u"    Transferências do Exterior"_s, u"({R}.CODRE LIKE '844%')"_s},
         detalhado},
        {L{2, 2, 1114, 110, 62, u"8450.00.00"_s, u"    Transferências de Pessoas"_s, u"({R}.CODRE LIKE '845%')"_s},
         detalhado},
        {L{2, 2, 1115, 111, 63, u"8450.00.00"_s, u"    Transferência de Outras Instit. Públicas"_s}, detalhado},
        {L{2, 2, 1116, 112, 64, u"8470.00.00"_s, u"    Transferências de Convênios"_s, u"({R}.CODRE LIKE '847%')"_s},
         detalhado},
        {L{2, 2, 1117, 113, 65, u"8470.00.00"_s, u"    Transferência para o Combate à Fome"_s}, detalhado},
        {F{1110, u"1111+1112+1113+1114+1115+1116+1117+"_s}, detalhado},
        {L{2, 2, 1120, 114, 66, u"8500.00.00"_s, u"  OUTRAS RECEITAS DE CAPITAL"_s}, detalhado},
        {L{2, 2, 1121, 115, 67, u"8520.00.00"_s, u"    Integralização do Capital Social"_s, u"({R}.CODRE LIKE '852%')"_s},
         detalhado},
        {L{2, 2, 1122, 116, 68, u"8540.00.00"_s, u"    Remuneração das Disponibilidades"_s, u"({R}.CODRE LIKE '854%')"_s},
         detalhado},
        {L{2, 2, 1123, 117, 69, u"8590.00.00"_s, u"    Receitas de Capital Diversas"_s, u"({R}.CODRE LIKE '859%')"_s},
         detalhado},
        {F{1120, u"1121+1122+1123+"_s}, detalhado},
        {F{1080, u"1081+1090+1100+1110+1120+"_s}, detalhado},
        {F{1001, u"1002+1080+"_s}, detalhado},
        // Subtotal, refinancing, deficit, total and balances
        {L{2, 3, 140, 118, 71, u"0000.00.00"_s, u"SUBTOTAL DAS RECEITAS (III)=(I+II)"_s}},
        {F{140, u"1+1001+"_s}, detalhado},
        {F{140, u"1+130+"_s}, simples},
        {L{3, 4, 150, 119, 72, u"2115.00.00"_s, u"  OPERAÇÕES DE CRÉDITO - REFINANCIAMENTO (IV)"_s}},
        {L{3, 4, 151, 120, 73, u"2115.00.00"_s, u"   Operações de Crédito Internas"_s}},
        {L{3, 4, 152, 121, 74, u"2115.00.00"_s, u"    Refinanciamento da Dívida Mobiliária"_s, u"({R}.CODRE LIKE '2115%')"_s}},
        {L{3, 4, 153, 122, 75, u"2115.00.00"_s, u"    Refinanciamento de Outras Dívidas"_s}},
        {F{151, u"152+153+"_s}},
        {L{3, 4, 160, 123, 76, u"2120.00.00"_s, u"   Operações de Crédito Externas"_s}},
        {L{3, 4, 161, 124, 77, u"2120.00.00"_s, u"    Refinanciamento da Dívida Mobiliária"_s, u"({R}.CODRE LIKE '2122%')"_s}},
        {L{3, 4, 162, 125, 78, u"2115.00.00"_s, u"   Refinanciamento de Outras Dívidas"_s}},
        {F{160, u"161+162+"_s}},
        {F{150, u"151+160+"_s}},
        {L{3, 5, 170, 126, 79, u"0000.00.00"_s, u"SUBTOTAL COM REFINANCIAMENTO (V) = (III+IV)"_s}},
        {F{170, u"140+150+"_s}},
        {L{3, 6, 180, 127, 80, u"0000.00.00"_s, u"DÉFICIT (VI)"_s}},
        {L{3, 7, 190, 128, 81, u"0000.00.00"_s, u"TOTAL (VII) = (V+VI)"_s}},
        {F{190, u"170+180+"_s}},
        {L{3, 8, 200, 129, 82, u"0000.00.00"_s, u"SALDOS DE EXERCÍCIOS ANTERIORES (UTILIZADOS PARA CRÉDITO ADICIONAIS)"_s}},
        {L{3, 8, 201, 130, 83, u"0000.00.00"_s, u"  Superávit Financeiro"_s}},
        {L{3, 8, 202, 131, 84, u"0000.00.00"_s, u"  Reabertura de Créditos Adicionais"_s}},
        {F{200, u"201+202+"_s}},
    };
    return passos;
}

TRREO_ANX1_RECEITA::Somas TRREO_ANX1_RECEITA::SomaLinhas(ConstrutorAnexo &c, Tdm &dm)
{
    std::vector<const Linha *> linhas;
    QStringList previsoes, movimentos;
    for (const Linha *l : c.LinhasDaExecucao(Passos())) {
        if (l->condicao.isEmpty()) continue;
        linhas.push_back(l);
        previsoes << u" AND ("_s + qualifica(l->condicao, u"RECORC"_s) + u')';
        movimentos << u" AND ("_s + condicaoRealizada(l->condicao, l->pelaDeducao) + u')';
    }
    const auto previsao = c.SomasPorCondicao(SqlPrevisoes, u"RECORC.TOTOR"_s, previsoes, {QString()});
    const auto alteracao = c.SomasPorCondicao(SqlAlteracoes, u"RECALP.VALOR"_s, movimentos, {QString()});
    // The receipts of every budget record come last: the budget revenue to date, which the
    // expenditure side's surplus then finds in the run's aggregates.
    const auto realizada = c.SomasPorCondicao(SqlRealizadas, u"RECEIT.VALOR"_s, movimentos << QString(),
                                              {u" AND RECEIT.NO_PERIODO = 1"_s, QString()});
    c.GuardaSoma(SqlReceitaAteOPeriodo, {realizada.back().back()});
    Somas somas;
    for (std::size_t i = 0; i < linhas.size(); ++i)
        somas.porLinha[linhas[i]] = {previsao[i].front(), alteracao[i].front(), realizada[i][0], realizada[i][1]};
    // The deficit sets the expenditure side's own figures against the revenue.
    somas.despesaDoDeficit = TRREO_ANX1_DESPESA::DespesaDoDeficit(c, TRREO_ANX1_DESPESA::ContaReserva(dm));
    return somas;
}

Currency TRREO_ANX1_RECEITA::ReceitaAteOPeriodo(ConstrutorAnexo &c)
{
    return c.SomaDireta(SqlReceitaAteOPeriodo);
}

void TRREO_ANX1_RECEITA::Inclui_Linha(ConstrutorAnexo &c, const Linha &l, const Somas &somas)
{
    const Currency zero;
    // Value columns in formula order: PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA, AREALIZAR.
    // The fields are written in list order, so an entry added below overrides these
    // (percentages start at 0; `vazio` leaves columns empty).
    std::vector<std::pair<QString, QVariant>> campos = {
        {u"PAGINA"_s, l.pagina},   {ORDEM, l.ordem},     {u"GRUPO"_s, l.grupo},       {u"LINHAMS"_s, l.linhams},
        {u"LINHAMA"_s, l.linhama}, {u"CODIGO"_s, l.codigo}, {u"NOME"_s, l.nome},
        {PERC1, QVariant::fromValue(zero)}, {PERC2, QVariant::fromValue(zero)},
    };
    const auto vazio = [&campos](std::initializer_list<QString> colunas) {
        for (const auto &coluna : colunas) campos.emplace_back(coluna, QVariant());
    };

    if (l.grupo == 6) {
        // Deficit: expenditure to date (with what was left unliquidated at year end)
        // beyond the subtotal with refinancing, both in the chosen unit.
        const Currency subtotal = c.ValorDaLinha(LinhaComRefinanciamento, ACUMULADA);
        const Currency despesa = somas.despesaDoDeficit;
        const Currency deficit = c.NaUnidade(despesa) - subtotal;
        vazio({PREV_INICIAL, PREV_ATUAL, PERIODO, PERC1, PERC2, AREALIZAR});
        c.AcrescentaLinha(campos, {zero, zero, zero, deficit > zero ? deficit : zero});
        const Currency deficitEmReais = despesa - c.ValorEmReais(LinhaComRefinanciamento, ACUMULADA);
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
                                          : SqlPeriodo.arg(qualifica(l.condicao, u"RECDIS"_s));
    const auto it = somas.porLinha.find(&l);
    const std::vector<Currency> valores = it != somas.porLinha.end() ? it->second : std::vector<Currency>(4);
    const Currency inicial = valores[0];
    const Currency atual = inicial + valores[1];
    const Currency noPeriodo = valores[2];
    const Currency acumulada = valores[3];
    // Percentages from the amounts in R$1, so that both units show the same figures.
    if (atual > zero) {
        campos.emplace_back(PERC1, QVariant::fromValue(Percentual(noPeriodo, atual)));
        campos.emplace_back(PERC2, QVariant::fromValue(Percentual(acumulada, atual)));
    }
    campos.emplace_back(u"FILTRO"_s, c.ComDatasDoPeriodo(periodo));
    c.AcrescentaLinhaEmReais(campos, {inicial, atual, noPeriodo, acumulada, atual - acumulada});
}

void TRREO_ANX1_RECEITA::CompletaTotal(ConstrutorAnexo &c, int ordem)
{
    ClientDataSet &cds = c.CDS();
    if (!cds.Locate(ORDEM, ordem)) return;
    // Percentages from the totals in reais: the same in every unit.
    const Currency atual = c.ValorEmReais(ordem, PREV_ATUAL);
    const auto percentual = [&](const QString &coluna) {
        const Currency parte = c.ValorEmReais(ordem, coluna);
        return parte.raw() != 0 && atual.raw() != 0 ? Percentual(parte, atual) : Currency();
    };
    cds.Edit();
    cds.FieldByName(PERC1).SetAsCurrency(percentual(PERIODO));
    cds.FieldByName(PERC2).SetAsCurrency(percentual(ACUMULADA));
    // The grand total has no percentage realised nor balance to realise; the balances
    // of earlier exercises have only an updated forecast and a realised amount.
    if (ordem == LinhaTotal) {
        for (const auto &coluna : {PERC2, AREALIZAR}) cds.FieldByName(coluna).Clear();
    } else if (ordem == LinhaSaldosAnteriores) {
        for (const auto &coluna : {PREV_INICIAL, PERIODO, PERC1, PERC2, AREALIZAR}) cds.FieldByName(coluna).Clear();
    }
    cds.Post();
}

void TRREO_ANX1_RECEITA::GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO,
                                    const ParametrosConstrutor &parametros, Tdm &dm)
{
    ConstrutorAnexo c(dm, parametros, CDS, BARRAPROGRESSO, definicao(parametros));
    c.Prepara();
    const Somas somas = SomaLinhas(c, dm);
    c.ExecutaPassos(Passos(), [&c, &somas](const Linha &l) { Inclui_Linha(c, l, somas); });
    // Each total is final once its formula ran, so its percentages can follow the run.
    for (const auto &p : Passos()) {
        const auto *f = std::get_if<FormulaAnexo>(&p.passo);
        if (f && (!p.quando || p.quando(parametros))) CompletaTotal(c, f->alvo);
    }
    c.Conclui();
}

}  // namespace q582
