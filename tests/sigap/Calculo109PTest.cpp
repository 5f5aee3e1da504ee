// The computation of the consolidated accounting tables on a small hand-made exercise
// (2026) whose figures are worked out by hand:
//
//   revenue   1112.02.00 IPTU 100 + 50,25; 1112.08.00 ITBI 30; 1112.00.00 (a record on
//             the heading itself) 7; 1700.00.01 200 (its species and heading repeat the
//             origin 1700.00.00: no lines of their own)
//   budget    ficha 1 3.3.90.39.00 / 04.122: committed 1000, liquidated 600, paid 400
//             ficha 2 3.3.90.30.00 / 04.122: committed 300 and annulled 300 (a zero group)
//             ficha 3 4.4.90.52.00 / 12.361: no movement (a zero group)
//             ficha 4 3.1.90.11.00 / 12.361: 500, 500, 500
//   earlier years (unpaid-commitment lines, BALCO 3211...)
//             100 processed (RPROC 'S')  3.3.90.39.00 / 04.122: paid 300, payment
//                 annulled 50, cancelled 100
//             110 RPROC empty            3.3.90.39.00 / 04.122: paid 150, cancelled 250
//             120 RPROC empty            4.4.90.52.00 / 12.361: no movement
//             130 on a line outside 3211 (ignored): paid 70
//   chart     balances that the fixed balance-sheet conditions pick (see the balance test)
#include "fixture/InstalacaoTeste.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "sigap/Armazens109P.h"
#include "sigap/Balanco109P.h"
#include "sigap/Calculo109P.h"
#include "sigap/CondicaoConta.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;
using namespace q582::anexo109p;

namespace {

// Rows are tied by key: a posting in RECEIT points to its FICHA in RECDIS, and DESPES, DESLIQ and
// DESPAG follow FICHA, PKEMP and PKLIQ. An annulment is a negative row; in DESPES its PKEMPA names
// the commitment it reduces, as 21 does for 20 (300 - 300 = 0). Dates are written day.month.year.
// Changing a figure here changes the golden dumps and the numbers written into the tests below.
const char *const Exercicio = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'ENTIDADE DE TESTE', 1);
INSERT INTO CADCLI (EMPRESA, CLNT1, CID, EST, MEXER) VALUES (1, 'PREFEITURA DE TESTE', 'TESTE', 'GO', '2026');
INSERT INTO TABRECEITA (CODIGO, NOME) VALUES ('1000.00.00', 'RECEITAS CORRENTES');
INSERT INTO TABRECEITA (CODIGO, NOME) VALUES ('1100.00.00', 'RECEITA TRIBUTARIA');
INSERT INTO TABRECEITA (CODIGO, NOME) VALUES ('1110.00.00', 'IMPOSTOS');
INSERT INTO TABRECEITA (CODIGO, NOME) VALUES ('1112.00.00', 'IMPOSTOS SOBRE O PATRIMONIO');
INSERT INTO TABRECEITA (CODIGO, NOME) VALUES ('1700.00.00', 'TRANSFERENCIAS CORRENTES');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, NOME, EXTRA) VALUES (1, 1, '1112.02.00', 'IPTU', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, NOME, EXTRA) VALUES (2, 1, '1112.08.00', 'ITBI', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, NOME, EXTRA) VALUES (3, 1, '1700.00.01', 'COTA-PARTE DO FPM', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, NOME, EXTRA) VALUES (4, 1, '1112.00.00', 'OUTROS IMPOSTOS', 'N');
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '10.01.2026', 100);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 1, '05.06.2026', 50.25);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (3, 2, '05.06.2026', 30);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (4, 3, '05.06.2026', 200);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (5, 4, '05.06.2026', 7);
INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES ('3', 'DESPESAS CORRENTES');
INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES ('4', 'DESPESAS DE CAPITAL');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('1', 'PESSOAL E ENCARGOS SOCIAIS');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('3', 'OUTRAS DESPESAS CORRENTES');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('4', 'INVESTIMENTOS');
INSERT INTO TABMODALIDADE (MODALIDADE, NOME) VALUES ('90', 'APLICACOES DIRETAS');
INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES ('11', 'VENCIMENTOS');
INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES ('30', 'MATERIAL DE CONSUMO');
INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES ('39', 'SERVICOS DE TERCEIROS');
INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES ('52', 'EQUIPAMENTOS');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.1.90.11.00', 'VENCIMENTOS E VANTAGENS');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30.00', 'MATERIAL DE CONSUMO');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.39.00', 'OUTROS SERVICOS PJ');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('4.4.90.52.00', 'EQUIPAMENTOS E MATERIAL');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRACAO');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('12', 'EDUCACAO');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('122', 'ADMINISTRACAO GERAL');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('361', 'ENSINO FUNDAMENTAL');
INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, EXTRA, DOTAC)
  VALUES (1, 1, '04', '122', '3.3.90.39.00', '3', '3', '90', '39', '00', 'N', 5000);
INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, EXTRA, DOTAC)
  VALUES (2, 1, '04', '122', '3.3.90.30.00', '3', '3', '90', '30', '00', 'N', 5000);
INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, EXTRA, DOTAC)
  VALUES (3, 1, '12', '361', '4.4.90.52.00', '4', '4', '90', '52', '00', 'N', 5000);
INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, EXTRA, DOTAC)
  VALUES (4, 1, '12', '361', '3.1.90.11.00', '3', '1', '90', '11', '00', 'N', 5000);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (5, 1, 'S', '321101', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (6, 1, 'S', '321105');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (7, 1, 'S', '999999');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (10, 1, '10.01.2026', 1000, 'OR');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (20, 2, '10.01.2026', 300, 'OR');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA) VALUES (21, 2, '20.01.2026', -300, 'OR', 20);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (40, 4, '10.01.2026', 500, 'OR');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 10, '20.01.2026', 600);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (2, 40, '20.01.2026', 500);
INSERT INTO DESPAG (ORDPG, PKEMP, PKLIQ, DTPAG, VAPAG) VALUES (1, 10, 1, '31.01.2026', 400);
INSERT INTO DESPAG (ORDPG, PKEMP, PKLIQ, DTPAG, VAPAG) VALUES (2, 40, 2, '31.01.2026', 500);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT, CFPRO_ANT)
  VALUES (100, 5, '15.06.2025', 800, 'OR', '3.3.90.39.00', '04.122.0001.2001.0000');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT, CFPRO_ANT)
  VALUES (110, 6, '15.06.2025', 400, 'OR', '3.3.90.39.00', '04.122.0001.2001.0000');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT, CFPRO_ANT)
  VALUES (120, 6, '15.06.2025', 90, 'OR', '4.4.90.52.00', '12.361.0002.1001.0000');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT, CFPRO_ANT)
  VALUES (130, 7, '15.06.2025', 70, 'OR', '3.1.90.11.00', '12.361.0002.1001.0000');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA) VALUES (101, 5, '20.03.2026', -100, 'OR', 100);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA) VALUES (111, 6, '20.03.2026', -250, 'OR', 110);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (10, 100, '10.02.2026', 300);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (11, 100, '12.02.2026', -50);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (12, 110, '12.02.2026', 150);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG) VALUES (13, 130, '12.02.2026', 70);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('311100', 'CAIXA', 10);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('311500', 'BANCOS', 20);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('312100', 'BANCOS', 30);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('311300', 'APLICACOES', 40);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('313100', 'CREDITOS', 5);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('313200', 'PENDENTES', 1);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('313400', 'PENDENTES', 2);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('334100', 'ESTOQUES', 15);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('334200', 'OUTROS BENS', 5);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('332100', 'DIVIDA ATIVA', 100);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('331000', 'BENS', 1000);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('333000', 'TITULOS', 200);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('370000', 'COMPENSADO', 77);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('371000', 'RESPONSABILIDADE', 7);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('321102', 'FORNECEDORES', 300);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('321201', 'A LIQUIDAR', 50);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('324200', 'CREDORES', 10);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('323200', 'CONSIGNACOES', 5);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('341000', 'OPERACOES DE CREDITO', 400);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('360000', 'PATRIMONIO', 1000);
INSERT INTO CONPLA (BALCO, TITCO, SALDO) VALUES ('380000', 'COMPENSADO', 77);
)";

// Shows two decimals although Currency holds four, so a difference below one cent does not appear
// in a dump.
QString dinheiro(Currency c) { return QString::number(c.toDouble(), 'f', 2); }

