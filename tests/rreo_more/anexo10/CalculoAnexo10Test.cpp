// Annex X on a small hand-made exercise (2026) whose figures are worked out below.
//
// Links: 001/100 and 001/101 earmarked by law ('R'), 002/118 FUNDEB (no type), 002/120
// salary-education ('U'), 002/122 agreements ('O'), 264/001 last year's FUNDEB surplus.
// Revenue (receipts by date):
//   1 '1112.02.00' ED (line 3): forecast 1000, change +200 on 10.02; 100 on 15.01,
//     300 on 10.03, 50 on 10.11
//   2 '1911.38.00' ED (line 4): forecast -100; -50 on 10.01 (the sign rule: -50 %)
//   3 '1722.01.01' ED (line 54): forecast 5000; 1000 on 20.01, 1500 on 20.03
//   4..9 the six FUNDEB deductions (lines 81 to 86): forecast -500 each; -100 each on 20.01
//   10 '1724.01.00' FU (line 88): forecast 6000; 1000 on 25.01 into the FUNDEB account
//   11 '1724.02.00' FU (line 89): 300 on 10.03
//   12 '1325.01.01' FU (lines 90, 168): 10 on 10.02 into the FUNDEB account
//   13 '1721.35.01' EF 002/120 (line 67): 200 on 10.01
//   14 '1761.00.00' EF 002/122 (line 71): 400 on 10.03
//   15 '1325.01.05' ED 001/101 (lines 65, 150): 30 on 10.01
// Appropriations and commitments (liquidations by date):
//   1 '12.361' FM 002/118 (lines 102, 124): 2000, +500 on 10.02; commitment 1200 on 05.01,
//     liquidated 500 on 20.01 and 300 on 15.03 (400 unprocessed at year end); a
//     reservation ('RD') of 70 on 10.01 (committed, never carried over)
//   2 '12.365' EI 001/100 (line 122): 1000; commitment 600 on 10.03, liquidated 20.03
//   3 '12.361' EF 001/100 (line 125): 3000; commitment 900 on 10.01, liquidated 31.01
//   4 '12.122' EF 001/101 (line 129; line 144's addition): 400; 100 committed and
//     liquidated on 10.02
//   5 '12.361' EF 002/120 (lines 151, 153): 700; 250 committed and liquidated on 05.03
//   6 '12.361' FM 264/001 (lines 102, 124 and 111): 0; 80 committed 10.02, liquidated 12.02
//   7 extra-budget 3211 EF: a 2025 commitment of 500, paid 100 on 20.01, cancelled -120
//     on 15.03 (lines 142 and 160)
// FUNDEB account (type 'FU'): opening balance 150 (moved in on 01.01), receipts 1000 and
//   10 above, paid out 500 on 25.01 (lines 165 to 169).
#include "rreo_more/anexo10/CalculoAnexo10.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/ErroAplicacao.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "shell/BaseDados.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q582;
namespace {

// Checks CalculoAnexo10 against figures worked out by hand, running it over a small database
// seeded from this script. Each test gets its own fixture, whose SetUp loads the script; calcula
// then runs the calculation for one bimester and unit, and linha and valores pick single lines out
// of the result for comparison. A test that needs other data or options changes them before the
// next calcula, through executa or the shared opcoes. Results are also compared with golden dumps
// and, in the last test, written to data files and read back.
const char *const Exercicio = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1);
INSERT INTO CADCLI (EMPRESA, CLNT1, EST, MEXER, RD_DESPESANIVEL) VALUES (1, 'MUNICIPIO', 'GO', '2026', 'T');
INSERT INTO PARAMORC (ID, EMPENHADOSTN, EMPENHADOSPR) VALUES (1, 'N', 'N');
INSERT INTO PARAMEDU (ID, RD) VALUES (1, 'F');
INSERT INTO TABFUNCAO (FUNCAO) VALUES ('12');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO) VALUES ('122');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO) VALUES ('361');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO) VALUES ('365');
INSERT INTO VINGRUPO (VINGRUPO) VALUES ('001');
INSERT INTO VINGRUPO (VINGRUPO) VALUES ('002');
INSERT INTO VINGRUPO (VINGRUPO) VALUES ('264');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, TIPO) VALUES ('001', '100', 'R');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, TIPO) VALUES ('001', '101', 'R');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, TIPO) VALUES ('002', '118', NULL);
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, TIPO) VALUES ('002', '120', 'U');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, TIPO) VALUES ('002', '122', 'O');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, TIPO) VALUES ('264', '001', NULL);
INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, TIPO, SALDOINICIAL) VALUES (1, 1, 'MOVIMENTO', '111100', '', 0);
INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, TIPO, SALDOINICIAL) VALUES (2, 1, 'FUNDEB', '111100', 'FU', 150);
INSERT INTO MOVCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, 2, '01.01.2026', 150, 0);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (1, 1, '1112.02.00', 'ED', 'N', 1000);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (2, 1, '1911.38.00', 'ED', 'N', -100);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (3, 1, '1722.01.01', 'ED', 'N', 5000);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (4, 1, '9721.01.02', '', 'N', -500);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (5, 1, '9722.01.01', '', 'N', -500);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (6, 1, '9721.36.00', '', 'N', -500);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (7, 1, '9722.01.04', '', 'N', -500);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (8, 1, '9721.01.05', '', 'N', -500);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (9, 1, '9722.01.02', '', 'N', -500);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, VINGRUPO, VINCODIGO, TOTOR) VALUES (10, 1, '1724.01.00', 'FU', 'N', '002', '118', 6000);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, VINGRUPO, VINCODIGO, TOTOR) VALUES (11, 1, '1724.02.00', 'FU', 'N', '002', '118', 0);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, VINGRUPO, VINCODIGO, TOTOR) VALUES (12, 1, '1325.01.01', 'FU', 'N', '002', '118', 0);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, VINGRUPO, VINCODIGO, TOTOR) VALUES (13, 1, '1721.35.01', 'EF', 'N', '002', '120', 0);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, VINGRUPO, VINCODIGO, TOTOR) VALUES (14, 1, '1761.00.00', 'EF', 'N', '002', '122', 0);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, VINGRUPO, VINCODIGO, TOTOR) VALUES (15, 1, '1325.01.05', 'ED', 'N', '001', '101', 0);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 1, '10.02.2026', 200);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '15.01.2026', 100);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 1, '10.03.2026', 300);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (3, 1, '10.11.2026', 50);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (4, 2, '10.01.2026', -50);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (5, 3, '20.01.2026', 1000);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (6, 3, '20.03.2026', 1500);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (7, 4, '20.01.2026', -100);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (8, 5, '20.01.2026', -100);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (9, 6, '20.01.2026', -100);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (10, 7, '20.01.2026', -100);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (11, 8, '20.01.2026', -100);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (12, 9, '20.01.2026', -100);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC, CONTA) VALUES (13, 10, '25.01.2026', 1000, 2);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (14, 11, '10.03.2026', 300);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC, CONTA) VALUES (15, 12, '10.02.2026', 10, 2);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (16, 13, '10.01.2026', 200);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (17, 14, '10.03.2026', 400);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (18, 15, '10.01.2026', 30);
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (1, 1, '12.361.0001.2001', '12', '361', 'FM', 'N', '002', '118', 2000);
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (2, 1, '12.365.0002.2002', '12', '365', 'EI', 'N', '001', '100', 1000);
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (3, 1, '12.361.0003.2003', '12', '361', 'EF', 'N', '001', '100', 3000);
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (4, 1, '12.122.0004.2004', '12', '122', 'EF', 'N', '001', '101', 400);
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (5, 1, '12.361.0005.2005', '12', '361', 'EF', 'N', '002', '120', 700);
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (6, 1, '12.361.0009.2009', '12', '361', 'FM', 'N', '264', '001', 0);
INSERT INTO DESDIS (FICHA, EMPRESA, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO, DOTAC) VALUES (7, 1, 'EF', 'S', '321100', '001', '100', 0);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 1, '10.02.2026', 500);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO, TIPO) VALUES (1, 1, '05.01.2026', 1200, 'OR', '002', '118', 'FM');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO, TIPO) VALUES (2, 1, '10.01.2026', 70, 'RD', '002', '118', 'FM');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO, TIPO) VALUES (3, 2, '10.03.2026', 600, 'OR', '001', '100', 'EI');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO, TIPO) VALUES (4, 3, '10.01.2026', 900, 'OR', '001', '100', 'EF');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO, TIPO) VALUES (5, 4, '10.02.2026', 100, 'OR', '001', '101', 'EF');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO, TIPO) VALUES (6, 5, '05.03.2026', 250, 'OR', '002', '120', 'EF');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO, TIPO) VALUES (7, 6, '10.02.2026', 80, 'OR', '264', '001', 'FM');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, VINGRUPO, VINCODIGO, TIPO) VALUES (8, 7, '10.12.2025', 500, 'OR', '001', '100', 'EF');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, VINGRUPO, VINCODIGO, TIPO) VALUES (9, 7, '15.03.2026', -120, 'OR', 8, '001', '100', 'EF');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 1, '20.01.2026', 500);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (2, 1, '15.03.2026', 300);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (3, 3, '20.03.2026', 600);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (4, 4, '31.01.2026', 900);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (5, 5, '10.02.2026', 100);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (6, 6, '05.03.2026', 250);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (7, 7, '12.02.2026', 80);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (8, 8, '15.12.2025', 380);
INSERT INTO DESPAG (ORDPG, PKEMP, PKLIQ, DTPAG, VAPAG) VALUES (1, 8, 8, '20.01.2026', 100);
INSERT INTO DESPAG (ORDPG, PKEMP, PKLIQ, DTPAG, VAPAG, CONTA) VALUES (2, 1, 1, '25.01.2026', 500, 2);
)";

