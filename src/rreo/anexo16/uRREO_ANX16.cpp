/*
 * Fills the annex dataset in two stages: it first gathers raw sums from the database, then writes
 * rows from an ordered table of steps. Line conditions become parallel lists of line numbers and
 * SQL fragments, so that a few grouped statements can each serve many lines. The results meet in
 * one map keyed by ORDEM, with six amounts per line. The walk over the step table then appends
 * lines and applies formulas, which read rows appended earlier, so the order of the table is part
 * of the calculation. Percentages over a base line come after that base has been totalled.
 */
#include "rreo/anexo16/uRREO_ANX16.h"

#include "anexos/CaixaDasContas.h"
#include "platform/ErroAplicacao.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QRegularExpression>

namespace q582 {

namespace {

const QString ORDEM = QStringLiteral("ORDEM");
const QString NATU = QStringLiteral("NATU");
const QString PERC = QStringLiteral("PERC");
const QString ACUMULADA = QStringLiteral("ACUMULADA");
const QString NPROCESSADO = QStringLiteral("NPROCESSADO");
const QString PREV_ATUAL = QStringLiteral("PREV_ATUAL");
// The value columns in formula order.
const QStringList Colunas = {QStringLiteral("PREV_INICIAL"), PREV_ATUAL, QStringLiteral("PERIODO"), ACUMULADA,
                             NPROCESSADO, QStringLiteral("ALTERACAO")};
// These values index the six-element amount vectors, so their order must match `Colunas`:
// `Alteracao` is 5 and `Colunas[5]` is ALTERACAO. A column inserted in one and not the other would
// put sums in the wrong field.
enum Coluna : std::size_t { PrevInicial, PrevAtual, Periodo, Acumulada, NProcessado, Alteracao };

// The order of the fields here is the order of the dataset, which differs from the order of
// `Colunas`: PERC stands between NPROCESSADO and ALTERACAO. PERC is no value column, so the code
// that appends a row has to pass it with the descriptive fields. NOME holds 80 characters, which
// is why two long SIGAP names are cut in the step table.
DefinicaoAnexo definicao()
{
    return {
        {
            {QStringLiteral("PAGINA"), FieldType::Integer},
            {QStringLiteral("GRUPO"), FieldType::Integer},
            {ORDEM, FieldType::Integer},
            {QStringLiteral("LINHAMA"), FieldType::Integer},
            {NATU, FieldType::String, 2},
            {QStringLiteral("CODIGO"), FieldType::String, 25},
            {QStringLiteral("NOME"), FieldType::String, 80},
            {QStringLiteral("EXPORTAR"), FieldType::String, 10},
            {Colunas[0], FieldType::Float},
            {Colunas[1], FieldType::Float},
            {Colunas[2], FieldType::Float},
            {Colunas[3], FieldType::Float},
            {Colunas[4], FieldType::Float},
            {PERC, FieldType::Float},
            {Colunas[5], FieldType::Float},
            {QStringLiteral("BIM"), FieldType::String, 2},
            {QStringLiteral("UNIDADE"), FieldType::Integer},
            {QStringLiteral("LINHARN"), FieldType::Integer},
            {QStringLiteral("SIGAPLRF_RO"), FieldType::String, 40},
        },
        ORDEM,
        Colunas,
        ORDEM,
        50,
        false,
        QString::fromLatin1(TRREO_ANX16::Arquivo),
    };
}

// Revenue: R is the revenue record ({R}).
const QString SqlPrevisao = QStringLiteral("SELECT %1 FROM RECDIS R WHERE R.CODRE IS NOT NULL");
// The changes are added up per FICHA before the join, so one revenue record meets one row however
// many changes it has. A record with no change up to DATAF drops out of the join, which for a sum
// is the same as zero.
const QString SqlAlteracao = QStringLiteral(
    "SELECT %1 FROM (SELECT FICHA, SUM(VALOR) AS VALOR FROM RECALP WHERE DTLAN <= :DATAF GROUP BY 1) A "
    "INNER JOIN RECDIS R ON R.FICHA = A.FICHA");
// NO_PERIODO splits each record's receipts at DATAI, so one statement gives both figures. With 100
// received before DATAI and 40 from then to DATAF, the rows flagged 1 give 40 for PERIODO and both
// groups together give 140 for ACUMULADA.
const QString SqlRealizada = QStringLiteral(
    "SELECT %1 FROM (SELECT FICHA, CASE WHEN DTLAN >= :DATAI THEN 1 ELSE 0 END AS NO_PERIODO, SUM(VAREC) AS VALOR "
    "FROM RECEIT WHERE DTLAN <= :DATAF GROUP BY 1, 2) E INNER JOIN RECDIS R ON R.FICHA = E.FICHA");
// Expenditure: DESDIS is the appropriation ({F}) under its own name, which the
// intra-budget filter names; L the commitments or liquidations grouped by appropriation and link.
const QString SqlDotacao = QStringLiteral("SELECT %1 FROM DESDIS");
// Has the same shape as the revenue changes, with the inner table again named A, but joined to the
// appropriation under its full name so that the expenditure fragments fit it unchanged.
const QString SqlCreditos = QStringLiteral(
    "SELECT %1 FROM (SELECT FICHA, SUM(VALOR) AS VALOR FROM DESALD WHERE DTLAN <= :DATAF GROUP BY 1) A "
    "INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA");
// The execution by appropriation (L): in the period (PERIODO) and to its end (VALOR).
// The liquidations by appropriation alone: the commitments walked in the order of their
// index on the appropriation, each one's liquidations reached through their index, so
// nothing is sorted. With the SUS link of the expense the link is a key too: the
// liquidations meet their commitments by the plain index join and are grouped.
const QString SqlLiquidacoes = QStringLiteral(
    "SELECT %1 FROM (SELECT D.FICHA, SUM(IIF(M.DATAE >= :DATAI, M.VADEM, 0)) AS PERIODO, SUM(M.VADEM) AS VALOR "
    "FROM DESPES D LEFT JOIN VIEWLIQ M ON M.PKEMP = D.PKEMP AND M.DATAE <= :DATAF GROUP BY 1) L "
    "INNER JOIN DESDIS ON DESDIS.FICHA = L.FICHA");
const QString SqlLiquidacoesPorVinculo = QStringLiteral(
    "SELECT %1 FROM (SELECT D.FICHA, D.VINGRUPO, D.VINCODIGO, SUM(IIF(M.DATAE >= :DATAI, M.VADEM, 0)) AS PERIODO, "
    "SUM(M.VADEM) AS VALOR FROM VIEWLIQ M INNER JOIN DESPES D ON D.PKEMP = M.PKEMP WHERE M.DATAE <= :DATAF "
    "GROUP BY 1, 2, 3) L INNER JOIN DESDIS ON DESDIS.FICHA = L.FICHA");
// Counts the commitments by their own date instead of their liquidations. It exposes the same L
// columns as the liquidation statements, link included, so the same fragments and value
// expressions work on it with or without the SUS link.
const QString SqlEmpenhos = QStringLiteral(
    "SELECT %1 FROM (SELECT FICHA, VINGRUPO, VINCODIGO, SUM(IIF(DATAE >= :DATAI, VADEM, 0)) AS PERIODO, "
    "SUM(VADEM) AS VALOR FROM DESPES WHERE DATAE <= :DATAF GROUP BY 1, 2, 3) L "
    "INNER JOIN DESDIS ON DESDIS.FICHA = L.FICHA");
// The year-end unpaid commitments, once for every line, grouped by appropriation and
// link before the lines' conditions are tested; a commitment without a link record
// counts (as own resources where the link's type matters).
const QString SqlAPagar = QStringLiteral(
    "SELECT %1 FROM (SELECT P.FICHA, P.VINGRUPO, P.VINCODIGO, SUM(P.NPROCESSADO) AS NPROCESSADO, SUM(P.APAGAR) AS APAGAR "
    "FROM CALCULA_APAGAR(:DATAF_TXT) P INNER JOIN DESPES D ON D.PKEMP = P.PKEMP WHERE D.DATAE <= :DATAF "
    "GROUP BY 1, 2, 3) A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA "
    "LEFT JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO");
// The own resources' cash of the health accounts, from the few accounts' movements.
const QString SqlCaixaProprio =
    QStringLiteral("SELECT COALESCE(SUM(B.CREDI), 0) - COALESCE(SUM(B.DEBIT), 0) FROM (") +
    CaixaDasContas(QStringLiteral("DESCON C INNER JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO"),
                   QStringLiteral("C.TIPO IN ('SD', 'SA') AND V.TIPO = 'R'")) +
    QStringLiteral(") B WHERE B.DTLAN <= :DATAF");
// Health commitments carried from earlier exercises, of own resources.
const QString SqlRestosAnteriores = QStringLiteral(
    "SELECT SUM(E.VADEM) FROM DESPES E INNER JOIN DESDIS F ON F.FICHA = E.FICHA "
    "LEFT JOIN VINCODIGO V ON V.VINGRUPO = E.VINGRUPO AND V.VINCODIGO = E.VINCODIGO "
    "WHERE F.BALCO LIKE '3211%' AND (E.CFPRO_ANT LIKE '10%' OR UPPER(E.TIPO) = 'SD') "
    "AND (V.TIPO = 'R' OR V.TIPO IS NULL) AND E.VADEM > 0");
// Subfunctions 301 to 306 are listed even when nothing is appropriated to them, provided the table
// has them; others come in through an appropriation of function 10. The sort by code matters,
// because the position in this list decides a subfunction's ORDEM and which ones fall into the row
// for the rest.
const QString SqlSubfuncoes = QStringLiteral(
    "SELECT DISTINCT A.SUBFUNCAO, A.NOME FROM TABSUBFUNCAO A WHERE A.SUBFUNCAO IN ('301', '302', '303', '304', "
    "'305', '306') OR A.SUBFUNCAO IN (SELECT SUBFUNCAO FROM DESDIS WHERE DESDIS.FUNCAO = '10') ORDER BY 1");

// Revenue conditions on the record {R}.
const QString PrefixosR2 = QStringLiteral(
    "'1911.38', '1911.39', '1911.40', '1913.11', '1913.12', '1913.13', '1931.11', '1931.12', '1931.13', "
    "'1931.01', '1911.02', '1913.02'");
// Compares the first seven characters of the code, so 1911.38.01 is tested as 1911.38. `{R}` is a
// placeholder that `comAliases` replaces. The outer parentheses let the condition be joined to
// others with AND and OR.
const QString R2 = QStringLiteral("(SUBSTRING({R}.CODRE FROM 1 FOR 7) IN (") + PrefixosR2 +
                   QStringLiteral(") AND {R}.CODRE NOT LIKE '1913.09%' AND {R}.CODRE NOT LIKE '1913.16%')");
const QString R3 = QStringLiteral(
    "({R}.CODRE LIKE '1721.01.02%' OR {R}.CODRE LIKE '1721.01.05%' OR {R}.CODRE LIKE '1721.09.01%' OR "
    "{R}.CODRE LIKE '1721.36%' OR {R}.CODRE LIKE '1721.01.32%')");
const QString R4 = QStringLiteral(
    "({R}.CODRE LIKE '1722.01.01%' OR {R}.CODRE LIKE '1722.01.04%' OR {R}.CODRE LIKE '1722.01.02%' OR "
    "{R}.CODRE LIKE '1722.01.32%')");
const QString Sus = QStringLiteral("COALESCE(UPPER({R}.TIPO), '') = 'SD'");
// The three group lists are shared by the SUS conditions and by `R10`, which shuts out their codes
// when the type is SUS. A change to a list therefore moves revenue on both sides.
const QString Grupos5 = QStringLiteral("'1721', '1761', '2121', '2171', '2471'");
const QString Grupos6 = QStringLiteral("'1722', '1762', '2422', '2472'");
const QString Grupos7 = QStringLiteral("'1723', '1763', '2423', '2473'");
const QString Quatro = QStringLiteral("SUBSTRING({R}.CODRE FROM 1 FOR 4)");
const QString R5 = QStringLiteral("((") + Quatro + QStringLiteral(" IN (") + Grupos5 +
                   QStringLiteral(") OR {R}.CODRE LIKE '2421.01%') AND ") + Sus +
                   QStringLiteral(" AND {R}.CODRE NOT LIKE '1721.22.30%' AND {R}.CODRE NOT LIKE '1721.22.40%' AND "
                                  "{R}.CODRE NOT LIKE '1721.22.50%')");
const QString R6 = QStringLiteral("(") + Quatro + QStringLiteral(" IN (") + Grupos6 + QStringLiteral(") AND ") + Sus +
                   QStringLiteral(" AND {R}.CODRE NOT LIKE '1722.22.30%' AND {R}.CODRE NOT LIKE '2472.01%')");
const QString R7 = QStringLiteral("(") + Quatro + QStringLiteral(" IN (") + Grupos7 +
                   QStringLiteral(") AND {R}.CODRE NOT LIKE '2473.01%' AND ") + Sus + u')';
const QString OutrasSus = QStringLiteral(
    "({R}.CODRE LIKE '16%' OR {R}.CODRE LIKE '19%' OR {R}.CODRE LIKE '2472.01%' OR {R}.CODRE LIKE '2473.01%' OR "
    "{R}.CODRE LIKE '1325%')");
// The code test alone is not enough, since 16 and 19 are broad prefixes; the SUS type narrows
// them. The outer parentheses are required because `R10` puts NOT directly in front of this text.
const QString R8 = u'(' + OutrasSus + QStringLiteral(" AND ") + Sus + u')';
const QString R9 = QStringLiteral("({R}.CODRE LIKE '2114.02%' OR {R}.CODRE LIKE '2123.02%')");
// Every other budget revenue: in none of the groups above.
const QString R10 = QStringLiteral("({R}.EXTRA = 'N' AND NOT ({R}.CODRE LIKE '7%' OR {R}.CODRE LIKE '95%' OR "
                                   "{R}.CODRE LIKE '97%' OR {R}.CODRE LIKE '111%') AND NOT (SUBSTRING({R}.CODRE FROM 1 FOR 7) IN (") +
                    PrefixosR2 + QStringLiteral(")) AND NOT ") + R3 + QStringLiteral(" AND NOT ") + R4 +
                    QStringLiteral(" AND NOT (") + Quatro + QStringLiteral(" IN (") + Grupos5 + QStringLiteral(", ") +
                    Grupos6 + QStringLiteral(", ") + Grupos7 + QStringLiteral(") AND ") + Sus + QStringLiteral(") AND NOT ") +
                    R8 + QStringLiteral(" AND NOT ") + R9 + u')';
const QString R11 = QStringLiteral("({R}.CODRE LIKE '97%' OR {R}.CODRE LIKE '95%')");

// Expenditure of function 10 by economic category.
QString categoria(const QString &prefixo)
{
    // For the prefix 3.1 this gives CFPRO LIKE '10%' and CATEC LIKE '3.1%'. The `{F}` placeholders
    // must go through `comAliases` before the text is used in a statement.
    return QStringLiteral("({F}.CFPRO LIKE '10%') AND ({F}.CATEC LIKE '") + prefixo + QStringLiteral("%')");
}

bool soPR(const ParametrosConstrutor &p) { return p.UF_ENTE.trimmed().toUpper() == u"PR"; }
bool semVinculoSus(const ParametrosConstrutor &p)
{
    return p.VINC_SUS_GRUPO.trimmed().isEmpty() || p.VINC_SUS_CODIGO.trimmed().isEmpty();
}

// A subfunction's sheet row and second numbering.
std::pair<int, int> linhasSubfuncao(const QString &codigo)
{
    // The first number goes to LINHAMA and the second to LINHARN: subfunction 301 gets 65 and 35.
    // A code that is not in the table gets zero in both and still has its row.
    static const std::map<QString, std::pair<int, int>> linhas = {
        {QStringLiteral("122"), {71, 41}}, {QStringLiteral("301"), {65, 35}}, {QStringLiteral("302"), {66, 36}},
        {QStringLiteral("303"), {67, 37}}, {QStringLiteral("304"), {68, 38}}, {QStringLiteral("305"), {69, 39}},
        {QStringLiteral("306"), {70, 40}}};
    const auto it = linhas.find(codigo);
    return it == linhas.end() ? std::pair{0, 0} : it->second;
}

}  // namespace

// What one run holds while its lines are appended.
struct TRREO_ANX16::Execucao {
    // `GeraQuadro` fills this struct by position, so a new field must be added at the matching
    // place there too. The references point at objects of that call, and the struct must not
    // outlive it.
    ConstrutorAnexo &c;
    ClientDataSet &cds;
    QString BIM;
    int UNIDADE;
    bool sigap;
    // Goes into PAGINA of the rows appended from then on; it turns to 2 when the walk reaches the
    // line of earlier commitments.
    int pagina = 1;
    // Raw sums in reais by ORDEM, in the order of Colunas (PREV_ATUAL left 0).
    std::map<int, std::vector<Currency>> somas = {};
    struct Subfuncao {
        QString codigo, nome;
        int ordem;  // 137...; 149 for those beyond the twelfth
    };
    // Kept in code order. Entries beyond the twelfth share one ORDEM, so that number does not
    // identify an entry here.
    std::vector<Subfuncao> subfuncoes = {};
    Currency aPagarProprio = {};   // line 132: own-resource unpaid commitments of function 10
    Currency caixaProprio = {};    // and the own resources' cash
    // Read in each run, whereas the two amounts above stay zero unless the period closes the year.
    Currency restosAnteriores = {};
};

const std::vector<PassoAnexo<TRREO_ANX16::Linha>> &TRREO_ANX16::Passos()
{
    using L = Linha;
    using F = FormulaAnexo;
    using P = PassoAnexo<Linha>;
    const Fonte N = Fonte::Nenhuma, R = Fonte::Receita, D = Fonte::Despesa;
    const Quando PR = Quando::SoPR, SG = Quando::SoSigap;
    static const std::vector<PassoAnexo<Linha>> passos = {
        P{L{1, 1, 12, QStringLiteral("C"), QStringLiteral("TOTAL_I      "), QStringLiteral("RECEITAS DE IMPOSTOS E TRANSF. CONSTITUCIONAIS E LEGAIS (I)"), {}, N, {}, 1, QStringLiteral("116010100000000")}},
        P{L{10, 1, 0, QStringLiteral("C"), QStringLiteral("911          "), QStringLiteral(" Impostos Líquidos"), {}, N, {}, 0, {}, PR}},
        P{L{11, 1, 13, QStringLiteral("C"), QStringLiteral("1110.00.00.00"), QStringLiteral("   Impostos"), QStringLiteral("IPTU"), R, QStringLiteral("({R}.CODRE LIKE '111%')"), 2, QStringLiteral("116010101000000")}},
        P{L{12, 1, 0, QStringLiteral("C"), QStringLiteral("911          "), QStringLiteral("   (-)Deduções da Receita de Impostos"), {}, N, {}, 0, {}, PR}},
        P{F{10, QStringLiteral("11+12-")}},
        P{L{20, 1, 0, QStringLiteral("C"), QStringLiteral("911          "), QStringLiteral(" Multas, Juros de Mora e Dívida Ativa dos Impostos Líquidos"), {}, N, {}, 0, {}, PR}},
        P{L{21, 1, 14, QStringLiteral("C"), QStringLiteral("1110.00.00.00"), QStringLiteral("   Multas, Juros de Mora e Dívida Ativa dos Impostos"), QStringLiteral("Mul-Fur-DA"), R, R2, 3, QStringLiteral("116010102000000")}},
        P{L{22, 1, 0, QStringLiteral("C"), QStringLiteral("911          "), QStringLiteral("   (-)Deduções da Receita de Multas, Juros e Dívida Ativa de Impostos"), {}, N, {}, 0, {}, PR}},
        P{F{20, QStringLiteral("21+22-")}},
        P{L{9980, 1, 0, QStringLiteral("C"), {}, QStringLiteral("Dívida Ativa dos Impostos"), {}, N, {}, 1, QStringLiteral("116010103000000"), SG}},
        // Lines 9981 and 9984 are longer than NOME: the file keeps their first 80 characters.
        P{L{9981, 1, 0, QStringLiteral("C"), {}, QStringLiteral("Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa dos Impostos").left(80), {}, N, {}, 1, QStringLiteral("116010104000000"), SG}},
        P{L{30, 1, 15, QStringLiteral("C"), QStringLiteral("172_.00.00.00"), QStringLiteral("   Receitas de Transferências Constitucionais e Legais"), {}, N, {}, 4, QStringLiteral("116010105000000")}},
        P{L{31, 1, 17, QStringLiteral("C"), QStringLiteral("172_.00.00.00"), QStringLiteral("      Da União"), {}, R, R3, 5, QStringLiteral("116010105010000")}},
        P{L{32, 1, 16, QStringLiteral("C"), QStringLiteral("172_.00.00.00"), QStringLiteral("      Do Estado"), {}, R, R4, 6, QStringLiteral("116010105020000")}},
        P{F{30, QStringLiteral("31+32+")}},
        P{F{1, QStringLiteral("11+21+30+")}},
        P{L{40, 1, 18, QStringLiteral("C"), QStringLiteral("TRANSFF_SUS  "), QStringLiteral("TRANSF. DE RECURSOS DO SISTEMA ÚNICO DE SAÚDE - SUS (II)"), {}, N, {}, 7, QStringLiteral("116010200000000")}},
        P{L{41, 1, 19, QStringLiteral("C"), QStringLiteral("SUS_Uniao    "), QStringLiteral("   Da União para o Município"), QStringLiteral("Uniao/Muni"), R, R5, 8, QStringLiteral("116010201000000")}},
        P{L{42, 1, 20, QStringLiteral("C"), QStringLiteral("SUS_Estado   "), QStringLiteral("   Do Estado para Município"), QStringLiteral("Esta/Munic"), R, R6, 9, QStringLiteral("116010202000000")}},
        P{L{43, 1, 21, QStringLiteral("C"), QStringLiteral("SUS_Munic    "), QStringLiteral("   Demais Municípios para Município"), QStringLiteral("Muni/Munic"), R, R7, 10, QStringLiteral("116010203000000")}},
        P{L{50, 1, 22, QStringLiteral("C"), QStringLiteral("SUS_Outros   "), QStringLiteral("   Outras Receitas do SUS"), QStringLiteral("Outras SUS"), R, R8, 11, QStringLiteral("116010204000000")}},
        P{F{40, QStringLiteral("41+42+43+50+")}},
        P{L{60, 1, 23, QStringLiteral("C"), QStringLiteral("2100.00.00.00 "), QStringLiteral("RECEITAS DE OPERAÇÕES DE CRÉDITO VINC. À SAÚDE (III)"), QStringLiteral("Rec-OpCred"), R, R9, 12, QStringLiteral("116010300000000")}},
        P{L{70, 1, 1, QStringLiteral("C"), QStringLiteral("97           "), QStringLiteral("OUTRAS RECEITAS ORÇAMENTÁRIAS LÍQUIDAS"), {}, N, {}, 0, {}, PR}},
        P{L{71, 1, 24, QStringLiteral("C"), QStringLiteral("OUTRAS_REC_ORC"), QStringLiteral(" OUTRAS RECEITAS ORÇAMENTÁRIAS"), QStringLiteral("Out-Receit"), R, R10, 13, QStringLiteral("116010400000000")}},
        P{L{72, 1, 1, QStringLiteral("C"), QStringLiteral("977          "), QStringLiteral(" (-)Deduções de Outras Receitas Orçamentárias"), {}, N, {}, 0, {}, PR}},
        P{F{70, QStringLiteral("71+72-")}, soPR},
        P{L{LinhaDeducaoFundeb, 1, 25, QStringLiteral("C"), QStringLiteral("9700.00.00.00 "), QStringLiteral("(-) DEDUÇÃO PARA O FUNDEB"), QStringLiteral("(-)FUNDEF"), R, R11, 14, QStringLiteral("116010500000000")}},
        P{L{LinhaTotalReceitas, 2, 26, QStringLiteral("C"), QStringLiteral("TOTAL_REC     "), QStringLiteral("TOTAL"), {}, N, {}, 15, QStringLiteral("116010600000000")}},
        P{F{LinhaTotalReceitas, QStringLiteral("1+40+60+71+80-")}},
        P{L{0, 0, 0, QStringLiteral("C"), QStringLiteral("TOTAL_I      "), QStringLiteral("RECEITAS"), {}, N, {}, 1, QStringLiteral("116010000000000"), SG, QStringLiteral("1+40+60+71+80-")}},
        P{L{116, 3, 31, QStringLiteral("D"), QStringLiteral("3.00.00.00   "), QStringLiteral("DESPESAS CORRENTE"), {}, N, {}, 16, QStringLiteral("116020101000000")}},
        P{L{117, 3, 32, QStringLiteral("D"), QStringLiteral("3.1.00.00.00 "), QStringLiteral("   Pessoal e Encargos Sociais (inclui Patronal)"), QStringLiteral("Pess Encar"), D, categoria(QStringLiteral("3.1")), 17, QStringLiteral("116020101010000")}},
        P{L{118, 3, 33, QStringLiteral("D"), QStringLiteral("3.2.00.00.00 "), QStringLiteral("   Juros e Encargos da Dívida"), QStringLiteral("Juro Encar"), D, categoria(QStringLiteral("3.2")), 18, QStringLiteral("116020101020000")}},
        P{L{119, 3, 34, QStringLiteral("D"), QStringLiteral("3.3.00.00.00 "), QStringLiteral("   Outras Despesas Correntes "), QStringLiteral("Outr Despe"), D, categoria(QStringLiteral("3.3")), 19, QStringLiteral("116020101030000")}},
        P{F{116, QStringLiteral("117+118+119+")}},
        P{L{120, 3, 35, QStringLiteral("D"), QStringLiteral("4.0.00.00.00 "), QStringLiteral("DESPESAS DE CAPITAL"), {}, N, {}, 20, QStringLiteral("116020102000000")}},
        P{L{121, 3, 36, QStringLiteral("D"), QStringLiteral("4.4.00.00.00 "), QStringLiteral("   Investimentos"), QStringLiteral("Investimen"), D, categoria(QStringLiteral("4.4")), 21, QStringLiteral("116020102010000")}},
        P{L{122, 3, 37, QStringLiteral("D"), QStringLiteral("4.5.00.00.00 "), QStringLiteral("   Inversões Financeiras"), QStringLiteral("Inver Fina"), D, categoria(QStringLiteral("4.5")), 22, QStringLiteral("116020102020000")}},
        P{L{123, 3, 38, QStringLiteral("D"), QStringLiteral("4.6.00.00.00 "), QStringLiteral("   Amortização da Dívida"), QStringLiteral("Amort Divi"), D, categoria(QStringLiteral("4.6")), 23, QStringLiteral("116020102030000")}},
        P{F{120, QStringLiteral("121+122+123+")}},
        P{L{LinhaTotalDespesa, 4, 39, QStringLiteral("D"), QStringLiteral("TOTAL_DESPESA"), QStringLiteral("TOTAL (IV)"), {}, N, {}, 24, QStringLiteral("116020200000000")}},
        P{F{LinhaTotalDespesa, QStringLiteral("116+120+")}},
        P{L{9998, 3, 0, QStringLiteral("D"), QStringLiteral("  "), QStringLiteral("DESPESAS"), {}, N, {}, 0, QStringLiteral("116020000000000"), SG, QStringLiteral("116+120+")}},
        P{L{9999, 3, 0, QStringLiteral("D"), QStringLiteral("  "), QStringLiteral("DESPESAS COM SAÚDE"), {}, N, {}, 0, QStringLiteral("116020100000000"), SG, QStringLiteral("116+120+")}},
        P{L{LinhaDespesaSaude, 5, 44, QStringLiteral("P"), QStringLiteral("DESP_SAUD    "), QStringLiteral("DESPESAS COM SAÚDE (V)=(IV)"), {}, N, {}, 25, QStringLiteral("116030101000000")}},
        P{L{126, 5, 45, QStringLiteral("P"), QStringLiteral("DESP_INAT    "), QStringLiteral("(-) DESPESAS COM INATIVOS E PENSIONISTAS"), {}, D,
            QStringLiteral("({F}.CFPRO LIKE '10%') AND (({F}.CATEC LIKE '_._.__.01%') OR ({F}.CATEC LIKE '_._.__.03%'))"), 26, QStringLiteral("116030102000000")}},
        P{L{127, 5, 46, QStringLiteral("P"), QStringLiteral("DES_RVS      "), QStringLiteral("(-) DESPESAS CUSTEADAS COM OUTROS REC. VINC. À SAUDE"), {}, N, {}, 27, QStringLiteral("116030103000000")}},
        P{L{LinhaRecursosSus, 5, 47, QStringLiteral("P"), QStringLiteral("DES_RSU     "), QStringLiteral("      Recursos do Sistema Único de Saúde - SUS"), QStringLiteral("Despe TrRs"), Fonte::RecursosSus, {}, 28, QStringLiteral("116030103010000")}},
        P{L{129, 5, 48, QStringLiteral("P"), QStringLiteral("DES_ROC     "), QStringLiteral("      Recursos de Operações de Crédito"), QStringLiteral("DespR OpCr"), N, {}, 29, QStringLiteral("116030103020000")}},
        P{L{130, 5, 49, QStringLiteral("P"), QStringLiteral("DES_ROR     "), QStringLiteral("      Outros Recursos"), QStringLiteral("DespO ReSu"), N, {}, 30, QStringLiteral("116030103030000")}},
        P{F{LinhaDespesaSaude, QStringLiteral("124+")}},
        P{F{LinhaRecursosSus, QStringLiteral("41+42+43+")}, semVinculoSus},
        P{F{130, QStringLiteral("50+")}, semVinculoSus},
        P{F{129, QStringLiteral("60+")}},
        P{F{127, QStringLiteral("128+129+130+")}},
        P{L{LinhaRestosSemDisponibilidade, 5, 50, QStringLiteral("P"), QStringLiteral("RP_DISPONIB "), QStringLiteral("(-)RP INSC. NO EXER. SEM DISP.FINANC.VINC.DE RECUR.PRÓPRIOS"), {}, Fonte::SemDisponibilidade, {}, 31, QStringLiteral("116030104000000")}},
        P{L{9983, 5, 0, QStringLiteral("P"), QStringLiteral(" "), QStringLiteral("RECURSOS PRÓPRIOS VINCULADOS"), {}, N, {}, 31, QStringLiteral("116030105000000"), SG}},
        P{L{LinhaDespesasProprias, 7, 52, QStringLiteral("P"), QStringLiteral("TOTAL_DPS    "), QStringLiteral("TOTAL DESP. PRÓPRIAS C/AÇÕES E SERV.PÚBLICOS DE SAÚDE (VI)"), {}, N, {}, 32, QStringLiteral("116030106000000")}},
        P{F{LinhaDespesasProprias, QStringLiteral("125+126-128-129-130-132-")}},
        P{F{-LinhaDespesaSaude, QStringLiteral("P")}},  // the "P" lines' shares of line 125
        P{L{9996, 5, 0, QStringLiteral("P"), QStringLiteral("    "), QStringLiteral("DESPESAS PRÓPRIAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE"), {}, N, {}, 25, QStringLiteral("116030000000000"), SG, QStringLiteral("125+126-127-132-9983+")}},
        P{L{9997, 5, 0, QStringLiteral("P"), QStringLiteral("    "), QStringLiteral("DESPESAS PRÓPRIAS COM SAÚDE"), {}, N, {}, 25, QStringLiteral("116030100000000"), SG, QStringLiteral("125+126-127-132-9983+")}},
        P{L{LinhaRestosAnteriores, 6, 59, QStringLiteral("D"), QStringLiteral("RP           "), QStringLiteral("RP DE DESP.PRÓPRIAS C/AÇÕES E SERV.PÚBLICOS DE SAÚDE (VII)"), {}, Fonte::RestosAnteriores, {}, 33, QStringLiteral("116040100000000")}},
        P{L{9995, 6, 0, QStringLiteral("D"), QStringLiteral("RP           "), QStringLiteral("CONTROLE DE RESTOS A PAGAR VINCULADOS À SAÚDE INSCRITOS EM EXERCÍCIOS ANTERIORES"), {}, N, {}, 33, QStringLiteral("116040000000000"), SG, QStringLiteral("0134+")}},
        P{L{9984, 6, 0, QStringLiteral("D"), QStringLiteral(" "), QStringLiteral("PARTICIPAÇÃO DAS DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE NA RECEITA DE IMPOSTOS LÍQUIDA E TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS – LIMITE CONSTITUCIONAL").left(80), {}, N, {}, 33, QStringLiteral("116050000000000"), SG}},
        P{L{LinhaSubfuncoes, 8, 65, QStringLiteral("B"), QStringLiteral("SUBFUNCAO    "), QStringLiteral("RELACIONA SUBFUNCAO"), {}, Fonte::Subfuncoes, {}, 0, QStringLiteral("116060101000000")}},
        P{L{LinhaTotalSubfuncoes, 9, 72, QStringLiteral("B"), QStringLiteral("TOT_SUB      "), QStringLiteral("TOTAL DAS DESPESAS"), {}, N, {}, 42, QStringLiteral("116060100000000")}},
        P{F{LinhaTotalSubfuncoes, QStringLiteral("SOMA(136:149)")}},
        P{L{9994, 6, 0, QStringLiteral("B"), QStringLiteral("TOT_SUB      "), QStringLiteral("DESPESAS COM SAÚDE"), {}, N, {}, 33, QStringLiteral("116060000000000"), SG, QStringLiteral("SOMA(136:149)")}},
        P{F{-LinhaTotalDespesa, QStringLiteral("B")}},  // the "B" lines' shares of line 124
    };
    return passos;
}

namespace {

// The line conditions of one kind of sum, and the lines they belong to.
struct Condicoes {
    // The two lists run in parallel: `fragmentos[i]` is the condition of line `ordens[i]`, and the
    // sums come back in that same order. Add entries through `acrescenta`, which keeps them in
    // step. A line number may occur more than once.
    std::vector<int> ordens;
    QStringList fragmentos;  // " AND (...)"
    // The parentheses keep an OR inside one line's condition from mixing with the rest of the
    // WHERE clause.
    void acrescenta(int ordem, const QString &condicao)
    {
        ordens.push_back(ordem);
        fragmentos << QStringLiteral(" AND (") + condicao + u')';
    }
    // Joins the conditions into one filter. `mid(5)` cuts the leading " AND ", five characters, so
    // " AND (a)" and " AND (b)" become " AND ((a) OR (b))". The list must not be empty, or the
    // result would be " AND ()", which is not valid SQL; the caller tests for that first.
    QString algumaDelas() const
    {
        QStringList partes;
        for (const QString &f : fragmentos) partes << f.mid(5);
        return QStringLiteral(" AND (") + partes.join(QStringLiteral(" OR ")) + u')';
    }
};

// Turns `{R}.CODRE` into R.CODRE and `{F}.CATEC` into DESDIS.CATEC, the names under which the
// statements above expose those tables.
QString comAliases(const QString &condicao)
{
    return CondicaoPara(condicao, {{QStringLiteral("R"), QStringLiteral("R")}, {QStringLiteral("F"), QStringLiteral("DESDIS")}});
}

}  // namespace

// Appends one line, or a whole block of rows when the source is the subfunctions. The sums must
// already be in `e.somas`. Lines with no source of their own go in with zeros, and a later formula
// step fills them.
void TRREO_ANX16::Inclui_Linha(Execucao &e, const Linha &l)
{
    ConstrutorAnexo &c = e.c;
    // Number, names and row numbers are parameters because the subfunction block writes several
    // rows from a single `Linha`; the other fields come from that line and from the run.
    const auto campos = [&](int ordem, int linhama, const QString &codigo, const QString &nome, int linharn) {
        return std::vector<std::pair<QString, QVariant>>{{QStringLiteral("PAGINA"), e.pagina},
                                                         {QStringLiteral("GRUPO"), l.grupo},
                                                         {ORDEM, ordem},
                                                         {QStringLiteral("LINHAMA"), linhama},
                                                         {NATU, l.natu},
                                                         {QStringLiteral("CODIGO"), codigo},
                                                         {QStringLiteral("NOME"), nome},
                                                         {QStringLiteral("EXPORTAR"), l.exportar},
                                                         {QStringLiteral("BIM"), e.BIM},
                                                         {QStringLiteral("UNIDADE"), e.UNIDADE},
                                                         {QStringLiteral("LINHARN"), linharn},
                                                         {QStringLiteral("SIGAPLRF_RO"), l.sigap}};
    };
    // The six amounts in reais of a line's sums, and its percentage over its own update.
    const auto emReais = [&](int ordem) {
        // A line without sums gets six zeros. PREV_ATUAL is worked out here and not stored: 100
        // initially and 20 of changes give 120. The vector is a copy, so the raw sums in the map
        // stay as read.
        std::vector<Currency> v(6);
        const auto it = e.somas.find(ordem);
        if (it == e.somas.end()) return v;
        v = it->second;
        v[PrevAtual] = v[PrevInicial] + v[Alteracao];
        return v;
    };
    // Unprocessed commitments count as executed: 60 accumulated and 15 unprocessed are compared as
    // 75 with an updated amount of 150. A zero accumulated or updated amount gives a zero
    // percentage, which also avoids dividing by zero.
    const auto percentual = [](const std::vector<Currency> &v) {
        return !v[Acumulada].isZero() && !v[PrevAtual].isZero() ? Percentual(v[Acumulada] + v[NProcessado], v[PrevAtual])
                                                                : Currency();
    };
    const auto acrescenta = [&](std::vector<std::pair<QString, QVariant>> f, const std::vector<Currency> &v) {
        f.emplace_back(PERC, QVariant::fromValue(percentual(v)));
        c.AcrescentaLinhaEmReais(f, v);
    };

    if (l.fonte == Fonte::Subfuncoes) {
        // One row per subfunction (the block's own key is not a line), then the row of
        // those beyond the twelfth.
        QString ultimo;
        // ORDEM for the closing row of the block, right after the last row written. With six
        // subfunctions they take 137 to 142 and the closing row 143; with twelve it is 149; with
        // none it is 137. The total over 136 to 149 covers all these cases.
        int proxima = LinhaSubfuncoes + 1;
        std::vector<Currency> outras(6);
        for (const Execucao::Subfuncao &s : e.subfuncoes) {
            ultimo = s.codigo;
            std::vector<Currency> v = emReais(s.ordem);
            // Cleared after `emReais` has used the changes. With 100 initially and 20 of changes
            // the row still shows 120 as updated, though its ALTERACAO is zero.
            v[Periodo] = v[Alteracao] = Currency();
            // The shared key already holds the sum of its subfunctions, so this assigns and does
            // not add. If the thirteenth has 5 and the fourteenth 7, both passes read 12 and the
            // row shows 12; adding would give 24.
            if (s.ordem == LinhaOutrasSubfuncoes) {
                outras = v;  // every subfunction beyond the twelfth summed under this key
                continue;
            }
            const auto [linhama, linharn] = linhasSubfuncao(s.codigo);
            auto f = campos(s.ordem, linhama, s.codigo, s.nome, linharn);
            f.emplace_back(PERC, QVariant::fromValue(Currency()));
            c.AcrescentaLinhaEmReais(f, v);
            proxima = s.ordem + 1;
        }
        // Written even when no subfunction is left over, then with zero amounts. Its CODIGO is the
        // last code read, which may be one of those gathered in this row.
        auto f = campos(proxima, 0, ultimo, QStringLiteral("Outras Subfunções(inclui contr. Patronal)"), 41);
        f.emplace_back(PERC, QVariant::fromValue(Currency()));
        c.AcrescentaLinhaEmReais(f, outras);
        return;
    }

    std::vector<Currency> v(6);
    switch (l.fonte) {
    case Fonte::Receita:
    case Fonte::Despesa:
    case Fonte::RecursosSus:
        v = emReais(l.ordem);
        break;
    case Fonte::SemDisponibilidade:
        // Counts only the part of the unpaid commitments that the cash does not cover, and only at
        // year end. With 500 unpaid and 300 in cash the line shows 200; with 300 unpaid and 500 in
        // cash it stays zero.
        if (c.Parametros().FimDoExercicio() && e.aPagarProprio > Currency() && e.aPagarProprio > e.caixaProprio)
            v[Acumulada] = e.aPagarProprio - e.caixaProprio;
        break;
    case Fonte::RestosAnteriores:
        v[Acumulada] = e.restosAnteriores;
        break;
    default:
        break;
    }
    // The FUNDEB deduction reduces the total: its amounts with the sign inverted.
    if (l.ordem == LinhaDeducaoFundeb)
        for (Currency &x : v) x = -x;
    // The percentage is taken after the sign change. Since the columns turn together, the ratio is
    // not affected: −20 over −40 is the same as 20 over 40.
    acrescenta(campos(l.ordem, l.linhama, l.codigo, l.nome, l.linharn), v);
}

// Applies a formula to a line that is already in the dataset, then works out the line's percentage
// from its new totals, because percentages of the parts cannot be added. "P" and "B" lines
// totalled before their percentage step get PERC replaced there.
void TRREO_ANX16::Totaliza(Execucao &e, int alvo, const QString &formula)
{
    ConstrutorAnexo &c = e.c;
    // Line 128 keeps what it read of its own (the SUS link's figures) over the formula.
    const Currency acumulada = c.ValorEmReais(alvo, ACUMULADA), naoProcessado = c.ValorEmReais(alvo, NPROCESSADO);
    const Currency acumuladaNaUnidade = c.ValorDaLinha(alvo, ACUMULADA), naoProcessadoNaUnidade = c.ValorDaLinha(alvo, NPROCESSADO);
    c.Totaliza_Linha(alvo, formula);
    // The table holds formulas for lines that a run may lack: those of 10 and 20 have no
    // condition, but the lines are appended for PR only. Without this return the edit below would
    // hit whichever row was current.
    if (!e.cds.Locate(ORDEM, alvo)) return;
    if (alvo == LinhaRecursosSus && (!acumulada.isZero() || !naoProcessado.isZero())) {
        std::vector<Currency> reais;
        for (const QString &coluna : Colunas) reais.push_back(c.ValorEmReais(alvo, coluna));
        e.cds.Edit();
        if (!acumulada.isZero()) {
            e.cds.FieldByName(ACUMULADA).SetAsCurrency(acumuladaNaUnidade);
            reais[Acumulada] = acumulada;
        }
        if (!naoProcessado.isZero()) {
            e.cds.FieldByName(NPROCESSADO).SetAsCurrency(naoProcessadoNaUnidade);
            reais[NProcessado] = naoProcessado;
        }
        e.cds.Post();
        c.RegistraEmReais(alvo, reais);
    }
    const Currency a = c.ValorEmReais(alvo, ACUMULADA), p = c.ValorEmReais(alvo, PREV_ATUAL);
    // Edit works on the current row, and builder calls stand between the first search and this
    // point, so the row is found again before it is changed.
    e.cds.Locate(ORDEM, alvo);
    e.cds.Edit();
    e.cds.FieldByName(PERC).SetAsCurrency(!a.isZero() && !p.isZero() ? Percentual(a, p) : Currency());
    e.cds.Post();
}

void TRREO_ANX16::Calcula_Percentual(Execucao &e, const QString &natu, int base)
{
    ConstrutorAnexo &c = e.c;
    // The base's own unpaid commitments count too, as they do on every line over it.
    const Currency x = c.ValorEmReais(base, ACUMULADA) + c.ValorEmReais(base, NPROCESSADO);
    ClientDataSet &cds = e.cds;
    cds.SetFiltered(false);
    // The shares are collected first and written after the walk, so that locating and posting rows
    // cannot disturb the cursor that the loop depends on.
    std::vector<std::pair<int, Currency>> percentuais;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        if (cds.FieldByName(NATU).AsString().trimmed() != natu) continue;
        const int ordem = cds.FieldByName(ORDEM).AsInteger();
        const Currency a = c.ValorEmReais(ordem, ACUMULADA);
        percentuais.emplace_back(ordem, !x.isZero() && !a.isZero()
                                            ? Percentual(a + c.ValorEmReais(ordem, NPROCESSADO), x)
                                            : Currency());
    }
    for (const auto &[ordem, perc] : percentuais) {
        if (!cds.Locate(ORDEM, ordem)) continue;
        cds.Edit();
        cds.FieldByName(PERC).SetAsCurrency(perc);
        cds.Post();
    }
}