// One line per table line, every field.
QString dump(const Quadro &linhas)
{
    // The field order is part of the golden files, so moving or adding a field changes every
    // stored dump. An empty VALOR3 prints as "-", which keeps it apart from a stored zero, 0.00.
    QString s;
    for (const LinhaQuadro &l : linhas)
        s += QStringList{QString::number(l.SEQ), l.NORDE, l.RECUR, l.CODIGO, l.CODIGO1, l.CODIGO2, l.CODIGO3,
                         l.CODIGO4, l.CATEGORIA, l.GRUPO, l.MODALIDADE, l.ELEMENTO, l.NOCAT, l.FILTRO,
                         l.CALCULO, dinheiro(l.VALOR), dinheiro(l.VALOR1), dinheiro(l.VALOR2),
                         l.VALOR3 ? dinheiro(*l.VALOR3) : QStringLiteral("-")}
                 .join(QStringLiteral(" | ")) + u'\n';
    return s;
}

// A file that cannot be opened yields a marker text and not an empty array, so in a comparison a
// lost store differs from an empty one.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

// Returns the first line with this SEQ, or nullptr when there is none. The pointer refers into the
// table passed in, so the caller must keep that table in a variable for as long as it uses the
// line.
const LinhaQuadro *linhaCalculo109P(const Quadro &q, int seq)
{
    for (const LinhaQuadro &l : q)
        if (l.SEQ == seq) return &l;
    return nullptr;
}

// Googletest builds a new fixture for each test, so each one starts with its own database,
// connection and folder. Tests may therefore drop procedures or delete stores without affecting
// one another.
class Consolidado : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The connection must be open before the script runner uses it, and the exercise must be
        // loaded before a test computes anything.
        conexao.open(banco.parametros());
        db::ScriptRunner(conexao).run(QString::fromUtf8(Exercicio), QStringLiteral("exercicio de teste"));
    }

    // Each call builds a new object on the same connection and folder. What one run leaves for the
    // next is therefore only what is in the database and in the store files, as between two runs
    // of the program. "N" selects the fixed balance-sheet lines and "S" the trial balance of the
    // court's chart.
    Calculo109P calculo(const QString &plano = QStringLiteral("N"))
    {
        return Calculo109P(conexao, pasta.path(), plano);
    }

    // The order is revenue, expenditure, balance sheet; a later test relies on index 0 being the
    // revenue store. Whole contents are compared, so a store rewritten with any difference is
    // noticed.
    std::vector<QByteArray> armazens() const
    {
        return {conteudo(QDir(pasta.path()).filePath(A1Receita)), conteudo(QDir(pasta.path()).filePath(A1Despesa)),
                conteudo(QDir(pasta.path()).filePath(A3Balanco))};
    }

    // Members are destroyed in reverse order, so the connection goes before the database it is
    // connected to. Keep this order of declaration.
    teste::BancoVazio banco;
    db::Connection conexao;
    QTemporaryDir pasta;
};

}  // namespace

TEST_F(Consolidado, BudgetAndUnpaidCommitmentTablesMatchTheHandComputedExercise)
{
    // SEQ restarts in each table; level 3 and 4 of 1700.00.01 dropped, level 7 of
    // 1112.00.00 kept beside its heading; zero groups dropped in 301/302, kept in
    // 303/304; an empty RPROC counts as not processed; the line outside 3211 ignored.
    auto c = calculo();
    // Each call returns a pair, the table by category and then the table by function, taken from
    // the same movements.
    auto [despesaCategoria, despesaFuncao] = c.Despesas();
    auto [restosCategoria, restosFuncao] = c.Restos();
    // The five dumps are joined in a fixed order into one golden text: revenue, expenditure by
    // category and by function, then unpaid commitments by category and by function. A change in
    // any table shows up in this one comparison.
    const QString texto = dump(c.Receitas()) + dump(despesaCategoria) + dump(despesaFuncao) +
                          dump(restosCategoria) + dump(restosFuncao);
    EXPECT_GOLDEN(QStringLiteral("tabelas-orcamentarias.dump"), texto);
}