QString dump(const std::vector<LinhaCalculadaAnexo10> &linhas)
{
    QString r;
    for (const auto &l : linhas) {
        QStringList t{QString::number(l.linha->seq)};
        for (const double v : l.valores) t << QString::number(v, 'f', 2);
        r += t.join(u' ') + u' ' + l.nome.trimmed().left(24) + u'\n';
    }
    return r;
}

const LinhaCalculadaAnexo10 *linha(const std::vector<LinhaCalculadaAnexo10> &linhas, int seq)
{
    for (const auto &l : linhas)
        if (l.linha->seq == seq) return &l;
    return nullptr;
}

// "PREV_INICIAL PREV_ATUAL PERIODO ACUMULADO PERCENTUAL RESTOS" of one line.
QString valores(const std::vector<LinhaCalculadaAnexo10> &linhas, int seq)
{
    const auto *l = linha(linhas, seq);
    // A line the run did not produce becomes a word that no expected row of figures equals, so the
    // comparison fails with a readable message instead of a null dereference.
    if (!l) return QStringLiteral("ausente");
    QStringList t;
    for (const double v : l->valores) t << QString::number(v, 'f', 2);
    return t.join(u' ');
}

// GoogleTest builds a new object of this class for each TEST_F, so the options and the data module
// start afresh every time. Within one test they persist: an option set before one calcula still
// holds for the next, and so does a change made by executa.
class Anexo10 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The connection has to be open before the script can run on it, and the rows have to be
        // in before a test calculates.
        dm.Conexao.open(banco.parametros());
        db::ScriptRunner(dm.Conexao).run(QString::fromLatin1(Exercicio), QStringLiteral("anexo X"));
        dm.LigaCadeiaClasse(dm.Conexao);
        // The year decides what counts as carried over: the commitment dated 10.12.2025 belongs to
        // the previous year, and the titles take both 2025 and 2026 from this value. Bimester and
        // unit are left to calcula.
        opcoes.ano = 2026;
    }
    // Runs one calculation with a new CalculoAnexo10 over the current state of the database. It
    // overwrites only the bimester and the divisor, so calcula(1) after a run in thousands is back
    // in reais, while empenhado, sigap and uf stay as the test left them. The progress position is
    // kept in passos for the test that counts steps.
    std::vector<LinhaCalculadaAnexo10> calcula(int bimestre, int divisor = 1)
    {
        opcoes.bimestre = bimestre;
        opcoes.divisor = divisor;
        CalculoAnexo10 c(dm, opcoes);
        ProgressoNulo progresso(1000);
        auto r = c.Calcula(progresso);
        passos = progresso.posicao();
        return r;
    }
    // Takes one statement without its terminator, which is appended here for the script runner. It
    // works on the connection the calculation uses, so the next calcula sees the change.
    void executa(const QString &sql)
    {
        db::ScriptRunner(dm.Conexao).run(sql + u';', QStringLiteral("ajuste"));
    }
    // The declaration order matters. Members are built from top to bottom, so estado exists when
    // dm receives it, and destroyed in reverse, so dm and its connection go before banco.
    teste::BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
    OpcoesAnexo10 opcoes;
    int passos = 0;
};

