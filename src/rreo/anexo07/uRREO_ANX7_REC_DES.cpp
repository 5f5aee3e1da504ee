/*
 * Builds the lines of one exercise's primary-result table from aggregate SQL and arithmetic
 * between lines. GeraQuadro fits the dataset to the period's layout, picks how revenue deductions
 * are read, has Somas run the aggregate statements up front, then walks the step list of Passos
 * from top to bottom, adding a line or evaluating a formula at each step. The state passed between
 * them is a map from ORDEM to a list of raw amounts whose meaning is given by position alone, so
 * the statement order in Somas and the indexes read in Execucao::inclui must change together.
 * Formulas read lines already in the dataset, which makes the order of the steps part of the
 * calculation.
 */
#include "rreo/anexo07/uRREO_ANX7_REC_DES.h"

#include "platform/dataset/ClientDataSet.h"

namespace q582 {

namespace {

const QString ORDEM = QStringLiteral("ORDEM");
const QString PREV_INICIAL = QStringLiteral("PREV_INICIAL");
const QString PREV_ATUAL = QStringLiteral("PREV_ATUAL");
const QString PERIODO = QStringLiteral("PERIODO");
const QString ACUMULADA = QStringLiteral("ACUMULADA");
// This builder puts no figure of its own here: inclui leaves the column at 0, or empty on the
// contingency reserve. Anexo07 fills it afterwards from the ACUMULADA of a second run over the
// previous exercise, matched by ORDEM.
const QString ACUM_ANTER = QStringLiteral("ACUM_ANTER");
const QString RP_NAO_PROCESSADO = QStringLiteral("RP_NAO_PROCESSADO");
const QString RP_NAO_PROCESSADO_ANTER = QStringLiteral("RP_NAO_PROCESSADO_ANTER");

using T = TRREO_ANX7_REC_DES;

// Each statement serves every line of its kind: %1 holds one column per line,
// SUM(CASE WHEN <the line's condition> THEN <amount> END) (see SomasPorCondicao). No
// lower date bound on what counts to date: each exercise has its own database.
//
// Revenue. R is an entry's own record, T the record a linked deduction reduces; the
// movements are summed by record, deducted record (and period) before the join.
const QString SqlPrevisoes = QStringLiteral("SELECT %1 FROM RECORC R WHERE R.CODRE IS NOT NULL");
// The alias is T so that a line's condition, rendered for T, tests the code of the revenue being
// reduced. The table needs no join, which is why these amounts are fetched apart from the
// forecasts on R and added to them in Somas.
const QString SqlPrevisoesDeducao =
    QStringLiteral("SELECT %1 FROM RECORC_DEDUCOES T WHERE T.CODRE IS NOT NULL");
// The join to T is a left join because a change may have no deducted record. T.CODRE is then null,
// every LIKE on it is unknown, and only the test on R can let the amount into a line; an inner
// join would drop those changes altogether.
const QString SqlAlteracoes = QStringLiteral(
    "SELECT %1 FROM (SELECT FICHA, FICHA_DEDUZ, SUM(VALOR) AS VALOR FROM RECALP WHERE DTLAN <= :DATAF "
    "GROUP BY 1, 2) A INNER JOIN RECDIS R ON R.FICHA = A.FICHA LEFT JOIN RECDIS T ON T.FICHA = A.FICHA_DEDUZ");
// The receipts in the period and to date are two sums of each group: the period a key
// of the groups would sort twice as many.
const QString SqlRealizadas = QStringLiteral(
    "SELECT %1 FROM (SELECT FICHA, FICHADEDUZ, SUM(IIF(DTLAN >= :DATAI, VAREC, 0)) AS PERIODO, "
    "SUM(VAREC) AS ACUMULADA FROM RECEIT WHERE DTLAN <= :DATAF GROUP BY 1, 2) E "
    "INNER JOIN RECDIS R ON R.FICHA = E.FICHA LEFT JOIN RECDIS T ON T.FICHA = E.FICHADEDUZ");

// Expenditure. The appropriations and credits by appropriation (DESDIS): the budget
// lines read the budget appropriations, the reserves every appropriation, and the
// balance of previous exercises the positive credits opened from the financial surplus
// (IE 3).
const QString SqlDotacoes = QStringLiteral("SELECT %1 FROM DESDIS");
// Joined to the appropriation conditions only. The reserves are queried in the same statement
// without it, so moving this test into the WHERE of SqlDotacoes would change their totals too.
const QString SoOrcamento = QStringLiteral(" AND DESDIS.EXTRA = 'N' AND DESDIS.CATEC IS NOT NULL");
const QString SqlCreditos = QStringLiteral(
    "SELECT %1 FROM (SELECT FICHA, IE, CASE WHEN VALOR > 0 THEN 1 ELSE 0 END AS POSITIVO, SUM(VALOR) AS VALOR "
    "FROM DESALD WHERE DTLAN <= :DATAF GROUP BY 1, 2, 3) A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA");
// It tests only the movement, not the classification, so the sum covers the whole budget. POSITIVO
// is a grouping key of SqlCreditos: without it, positive and negative movements of one
// appropriation would be netted before this test could separate them.
const QString SaldoAnterior = QStringLiteral(" AND A.IE = 3 AND A.POSITIVO = 1");
// Liquidations by the commitment's classification, in the period and to date: the
// commitments walked in the order of their index on the classification, each one's
// liquidations reached through their index on the commitment and summed as they come,
// with no sort (joined from every liquidation and sorted by classification it cost
// twice as much).
const QString SqlLiquidacoes = QStringLiteral(
    "SELECT %1 FROM (SELECT D.CATEC, SUM(IIF(L.DATAE >= :DATAI, L.VADEM, 0)) AS PERIODO, "
    "SUM(L.VADEM) AS ACUMULADA FROM DESPES D LEFT JOIN VIEWLIQ L ON L.PKEMP = D.PKEMP AND L.DATAE <= :DATAF "
    "GROUP BY D.CATEC) DESPES");
// At year end with EMPENHADOSTN 'S': commitments by date of commitment.
const QString SqlEmpenhos = QStringLiteral(
    "SELECT %1 FROM (SELECT CATEC, SUM(IIF(DATAE >= :DATAI, VADEM, 0)) AS PERIODO, SUM(VADEM) AS ACUMULADA "
    "FROM DESPES WHERE DATAE <= :DATAF GROUP BY 1) DESPES");
// Committed and not liquidated at 31 December of the exercise (the suite's procedure),
// of the commitments made up to the period end, by classification.
const QString SqlNaoProcessados = QStringLiteral(
    "SELECT %1 FROM (SELECT D.CATEC, SUM(A.NPROCESSADO) AS VALOR "
    "FROM CALCULA_APAGAR('31.12.' || (SELECT FIRST 1 MEXER FROM CADCLI)) A "
    "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
    "WHERE D.DATAE <= :DATAF GROUP BY 1) DESPES");

// The reserves' accounts ({D}: the appropriation).
const QString ReservaContingencia = QStringLiteral("({D}.CATEC LIKE '9%' AND {D}.TIPO <> 'PR')");
// The two reserves do not overlap: a '9%' account goes to one or the other by TIPO, while a '7%'
// account comes here whatever its TIPO. The outer parentheses keep the OR together once the text
// is appended after an AND.
const QString ReservaRpps = QStringLiteral("(({D}.CATEC LIKE '9%' AND {D}.TIPO = 'PR') OR ({D}.CATEC LIKE '7%'))");

// Renders a condition template for one statement's aliases, in the form the sum statements expect,
// with a leading AND. When d is omitted, both placeholders take r: "({D}.CATEC LIKE '3.1%')" with
// DESPES becomes " AND (DESPES.CATEC LIKE '3.1%')".
QString fragmento(const QString &condicao, const QString &r, const QString &d = QString())
{
    return QStringLiteral(" AND ") +
           CondicaoPara(condicao, {{QStringLiteral("R"), r}, {QStringLiteral("D"), d.isEmpty() ? r : d}});
}

// The order is a contract with inclui, which hands its amounts to AcrescentaLinha by position:
// forecast, updated, period, to date, previous year, then the two year-end columns. A column
// inserted in the middle would shift the amounts after it into the wrong field.
QStringList colunasValor(bool fimDeAno)
{
    QStringList c{PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA, ACUM_ANTER};
    if (fimDeAno) c << RP_NAO_PROCESSADO << RP_NAO_PROCESSADO_ANTER;
    return c;
}

// Describes the dataset for one of two layouts, which differ only by the two year-end columns. The
// same list of amount columns feeds both the field definitions and the columns given to the
// engine, so the two cannot drift apart. ORDEM is the key by which formulas and Locate find a
// line.
DefinicaoAnexo definicao(bool fimDeAno)
{
    std::vector<CampoAnexo> campos = {
        {QStringLiteral("GRUPO"), FieldType::Integer},   {ORDEM, FieldType::Float},
        {QStringLiteral("LINHAMA"), FieldType::Integer}, {QStringLiteral("NATU"), FieldType::String, 2},
        {QStringLiteral("CODIGO"), FieldType::String, 25}, {QStringLiteral("TITULO"), FieldType::String, 80},
        {QStringLiteral("EXPORTAR"), FieldType::String, 10},
    };
    for (const QString &c : colunasValor(fimDeAno)) campos.push_back({c, FieldType::Float});
    campos.push_back({QStringLiteral("LINHARN"), FieldType::Integer});
    campos.push_back({QStringLiteral("UNIDADE"), FieldType::Integer});
    campos.push_back({QStringLiteral("BIMESTRE"), FieldType::Integer});
    return {std::move(campos), ORDEM, colunasValor(fimDeAno), QStringLiteral("NATU;GRUPO;ORDEM"), 72, false,
            QStringLiteral("RREO_ANX7_REC_DES.XML")};
}

// A dataset defined by a run of the other layout is defined again (its lines are the
// previous run's, which Prepara drops anyway).
void ajustaLayout(ClientDataSet &cds, const DefinicaoAnexo &def)
{
    FieldDefs &defs = cds.FieldDefs();
    if (defs.Count() == 0) return;
    // Only the number of fields and their names in order are compared. That suffices while both
    // layouts come from definicao, which gives a name the same type each time; a type changed for
    // one layout alone would go unnoticed here.
    bool igual = defs.Count() == int(def.campos.size());
    for (int i = 0; igual && i < defs.Count(); ++i) igual = defs[i].name == def.campos[std::size_t(i)].nome;
    if (igual) return;
    // An open dataset has to be emptied and closed before its definitions can be cleared. A
    // November run followed by an August run comes through here: the year-end columns make the
    // field counts differ, so the old structure is dropped and the new one can be defined.
    if (cds.Active()) {
        cds.EmptyDataSet();
        cds.Close();
    }
    defs.Clear();
}

}  // namespace

// Decides the layout, not whether there are amounts: a period ending in November has the year-end
// columns too, while Somas fetches their figures under its own test. Anexo07 asks the same
// question to show the columns in the report, so the dataset and the printed page agree.
bool TRREO_ANX7_REC_DES::CamposFimDeAno(const ParametrosConstrutor &p)
{
    return p.DATAF.month() == 11 || p.DATAF.month() == 12;
}

// Chooses the deduction scheme from the data. With no revenue record coded '97%', deductions are
// taken through their link to the revenue they reduce; a single such record switches the run to
// the separate scheme, where conditions name the 97 codes themselves. The answer belongs to the
// connected database, so two exercises may use different schemes and still match line by line on
// ORDEM.
bool TRREO_ANX7_REC_DES::DeducoesVinculadas(ConstrutorAnexo &c)
{
    return c.SomaDireta(QStringLiteral("SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '97%'")) == Currency();
}

const std::vector<PassoAnexo<TRREO_ANX7_REC_DES::Linha>> &TRREO_ANX7_REC_DES::Passos()
{
    using L = Linha;
    using F = FormulaAnexo;
    const auto sep = Esquema::Separadas;
    const auto vin = Esquema::Vinculadas;
    // Rows: ORDEM, GRUPO, LINHAMA, LINHARN, nature, CODIGO, TITULO, EXPORTAR, condition.
    static const std::vector<PassoAnexo<Linha>> passos = {
        {L{1, 1, 12, 1, QStringLiteral("C"), QStringLiteral("1000.00.00.00"),
           QStringLiteral("RECEITAS PRIMÁRIAS CORRENTES ( I )"), QStringLiteral("RECCORRENT"), {}}},
        {L{2, 1, 13, 2, QStringLiteral("C"), QStringLiteral("1100.00.00.00"), QStringLiteral("  Receita Tributária"),
           QStringLiteral("RECTRIBUTA"), {}}},
        {L{3, 1, 14, 0, QStringLiteral("C"), QStringLiteral("1112.02.00.00"), QStringLiteral("     IPTU"),
           QStringLiteral("IPTU"), QStringLiteral("({R}.CODRE LIKE '1112.02%')")}},
        {L{4, 1, 15, 0, QStringLiteral("C"), QStringLiteral("1113.05.00.00"), QStringLiteral("     ISS "),
           QStringLiteral("ISS"), QStringLiteral("({R}.CODRE LIKE '1113.05%')")}},
        {L{5, 1, 16, 0, QStringLiteral("C"), QStringLiteral("1112.08.00.00"), QStringLiteral("     ITBI"),
           QStringLiteral("ITBI"), QStringLiteral("({R}.CODRE LIKE '1112.08%')")}},
        {L{6, 1, 17, 0, QStringLiteral("C"), QStringLiteral("1112.04.00.00"), QStringLiteral("     IRRF"),
           QStringLiteral("IRRF"), QStringLiteral("({R}.CODRE LIKE '1112.04%')")}},
        {L{7, 1, 18, 0, QStringLiteral("C"), QStringLiteral("112          "), QStringLiteral("     Taxas"), {},
           QStringLiteral("({R}.CODRE LIKE '112%')")}},
        {L{8, 1, 19, 0, QStringLiteral("C"), QStringLiteral("113          "),
           QStringLiteral("     Contribuição de Melhoria"), {}, QStringLiteral("({R}.CODRE LIKE '113%')")}},
        {L{9, 1, 20, 0, QStringLiteral("C"), QStringLiteral("1100.00.00.01"),
           QStringLiteral("     Outras Receitas Tributárias"), {},
           QStringLiteral("({R}.CODRE LIKE '11%') AND (NOT {R}.CODRE LIKE '1112.02%') AND (NOT {R}.CODRE LIKE "
                          "'1112.04%') AND (NOT {R}.CODRE LIKE '1113.05%') AND (NOT {R}.CODRE LIKE '1112.08%') "
                          "AND (NOT {R}.CODRE LIKE '112%') AND (NOT {R}.CODRE LIKE '113%')")}},
        {F{2, QStringLiteral("3+4+5+6+7+8+9+")}},
        {L{10, 1, 21, 3, QStringLiteral("C"), QStringLiteral("1200.00.00.00"),
           QStringLiteral("  Receita de Contribuições"), QStringLiteral("RECCONTRIB"), {}}},
        {L{11, 1, 22, 4, QStringLiteral("C"), QStringLiteral("1210.00.00.01"),
           QStringLiteral("     Receitas Previdenciárias"), QStringLiteral("RECPREVIDE"),
           QStringLiteral("(({R}.CODRE LIKE '1210.29%') OR ({R}.CODRE LIKE '1210.46%') OR ({R}.CODRE LIKE '72%'))")}},
        {L{12, 1, 23, 5, QStringLiteral("C"), QStringLiteral("1200.00.00.01"),
           QStringLiteral("     Outras Receitas de Contribuições"), {},
           QStringLiteral("({R}.CODRE LIKE '12%') AND (NOT {R}.CODRE LIKE '1210.29%') AND (NOT {R}.CODRE LIKE "
                          "'1210.46%')")}},
        {F{10, QStringLiteral("11+12+")}},
        {L{20, 1, 24, 6, QStringLiteral("C"), QStringLiteral("1300.00.00.00"),
           QStringLiteral("  Receita Patrimonial Líquida"), {}, {}}},
        {L{21, 1, 25, 7, QStringLiteral("C"), QStringLiteral("1300.00.00.01"), QStringLiteral("     Receita Patrimonial"),
           QStringLiteral("RECPATRIMO"), QStringLiteral("({R}.CODRE LIKE '13%')")}},
        {L{22, 1, 26, 8, QStringLiteral("C"), QStringLiteral("1325.00.00.00"),
           QStringLiteral("     (-)Aplicações Financeiras"), QStringLiteral("APLICFINAN"),
           QStringLiteral("(({R}.CODRE LIKE '1325%') OR ({R}.CODRE LIKE '1328%'))")}},
        {F{20, QStringLiteral("21+22-")}},
        {L{30, 1, 27, 9, QStringLiteral("C"), QStringLiteral("1700.00.00.00"),
           QStringLiteral("  Transferências Correntes"), QStringLiteral("TRANSCORRE"), {}}},
        {L{31, 1, 28, 11, QStringLiteral("C"), QStringLiteral("992          "), QStringLiteral("     LC 61/89"), {}, {}}},
        {L{32, 1, 29, 11, QStringLiteral("C"), QStringLiteral("1721.36.00.00"), QStringLiteral("     LC 87/96"), {},
           QStringLiteral("({R}.CODRE LIKE '1721.36%')"), sep}},
        {L{32, 1, 29, 11, QStringLiteral("R"), QStringLiteral("1721.36.00.00"), QStringLiteral("     LC 87/96"), {},
           QStringLiteral("({R}.CODRE LIKE '1721.36%')"), vin}},
        {L{33, 1, 30, 10, QStringLiteral("C"), QStringLiteral("1722.00.00.00"), QStringLiteral("     Convênios"),
           QStringLiteral("TRCORRCONF"), QStringLiteral("({R}.CODRE LIKE '176%')")}},
        {L{34, 1, 31, 11, QStringLiteral("C"), QStringLiteral("1721.00.00.00"), QStringLiteral("     FPM"),
           QStringLiteral("FPM"), QStringLiteral("(({R}.CODRE LIKE '1721.01.02%') OR ({R}.CODRE LIKE '9721.01.02%'))"),
           sep}},
        {L{34, 1, 31, 11, QStringLiteral("R"), QStringLiteral("1721.00.00.00"), QStringLiteral("     FPM      "),
           QStringLiteral("FPM"), QStringLiteral("({R}.CODRE LIKE '1721.01.02%')"), vin}},
        {L{35, 1, 32, 11, QStringLiteral("C"), QStringLiteral("1722.00.00.00"), QStringLiteral("     ICMS"),
           QStringLiteral("ICMS"), QStringLiteral("(({R}.CODRE LIKE '1722.01.01%') OR ({R}.CODRE LIKE '9722.01.01%'))"),
           sep}},
        {L{35, 1, 32, 11, QStringLiteral("R"), QStringLiteral("1722.00.00.00"), QStringLiteral("     ICMS     "),
           QStringLiteral("ICMS"), QStringLiteral("({R}.CODRE LIKE '1722.01.01%')"), vin}},
        {L{36, 1, 33, 11, QStringLiteral("C"), QStringLiteral("1722.01.02.00"), QStringLiteral("     IPVA"), {},
           QStringLiteral("({R}.CODRE LIKE '1722.01.02%')"), sep}},
        {L{36, 1, 33, 11, QStringLiteral("R"), QStringLiteral("1722.01.02.00"), QStringLiteral("     IPVA"), {},
           QStringLiteral("({R}.CODRE LIKE '1722.01.02%')"), vin}},
        {L{37, 1, 34, 11, QStringLiteral("C"), QStringLiteral("1721.01.05.00"), QStringLiteral("     ITR"), {},
           QStringLiteral("({R}.CODRE LIKE '1721.01.05%')"), sep}},
        {L{37, 1, 34, 11, QStringLiteral("R"), QStringLiteral("1721.01.05.00"), QStringLiteral("     ITR"), {},
           QStringLiteral("({R}.CODRE LIKE '1721.01.05%')"), vin}},
        {L{38, 1, 35, 11, QStringLiteral("C"), QStringLiteral("1700.00.00.01"),
           QStringLiteral("     Outras Transferências Correntes"), {},
           QStringLiteral("(({R}.CODRE LIKE '17%') OR ({R}.CODRE LIKE '97%')) AND (NOT {R}.CODRE LIKE '1721.01.02%') "
                          "AND (NOT {R}.CODRE LIKE '9721.01.02%') AND (NOT {R}.CODRE LIKE '1722.01.01%') AND (NOT "
                          "{R}.CODRE LIKE '9722.01.01%') AND (NOT {R}.CODRE LIKE '1721.36%') AND (NOT {R}.CODRE LIKE "
                          "'1722.01.02%') AND (NOT {R}.CODRE LIKE '1721.01.05%') AND (NOT {R}.CODRE LIKE '176%')"),
           sep}},
        {L{38, 1, 35, 11, QStringLiteral("R"), QStringLiteral("1700.00.00.01"),
           QStringLiteral("     Outras Transferências Correntes"), QStringLiteral("OUTRTRANSF"),
           QStringLiteral("(({R}.CODRE LIKE '17%') AND (NOT {R}.CODRE LIKE '1721.01.02%') AND (NOT {R}.CODRE LIKE "
                          "'1721.36%') AND (NOT {R}.CODRE LIKE '1722.01.02%') AND (NOT {R}.CODRE LIKE '1721.01.05%') "
                          "AND (NOT {R}.CODRE LIKE '1722.01.01%') AND (NOT {R}.CODRE LIKE '176%'))"),
           vin}},
        {F{30, QStringLiteral("31+32+33+34+35+36+37+38+")}},
        {L{40, 1, 36, 12, QStringLiteral("C"), QStringLiteral("1900.00.00.00"),
           QStringLiteral("  Demais Receitas Correntes"), QStringLiteral("D+RECCORRE"), {}}},
        {L{41, 1, 37, 13, QStringLiteral("C"), QStringLiteral("1931.00.00.00"), QStringLiteral("     Dívida Ativa"),
           QStringLiteral("DIVATIVA"), QStringLiteral("({R}.CODRE LIKE '193%')")}},
        {L{42, 1, 38, 14, QStringLiteral("C"), QStringLiteral("1900.00.00.01"),
           QStringLiteral("     Diversas Receitas Correntes"), {},
           QStringLiteral("(({R}.CODRE LIKE '19%') OR ({R}.CODRE LIKE '14%') OR ({R}.CODRE LIKE '15%') OR "
                          "({R}.CODRE LIKE '16%') OR ({R}.CODRE LIKE '79%')) AND (NOT {R}.CODRE LIKE '193%')")}},
        {F{40, QStringLiteral("41+42+")}},
        {F{1, QStringLiteral("2+10+20+30+40+")}},
        {L{50, 1, 39, 15, QStringLiteral("C"), QStringLiteral("2000.00.00.00"), QStringLiteral("RECEITAS DE CAPITAL (II)"),
           QStringLiteral("RECCAPITAL"), QStringLiteral("({R}.CODRE LIKE '2%')")}},
        {L{51, 1, 40, 16, QStringLiteral("C"), QStringLiteral("2100.00.00.00"),
           QStringLiteral("  Operações de Crédito (III)"), QStringLiteral("OPCREDITO"),
           QStringLiteral("({R}.CODRE LIKE '21%')")}},
        {L{52, 1, 41, 17, QStringLiteral("C"), QStringLiteral("2300.00.00.00"),
           QStringLiteral("  Amortização de Empréstimos (IV)"), QStringLiteral("AMORTIMPRE"),
           QStringLiteral("({R}.CODRE LIKE '23%')")}},
        {L{53, 1, 42, 18, QStringLiteral("C"), QStringLiteral("2200.00.00.00"), QStringLiteral("  Alienação de Bens (V)"),
           QStringLiteral("ALIENATIVO"), QStringLiteral("(({R}.CODRE LIKE '221%') OR ({R}.CODRE LIKE '222%'))")}},
        {L{60, 1, 43, 19, QStringLiteral("C"), QStringLiteral("2400.00.00.00"),
           QStringLiteral("  Transferências de Capital"), QStringLiteral("TRANSCAPIT"), {}}},
        {L{61, 1, 44, 20, QStringLiteral("C"), QStringLiteral("24700.00.00.00"), QStringLiteral("     Convênios"),
           QStringLiteral("CONVENIOS"), QStringLiteral("({R}.CODRE LIKE '247%')")}},
        {L{62, 1, 45, 21, QStringLiteral("C"), QStringLiteral("24000.00.00.01"),
           QStringLiteral("     Outras Transferências de Capital"), QStringLiteral("OUTRTRACAP"),
           QStringLiteral("({R}.CODRE LIKE '24%') AND (NOT {R}.CODRE LIKE '247%')")}},
        {F{60, QStringLiteral("61+62+")}},
        {L{70, 1, 46, 22, QStringLiteral("C"), QStringLiteral("2500.00.00.00"),
           QStringLiteral("  Outras Receitas de Capital"), QStringLiteral("OUTRECCAPI"),
           QStringLiteral("({R}.CODRE LIKE '25%')")}},
        {L{80, 1, 47, 23, QStringLiteral("C"), QStringLiteral("2000.00.00.10"),
           QStringLiteral("RECEITAS PRIMÁRIAS DE CAPITAL (VI)=(II-III-IV-V)"), {}, {}}},
        {F{80, QStringLiteral("50+51-52-53-")}},
        {L{90, 1, 48, 24, QStringLiteral("C"), QStringLiteral("RFL          "),
           QStringLiteral("RECEITA PRIMÁRIA TOTAL(VII)=(I+VI)"), {}, {}}},
        {F{90, QStringLiteral("1+80+")}},
        {L{150, 3, 49, 25, QStringLiteral("D"), QStringLiteral("3.0.00.00"), QStringLiteral("DESPESAS CORRENTES (VIII"),
           {}, {}}},
        {L{151, 3, 50, 26, QStringLiteral("D"), QStringLiteral("3.1.00.00"),
           QStringLiteral("  Pessoal e Encargos Sociais"), QStringLiteral("PESSOAL"),
           QStringLiteral("({D}.CATEC LIKE '3.1%')")}},
        {L{152, 3, 51, 27, QStringLiteral("D"), QStringLiteral("3.2.00.00"),
           QStringLiteral("  Juros e Encargos da Dívida (IX)"), QStringLiteral("JUROSENCAR"),
           QStringLiteral("({D}.CATEC LIKE '3.2%')")}},
        {L{153, 3, 52, 28, QStringLiteral("D"), QStringLiteral("3.3.00.00"),
           QStringLiteral("  Outras Despesas Correntes"), QStringLiteral("OUTDESPCOR"),
           QStringLiteral("({D}.CATEC LIKE '3.3%')")}},
        {F{150, QStringLiteral("151+152+153+")}},
        {L{154, 3, 53, 29, QStringLiteral("D"), QStringLiteral("DFC      "),
           QStringLiteral("DESPESAS PRIMÁRIAS CORRENTES (X) = (VIII-IX)"), {},
           QStringLiteral("({D}.CATEC LIKE '3%') AND (NOT {D}.CATEC LIKE '3.2%')")}},
        {L{155, 3, 54, 30, QStringLiteral("D"), QStringLiteral("4.0.00.00"), QStringLiteral("DESPESAS DE CAPITAL (XI)"),
           {}, {}}},
        {L{156, 3, 55, 31, QStringLiteral("D"), QStringLiteral("4.4.00.00"), QStringLiteral("  Investimentos"),
           QStringLiteral("INVESTIMEN"), QStringLiteral("({D}.CATEC LIKE '4.4%')")}},
        {L{157, 3, 56, 32, QStringLiteral("D"), QStringLiteral("4.5.00.00"), QStringLiteral("  Inversões Financeiras"),
           QStringLiteral("INVERSOES"), {}}},
        {L{158, 3, 57, 33, QStringLiteral("D"), QStringLiteral("4.5.00.66"),
           QStringLiteral("    Concessão de Empréstimos (XII)"), QStringLiteral("CONCEMPRES"),
           QStringLiteral("({D}.CATEC LIKE '4.5.__.66%')")}},
        {L{159, 3, 58, 34, QStringLiteral("D"), QStringLiteral("4.5.00.64"),
           QStringLiteral("    Aquisição de Título de Capital já Integralizado(XIII)"), QStringLiteral("AQUISTITUL"),
           QStringLiteral("({D}.CATEC LIKE '4.5.__.64%')")}},
        {L{160, 3, 59, 35, QStringLiteral("D"), QStringLiteral("4.5.00.01"),
           QStringLiteral("    Demais Inversões Financeiras"), {},
           QStringLiteral("({D}.CATEC LIKE '4.5%') AND ((NOT {D}.CATEC LIKE '4.5.__.66%') AND (NOT {D}.CATEC LIKE "
                          "'4.5.__.64%'))")}},
        {L{161, 3, 60, 36, QStringLiteral("D"), QStringLiteral("4.6.00.00"),
           QStringLiteral("  Amortização da Dívida (XIV)"), QStringLiteral("AMORTDIVID"),
           QStringLiteral("({D}.CATEC LIKE '4.6%')")}},
        {F{157, QStringLiteral("158+159+160+")}},
        {F{155, QStringLiteral("156+157+161+")}},
        {L{162, 3, 61, 37, QStringLiteral("D"), QStringLiteral("4.0.00.01"),
           QStringLiteral("DESPESAS PRIMÁRIAS DE CAPITAL (XV)=(XI-XII-XIII-XIV)"), {}, {}}},
        {F{162, QStringLiteral("155+158-159-161-")}},
        {L{LinhaReservaContingencia, 3, 62, 38, QStringLiteral("D"), QStringLiteral("9.9.99.00"),
           QStringLiteral("RESERVA DE CONTINGÊNCIA (XVI)"), QStringLiteral("RESCONTING"), {}}},
        {L{LinhaReservaRpps, 3, 63, 39, QStringLiteral("D"), QStringLiteral("9.9.99.00"),
           QStringLiteral("RESERVA DO RPPS(XVII)"), QStringLiteral("RESCONRPPS"), {}}},
        {L{LinhaDespesaPrimaria, 4, 64, 40, QStringLiteral("D"), QStringLiteral("DFL      "),
           QStringLiteral("DESPESAS PRIMÁRIAS TOTAL(XVIII)=(X+XV+XVI+XVII)"), {}, {}}},
        {F{LinhaDespesaPrimaria, QStringLiteral("154+162+163+165+")}},
        {L{LinhaResultado, 5, 65, 41, QStringLiteral("D"), QStringLiteral("RPR      "),
           QStringLiteral("RESULTADO PRIMÁRIO (VII-XVIII)"), {}, {}}},
        {F{LinhaResultado, QStringLiteral("90+170-")}},
        {L{LinhaSaldoAnterior, 6, 66, 42, QStringLiteral("D"), QStringLiteral("SEA      "),
           QStringLiteral("SALDOS DE EXERCÍCIOS ANTERIORES"), {}, {}}},
        {L{LinhaMeta, 7, 67, 43, QStringLiteral("D"), QStringLiteral("META     "),
           // Longer than TITULO: the file keeps its first 80 characters.
           QStringLiteral("META DE RESULTADO PRIMÁRIO FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERCÍCIO DE "
                          "REFERÊNCIA")
               .left(80),
           {}, {}}},
    };
    // The list is static, built once and never altered, so the pointers to its lines that
    // linhasDaExecucao collects stay valid after that function returns.
    return passos;
}

namespace {

// The lines of one kind with their conditions, rendered for a statement's aliases.
struct Conjunto {
    // Parallel lists: ordens[i] is the line whose condition is condicoes[i]. The sums come back in
    // the order of the conditions, so an entry must be added to both lists or to neither.
    std::vector<int> ordens;
    QStringList condicoes;
};

// The queried lines of the run's scheme, by kind.
struct LinhasDaExecucao {
    Conjunto receitas;    // every queried revenue line: on R (nature "C") or on R or T ("R")
    QStringList previsoes;  // the same lines' forecast conditions, on their own record R
    Conjunto vinculadas;  // nature "R": their deduction forecasts, on T
    std::vector<const T::Linha *> despesas;
};

// Sorts the queried lines into the groups the statements need. A line without a condition is
// skipped, since its figures come from a formula, from a special case in Somas or from nowhere.
// Lines of the other scheme are skipped as well, otherwise the duplicated ORDEMs would collect two
// sets of amounts.
LinhasDaExecucao linhasDaExecucao(bool vinculadas)
{
    LinhasDaExecucao r;
    const auto esquema = vinculadas ? T::Esquema::Vinculadas : T::Esquema::Separadas;
    for (const auto &p : T::Passos()) {
        const auto *l = std::get_if<T::Linha>(&p.passo);
        if (!l || l->condicao.isEmpty() || (l->esquema != T::Esquema::Ambos && l->esquema != esquema)) continue;
        if (l->natu == u"D") {
            r.despesas.push_back(l);
            continue;
        }
        r.receitas.ordens.push_back(l->ordem);
        // The forecast form is kept for each revenue line, linked or not, because SqlPrevisoes has
        // no alias T: the combined condition built below would not be valid there.
        const QString propria = CondicaoPara(l->condicao, {{QStringLiteral("R"), QStringLiteral("R")}});
        r.previsoes << QStringLiteral(" AND ") + propria;
        if (l->natu == u"R") {
            const QString deduzida = CondicaoPara(l->condicao, {{QStringLiteral("R"), QStringLiteral("T")}});
            r.receitas.condicoes << QStringLiteral(" AND ((%1) OR (%2))").arg(propria, deduzida);
            r.vinculadas.ordens.push_back(l->ordem);
            r.vinculadas.condicoes << QStringLiteral(" AND ") + deduzida;
        } else {
            r.receitas.condicoes << QStringLiteral(" AND ") + propria;
        }
    }
    return r;
}

}  // namespace

// Runs the statements and returns, for each ORDEM, the raw amounts in currency, not yet in the
// run's unit. Queried lines hold forecast or appropriation at 0, change at 1, period at 2 and to
// date at 3; expenditure may hold the unliquidated amount at 4. The two reserves hold only 0 and
// 1, and the balance of previous exercises holds one amount.
TRREO_ANX7_REC_DES::SomasLinhas TRREO_ANX7_REC_DES::Somas(ConstrutorAnexo &c, bool vinculadas, bool empenho)
{
    const LinhasDaExecucao linhas = linhasDaExecucao(vinculadas);
    SomasLinhas somas;
    // Appends, line by line, the sums of one statement to each line's figures.
    const auto acrescenta = [&somas](const std::vector<int> &ordens, const std::vector<std::vector<Currency>> &s) {
        // Position comes from the order of the calls, as each amount is pushed after those already
        // there. A statement with two value columns adds two positions at once. Only the lines in
        // ordens are visited, so extra sums at the end of s are left for the caller.
        for (std::size_t i = 0; i < ordens.size(); ++i)
            for (const Currency v : s[i]) somas[ordens[i]].push_back(v);
    };

    // Revenue: forecast, change, in the period, to date; the linked lines add their
    // deduction forecasts to the forecast.
    const Conjunto &rec = linhas.receitas;
    acrescenta(rec.ordens, c.SomasPorCondicao(SqlPrevisoes, QStringLiteral("R.TOTOR"), linhas.previsoes, {QString()}));
    // In the separate scheme no line has nature "R", the list is empty and the statement would
    // have no column to select.
    if (!linhas.vinculadas.ordens.empty()) {
        const auto deducoes = c.SomasPorCondicao(SqlPrevisoesDeducao, QStringLiteral("T.VALOR"),
                                                 linhas.vinculadas.condicoes, {QString()});
        // The deduction is added into position 0 and not pushed, so that linked lines keep the
        // same positions as the others. The forecasts must already be there: a forecast of 1,000
        // with a deduction stored as -200 leaves 800.
        for (std::size_t i = 0; i < linhas.vinculadas.ordens.size(); ++i)
            somas[linhas.vinculadas.ordens[i]].front() += deducoes[i].front();
    }
    acrescenta(rec.ordens, c.SomasPorCondicao(SqlAlteracoes, QStringLiteral("A.VALOR"), rec.condicoes, {QString()}));
    // Each condition yields two amounts, period first and to date second, which become positions 2
    // and 3. Swapping the two expressions would swap the printed columns without any error.
    acrescenta(rec.ordens, c.SomasPorValor(SqlRealizadas, rec.condicoes,
                                         {QStringLiteral("E.PERIODO"), QStringLiteral("E.ACUMULADA")}));

    // Expenditure: appropriation, credits, in the period, to date, [unliquidated]. The
    // reserves and the balance of previous exercises ride on the first two statements.
    std::vector<int> ordens;
    // Each expenditure condition is rendered twice: on DESDIS for appropriations and credits, and
    // on DESPES for execution. The derived tables named DESPES expose only CATEC and amounts, so a
    // condition in Passos that tested another column would fail in the execution statements.
    QStringList noOrcamento, naDespesa;
    for (const Linha *l : linhas.despesas) {
        ordens.push_back(l->ordem);
        noOrcamento << fragmento(l->condicao, QStringLiteral("DESDIS"));
        naDespesa << fragmento(l->condicao, QStringLiteral("DESPES"));
    }
    QStringList dotacoes, creditos;
    for (const QString &f : noOrcamento) dotacoes << SoOrcamento + f;
    // The credits start from the plain conditions, not from dotacoes, so the budget-only test is
    // not applied to them. Both lists keep the same line order at the front, followed by the
    // reserves in the same places.
    creditos = noOrcamento;
    const QString contingencia = fragmento(ReservaContingencia, QStringLiteral("DESDIS"));
    const QString rpps = fragmento(ReservaRpps, QStringLiteral("DESDIS"));
    dotacoes << contingencia << rpps;
    // The balance is appended last, and to the credits only, so the positions of the two reserves
    // stay equal in both results.
    creditos << contingencia << rpps << SaldoAnterior;
    const auto dot = c.SomasPorCondicao(SqlDotacoes, QStringLiteral("DESDIS.DOTAC"), dotacoes, {QString()});
    const auto cred = c.SomasPorCondicao(SqlCreditos, QStringLiteral("A.VALOR"), creditos, {QString()});
    acrescenta(ordens, dot);
    acrescenta(ordens, cred);
    // The index of the first extra sum, just past the ordinary lines. With the nine queried
    // expenditure lines of Passos, the contingency reserve is at 9, the pension reserve at 10 and,
    // in the credits alone, the balance at 11.
    const std::size_t n = ordens.size();
    somas[LinhaReservaContingencia] = {dot[n].front(), cred[n].front()};
    somas[LinhaReservaRpps] = {dot[n + 1].front(), cred[n + 1].front()};
    somas[LinhaSaldoAnterior] = {cred[n + 2].front()};

    // Both statements name their derived table DESPES and give the same two amounts, so one set of
    // conditions serves either and the positions do not depend on which was chosen.
    acrescenta(ordens, c.SomasPorValor(empenho ? SqlEmpenhos : SqlLiquidacoes, naDespesa,
                                     {QStringLiteral("DESPES.PERIODO"), QStringLiteral("DESPES.ACUMULADA")}));
    // Commitments standing for liquidations already hold what is left unliquidated: the
    // column stays 0, as the totals 170 and 180 leave it out.
    if (c.Parametros().FimDoExercicio() && !empenho)
        acrescenta(ordens, c.SomasPorCondicao(SqlNaoProcessados, QStringLiteral("DESPES.VALOR"), naDespesa,
                                              {QString()}));
    // The lists differ in length: outside the year end, or when commitments stand for
    // liquidations, expenditure lines stop at position 3. Readers must allow for a missing
    // position, as inclui does.
    return somas;
}

namespace {

// One run: the engine, the run's sums and layout.
struct Execucao {
    ConstrutorAnexo &c;
    T::SomasLinhas somas;
    bool fimDeAno;  // the layout has the year-end fields
    bool empenho;   // December with EMPENHADOSTN 'S': commitments stand for liquidations