TEST_F(Consolidado, BalanceSheetConditionsAndFormulasSettleEveryFixedLine)
{
    const Quadro b = calculo().Balanco();
    ASSERT_EQ(b.size(), 115u);
    struct Caso { int seq; int valor; };
    const Caso casos[] = {
        {5, 50},     // balco in (...)
        {2, 108},    // 3+7+11 (the 12 after the last operator does not count)
        {25, 20},    // 26+28-29
        {13, 1320},  // 14+30+34+45
        {58, 1428},  // 2+13, met before them
        {59, 77},    // its condition, not 60+61+62+63
        {1, 1505},   // 58+59
        {9, 0},      // neither condition nor formula
        {247, 765},
        {201, 1842},
    };
    for (const Caso &k : casos) {
        // Adds the line number to a failure message, since the assertions in the loop look the
        // same for each case.
        SCOPED_TRACE(k.seq);
        const LinhaQuadro *l = linhaCalculo109P(b, k.seq);
        // ASSERT leaves the test at once, so a missing line is not dereferenced below.
        ASSERT_TRUE(l);
        EXPECT_EQ(l->VALOR, Currency(k.valor));
    }
    EXPECT_GOLDEN(QStringLiteral("balanco-plano-proprio.dump"), dump(b));
}

TEST_F(Consolidado, TrialBalanceOfTheCourtsChartNumbersAssetsAndLiabilities)
{
    // 150 asset accounts, then a liability, a class-3 account and a synthetic liability.
    QString script;
    // The number padded to four digits fills both the account code and the balance: account 10150
    // has balance 150. Only the first account is synthetic, type "S", which the indentation checks
    // below depend on.
    for (int i = 1; i <= 150; ++i)
        script += QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('1%1', 'ATIVO %1', '%2');\n"
                                 "INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_FINAL) VALUES ('1%1', 14, %1);\n")
                      .arg(i, 4, 10, QLatin1Char('0'))
                      .arg(i == 1 ? QStringLiteral("S") : QStringLiteral("A"));
    // Each row tests one rule. The month 13 balance of -5 must not be added to the -1000 of month
    // 14, account 30000 is left out for its class, and synthetic account 20000 for its zero
    // balance.
    script += QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('21110', 'FORNECEDORES', 'A');\n"
        "INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_FINAL) VALUES ('21110', 14, -1000);\n"
        "INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_FINAL) VALUES ('21110', 13, -5);\n"
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('30000', 'VARIACOES', 'A');\n"
        "INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_FINAL) VALUES ('30000', 14, 3);\n"
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('20000', 'PASSIVO', 'S');\n"
        "INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_FINAL) VALUES ('20000', 14, 0);\n");
    db::ScriptRunner(conexao).run(script, QStringLiteral("balancete"));

    const Quadro b = calculo(QStringLiteral("S")).Balanco();
    // 150 asset accounts plus the one liability that has a balance. The check must stop the test
    // on failure, because the lines below index into the table.
    ASSERT_EQ(b.size(), 151u);  // no class-3 line, no zero balance
    EXPECT_EQ(b[0].SEQ, 1);
    EXPECT_EQ(b[0].NOCAT, QStringLiteral("ATIVO 0001"));  // synthetic: not indented
    // Analytic accounts are indented by five spaces, so the name carries the level in the printed
    // table.
    EXPECT_EQ(b[1].NOCAT, QStringLiteral("     ATIVO 0002"));
    const LinhaQuadro &passivo = b.back();
    EXPECT_EQ(passivo.NORDE, QStringLiteral("311"));
    // The liability is the 151st line and 151 + 200 = 351: numbering runs on after the assets and
    // does not start again at 201.
    EXPECT_EQ(passivo.SEQ, 351);
    // Stored as -1000: a liability's credit balance is shown with its sign reversed.
    EXPECT_EQ(passivo.VALOR, Currency(1000));
    EXPECT_EQ(passivo.RECUR, QStringLiteral("21110"));
    EXPECT_EQ(passivo.NOCAT, QStringLiteral("     FORNECEDORES"));
    for (const LinhaQuadro &l : b) {
        // These lines take their values straight from the trial balance, so they carry no
        // condition or formula that could replace them.
        EXPECT_TRUE(l.FILTRO.isEmpty() && l.CALCULO.isEmpty()) << l.SEQ;
        // Assets carry NORDE 310 and liabilities 311, and no other table number may appear.
        EXPECT_TRUE(l.NORDE == QLatin1String("310") || l.NORDE == QLatin1String("311")) << l.SEQ;
    }
}