TEST_F(Anexo10, GoldenRunsForBimestersOneTwoAndSixInBothUnits)
{
    // Bimester 1 has nothing before it in the year, 2 tells the period from the accumulated
    // amount, and 6 adds the year-end commitments and carry-over. Each is dumped in reais and in
    // thousands, giving six golden files.
    for (const int bimestre : {1, 2, 6})
        for (const int divisor : {1, 1000}) {
            // Labels a failure with both loop values in one number: 10001 is bimester 1 in reais,
            // 61000 is bimester 6 in thousands.
            SCOPED_TRACE(bimestre * 10000 + divisor);
            const auto linhas = calcula(bimestre, divisor);
            EXPECT_EQ(int(linhas.size()), 113);
            // Progress must advance exactly one step per line produced, so it ends at the row
            // count.
            EXPECT_EQ(passos, 113);
            EXPECT_GOLDEN(QStringLiteral("anexo10-bimestre%1-unidade%2.dump").arg(bimestre).arg(divisor), dump(linhas));
        }
}

// The figures of the fixture's comment, line by line, in bimester 1 (R$1).
TEST_F(Anexo10, LinesByHandInBimesterOne)
{
    const auto l = calcula(1);
    const std::vector<std::pair<int, const char *>> esperado = {
        {3, "1000.00 1200.00 100.00 100.00 8.33 0.00"},
        {4, "-100.00 -100.00 -50.00 -50.00 -50.00 0.00"},  // both negative: the percentage negated
        {54, "5000.00 5000.00 1000.00 1000.00 20.00 0.00"},
        {60, "5900.00 6100.00 1050.00 1050.00 17.21 0.00"},
        {82, "500.00 500.00 100.00 100.00 20.00 0.00"},     // -500 / -100 stored as absolute values
        {88, "6000.00 6000.00 1000.00 1000.00 16.67 0.00"},
        {91, "3000.00 3000.00 400.00 400.00 13.33 0.00"},    // 1000 - 6 x 100
        {102, "2000.00 2500.00 580.00 580.00 23.20 0.00"},  // liquidated 500 + 80
        {111, "0.00 0.00 0.00 80.00 0.00 0.00"},
        {113, "0.00 0.00 0.00 49.50 0.00 0.00"},            // (580 - 80) / 1010
        {118, "1475.00 1525.00 262.50 262.50 17.21 0.00"},  // 25 % of line 60
        {135, "0.00 0.00 0.00 400.00 0.00 0.00"},
        {137, "0.00 0.00 0.00 10.00 0.00 0.00"},
        {138, "0.00 0.00 0.00 80.00 0.00 0.00"},
        {142, "0.00 0.00 0.00 0.00 0.00 0.00"},
        {144, "6000.00 6500.00 1480.00 990.00 15.23 0.00"},  // 580 + 900 - (400 + 10 + 80)
        {145, "94.29 94.29 94.29 94.29 94.29 0.00"},        // 990 / 1050
        {160, "0.00 0.00 400.00 0.00 0.00 0.00"},           // 500 carried over, 100 paid
        {165, "0.00 0.00 0.00 150.00 0.00 0.00"},
        {166, "0.00 0.00 0.00 1000.00 0.00 0.00"},          // 1160 credited - 10 - 150
        {167, "0.00 0.00 0.00 500.00 0.00 0.00"},
        {168, "0.00 0.00 0.00 10.00 0.00 0.00"},
        {169, "0.00 0.00 0.00 660.00 0.00 0.00"},
    };
    for (const auto &[seq, v] : esperado) EXPECT_EQ(valores(l, seq), QString::fromLatin1(v)) << seq;
    EXPECT_EQ(linha(l, 91)->nome, QStringLiteral(u"12. ACRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB (11.1 - 10)"));
    EXPECT_EQ(linha(l, 165)->nome, QStringLiteral("47. SALDO FINANCEIRO DO FUNDEB EM 31 DE DEZEMBRO DE 2025"));
    EXPECT_EQ(linha(l, 116)->nome, QStringLiteral(u"21. DESPESAS CUSTEADAS COM O SALDO DO ITEM 20 ATÉ O 1º TRIMESTRE DE 2026"));
}