    const ParametrosConstrutor &par() const { return c.Parametros(); }
    // For amounts set by field name, which travel as QVariant; amounts passed by position go
    // through NaUnidade directly.
    QVariant unidade(Currency bruto) const { return QVariant::fromValue(c.NaUnidade(bruto)); }

    // Adds one line, choosing its amounts by the kind of line. Descriptive fields go by name and
    // the amounts mostly by position, in the order of colunasValor.
    void inclui(const T::Linha &l)
    {
        std::vector<std::pair<QString, QVariant>> campos = {
            {QStringLiteral("GRUPO"), l.grupo},
            {ORDEM, l.ordem},
            {QStringLiteral("LINHAMA"), l.linhama},
            {QStringLiteral("EXPORTAR"), l.exportar},
            // A revenue line net of linked deductions is a revenue line like the others.
            {QStringLiteral("NATU"), l.natu == u"R" ? QStringLiteral("C") : l.natu},
            {QStringLiteral("CODIGO"), l.codigo},
            {QStringLiteral("TITULO"), l.titulo},
            {QStringLiteral("LINHARN"), l.linharn},
            {QStringLiteral("BIMESTRE"), par().NUM_BIMESTRE},
            {QStringLiteral("UNIDADE"), par().DIVISOR},
        };
        // An invalid QVariant makes the field null, which is not the same as 0: Anexo07 passes a
        // null on to the staging rows as an empty value. A column that is merely not mentioned
        // comes out as 0, so an empty one has to be named here.
        const auto vazios = [&](std::initializer_list<QString> colunas) {
            for (const QString &coluna : colunas) campos.emplace_back(coluna, QVariant());
        };
        // The year-end columns exist only in the year-end layout, and naming them in the other
        // would refer to fields the dataset does not have.
        const auto fimDeAnoVazio = [&] {
            if (fimDeAno) vazios({RP_NAO_PROCESSADO, RP_NAO_PROCESSADO_ANTER});
        };
        // Title and total lines have no entry in the map, and find leaves it that way.
        const auto it = somas.find(l.ordem);
        const std::vector<Currency> s = it != somas.end() ? it->second : std::vector<Currency>();
        // A position beyond the list reads as zero. This covers revenue lines, which have no
        // position 4, and expenditure lines outside the year end, without a separate branch for
        // each length.
        const auto valor = [&s](std::size_t i) { return i < s.size() ? s[i] : Currency(); };
        const Currency zero;

        // The reserves and the balance have no condition in Passos, although they do have sums.
        // They must be recognised before the test for an empty condition, which would otherwise
        // add them without their figures.
        if (l.ordem == T::LinhaReservaContingencia || l.ordem == T::LinhaReservaRpps) {
            // Only the updated appropriation; the contingency reserve's other columns
            // stay empty (printed "-"), the pension reserve's are 0.
            campos.emplace_back(PREV_ATUAL, unidade(valor(0) + valor(1)));
            if (l.ordem == T::LinhaReservaContingencia) vazios({PREV_INICIAL, PERIODO, ACUMULADA, ACUM_ANTER});
            fimDeAnoVazio();
            c.AcrescentaLinha(campos);
        } else if (l.ordem == T::LinhaSaldoAnterior) {
            fimDeAnoVazio();
            // The balance goes to the fourth position, ACUMULADA, alone: its forecast, updated and
            // period columns are 0.
            c.AcrescentaLinha(campos, {zero, zero, zero, c.NaUnidade(valor(0))});
        } else if (l.condicao.isEmpty()) {
            // Totals enter without amounts and receive them when their formula is reached. A line
            // with neither condition nor formula, such as 31 or the goal line, keeps no figure
            // from this run.
            c.AcrescentaLinha(campos);
        } else {
            // Forecast (or appropriation), change, period, to date[, unliquidated]: the
            // updated figure from the raw sums, then each column in the unit.
            c.AcrescentaLinha(campos, {c.NaUnidade(valor(0)), c.NaUnidade(valor(0) + valor(1)),
                                       c.NaUnidade(valor(2)), c.NaUnidade(valor(3)), zero,
                                       c.NaUnidade(valor(4)), zero});
        }
    }