// Runs in a fixed order: subfunctions, link settings, conditions, sums, then the walk that writes
// the rows. The sums have to be complete before the walk, as `Inclui_Linha` merely looks them up.
// PARAMORC must hold the current deduction settings before the call, because they are read back
// here.
void TRREO_ANX16::GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO, const QString &BIM, int UNIDADE,
                             const ParametrosConstrutor &parametros, Tdm &dm)
{
    ConstrutorAnexo c(dm, parametros, CDS, BARRAPROGRESSO, definicao());
    c.Prepara();
    const ParametrosConstrutor &p = c.Parametros();
    Execucao e{c, CDS, BIM, UNIDADE, dm.Estado().MODO_SIGAP, 1, {}, {}, {}, {}, {}};
    const bool fimDoAno = p.FimDoExercicio();
    const bool porEmpenho = c.DespesaPeloEmpenho();

    // The subfunctions of health, in code order: twelve rows, the rest in one.
    {
        // This query object belongs to the data module and is used twice in this method, so it is
        // closed before new SQL is set and again after reading.
        db::Query &q = *dm.qrClasse;
        q.close();
        q.setSql(SqlSubfuncoes);
        static const QRegularExpression codigoValido(QStringLiteral("^[0-9]{1,3}$"));
        for (q.open(); !q.eof(); q.next()) {
            const QString codigo = q.value(0).toString().trimmed();
            if (!codigoValido.match(codigo).hasMatch()) continue;  // read back into SQL below
            // The count of accepted codes picks the key: the first gets 137, the twelfth 148, and
            // the thirteenth and later ones share 149. A rejected code uses up no position.
            const int n = int(e.subfuncoes.size());
            e.subfuncoes.push_back({codigo, q.value(1).toString(),
                                    n < MaximoSubfuncoes ? LinhaSubfuncoes + 1 + n : LinhaOutrasSubfuncoes});
        }
        q.close();
    }

    // The SUS link of the parameters, for line 128's liquidations.
    QString tipoSus, grupoSus, codigoSus;
    const bool comVinculoSus = !semVinculoSus(p);
    if (comVinculoSus) {
        db::Query &q = *dm.qrClasse;
        q.close();
        q.setSql(QStringLiteral("SELECT FIRST 1 STN_ANX16_TIPO, VINGRUPO_SUS, VINCODIGO_SUS FROM PARAMORC"));
        q.open();
        if (!q.eof()) {
            tipoSus = q.value(0).toString().trimmed().toUpper();
            grupoSus = q.value(1).toString().trimmed();
            codigoSus = q.value(2).toString().trimmed();
        }
        q.close();
    }

    Condicoes receitas, despesas;
    for (const Linha *l : c.LinhasDaExecucao(Passos())) {
        if (l->fonte == Fonte::Receita) receitas.acrescenta(l->ordem, comAliases(l->condicao));
        // The intra-budget filter is added to the text before `acrescenta` wraps it, so it ends up
        // inside the parentheses of that line's condition and applies to that line's sums.
        if (l->fonte == Fonte::Despesa)
            despesas.acrescenta(l->ordem, comAliases(l->condicao) + p.FILTRO_INTRA);
    }
    // Subfunctions join the same list as the expenditure lines and so cost no statement of their
    // own. Those beyond the twelfth enter with the same ORDEM, one condition each.
    for (const Execucao::Subfuncao &s : e.subfuncoes)
        despesas.acrescenta(s.ordem, QStringLiteral("DESDIS.FUNCAO = '10' AND DESDIS.SUBFUNCAO = '%1'").arg(s.codigo) +
                                         p.FILTRO_INTRA);

    // Puts the results under their lines: `porLinha[i]` belongs to `ordens[i]`, and its values
    // follow the order of `colunas`. It adds instead of assigning, because ORDEM 149 can occur
    // several times. `resize` gives a new entry six zeros and leaves an existing one as it is, so
    // successive calls fill different columns of the same line.
    const auto guarda = [&](const Condicoes &linhas, const std::vector<std::vector<Currency>> &porLinha,
                            std::initializer_list<Coluna> colunas) {
        for (std::size_t i = 0; i < linhas.ordens.size(); ++i) {
            std::vector<Currency> &v = e.somas[linhas.ordens[i]];
            v.resize(6);
            std::size_t k = 0;
            for (const Coluna coluna : colunas) v[coluna] += porLinha[i].at(k++);
        }
    };
    if (!receitas.ordens.empty()) {
        // Limits the forecast to records that match at least one line. It can be appended because
        // that statement already ends in a WHERE clause; the sums do not change, since the other
        // records would add to no line.
        const QString soDasLinhas = receitas.algumaDelas();
        guarda(receitas, c.SomasPorCondicao(SqlPrevisao + soDasLinhas, QStringLiteral("R.TOTOR"), receitas.fragmentos, {QString()}),
               {PrevInicial});
        guarda(receitas, c.SomasPorCondicao(SqlAlteracao, QStringLiteral("A.VALOR"), receitas.fragmentos, {QString()}), {Alteracao});
        // Filters and columns pair by position: the filter on NO_PERIODO = 1 fills PERIODO, and
        // the empty one, which takes both groups, fills ACUMULADA. Swapping one list without the
        // other would exchange the figures.
        guarda(receitas,
               c.SomasPorCondicao(SqlRealizada, QStringLiteral("E.VALOR"), receitas.fragmentos,
                                  {QStringLiteral(" AND E.NO_PERIODO = 1"), QString()}),
               {Periodo, Acumulada});
    }

    // Line 128's liquidations by the parameters' SUS link ride on the liquidation
    // statement, with that link as its parameters.
    Condicoes liquidacoes = despesas;
    // A copy, because the link is replaced for the execution statement alone; the year-end
    // statement further down still needs the link in `p`.
    ParametrosConstrutor pSus = p;
    const bool porVinculo = comVinculoSus && tipoSus == u"D";
    if (porVinculo) {
        pSus.VINC_SUS_GRUPO = grupoSus;
        pSus.VINC_SUS_CODIGO = codigoSus;
        // STARTING WITH takes the stored values as prefixes, so a group of 16 also matches 1601.
        // This entry is last in the list, and the positions of the lines copied from `despesas` do
        // not shift.
        liquidacoes.acrescenta(LinhaRecursosSus, QStringLiteral("DESDIS.FUNCAO = '10' AND L.VINGRUPO STARTING WITH :VINC_SUS_GRUPO "
                                                                "AND L.VINCODIGO STARTING WITH :VINC_SUS_CODIGO"));
    }
    ClientDataSet semLinhas;
    ProgressoNulo semProgresso;
    // A second builder whose only job is to run the execution statement with the replaced link. It
    // gets an empty dataset and a progress object that shows nothing, so the annex rows and the
    // visible progress stay with `c`.
    ConstrutorAnexo cSus(dm, pSus, semLinhas, semProgresso, {});
    if (!despesas.ordens.empty()) {
        guarda(despesas, c.SomasPorCondicao(SqlDotacao, QStringLiteral("DESDIS.DOTAC"), despesas.fragmentos, {QString()}),
               {PrevInicial});
        guarda(despesas, c.SomasPorCondicao(SqlCreditos, QStringLiteral("A.VALOR"), despesas.fragmentos, {QString()}), {Alteracao});
        const QString &execucao = porEmpenho ? SqlEmpenhos : porVinculo ? SqlLiquidacoesPorVinculo : SqlLiquidacoes;
        guarda(liquidacoes,
               cSus.SomasPorValor(execucao, liquidacoes.fragmentos, {QStringLiteral("L.PERIODO"), QStringLiteral("L.VALOR")}),
               {Periodo, Acumulada});
        // A subfunction row shows no period figure.
        for (const Execucao::Subfuncao &s : e.subfuncoes) e.somas[s.ordem][Periodo] = Currency();
    }
    // The test for the key matters: `operator[]` would create an empty vector for a missing line,
    // and index `Periodo` would then lie outside it.
    if (e.somas.contains(LinhaRecursosSus)) e.somas[LinhaRecursosSus][Periodo] = Currency();

    if (fimDoAno) {
        // The unpaid-commitment procedure once: every expenditure line's unprocessed
        // commitments, line 128's by the typed SUS link, line 132's own resources.
        ColunasSoma colunas;
        // Pairs an ORDEM with the position of its column in the single result row. The fragments
        // begin with " AND ", hence the "1 = 1" in front of them, which makes each a complete
        // condition.
        std::vector<std::pair<int, int>> naoProcessados;
        for (std::size_t i = 0; i < despesas.ordens.size(); ++i)
            naoProcessados.emplace_back(despesas.ordens[i],
                                        colunas.acrescenta(QStringLiteral("1 = 1") + despesas.fragmentos[qsizetype(i)],
                                                           QStringLiteral("A.NPROCESSADO")));
        if (comVinculoSus)
            naoProcessados.emplace_back(LinhaRecursosSus,
                                        colunas.acrescenta(QStringLiteral("V.VINGRUPO LIKE :VINC_SUS_GRUPO AND "
                                                                          "V.VINCODIGO STARTING WITH :VINC_SUS_CODIGO"),
                                                           QStringLiteral("A.NPROCESSADO")));
        const int aPagar = colunas.acrescenta(QStringLiteral("DESDIS.FUNCAO = '10' AND (V.TIPO = 'R' OR V.TIPO IS NULL)"),
                                              QStringLiteral("A.APAGAR"));
        // Runs on `c` and not on `cSus`, so the link parameters are those passed in by the caller.
        const std::vector<Currency> somas = c.Somas(SqlAPagar.arg(colunas.texto()));
        for (const auto &[ordem, coluna] : naoProcessados) {
            std::vector<Currency> &v = e.somas[ordem];
            v.resize(6);
            v[NProcessado] += ColunasSoma::em(somas, coluna);
        }
        e.aPagarProprio = ColunasSoma::em(somas, aPagar);
        e.caixaProprio = c.Soma(SqlCaixaProprio);
    }
    e.restosAnteriores = c.Soma(SqlRestosAnteriores);

    for (const auto &passo : Passos()) {
        // A skipped step still advances the progress, so the number of advances equals the length
        // of the table whatever the state.
        if (passo.quando && !passo.quando(p)) {
            c.AvancaProgresso();
            continue;
        }
        if (const auto *f = std::get_if<FormulaAnexo>(&passo.passo)) {
            if (f->alvo < 0) Calcula_Percentual(e, f->formula, -f->alvo);
            else Totaliza(e, f->alvo, f->formula);
        } else {
            const Linha &l = std::get<Linha>(passo.passo);
            // The page changes by position in the table and not by ORDEM. Lines placed after this
            // one are on page 2 even when their number is lower or far higher.
            if (l.ordem == LinhaRestosAnteriores) e.pagina = 2;
            const bool inclui = l.quando == Quando::Sempre || (l.quando == Quando::SoPR && soPR(p)) ||
                                (l.quando == Quando::SoSigap && e.sigap);
            if (inclui) {
                Inclui_Linha(e, l);
                // The formula of a line needs its row to exist, so it runs after the append and
                // inside the same condition; a SIGAP line that was not added has nothing to total.
                if (!l.formula.isEmpty()) Totaliza(e, l.ordem, l.formula);
            }
        }
        c.AvancaProgresso();
    }
    // Comes after the walk, when no row will be added and no formula is left to run.
    c.Conclui();
}

}  // namespace q582