// Bimester 6: the expense lines carry the unprocessed commitments (never the
// reservation's) and count them in the percentage; the cancelled carry-over shows.
TEST_F(Anexo10, SixthBimesterCarriesUnprocessedCommitmentsAndCancellations)
{
    const auto l = calcula(6);
    EXPECT_EQ(valores(l, 102), QStringLiteral("2000.00 2500.00 0.00 880.00 51.20 400.00"));  // (880 + 400) / 2500
    EXPECT_EQ(valores(l, 142), QStringLiteral("0.00 0.00 0.00 -120.00 0.00 0.00"));
    // The 500 carried over, less 100 paid and 120 cancelled, leaves 280. In bimester 1 the same
    // cell shows 400, since the cancellation is dated 15.03.
    EXPECT_EQ(valores(l, 160), QStringLiteral("0.00 0.00 280.00 -120.00 0.00 0.00"));
    // The counter-check: with the same accumulated 880, bimester 2 shows no leftover commitments
    // and its percentage is plain 880 / 2500 = 35.20. The leftover enters both cells only in the
    // last bimester.
    const auto b2 = calcula(2);
    EXPECT_EQ(valores(b2, 102), QStringLiteral("2000.00 2500.00 300.00 880.00 35.20 0.00"));
}

// R$1000: amounts in thousands, percentages as in reais; the commitment switch reads
// the commitments (the reservation among them).
TEST_F(Anexo10, ThousandsKeepPercentagesAndTheSwitchReadsCommitments)
{
    const auto reais = calcula(1, 1);
    const auto milhares = calcula(1, 1000);
    // The amounts 1475, 1525 and 262.50 are shown divided by 1000, while 17.21 remains 1050 /
    // 6100, a ratio the unit does not touch.
    EXPECT_EQ(valores(milhares, 118), QStringLiteral("1.48 1.53 0.26 0.26 17.21 0.00"));
    // These two lines hold a percentage in the accumulated column, where other lines hold money,
    // so the divisor must skip them. The raw values are compared, without rounding to two decimals
    // first.
    for (const int seq : {113, 145})
        EXPECT_EQ(linha(milhares, seq)->valores[ACUMULADO], linha(reais, seq)->valores[ACUMULADO]) << seq;
    // From here on expenses are read when committed, not when liquidated. The option stays set for
    // the rest of the test.
    opcoes.empenhado = true;
    const auto empenhos = calcula(1);
    EXPECT_EQ(valores(empenhos, 102), QStringLiteral("2000.00 2500.00 1350.00 1350.00 54.00 0.00"));  // 1200 + 70 + 80
    EXPECT_EQ(valores(empenhos, 111), QStringLiteral("0.00 0.00 0.00 80.00 0.00 0.00"));
}