// In a formula the operator follows its operand: "47+48+49+50-" adds 47, 48 and 49 and subtracts
// 50, so 1 + 2 + 3 - 10 = -4. The numbers are the SEQ of other lines, not amounts. The running
// result starts at zero, and a last number without an operator after it is not used.
TEST(Formulas109P, EvaluateToAFixedPointUnderTheStoresPolicy)
{
    struct Caso {
        const char *formula;
        std::vector<std::pair<int, const char *>> operandos;
        const char *esperado;
    };
    const Caso casos[] = {
        {"3+7+11+12", {{3, "1"}, {7, "2"}, {11, "4"}, {12, "8"}}, "7"},
        {"47+48+49+50-", {{47, "1"}, {48, "2"}, {49, "3"}, {50, "10"}}, "-4"},
        {"16+17+18+19+20+21+22+23-24+",
         {{16, "1"}, {17, "1"}, {18, "1"}, {19, "1"}, {20, "1"}, {21, "1"}, {22, "1"}, {23, "5"}, {24, "7"}}, "9"},
        {"4+99+5+", {{4, "1"}, {5, "2"}}, "3"},   // a missing operand is skipped
        {"5*", {{5, "3"}}, "0"},                    // "*" combines with the 0 before it
        {"4+5/", {{4, "8"}, {5, "0"}}, "0"},        // a zero divisor zeroes the column
        {"4+5/", {{4, "0.0003"}, {5, "2"}}, "0.0002"},  // ties to even
        {"4+5/", {{4, "0.0005"}, {5, "2"}}, "0.0002"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.formula);
        Quadro q;
        LinhaQuadro alvo;
        alvo.SEQ = 1;
        alvo.CALCULO = QString::fromLatin1(c.formula);
        // The line with the formula goes in first, so it is q[0] when the result is read. The
        // operands come after it, so their values are found by SEQ and not by position.
        q.push_back(alvo);
        for (const auto &[seq, valor] : c.operandos) {
            LinhaQuadro l;
            l.SEQ = seq;
            // Currency::parse is given a decimal comma, so the dot in the table is replaced first.
            // The result is dereferenced without a check, so each text in the table must be a
            // valid amount.
            l.VALOR = *Currency::parse(QString::fromLatin1(valor).replace(u'.', u','));
            q.push_back(l);
        }
        AplicaFormulas(q, 1);
        EXPECT_EQ(q[0].VALOR, *Currency::parse(QString::fromLatin1(c.esperado).replace(u'.', u',')));
    }

    // Totals that name lower lines settle, however deep: 1 = 58 + 59, 58 = 2 + 13, 2 = 3.
    Quadro cadeia;
    for (auto [seq, calculo, filtro] : {std::tuple{1, "58+59+", ""}, {2, "3+", ""}, {3, "", ""}, {13, "", ""},
                                        {58, "2+13+", ""}, {59, "60+", "balco like '370000%'"}, {60, "", ""}}) {
        LinhaQuadro l;
        l.SEQ = seq;
        l.CALCULO = QString::fromLatin1(calculo);
        l.FILTRO = QString::fromLatin1(filtro);
        cadeia.push_back(l);
    }
    cadeia[2].VALOR = Currency(5);   // 3
    cadeia[3].VALOR = Currency(7);   // 13
    cadeia[5].VALOR = Currency(11);  // 59, from its condition
    cadeia[6].VALOR = Currency(100); // 60: line 59 keeps its condition's value
    AplicaFormulas(cadeia, 1);
    EXPECT_EQ(cadeia[0].VALOR, Currency(23));
    EXPECT_EQ(cadeia[4].VALOR, Currency(12));
    EXPECT_EQ(cadeia[5].VALOR, Currency(11));
}