    // Totals 170 and 180, outside a run for the state MS export, count the commitments
    // left unliquidated as executed. Commitments standing for liquidations already hold
    // them: adding them again would count them twice.
    void totaliza(const FormulaAnexo &f)
    {
        // The formula has to run first, since it writes the columns adjusted below. For other
        // targets, and outside the year-end layout, nothing more is done.
        c.Totaliza_Linha(f.alvo, f.formula);
        const bool executado = f.alvo == T::LinhaDespesaPrimaria || f.alvo == T::LinhaResultado;
        if (!executado || par().EXPORTA_MS || !fimDeAno) return;
        ClientDataSet &cds = c.CDS();
        // Edit and the writes after it act on the current record, so the cursor is placed on the
        // target line here instead of relying on where the formula left it.
        if (!cds.Locate(ORDEM, f.alvo)) return;
        cds.Edit();
        for (const auto &[coluna, rp] :
             {std::pair{ACUMULADA, RP_NAO_PROCESSADO}, std::pair{ACUM_ANTER, RP_NAO_PROCESSADO_ANTER}}) {
            if (!empenho)
                cds.FieldByName(coluna).SetAsCurrency(cds.FieldByName(coluna).AsCurrency() +
                                                      cds.FieldByName(rp).AsCurrency());
            cds.FieldByName(rp).SetAsCurrency(Currency());
        }
        cds.Post();
    }
};

}  // namespace

// Fills CDS for one exercise, reading whichever database dm's connection chain is bound to;
// Anexo07 calls it again for the previous exercise after switching that chain. Views cloned from
// CDS should be closed and its filter removed first, as Anexo07 does, because totals locate lines
// of both natures in the same dataset.
void TRREO_ANX7_REC_DES::GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO,
                                    const ParametrosConstrutor &parametros, Tdm &dm)
{
    const bool fimDeAno = CamposFimDeAno(parametros);
    DefinicaoAnexo def = definicao(fimDeAno);
    // This comes before the engine is built on the dataset, and before def is moved into it; after
    // the move def no longer holds the field list to compare with.
    ajustaLayout(CDS, def);
    ConstrutorAnexo c(dm, parametros, CDS, BARRAPROGRESSO, std::move(def));
    c.Prepara();
    // The scheme is settled once and used both for the sums and for the walk below. If the two
    // disagreed, a line could be added without its sums or the sums fetched for a line never
    // added.
    const bool vinculadas = DeducoesVinculadas(c);
    const auto esquema = vinculadas ? Esquema::Vinculadas : Esquema::Separadas;
    const bool empenho = c.DespesaPeloEmpenho();
    // The sums are all read before the first line is added, so the walk below only does arithmetic
    // and dataset writes. The values follow the order of the fields in Execucao.
    Execucao e{c, Somas(c, vinculadas, empenho), fimDeAno, empenho};
    for (const auto &p : Passos()) {
        if (const auto *f = std::get_if<FormulaAnexo>(&p.passo)) {
            e.totaliza(*f);
        } else {
            const Linha &l = std::get<Linha>(p.passo);
            // The same test as in linhasDaExecucao: it drops the twin of each duplicated line, and
            // the progress bar does not advance for it.
            if (l.esquema != Esquema::Ambos && l.esquema != esquema) continue;
            e.inclui(l);
        }
        c.AvancaProgresso();
    }
    // Conclui closes the run once the last formula has been evaluated, so the lines are complete
    // by then.
    c.Conclui();
}

}  // namespace q582