// Line 144 adds the liquidated administration expense only when the optional client
// column exists and reads "S"; the row shows it, line 145 counts it.
TEST_F(Anexo10, OptionalAdditionOfLine144)
{
    const auto sem = calcula(1);
    executa(QStringLiteral("ALTER TABLE CADCLI ADD ANX10_PUBLICA_RO VARCHAR(1)"));
    const auto vazio = calcula(1);
    EXPECT_EQ(valores(vazio, 144), valores(sem, 144));
    // The lower-case letter shows that the setting is read without regard to case.
    executa(QStringLiteral("UPDATE CADCLI SET ANX10_PUBLICA_RO = 's'"));
    const auto com = calcula(1);
    // The 100 liquidated on 10.02 raises only the accumulated amount, from 990 to 1090. The
    // percentage of the row stays at 990 / 6500 = 15.23; with the addition it would read 16.77.
    EXPECT_EQ(valores(com, 144), QStringLiteral("6000.00 6500.00 1480.00 1090.00 15.23 0.00"));
    EXPECT_EQ(valores(com, 145), QStringLiteral("103.81 103.81 103.81 103.81 103.81 0.00"));  // 1090 / 1050
}

TEST_F(Anexo10, RunKindsAddTheSigapGroupsAndTheParanaAdjustments)
{
    // The static count answers from the options alone, before any calculation, and must agree with
    // the 113 rows a plain run gives.
    EXPECT_EQ(CalculoAnexo10::LinhasDaExecucao(opcoes), 113);
    opcoes.sigap = true;
    auto sigap = calcula(1);
    // Nine more rows than the plain run.
    EXPECT_EQ(int(sigap.size()), 122);
    EXPECT_EQ(valores(sigap, 117), valores(sigap, 118));
    EXPECT_EQ(valores(sigap, 109), QStringLiteral("0.00 0.00 0.00 160.00 0.00 0.00"));  // 110 + 111 + 112
    // Switched off before the state is set, so that the 121 rows below are the 113 plain ones plus
    // the eight of PR alone.
    opcoes.sigap = false;
    opcoes.uf = QStringLiteral("PR");
    const auto pr = calcula(1);
    EXPECT_EQ(int(pr.size()), 121);
    EXPECT_EQ(valores(pr, 205), valores(pr, 144));
    EXPECT_EQ(linha(pr, 207)->valores[ACUMULADO], linha(pr, 145)->valores[ACUMULADO]);
    EXPECT_EQ(linha(pr, 206)->valores[ACUMULADO], linha(pr, 113)->valores[ACUMULADO]);
}

