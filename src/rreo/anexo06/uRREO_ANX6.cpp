/*
 * Computes the debt, result and pension lines of the nominal result statement and writes them, one
 * row a line, to the caller's dataset. Two step tables, one per chart of accounts, list lines and
 * total formulas in the order they run, and each line names where its figures come from.
 * GeraQuadro checks the settings, has Saldos read the source balances in at most three grouped
 * queries, then walks the table: Inclui_Linha adds a line's row in the chosen unit and each
 * formula totals rows already there. So a table's order is also its order of calculation, and a
 * step moved ahead of the rows it reads would work on missing or zero figures.
 */
#include "rreo/anexo06/uRREO_ANX6.h"

#include "platform/ErroAplicacao.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

namespace q582 {

namespace {

const QString SEQ = QStringLiteral("SEQ");
const QStringList Colunas = {QStringLiteral("EXER_ANT"), QStringLiteral("BIM_ANT"), QStringLiteral("BIM_ATUAL")};
// Positions in Colunas and in every three-element array of balances below; they must change
// together with that list's order.
constexpr int ExerAnt = 0, BimAnt = 1, BimAtual = 2;

// Describes the dataset to the builder. The amount columns take their names from Colunas, the same
// list the builder totals and Inclui_Linha reads back, so a rename there reaches all of them.
// BIMESTRE holds one character, which is enough because GeraQuadro accepts only 1 to 6.
DefinicaoAnexo definicao()
{
    return {
        {
            {SEQ, FieldType::Integer},
            {QStringLiteral("LINHAMA"), FieldType::Integer},
            {QStringLiteral("GRUPO"), FieldType::Integer},
            {QStringLiteral("TIPO"), FieldType::String, 2},
            {QStringLiteral("NOME"), FieldType::String, 80},
            {QStringLiteral("EXPORTAR"), FieldType::String, 10},
            {Colunas[0], FieldType::Float},
            {Colunas[1], FieldType::Float},
            {Colunas[2], FieldType::Float},
            {QStringLiteral("BIMESTRE"), FieldType::String, 1},
            {QStringLiteral("UNIDADE"), FieldType::Integer},
            {QStringLiteral("LINHARN"), FieldType::Integer},
            {QStringLiteral("SIGAPLRF_RO"), FieldType::String, 30},
        },
        SEQ,
        Colunas,
        SEQ,
        20,
        false,
        QString::fromLatin1(TRREO_ANX6::Arquivo),
    };
}

// The ledger tables of a chart and the column naming the entity of an entry.
struct Plano {
    // The ledger of entries; `contas` below is the chart it is joined to on BALCO, so an entry
    // whose account is missing from that chart is dropped.
    QString diario;
    QString contas;
    QString entidade;
    QString contaBancaria;  // the bank account's account in this chart
};
// In both charts the ledger's account column is called BALCO; the entity column differs, and
// sqlRazao renames it to EMPRESA so that the outer query is the same for either.
const Plano PlanoProprio{QStringLiteral("CONDIA"), QStringLiteral("CONPLA"), QStringLiteral("EMPRESA"),
                         QStringLiteral("BALCO")};
const Plano PlanoTce{QStringLiteral("CONDIA_TCE"), QStringLiteral("CONPLA_TCE"), QStringLiteral("UG"),
                     QStringLiteral("BALCO_TCE")};

// Month flags of a date column against the period: before the period's first month,
// up to its last month.
QString flagsDeMes(const QString &data)
{
    // Months are compared without their year, so the flags suit a table holding a single exercise.
    // For a period from 1 March to 30 April, a February entry gets 1 and 1, an April entry 0 and
    // 1, a May entry 0 and 0. Both columns are therefore cumulative from January, not the movement
    // of one bimester.
    return QStringLiteral("CASE WHEN EXTRACT(MONTH FROM %1) < EXTRACT(MONTH FROM CAST(:DATAI AS DATE)) "
                          "THEN 1 ELSE 0 END AS MES_ANTERIOR, "
                          "CASE WHEN EXTRACT(MONTH FROM %1) <= EXTRACT(MONTH FROM CAST(:DATAF AS DATE)) "
                          "THEN 1 ELSE 0 END AS MES_ATE")
        .arg(data);
}

// The ledger's entries grouped by account, entity, link, entry type and the flags the
// periods and the line conditions read, joined to the chart and the entity afterwards.
// `historicos`: the history flags of the recognised liabilities of state RO.
QString sqlRazao(const Plano &plano, bool historicos, const QStringList &prefixos, const QString &colunas)
{
    // The prefixes only narrow the scan to accounts some line uses; each line's own condition
    // still picks its entries in the outer query. The list must not be empty, or the WHERE would
    // hold an empty pair of parentheses.
    QStringList contas;
    for (const QString &p : prefixos) contas << QStringLiteral("BALCO LIKE '%1%'").arg(p);
    const QString historico =
        historicos ? QStringLiteral("CASE WHEN DISCRI LIKE :HISTORICO_ANO_ANTERIOR THEN 1 ELSE 0 END AS HIST_ANTERIOR, "
                                    "CASE WHEN DISCRI LIKE :HISTORICO_ANO THEN 1 ELSE 0 END AS HIST_ANO, ")
                   : QString();
    // GROUP BY names columns by position: BALCO, EMPRESA, VINCULO, IE, two month flags, two date
    // flags and ANTERIOR_2000 make 9, and the two history flags make 11. A column added before the
    // sums must raise this count, and nothing but sums may follow the grouped ones.
    const int agrupadas = historicos ? 11 : 9;
    QStringList grupo;
    for (int i = 1; i <= agrupadas; ++i) grupo << QString::number(i);
    // `arg` applies just to the literal it is called on, so the LIKE patterns inside `colunas` are
    // not scanned for place markers. The LEFT JOIN keeps entries whose entity is not registered;
    // their T.TIPO is null, which clausulaEntidade counts as fiscal.
    return QStringLiteral("SELECT ") + colunas +
           QStringLiteral(" FROM (SELECT BALCO, %1 AS EMPRESA, COALESCE(VINGRUPO, '') || COALESCE(VINCODIGO, '') AS VINCULO, IE, ")
               .arg(plano.entidade) +
           flagsDeMes(QStringLiteral("DATAE")) +
           QStringLiteral(", CASE WHEN DATAE < :DATAI THEN 1 ELSE 0 END AS DATA_ANTERIOR, "
                          "CASE WHEN DATAE <= :DATAF THEN 1 ELSE 0 END AS DATA_ATE, "
                          "CASE WHEN DISCRI LIKE '%<2000%' THEN 1 ELSE 0 END AS ANTERIOR_2000, ") +
           historico +
           QStringLiteral("SUM(COALESCE(CREDI, 0)) AS CREDI, SUM(COALESCE(DEBIT, 0)) AS DEBIT FROM ") + plano.diario +
           QStringLiteral(" WHERE (") + contas.join(QStringLiteral(" OR ")) + QStringLiteral(") GROUP BY ") +
           grupo.join(QStringLiteral(", ")) + QStringLiteral(") C INNER JOIN ") + plano.contas +
           QStringLiteral(" P ON P.BALCO = C.BALCO LEFT JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA");
}

// The cash book's balances of the bank accounts that `contas` selects (a condition on
// DESCON C), summed per account at the opening (1 January), before the period's first
// month and up to its last, joined to the account and its entity afterwards. The cash
// book is entered from the accounts (the right join keeps them first) and grouped on the
// account's key alone: the engine walks the accounts in their key's order and reaches
// each one's movements through ORDCAI's index on CONTA, so the movements are summed as
// they come, without a sort. Grouped by month first, the whole cash book sorted cost
// twice as much.
QString sqlCaixa(const QString &contas, const QString &colunas)
{
    // Credits less debits, with a null side taken as zero. An account without movements gives a
    // null DTLAN, no condition holds, and its three sums come out as 0.
    const QString valor = QStringLiteral("COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)");
    // ANTERIOR and ATE both include the movements of 1 January, so they are balances and not
    // flows. With a period starting in January no month comes before it and ANTERIOR is 0, which
    // is why Saldos then puts the opening balance in its place. The two-argument `arg` replaces
    // both markers in one pass, so the percent signs in `contas` are left alone.
    return QStringLiteral("SELECT ") + colunas +
           QStringLiteral(" FROM (SELECT C.CONTA, "
                          "SUM(IIF(EXTRACT(DAY FROM O.DTLAN) <= 1 AND EXTRACT(MONTH FROM O.DTLAN) <= 1, %1, 0)) AS ABERTURA, "
                          "SUM(IIF(EXTRACT(MONTH FROM O.DTLAN) < EXTRACT(MONTH FROM CAST(:DATAI AS DATE)), %1, 0)) AS ANTERIOR, "
                          "SUM(IIF(EXTRACT(MONTH FROM O.DTLAN) <= EXTRACT(MONTH FROM CAST(:DATAF AS DATE)), %1, 0)) AS ATE "
                          "FROM ORDCAI O RIGHT JOIN DESCON C ON O.CONTA = C.CONTA WHERE %2 GROUP BY C.CONTA) G "
                          "INNER JOIN DESCON D ON D.CONTA = G.CONTA LEFT JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA")
               .arg(valor, contas);
}

// Receipts of the privatisation revenue records, entered from those few records.
QString sqlPrivatizacao(const QString &colunas)
{
    // The period is not part of the WHERE: it sits in the conditions of the summed columns, so one
    // read of the records serves both bimester columns.
    return QStringLiteral("SELECT ") + colunas +
           QStringLiteral(" FROM RECDIS R INNER JOIN RECEIT E ON E.FICHA = R.FICHA "
                          "LEFT JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA WHERE R.CODRE LIKE '2211.01%'");
}

// The entity rule of a line on its statement's entity T and link expression: fiscal
// lines outside the pension entity and its link, pension lines inside either. The link
// the user typed is a parameter; a row without a link is never the pension's.
QString clausulaEntidade(bool previdencia, const QString &vinculo, bool comVinculo)
{
    // The outer parentheses matter, because callers join this text to other conditions with AND,
    // which binds tighter than OR. With no link typed, the link test and its parameter disappear
    // and the entity type alone decides.
    if (previdencia)
        return comVinculo ? QStringLiteral("(T.TIPO = 8 OR %1 LIKE :VINCULO_RPPS)").arg(vinculo)
                          : QStringLiteral("(T.TIPO = 8)");
    // The exact opposite of the pension form, so an entry falls on one side and never on both. The
    // IS NULL test is needed because `T.TIPO <> 8` is unknown for a null type and would lose the
    // row from both sides; the link expressions passed in are coalesced for the same reason.
    return comVinculo ? QStringLiteral("((T.TIPO <> 8 OR T.TIPO IS NULL) AND %1 NOT LIKE :VINCULO_RPPS)").arg(vinculo)
                      : QStringLiteral("(T.TIPO <> 8 OR T.TIPO IS NULL)");
}

}  // namespace

// Lines of the entity's own ledger, in display order, with the formulas where they run.
const std::vector<PassoAnexo<TRREO_ANX6::Linha>> &TRREO_ANX6::PassosPlanoProprio()
{
    using L = Linha;
    using F = FormulaAnexo;
    // Debt accounts, less the entries of 3424 whose history contains "<2000". {C} stands for the
    // ledger's alias until CondicaoPara fills it in within Saldos.
    const ContasLinha divida{{QStringLiteral("341"), QStringLiteral("342")}, {},
                             QStringLiteral("NOT ({C}.BALCO LIKE '3424%' AND {C}.ANTERIOR_2000 = 1)")};
    const ContasLinha haveres{{QStringLiteral("313"), QStringLiteral("3322"), QStringLiteral("3323")}};
    // 31 December takes every processed unpaid commitment; a date within the year leaves
    // out the year-end transfers (IE 35, 36) and keeps the current ones.
    const ContasLinha restos = RestosProcessadosNaData(true);
    // Goes into a line's second account slot; ContasNaData picks between the two slots for each
    // column's date.
    const ContasLinha restosNoAno = RestosProcessadosNaData(false);
    const ContasLinha caixa{{QStringLiteral("311"), QStringLiteral("312")}};
    const ContasLinha reconhecidos{{QStringLiteral("342")}};
    const QString pr = QStringLiteral("PR");
    // In a formula the sign follows the line it applies to: "3+4+5-" is 3 + 4 - 5. With cash 100,
    // other assets 50 and unpaid commitments 30, the deductions are 120, and "1+2-" on a debt of
    // 500 gives a net debt of 380. A total's row is added first, with zeros, to keep its place
    // above its parts, and its formula comes after the last of them.
    static const std::vector<PassoAnexo<Linha>> passos = {
        {L{1, 12, 1, {}, QStringLiteral("DÍVIDA CONSOLIDADA (I)"), Fonte::Razao, divida, {}, QStringLiteral("DIVICONSOL"), 1, QStringLiteral("106010100000000"), 'C'}},
        {L{2, 13, 1, {}, QStringLiteral("DEDUÇÕES (II)"), Fonte::Nenhuma, {}, {}, {}, 2, QStringLiteral("106010200000000"), 0}},
        {L{3, 14, 1, {}, QStringLiteral("   Disponibilidade de Caixa Bruta"), Fonte::Caixa, caixa, {}, QStringLiteral("ATIVOFINANC"), 3, QStringLiteral("106010201000000"), 0}},
        {L{LinhaInvestimentosSigap, 9000, 1, {}, QStringLiteral("   Investimentos"), Fonte::SoSigap, {}, {}, QStringLiteral("INVESTIMPS"), 16, QStringLiteral("106010202000000"), 0}},
        {L{4, 15, 1, {}, QStringLiteral("   Demais Haveres Financeiros"), Fonte::Razao, haveres, {}, QStringLiteral("HAVERESFIN"), 4, QStringLiteral("106010203000000"), 'D'}},
        {L{5, 16, 1, {}, QStringLiteral("   (-) Restos a Pagar Processados (Exceto Precatórios)"), Fonte::Razao, restos, restosNoAno, QStringLiteral("RESTOS_ANO"), 5, QStringLiteral("106010204000000"), 'C'}},
        {F{2, QStringLiteral("3+4+5-")}},
        {L{LinhaObrigacoesSigap, 9001, 1, {}, QStringLiteral("Obrigações não Integrantes da DC"), Fonte::SoSigap, {}, {}, {}, 6, QStringLiteral("106010300000000"), 0}},
        {L{6, 17, 1, {}, QStringLiteral("DÍVIDA CONSOLIDADA LÍQUIDA (III)=(I-II)"), Fonte::Nenhuma, {}, {}, {}, 6, QStringLiteral("106010400000000"), 0}},
        {F{6, QStringLiteral("1+2-")}},
        {L{7, 18, 1, {}, QStringLiteral("RECEITA DE PRIVATIZAÇÕES (IV)"), Fonte::Privatizacao, {}, {}, QStringLiteral("RECPRIVATI"), 7, QStringLiteral("106010500000000"), 0}},
        {L{8, 19, 1, {}, QStringLiteral("PASSIVOS RECONHECIDOS (V)"), Fonte::Passivos, reconhecidos, {}, QStringLiteral("PASSIRECON"), 8, QStringLiteral("106010600000000"), 'C'}},
        {L{9, 20, 1, {}, QStringLiteral("DÍVIDA FISCAL LÍQUIDA (III+IV-V)"), Fonte::Nenhuma, {}, {}, {}, 9, QStringLiteral("106010700000000"), 0}},
        {F{9, QStringLiteral("6+7+8-")}},
        {L{10, 21, 2, QStringLiteral("RS"), QStringLiteral("RESULTADO NOMINAL"), Fonte::Resultado, {}, {}, {}, 10, QStringLiteral("106020100000000"), 0}},
        {L{20, 35, 3, pr, QStringLiteral("DÍVIDA CONSOLIDADA PREVIDENCIÁRIA (VII)"), Fonte::Nenhuma, {}, {}, QStringLiteral("PASSPERMPS"), 11, QStringLiteral("106040100000000"), 0}},
        {L{21, 35, 3, pr, QStringLiteral("   Passivo Atuarial"), Fonte::Razao, {{QStringLiteral("343")}}, {}, QStringLiteral("PASSPERMPS"), 11, QStringLiteral("106040101000000"), 'C'}},
        {L{22, 35, 3, pr, QStringLiteral("   Demais Dívidas"), Fonte::Razao, divida, {}, QStringLiteral("PASSPERMPS"), 11, QStringLiteral("106040102000000"), 'C'}},
        {F{20, QStringLiteral("21+22+")}},
        {L{23, 36, 3, pr, QStringLiteral("DEDUÇÕES (VIII)"), Fonte::Nenhuma, {}, {}, {}, 14, QStringLiteral("106040200000000"), 0}},
        {L{24, 37, 3, pr, QStringLiteral("   Disponibilidade de Caixa Bruta"), Fonte::Caixa, caixa, {}, QStringLiteral("ATVDISPOPS"), 15, QStringLiteral("106040201000000"), 0}},
        {L{25, 38, 3, pr, QStringLiteral("   Investimentos"), Fonte::Nenhuma, {}, {}, QStringLiteral("INVESTIMPS"), 16, QStringLiteral("106040202000000"), 0}},
        {L{26, 39, 3, pr, QStringLiteral("   Demais Haveres Financeiros"), Fonte::Razao, haveres, {}, QStringLiteral("HAVFINANPS"), 17, QStringLiteral("106040203000000"), 'D'}},
        {L{27, 40, 3, pr, QStringLiteral("   (-) Restos a Pagar Processados"), Fonte::Razao, restos, restosNoAno, QStringLiteral("RESTOANOPS"), 18, QStringLiteral("106040204000000"), 'C'}},
        {F{23, QStringLiteral("24+25+26+27-")}},
        {L{28, 41, 3, pr, QStringLiteral("DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA (IX)=(VII-VIII)"), Fonte::Nenhuma, {}, {}, {}, 19, QStringLiteral("106040400000000"), 0}},
        {F{28, QStringLiteral("20+23-")}},
        {L{29, 42, 3, pr, QStringLiteral("PASSIVOS RECONHECIDOS (X)"), Fonte::Passivos, reconhecidos, {}, QStringLiteral("PASSRECOPS"), 20, QStringLiteral("106040600000000"), 'C'}},
        {L{30, 43, 3, pr, QStringLiteral("DÍVIDA FISCAL LÍQUIDA PREVIDENCIÁRIA (XI)=(IX-X)"), Fonte::Nenhuma, {}, {}, {}, 21, QStringLiteral("106040700000000"), 0}},
        {F{30, QStringLiteral("28+29-")}},
    };
    return passos;
}

// Lines of the audit court's chart: the own set's lines but 21, 22 and the SIGAP ones,
// with the chart's accounts and natures; LINHARN 0 and no SIGAP codes.
const std::vector<PassoAnexo<TRREO_ANX6::Linha>> &TRREO_ANX6::PassosPlanoTce()
{
    using L = Linha;
    using F = FormulaAnexo;
    const auto prefixos = [](std::initializer_list<const char *> p) {
        QStringList l;
        for (const char *x : p) l << QString::fromLatin1(x);
        return l;
    };
    // Prefixes shared by the fiscal and the pension debt. The first two are skipped by mid(2)
    // below and written out again, so that the 2123 group, which differs between the two, can
    // stand right after them.
    const QStringList comuns = prefixos({"2121702", "2121705", "221", "2221", "2222", "22231", "22232", "22235",
                                         "22236", "22239", "22241", "22242", "22244", "22247", "22249"});
    // Takes 21230 alone from the 2123 group, where the pension debt takes the whole group and 2225
    // as well.
    const ContasLinha divida{QStringList{QStringLiteral("2121702"), QStringLiteral("2121705"), QStringLiteral("21230")} +
                             comuns.mid(2)};
    const ContasLinha dividaPrevidencia{QStringList{QStringLiteral("2121702"), QStringLiteral("2121705"), QStringLiteral("2123")} +
                                        comuns.mid(2) + QStringList{QStringLiteral("2225")}};
    const ContasLinha caixa{{QStringLiteral("111")}};
    const ContasLinha haveres{{QStringLiteral("112")}};
    // Within the year the entries of the year-end closing (IE 32 and above) stay out.
    const ContasLinha restos{prefixos({"212160201", "212160203"})};
    // The same accounts with one more condition, used for columns whose date is not 31 December.
    const ContasLinha restosNoAno = restos.ComRessalva(QStringLiteral("{C}.IE < 32"));
    // These lines are read as plain ledger lines here, with the ordinary period conditions and not
    // the history and full-date ones of the own ledger.
    const ContasLinha reconhecidos{{QStringLiteral("2224")}};
    const QString pr = QStringLiteral("PR");
    static const std::vector<PassoAnexo<Linha>> passos = {
        {L{1, 12, 1, {}, QStringLiteral("DÍVIDA CONSOLIDADA (I)"), Fonte::Razao, divida, {}, QStringLiteral("DIVICONSOL"), 0, {}, 'C'}},
        {L{2, 13, 1, {}, QStringLiteral("DEDUÇÕES (II)"), Fonte::Nenhuma, {}, {}, {}, 0, {}, 0}},
        {L{3, 14, 1, {}, QStringLiteral("   Disponibilidade de Caixa Bruta"), Fonte::Caixa, caixa, {}, QStringLiteral("ATIVOFINANC"), 0, {}, 'D'}},
        {L{4, 15, 1, {}, QStringLiteral("   Demais Haveres Financeiros"), Fonte::Razao, haveres, {}, QStringLiteral("HAVERESFIN"), 0, {}, 'D'}},
        {L{5, 16, 1, {}, QStringLiteral("   (-) Restos a Pagar Processados (Exceto Precatórios)"), Fonte::Razao, restos, restosNoAno, QStringLiteral("RESTOS_ANO"), 0, {}, 'C'}},
        {F{2, QStringLiteral("3+4+5-")}},
        {L{6, 17, 1, {}, QStringLiteral("DÍVIDA CONSOLIDADA LÍQUIDA (III)=(I-II)"), Fonte::Nenhuma, {}, {}, {}, 0, {}, 0}},
        {F{6, QStringLiteral("1+2-")}},
        {L{7, 18, 1, {}, QStringLiteral("RECEITA DE PRIVATIZAÇÕES (IV)"), Fonte::Privatizacao, {}, {}, QStringLiteral("RECPRIVATI"), 0, {}, 0}},
        {L{8, 19, 1, {}, QStringLiteral("PASSIVOS RECONHECIDOS (V)"), Fonte::Razao, reconhecidos, {}, QStringLiteral("PASSIRECON"), 0, {}, 'C'}},
        {L{9, 20, 1, {}, QStringLiteral("DÍVIDA FISCAL LÍQUIDA (III+IV-V)"), Fonte::Nenhuma, {}, {}, {}, 0, {}, 0}},
        {F{9, QStringLiteral("6+7+8-")}},
        {L{10, 21, 2, QStringLiteral("RS"), QStringLiteral("RESULTADO NOMINAL"), Fonte::Resultado, {}, {}, {}, 0, {}, 0}},
        {L{20, 35, 3, pr, QStringLiteral("DÍVIDA CONSOLIDADA PREVIDENCIÁRIA (VII)"), Fonte::Razao, dividaPrevidencia, {}, QStringLiteral("PASSPERMPS"), 0, {}, 'C'}},
        {L{23, 36, 3, pr, QStringLiteral("DEDUÇÕES (VIII)"), Fonte::Nenhuma, {}, {}, {}, 0, {}, 0}},
        {L{24, 37, 3, pr, QStringLiteral("   Disponibilidade de Caixa Bruta"), Fonte::Caixa, caixa, {}, QStringLiteral("ATVDISPOPS"), 0, {}, 'D'}},
        {L{25, 38, 3, pr, QStringLiteral("   Investimentos"), Fonte::Nenhuma, {}, {}, QStringLiteral("INVESTIMPS"), 0, {}, 0}},
        {L{26, 39, 3, pr, QStringLiteral("   Demais Haveres Financeiros"), Fonte::Razao, haveres, {}, QStringLiteral("HAVFINANPS"), 0, {}, 'D'}},
        {L{27, 40, 3, pr, QStringLiteral("   (-) Restos a Pagar Processados"), Fonte::Razao, restos, {}, QStringLiteral("RESTOANOPS"), 0, {}, 'C'}},
        {F{23, QStringLiteral("24+25+26+27-")}},
        {L{28, 41, 3, pr, QStringLiteral("DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA (IX)=(VII-VIII)"), Fonte::Nenhuma, {}, {}, {}, 0, {}, 0}},
        {F{28, QStringLiteral("20+23-")}},
        {L{29, 42, 3, pr, QStringLiteral("PASSIVOS RECONHECIDOS (X)"), Fonte::Razao, reconhecidos, {}, QStringLiteral("PASSRECOPS"), 0, {}, 'C'}},
        {L{30, 43, 3, pr, QStringLiteral("DÍVIDA FISCAL LÍQUIDA PREVIDENCIÁRIA (XI)=(IX-X)"), Fonte::Nenhuma, {}, {}, {}, 0, {}, 0}},
        {F{30, QStringLiteral("28+29-")}},
    };
    return passos;
}

// Turns each line into summed columns of one statement per source, runs the statements that got a
// column, and hands the figures back by line number. The amounts are not yet in the run's unit.
// Totals, the result and the SIGAP-only lines have no source, so they are absent from the map.
TRREO_ANX6::SaldosLinhas TRREO_ANX6::Saldos(ConstrutorAnexo &c, bool planoTce)
{
    const ParametrosConstrutor &p = c.Parametros();
    const Plano &plano = planoTce ? PlanoTce : PlanoProprio;
    // Decides whether :VINCULO_RPPS appears in the conditions at all, for every source alike.
    const bool comVinculo = !p.VINCULO_RPPS.trimmed().isEmpty();
    // Entities of state RO take as recognised liabilities the consolidated debt whose
    // history names the year (the year before for the opening balance).
    const bool historicos = !planoTce && p.UF_ENTE.trimmed().toUpper() == u"RO";
    const QString vinculoRazao = QStringLiteral("C.VINCULO");
    // Group and code are coalesced one by one, because joining text to a null gives null and half
    // a link would vanish.
    const QString vinculoCaixa = QStringLiteral("COALESCE(D.VINGRUPO, '') || COALESCE(D.VINCODIGO, '')");
    const QString vinculoReceita = QStringLiteral("COALESCE(R.VINGRUPO, '') || COALESCE(R.VINCODIGO, '')");

    // Where each line's figures sit: per column, the sum and (own ledger) the number of
    // rows of each nature.
    struct Leitura {
        // Positions of the line's columns in the list of sums. -1 means no such column was asked
        // for: the counts on the audit court's chart, on cash and on privatisation, and the
        // previous exercise of privatisation.
        const Linha *linha;
        std::array<int, 3> valor{-1, -1, -1};
        std::array<int, 3> credoras{-1, -1, -1};
        std::array<int, 3> devedoras{-1, -1, -1};
    };
    std::vector<Leitura> razao, caixa, privatizacao;
    ColunasSoma colRazao, colCaixa, colPrivatizacao;
    QStringList prefixosRazao, prefixosCaixa;

    // All conditions are gathered before anything is read, so lines from the same source share one
    // pass over its table.
    for (const Linha *l : c.LinhasDaExecucao(planoTce ? PassosPlanoTce() : PassosPlanoProprio())) {
        const bool previdencia = l->tipo == u"PR";
        if (l->fonte == Fonte::Razao || l->fonte == Fonte::Passivos) {
            // The date of each column: the previous exercise's close, the end of the
            // previous bimester (never December), the end of the bimester.
            const std::array<bool, 3> trintaEUmDeDezembro{true, false, p.FimDoExercicio()};
            // In the third bimester this is true, false, false: the unpaid commitments take the
            // full accounts for the first column and the within-year ones for the other two. At
            // the year's end the last flag turns true and that column goes back to the full set.
            std::array<ContasLinha, 3> contas;
            for (std::size_t k = 0; k < 3; ++k) contas[k] = l->ContasNaData(trintaEUmDeDezembro[k]);
            const bool passivosProprios = l->fonte == Fonte::Passivos && !planoTce;
            // Must come before the prefixes are collected, otherwise the ledger query would not be
            // asked for the 341 accounts. It replaces the line's own accounts in all three
            // columns, and the exclusion on 3424 does not apply here.
            if (passivosProprios && historicos) contas.fill(ContasLinha{{QStringLiteral("341"), QStringLiteral("342")}});
            for (const ContasLinha &dasContas : contas) AcrescentaPrefixos(dasContas, prefixosRazao);
            // The previous exercise is recognised by entry type, whatever the date, while the
            // other two columns take every type up to their month.
            QStringList periodos = {QStringLiteral("C.IE IN (1, 2, 3)"), QStringLiteral("C.MES_ANTERIOR = 1"),
                                    QStringLiteral("C.MES_ATE = 1")};
            // Recognised liabilities of the own ledger compare full dates in the last two columns,
            // and limit the opening entries to the period's last month. For state RO the opening
            // column looks for the previous year's history text and the others for the current
            // year's.
            if (passivosProprios) {
                const QString h1 = historicos ? QStringLiteral(" AND C.HIST_ANTERIOR = 1") : QString();
                const QString h2 = historicos ? QStringLiteral(" AND C.HIST_ANO = 1") : QString();
                periodos = {QStringLiteral("C.IE IN (1, 2, 3) AND C.MES_ATE = 1") + h1,
                            QStringLiteral("C.DATA_ANTERIOR = 1") + h2, QStringLiteral("C.DATA_ATE = 1") + h2};
            }
            Leitura leitura{l};
            for (int k = 0; k < 3; ++k) {
                const QString quando = periodos[k] + QStringLiteral(" AND ") +
                                       clausulaEntidade(previdencia, vinculoRazao, comVinculo) + QStringLiteral(" AND ") +
                                       CondicaoPara(contas[std::size_t(k)].Condicao(), {{QStringLiteral("C"), QStringLiteral("C")}});
                // Summed as credits less debits for every line; the sign to show is settled later,
                // once the nature of the accounts found is known.
                leitura.valor[k] = colRazao.acrescenta(quando, QStringLiteral("C.CREDI - C.DEBIT"));
                // Without the counts, the sign on this chart rests on the nature given in the step
                // table.
                if (planoTce) continue;
                // Summing 1 counts the grouped rows on creditor accounts. An account with a null
                // nature is counted with the debtors below, so each matching row lands in exactly
                // one of the two.
                leitura.credoras[k] = colRazao.acrescenta(quando + QStringLiteral(" AND P.D_C = 'C'"), QStringLiteral("1"));
                leitura.devedoras[k] = colRazao.acrescenta(
                    quando + QStringLiteral(" AND (P.D_C <> 'C' OR P.D_C IS NULL)"), QStringLiteral("1"));
            }
            razao.push_back(leitura);
        } else if (l->fonte == Fonte::Caixa) {
            // One condition serves the three columns, since the period is already split into the
            // three sums of each account.
            const QString condicao = clausulaEntidade(previdencia, vinculoCaixa, comVinculo) + QStringLiteral(" AND ") +
                                     l->contas.Condicao(QStringLiteral("D.") + plano.contaBancaria);
            AcrescentaPrefixos(l->contas, prefixosCaixa);
            const QStringList saldoNoPeriodo = {QStringLiteral("G.ABERTURA"), QStringLiteral("G.ANTERIOR"), QStringLiteral("G.ATE")};
            Leitura leitura{l};
            for (int k = 0; k < 3; ++k) leitura.valor[k] = colCaixa.acrescenta(condicao, saldoNoPeriodo[k]);
            caixa.push_back(leitura);
        } else if (l->fonte == Fonte::Privatizacao) {
            const QString condicao = clausulaEntidade(previdencia, vinculoReceita, comVinculo);
            Leitura leitura{l};
            // The first column is left unasked: receipts are counted within the exercise and have
            // no opening balance.
            leitura.valor[BimAnt] = colPrivatizacao.acrescenta(
                QStringLiteral("EXTRACT(MONTH FROM E.DTLAN) < EXTRACT(MONTH FROM CAST(:DATAI AS DATE)) AND ") + condicao,
                QStringLiteral("E.VAREC"));
            leitura.valor[BimAtual] = colPrivatizacao.acrescenta(
                QStringLiteral("EXTRACT(MONTH FROM E.DTLAN) <= EXTRACT(MONTH FROM CAST(:DATAF AS DATE)) AND ") + condicao,
                QStringLiteral("E.VAREC"));
            privatizacao.push_back(leitura);
        }
    }

    SaldosLinhas saldos;
    const bool primeiroBimestre = p.DATAI.month() == 1;
    // Gives each sum its sign and stores the line's three balances. `somas` must come from the
    // statement whose columns `leituras` indexes, as the positions mean nothing in another list.
    const auto le = [&](const std::vector<Leitura> &leituras, const std::vector<Currency> &somas, bool copiaAbertura) {
        for (const Leitura &leitura : leituras) {
            std::array<Currency, 3> v{};
            for (int k = 0; k < 3; ++k) {
                const Currency credito = ColunasSoma::em(somas, leitura.valor[k]);  // credits - debits
                bool credora = leitura.linha->natureza == 'C';
                if (leitura.credoras[k] >= 0) {
                    const bool temCredora = !ColunasSoma::em(somas, leitura.credoras[k]).isZero();
                    const bool temDevedora = !ColunasSoma::em(somas, leitura.devedoras[k]).isZero();
                    // The accounts overrule the line's nature when all those found share one
                    // nature. With both natures present, or no rows, the step table decides. For a
                    // line of nature D with credits of 200 and debits of 500, the sum is -300:
                    // debtor accounts show 300, while creditor accounts alone would show -300.
                    if (temCredora != temDevedora) credora = temCredora;
                }
                // Cash and privatisation keep the sum as read whatever nature their line carries,
                // so cash credits of 900 and debits of 400 show as 500.
                v[std::size_t(k)] = credora || leitura.linha->fonte == Fonte::Caixa || leitura.linha->fonte == Fonte::Privatizacao
                                        ? credito
                                        : -credito;
            }
            // The first bimester's previous bimester is the opening balance.
            if (copiaAbertura && primeiroBimestre) v[BimAnt] = v[ExerAnt];
            saldos[leitura.linha->seq] = v;
        }
    };
    // A source that no line used is skipped, as its statement would have no columns to select.
    // Ledger and cash balances ask for the opening copy; privatisation does not, because nothing
    // is received before January and its previous bimester stays at zero.
    if (!colRazao.vazia()) le(razao, c.Somas(sqlRazao(plano, historicos, prefixosRazao, colRazao.texto())), true);
    if (!colCaixa.vazia())
        le(caixa, c.Somas(sqlCaixa(ContasLinha{prefixosCaixa}.Condicao(QStringLiteral("C.") + plano.contaBancaria), colCaixa.texto())),
           true);
    if (!colPrivatizacao.vazia()) le(privatizacao, c.Somas(sqlPrivatizacao(colPrivatizacao.texto())), false);
    return saldos;
}

// Adds one row. A line missing from `saldos` gets zeros, which for a total are just placeholders
// until its formula runs.
void TRREO_ANX6::Inclui_Linha(ConstrutorAnexo &c, const Linha &l, const QString &BIM, int UNID, bool planoTce,
                              const SaldosLinhas &saldos)
{
    // Starts at zero in every column, ready for the lines that find no balance.
    std::vector<Currency> valores(3);
    if (l.fonte == Fonte::Resultado) {
        // Already in the chosen unit: the fiscal net debt's columns as totalled.
        const int d = LinhaDividaFiscalLiquida;
        const Currency atual = c.ValorDaLinha(d, Colunas[BimAtual]);
        // On this row the columns hold changes, not balances: BIM_ANT is the change within the
        // bimester and BIM_ATUAL the change since the previous exercise. Net debt of 1000, 1100
        // and 1050 gives 0, -50 and 50. The net debt row must already be totalled, so this line
        // has to follow its formula.
        valores = {Currency(), atual - c.ValorDaLinha(d, Colunas[BimAnt]), atual - c.ValorDaLinha(d, Colunas[ExerAnt])};
    } else if (const auto it = saldos.find(l.seq); it != saldos.end()) {
        // Converted before any totalling, so the formulas add the same figures the rows show and
        // must not be converted again.
        for (int k = 0; k < 3; ++k) valores[std::size_t(k)] = c.NaUnidade(it->second[std::size_t(k)]);
    }
    // UNID is only recorded in the row and plays no part in the conversion above, so the caller
    // must pass the unit the builder's parameters were set to.
    c.AcrescentaLinha({{SEQ, l.seq},
                       {QStringLiteral("LINHAMA"), l.linhama},
                       {QStringLiteral("GRUPO"), l.grupo},
                       {QStringLiteral("TIPO"), l.tipo},
                       {QStringLiteral("NOME"), l.nome},
                       {QStringLiteral("EXPORTAR"), l.exportar},
                       {QStringLiteral("BIMESTRE"), BIM},
                       {QStringLiteral("UNIDADE"), UNID},
                       {QStringLiteral("LINHARN"), planoTce ? 0 : l.linharn},
                       {QStringLiteral("SIGAPLRF_RO"), planoTce ? QString() : l.sigap}},
                      valores);
}

// Both settings are checked before the dataset is touched, so a refused run leaves the caller's
// lines as they were. The balances are read once, ahead of the steps; from then on the figures
// come from that map and from rows already added.
void TRREO_ANX6::GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO, const QString &BIM, int UNID,
                            const ParametrosConstrutor &parametros, Tdm &dm)
{
    const EstadoExecucao &estado = dm.Estado();
    const QString plano = estado.USA_PLANO_TCE.trimmed().toUpper();
    if (plano != u"N" && plano != u"S")
        throw ErroAplicacao(QStringLiteral("Plano de contas não reconhecido (USA_PLANO_TCE = \"%1\"): o Anexo VI "
                                           "lê o razão próprio (\"N\") ou o plano do Tribunal de Contas (\"S\").")
                                .arg(estado.USA_PLANO_TCE));
    bool bimestreValido = false;
    // A text that is not a number fails the flag and stops the run. The number is what gets stored
    // later, so " 3" and "03" both end up as "3" and fit the one-character column.
    const int bimestre = BIM.trimmed().toInt(&bimestreValido);
    if (!bimestreValido || bimestre < 1 || bimestre > 6)
        throw ErroAplicacao(QStringLiteral("Bimestre inválido: \"%1\".").arg(BIM));
    const bool planoTce = plano == u"S";

    // A copy, so the caller's parameters keep their own bimester. The period dates are not derived
    // from BIM and must already match it.
    ParametrosConstrutor p = parametros;
    p.NUM_BIMESTRE = bimestre;
    ConstrutorAnexo c(dm, p, CDS, BARRAPROGRESSO, definicao());
    c.Prepara();
    const SaldosLinhas saldos = Saldos(c, planoTce);
    const auto &passos = planoTce ? PassosPlanoTce() : PassosPlanoProprio();
    for (const auto &passo : passos) {
        if (const auto *f = std::get_if<FormulaAnexo>(&passo.passo)) {
            // Runs at its place in the table, so later formulas that name this line read its
            // finished total.
            c.Totaliza_Linha(f->alvo, f->formula);
            // Deductions above the debt's own size only: a negative column counts as none.
            if (f->alvo == LinhaDeducoes && CDS.Locate(SEQ, LinhaDeducoes)) {
                CDS.Edit();
                // Each column is judged alone, and before the net debt formula reads the row. Cash
                // 40 and other assets 10 less commitments of 80 give -30, stored as 0; a debt of
                // 500 then stays 500 and does not grow to 530. No other total is limited this way.
                for (const QString &coluna : Colunas)
                    if (CDS.FieldByName(coluna).AsCurrency() < Currency()) CDS.FieldByName(coluna).SetAsCurrency(Currency());
                CDS.Post();
            }
        } else {
            const Linha &l = std::get<Linha>(passo.passo);
            // Outside a SIGAP run these lines leave no row at all; within one they appear with
            // zero amounts, as Saldos reads nothing for them.
            if (l.fonte != Fonte::SoSigap || estado.MODO_SIGAP) Inclui_Linha(c, l, QString::number(bimestre), UNID, planoTce, saldos);
        }
        // Counts every step, including formulas and skipped lines, so progress follows the length
        // of the table and not the number of rows.
        c.AvancaProgresso();
    }
    c.Conclui();
}

}  // namespace q582