TEST(Condicoes109P, EveryFixedConditionIsReadAndBoundAndOthersAreRefused)
{
    for (const LinhaQuadro &l : LinhasFixasBalanco()) {
        // Lines without a condition get their value from a formula or stay at zero. They must be
        // skipped because LeCondicao refuses empty text, as the last part of this test shows.
        if (l.FILTRO.trimmed().isEmpty()) continue;
        SCOPED_TRACE(l.FILTRO.toStdString());
        const CondicaoConta c = LeCondicao(l.FILTRO);
        // A quote left in the SQL would mean that a value had been written into the statement and
        // not passed as a parameter.
        EXPECT_FALSE(c.sql.contains(u'\'')) << c.sql.toStdString();  // no value spliced
        EXPECT_FALSE(c.valores.isEmpty());
    }
    // The condition is rebuilt, not copied: keywords and the column come out in capitals and the
    // trailing space is gone. Each quoted value becomes a parameter numbered from C1 in reading
    // order, and the list of values keeps the same order, so C1 binds to the first entry.
    const CondicaoConta c = LeCondicao(QStringLiteral("balco like '311300%' and balco not like '3113100%' "));
    EXPECT_EQ(c.sql, QStringLiteral("BALCO LIKE CAST(:C1 AS VARCHAR(250)) AND BALCO NOT LIKE CAST(:C2 AS VARCHAR(250))"));
    EXPECT_EQ(c.valores, (QStringList{QStringLiteral("311300%"), QStringLiteral("3113100%")}));
    // Parentheses are kept because they decide how AND and OR group. Each item of an IN list gets
    // a parameter of its own, and numbering continues from the conditions before it.
    EXPECT_EQ(LeCondicao(QStringLiteral("(balco like '3%') or balco in('1','2')")).sql,
              QStringLiteral("(BALCO LIKE CAST(:C1 AS VARCHAR(250))) OR BALCO IN (CAST(:C2 AS VARCHAR(250)), "
                             "CAST(:C3 AS VARCHAR(250)))"));

    // Each text breaks the accepted form in one way: a comparison without the account column, a
    // second statement, another column, a comment, an open quote, an open list, and no condition
    // at all. The whole text is refused, even when it begins with a valid condition.
    for (const char *ruim : {"balco like '3%' or 1=1", "balco like '3%'; delete from conpla", "saldo > 0",
                             "balco like '3%' -- x", "balco like '3%", "balco in ('1'", ""}) {
        SCOPED_TRACE(ruim);
        EXPECT_THROW(LeCondicao(QString::fromLatin1(ruim)), ErroCondicao);
    }
}

TEST(Armazens109P, StoresRoundTripWithTheNineteenFieldsInOrder)
{
    QTemporaryDir pasta;
    LinhaQuadro l;
    l.SEQ = 3;
    l.NORDE = QStringLiteral("300");
    // Text longer than its store field is cut without an error. CODIGO holds the same ten
    // characters and comes back whole, so the limit belongs to the field and not to the store.
    l.RECUR = QStringLiteral("1112.02.00");  // longer than its field: cut to five
    l.CODIGO = QStringLiteral("1112.02.00");
    l.NOCAT = QStringLiteral("            IPTU");
    l.VALOR = *Currency::parse(QStringLiteral("150,25"));
    l.VALOR1 = Currency(-250);
    // This line adds what the first one lacks: a formula text and an empty VALOR3, both of which
    // must survive being written and read.
    LinhaQuadro fixa = LinhasFixasBalanco().front();  // VALOR3 empty
    // GravaArmazens reports failure through the text it returns, so an empty text means that the
    // stores were written.
    ASSERT_TRUE(GravaArmazens(pasta.path(), {{A1Receita, {l, fixa}}}).isEmpty());

    const QString caminho = QDir(pasta.path()).filePath(A1Receita);
    const Quadro lido = LeArmazem(caminho);
    ASSERT_EQ(lido.size(), 2u);
    EXPECT_EQ(lido[0].RECUR, QStringLiteral("1112."));
    // The expected line is brought to what the store can hold, and then all fields are compared at
    // once through dump.
    l.RECUR = QStringLiteral("1112.");
    // An empty VALOR3 must come back empty, printed as "-", and not as 0.00.
    l.VALOR3 = std::nullopt;
    EXPECT_EQ(dump({lido[0]}), dump({l}));
    EXPECT_FALSE(lido[1].VALOR3.has_value());
    EXPECT_EQ(lido[1].CALCULO, QStringLiteral("58+59+"));

    // The same file is opened as a plain data set, without LeArmazem, so the names and order of
    // the fields are checked as they stand in the file.
    ClientDataSet q;
    q.LoadFromFile(caminho);
    QStringList esperados;
    for (const FieldDef &f : CamposArmazem()) esperados << f.name;
    EXPECT_EQ(q.FieldNames(), esperados);
    // The number is fixed here because the check above takes its expected names from CamposArmazem
    // itself and would follow a field added or removed there.
    EXPECT_EQ(esperados.size(), 19);
}