TEST_F(Anexo10, ReservationSwitchIsNeverLeftChanged)
{
    // Bimester 6 is the run that has to leave the reservation out of the commitments carried over.
    // Its result is not needed; only the state it leaves in CADCLI is examined.
    calcula(6);
    // A second connection does not share the transaction of the first, so it reads what was really
    // committed to the table. The value must still be the 'T' put in by the script.
    db::Connection outra;
    outra.open(banco.parametros());
    db::Query q(outra, QStringLiteral("SELECT RD_DESPESANIVEL FROM CADCLI"));
    q.open();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("T"));
}

TEST_F(Anexo10, MissingProcedureStopsTheRunNamingIt)
{
    // Dropping the procedure makes the run fail at the database. The message has to name the
    // missing procedure, so that whoever reads it knows which one to install.
    executa(QStringLiteral("DROP PROCEDURE DEDUCOES_FUNDEB"));
    try {
        calcula(1);
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below cannot swallow it.
        FAIL() << "no error";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("DEDUCOES_FUNDEB"))) << e.what();
    }
    // Bimesters run from 1 to 6. This run, with the procedure still dropped, must throw
    // ErroAplicacao, whereas the handler above accepts any std::exception.
    opcoes.bimestre = 0;
    CalculoAnexo10 c(dm, opcoes);
    ProgressoNulo p;
    EXPECT_THROW(c.Calcula(p), ErroAplicacao);
}

// The deduction procedure on its own: one row per mask and period.
TEST_F(Anexo10, DeducoesFundebProcedure)
{
    // Both new rows belong to revenue 5, '9722.01.01', and are dated in March, so they must not
    // show in a January to February query. Their keys, 2 and 30, do not collide with those of the
    // script.
    executa(QStringLiteral("INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (2, 5, '01.03.2026', -100)"));
    executa(QStringLiteral("INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (30, 5, '05.03.2026', -20)"));
    // The second case shows all the rules at once: the forecast of -500 becomes -600, the period
    // has only the -20 of March, the accumulated amount goes back to January with -120, and 120 /
    // 600 gives 20 %. The mask '972%' takes in all six deductions, 6 x -500 and 6 x -100. A mask
    // without matches still returns a row, with a percentage of 0 where the forecast to divide by
    // is 0.
    const struct {
        const char *inicio, *fim, *mascara, *esperado;
    } casos[] = {
        {"01.01.2026", "28.02.2026", "9722.01.01%", "-500.00 -500.00 -100.00 -100.00 20.00"},
        {"01.03.2026", "30.04.2026", "9722.01.01%", "-500.00 -600.00 -20.00 -120.00 20.00"},
        {"01.01.2026", "28.02.2026", "972%", "-3000.00 -3000.00 -600.00 -600.00 20.00"},
        {"01.01.2026", "28.02.2026", "9999%", "0.00 0.00 0.00 0.00 0.00"},
    };
    for (const auto &c : casos) {
        db::Query q(dm.Conexao, QStringLiteral("SELECT PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO, PERC FROM "
                                               "DEDUCOES_FUNDEB(:I, :F, :M)"));
        q.setParam(QStringLiteral("I"), QString::fromLatin1(c.inicio));
        q.setParam(QStringLiteral("F"), QString::fromLatin1(c.fim));
        q.setParam(QStringLiteral("M"), QString::fromLatin1(c.mascara));
        q.open();
        QStringList t;
        for (int i = 0; i < 4; ++i) t << QString::number(q.value(i).value<Currency>().toDouble(), 'f', 2);
        t << QString::number(q.value(4).toDouble(), 'f', 2);
        EXPECT_EQ(t.join(u' '), QString::fromLatin1(c.esperado)) << c.mascara << ' ' << c.fim;
    }
}

TEST_F(Anexo10, DataFileAndMinimumsRoundTrip)
{
    QTemporaryDir pasta;
    const auto l = calcula(1);
    const QString anexo = pasta.filePath(QStringLiteral("ANX10_577.XML"));
    // This file has to be written first, because GravaMinimos below takes its figures from it and
    // not from the vector.
    CalculoAnexo10::GravaArquivo(anexo, l, opcoes);
    ClientDataSet cds;
    cds.LoadFromFile(anexo);
    QStringList campos;
    for (int i = 0; i < cds.FieldCount(); ++i) campos << cds.Fields(i).FieldName();
    // Joining the names pins their order as well as their presence. RESTOS precedes PERCENTUAL
    // here, the reverse of the order in valores.
    EXPECT_EQ(campos.join(u','), QStringLiteral("QUADRO,SEQ,NOME,EXPORTAR,PREV_INICIAL,PREV_ATUAL,PERIODO,ACUMULADO,RESTOS,"
                                                "PERCENTUAL,LINHAMA,LINHARR,LINHAMS,BIM,UNIDADE,SIGAPLRF_RO"));
    EXPECT_EQ(cds.RecordCount(), 113);
    const QString minimos = pasta.filePath(QStringLiteral("ANX10_MDE.XML"));
    CalculoAnexo10::GravaMinimos(minimos, anexo);
    ClientDataSet mde;
    mde.LoadFromFile(minimos);
    QStringList r;
    // Both records are written out as name=value pairs, so one comparison covers the field names,
    // their order and their contents.
    for (mde.First(); !mde.Eof(); mde.Next()) {
        QStringList t;
        for (int i = 0; i < mde.FieldCount(); ++i) t << mde.Fields(i).FieldName() + u'=' + mde.Fields(i).AsString();
        r << t.join(u';');
    }
    EXPECT_EQ(r.join(u'\n'),
              QStringLiteral(u"SEQ=1;NOME=Mínimo Anual de <18% / 25%> das Receitas de Impostos em MDE;ACUMULADO=990;"
                             u"MINIMO=<25%/18%>;APLICADO=94,29\n"
                             u"SEQ=2;NOME=Mínimo Anual de 60% do FUNDEB na Remun. Magistério Ensino  Infantil e "
                             u"Fundamental;ACUMULADO=580;MINIMO=60%;APLICADO=49,5"));
}

}  // namespace