TEST_F(Consolidado, StoresAreRebuiltAllOrNoneAndKeptWhenNotAsked)
{
    // A failing rebuild (a procedure gone) leaves the earlier stores byte for byte.
    auto c = calculo();
    // The folder is still empty, so the first computation is needed.
    EXPECT_TRUE(c.FaltaA1());
    c.Recalcula();
    // Taken after the first complete run; each later comparison in this test is made against these
    // bytes.
    const auto antes = armazens();
    // A new object finds the stores on disk, so the answer comes from the files and not from
    // memory of the earlier run.
    ASSERT_FALSE(calculo().FaltaA1());
    db::ScriptRunner(conexao).run(QStringLiteral("DROP PROCEDURE CALCULA_SITUACAO_COM_ANULACAO;"), QStringLiteral("falha"));
    // Only the fact that it throws is checked. What matters is the next line: tables computed
    // before the failure must not have replaced their stores.
    EXPECT_ANY_THROW(calculo().Recalcula());
    EXPECT_EQ(armazens(), antes);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 3);  // no temporary file left

    // The balance sheet alone: rebuilt from the database without touching the a1 stores.
    QFile::remove(QDir(pasta.path()).filePath(A3Balanco));
    EXPECT_TRUE(calculo().FaltaA3());
    // This succeeds although the dropped procedure is still gone, so the balance sheet does not
    // depend on it. The data has not changed, so the rebuilt store is equal to the first one, byte
    // for byte.
    calculo().RecalculaBalanco();
    EXPECT_EQ(armazens(), antes);
}

TEST_F(Consolidado, TheRunAsksOnlyWhenTheStoresExistAndNoRunsNoStatement)
{
    int perguntas = 0;
    // Builds the question passed to Executa: it counts how often it is asked and gives a fixed
    // answer. The inner lambda is called after diz has returned, so it must copy resposta, while
    // perguntas is held by reference to keep one count for the whole test.
    const auto diz = [&](bool resposta) { return [&perguntas, resposta] { ++perguntas; return resposta; }; };
    // True means that something was computed. The "No" prepared here has no effect because the
    // question is not asked.
    EXPECT_TRUE(calculo().Executa(diz(false)));  // no store yet: computed without a question
    EXPECT_EQ(perguntas, 0);
    const auto antes = armazens();

    // With the procedures gone any statement would fail: "No" runs none.
    db::ScriptRunner(conexao).run(QStringLiteral("DROP PROCEDURE RECEITA_NIVEL;"), QStringLiteral("sem procedimento"));
    // Here "No" is asked for and respected: false is returned, no table is computed and the stores
    // stay as they were.
    EXPECT_FALSE(calculo().Executa(diz(false)));
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(armazens(), antes);

    // "a3" alone missing and "No": the balance sheet comes back, the a1 stores stay.
    QFile::remove(QDir(pasta.path()).filePath(A3Balanco));
    // The question is asked again because the a1 stores exist, which brings the count to two. The
    // answer covers those stores only; the missing balance sheet is computed anyway, without
    // needing RECEITA_NIVEL.
    EXPECT_TRUE(calculo().Executa(diz(false)));
    EXPECT_EQ(armazens(), antes);

    // An a1 store missing: rebuilt without a question (and here it fails: the stores
    // already there are kept).
    QFile::remove(QDir(pasta.path()).filePath(A1Despesa));
    // The rebuild covers the revenue tables too, and RECEITA_NIVEL was dropped above, so it
    // throws.
    EXPECT_ANY_THROW(calculo().Executa(diz(false)));
    // Still two: the run with a missing a1 store did not ask.
    EXPECT_EQ(perguntas, 2);
    // Only the revenue store is compared, since the expenditure store was deleted just above and
    // the failed run could not bring it back.
    EXPECT_EQ(conteudo(QDir(pasta.path()).filePath(A1Receita)), antes[0]);
}

TEST(Armazens109P, AFolderThatCannotBeWrittenIsNamedAndNothingIsReplaced)
{
    QTemporaryDir pasta;
    // An ordinary file stands where the folder should be. Writing below it fails for any user,
    // whereas a folder without write permission would not stop an administrator.
    const QString naoPasta = pasta.filePath(QStringLiteral("arquivo-comum"));
    {
        // The inner block closes the file, so its content is on disk before GravaArmazens is
        // called.
        QFile f(naoPasta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Two stores are requested, one of them with no lines, and the failure is returned as a text
    // and not thrown. It names the path and tells the user that the earlier tables were kept.
    const QString erro = GravaArmazens(naoPasta, {{A1Receita, LinhasFixasBalanco()}, {A3Balanco, {}}});
    EXPECT_TRUE(erro.contains(QStringLiteral("arquivo-comum"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("Os quadros anteriores foram mantidos")));
    // Only the file made by the test remains, so the failed attempt left no store or temporary
    // file beside it.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("arquivo-comum")});
}
