// Annex X computation on the small exercise of ExercicioAnexo10.h (figures by hand there).
#include "rreo/anexo10/CalculoAnexo10.h"
#include "rreo/anexo10/ExercicioAnexo10.h"

#include "../../../bench/ReferenciaAnexo10.h"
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
using namespace q582::anexo10;
namespace {



// Runs the annex X computation on a database loaded with the exercise and compares its lines, as
// text, with figures worked out by hand, golden files and a separate reference. The fixture loads
// the data and keeps one shared set of options; calcula changes the bimester and unit in it and
// returns the lines, which the helpers below turn into two-decimal strings. Any other option a
// test sets stays on for its later runs until the test resets it. Some tests alter tables or drop
// procedures, so the order of runs inside them matters.
QString dumpCalculoAnexo10(const std::vector<LinhaCalculadaAnexo10> &linhas)
{
    QString r;
    for (const auto &l : linhas) {
        QStringList t{QString::number(l.linha->seq)};
        for (const double v : l.valores) t << QString::number(v, 'f', 2);
        // The name is trimmed and cut to 24 characters, so a golden file doesn't change when only
        // the tail of a long title does.
        r += t.join(u' ') + u' ' + l.nome.trimmed().left(24) + u'\n';
    }
    return r;
}

// The pointer goes into the caller's vector and is good only while that vector lives. It is null
// when the run has no such line, which depends on the run kind: 207, for instance, is asked for
// only in Paraná runs.
const LinhaCalculadaAnexo10 *linhaCalculoAnexo10(const std::vector<LinhaCalculadaAnexo10> &linhas, int seq)
{
    for (const auto &l : linhas)
        if (l.linha->seq == seq) return &l;
    return nullptr;
}

// "PREV_INICIAL PREV_ATUAL PERIODO ACUMULADO PERCENTUAL RESTOS" of one line.
QString valores(const std::vector<LinhaCalculadaAnexo10> &linhas, int seq)
{
    const auto *l = linhaCalculoAnexo10(linhas, seq);
    // A missing line becomes a word that no expected figure matches, so the comparison fails with
    // a readable text instead of dereferencing null.
    if (!l) return QStringLiteral("ausente");
    QStringList t;
    for (const double v : l->valores) t << QString::number(v, 'f', 2);
    return t.join(u' ');
}

class Anexo10 : public ::testing::Test {
protected:
    // The registration script goes in before the movement script, and both before
    // LigaCadeiaClasse. The year is fixed at 2026, the year of the dates these tests use.
    void SetUp() override
    {
        dm.Conexao.open(banco.parametros());
        db::ScriptRunner(dm.Conexao).run(QString::fromLatin1(teste::CadastroAnexo10) + QString::fromLatin1(teste::MovimentoAnexo10),
                                         QStringLiteral("anexo X"));
        dm.LigaCadeiaClasse(dm.Conexao);
        opcoes.ano = 2026;
    }
    // Only the bimester and the divisor (1 for reais, 1000 for thousands) are overwritten;
    // empenhado, sigap and uf keep what the test last gave them. A new CalculoAnexo10 is built on
    // each call, so nothing is carried over through that object, only through opcoes and the
    // database.
    std::vector<LinhaCalculadaAnexo10> calcula(int bimestre, int divisor = 1)
    {
        opcoes.bimestre = bimestre;
        opcoes.divisor = divisor;
        CalculoAnexo10 c(dm, opcoes);
        ProgressoNulo progresso(1000);
        auto r = c.Calcula(progresso);
        // Read after the run, so it holds the final progress position, which the golden test
        // compares with the number of lines.
        passos = progresso.posicao();
        return r;
    }
    void executa(const QString &sql)
    {
        // The semicolon that ends the script is added here; callers pass a single statement
        // without it.
        db::ScriptRunner(dm.Conexao).run(sql + u';', QStringLiteral("ajuste"));
    }
    // Member order counts: dm is built from estado, so estado comes first, and destruction in
    // reverse order takes dm and its connection down before banco.
    teste::BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
    OpcoesAnexo10 opcoes;
    int passos = 0;
};

TEST_F(Anexo10, GoldenRunsForBimestersOneTwoAndSixInBothUnits)
{
    // Bimester 1 has nothing before it in the year, 2 tells period from accumulated, and 6 brings
    // in the year-end columns.
    for (const int bimestre : {1, 2, 6})
        for (const int divisor : {1, 1000}) {
            // Packs both loop variables into one number for the failure trace: bimester 2 in
            // thousands shows as 21000.
            SCOPED_TRACE(bimestre * 10000 + divisor);
            const auto linhas = calcula(bimestre, divisor);
            EXPECT_EQ(int(linhas.size()), 113);
            EXPECT_EQ(passos, 113);
            EXPECT_GOLDEN(QStringLiteral("anexo10-bimestre%1-unidade%2.dump").arg(bimestre).arg(divisor), dumpCalculoAnexo10(linhas));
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
    // The title follows the sign of the result: 400 here reads as an increase, while a result of 0
    // reads as a decrease in the test without revenue.
    EXPECT_EQ(linhaCalculoAnexo10(l, 91)->nome, QStringLiteral(u"12. ACRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB (11.1 - 10)"));
    EXPECT_EQ(linhaCalculoAnexo10(l, 165)->nome, QStringLiteral("47. SALDO FINANCEIRO DO FUNDEB EM 31 DE DEZEMBRO DE 2025"));
    EXPECT_EQ(linhaCalculoAnexo10(l, 116)->nome, QStringLiteral(u"21. DESPESAS CUSTEADAS COM O SALDO DO ITEM 20 ATÉ O 1º TRIMESTRE DE 2026"));
}

// Bimester 6: the expense lines carry the unprocessed commitments (never the
// reservation's) and count them in the percentage; the cancelled carry-over shows.
TEST_F(Anexo10, SixthBimesterCarriesUnprocessedCommitmentsAndCancellations)
{
    const auto l = calcula(6);
    EXPECT_EQ(valores(l, 102), QStringLiteral("2000.00 2500.00 0.00 880.00 51.20 400.00"));  // (880 + 400) / 2500
    // The cancellation is a deduction: positive in line 142, added once in 143 (670 + 120
    // = 790 before it, 910 with it), so line 144 falls by it and the share with it.
    EXPECT_EQ(valores(l, 142), QStringLiteral("0.00 0.00 0.00 120.00 0.00 0.00"));
    // The 120 cancelled moves out of the balance: 500 carried over - 100 paid leaves 400, shown
    // whole in bimester 1, and here 400 - 120 = 280.
    EXPECT_EQ(valores(l, 160), QStringLiteral("0.00 0.00 280.00 120.00 0.00 0.00"));
    EXPECT_EQ(valores(l, 143), QStringLiteral("0.00 0.00 0.00 910.00 0.00 0.00"));
    EXPECT_EQ(valores(l, 144), QStringLiteral("6000.00 6500.00 0.00 1870.00 28.77 400.00"));  // 1470 + 400
    EXPECT_EQ(valores(l, 145), QStringLiteral("64.48 64.48 64.48 64.48 64.48 0.00"));        // 1870 / 2900
    // The same accumulated 880 before year end: RESTOS stays 0 and the percentage is plain 880 /
    // 2500.
    const auto b2 = calcula(2);
    EXPECT_EQ(valores(b2, 102), QStringLiteral("2000.00 2500.00 300.00 880.00 35.20 0.00"));
}

// Lines 150 to 153 each take their own expense, so that 154 and 155 count it once: the
// salary-education expense (ficha 5) in 151 only, the agreements' expense (ficha 8) in 153.
TEST_F(Anexo10, OtherRevenueLinesCountEachExpenseOnce)
{
    // Expected lines are grouped by bimester so that each group needs a single run.
    struct Caso {
        int bimestre;
        std::vector<std::pair<int, const char *>> linhas;
    };
    const Caso casos[] = {
        {2,
         {{150, "0.00 0.00 0.00 30.00 0.00 0.00"},
          {151, "700.00 700.00 250.00 250.00 35.71 0.00"},
          {152, "0.00 0.00 0.00 0.00 0.00 0.00"},
          {153, "300.00 300.00 0.00 40.00 13.33 0.00"},
          {154, "1000.00 1000.00 250.00 320.00 32.00 0.00"},    // 30 + 250 + 40
          {155, "7400.00 7900.00 1150.00 2800.00 35.44 0.00"}}},  // line 130: 2480 + 320
        {6,
         {{153, "300.00 300.00 0.00 40.00 13.33 0.00"},
          {154, "1000.00 1000.00 0.00 320.00 32.00 0.00"},
          {155, "7400.00 7900.00 0.00 2800.00 40.51 400.00"}}},  // (2800 + 400) / 7900
    };
    for (const Caso &c : casos) {
        const auto l = calcula(c.bimestre);
        for (const auto &[seq, v] : c.linhas) EXPECT_EQ(valores(l, seq), QString::fromLatin1(v)) << c.bimestre << " " << seq;
    }
}

// R$1000: amounts in thousands, percentages as in reais; the commitment switch reads
// the commitments (the reservation among them).
TEST_F(Anexo10, ThousandsKeepPercentagesAndTheSwitchReadsCommitments)
{
    const auto reais = calcula(1, 1);
    const auto milhares = calcula(1, 1000);
    // The percentage comes from unrounded amounts: the rounded 0.26 / 1.53 would give 16.99, not
    // 17.21.
    EXPECT_EQ(valores(milhares, 118), QStringLiteral("1.48 1.53 0.26 0.26 17.21 0.00"));
    // These two lines hold a percentage in the ACUMULADO column, so the divisor must leave them
    // alone. The raw doubles are compared, not their two-decimal text.
    for (const int seq : {113, 145})
        EXPECT_EQ(linhaCalculoAnexo10(milhares, seq)->valores[ACUMULADO], linhaCalculoAnexo10(reais, seq)->valores[ACUMULADO]) << seq;
    opcoes.empenhado = true;
    const auto empenhos = calcula(1);
    EXPECT_EQ(valores(empenhos, 102), QStringLiteral("2000.00 2500.00 1350.00 1350.00 54.00 0.00"));  // 1200 + 70 + 80
    EXPECT_EQ(valores(empenhos, 111), QStringLiteral("0.00 0.00 0.00 80.00 0.00 0.00"));
}

// Line 144 adds the liquidated administration expense only when the optional client
// column exists and reads "S"; the row shows it, line 145 counts it.
TEST_F(Anexo10, OptionalAdditionOfLine144)
{
    // This run comes before the column exists, so it also shows that the computation copes without
    // it.
    const auto sem = calcula(1);
    executa(QStringLiteral("ALTER TABLE CADCLI ADD ANX10_PUBLICA_RO VARCHAR(1)"));
    // The column now exists but holds null in the client row, which must count as not chosen.
    const auto vazio = calcula(1);
    EXPECT_EQ(valores(vazio, 144), valores(sem, 144));
    // Lower case on purpose: the option is accepted in either case.
    executa(QStringLiteral("UPDATE CADCLI SET ANX10_PUBLICA_RO = 's'"));
    const auto com = calcula(1);
    // The extra 100 goes into the accumulated amount alone; the percentage stays at 990 / 6500 =
    // 15.23, where 1090 would have given 16.77.
    EXPECT_EQ(valores(com, 144), QStringLiteral("6000.00 6500.00 1480.00 1090.00 15.23 0.00"));
    // The share may pass 100; it is not capped.
    EXPECT_EQ(valores(com, 145), QStringLiteral("103.81 103.81 103.81 103.81 103.81 0.00"));  // 1090 / 1050
}

// The base run has 113 lines; SIGAP adds 9 and Paraná 8. The options are switched on one after the
// other, with sigap turned off before uf is set, so that each count belongs to one run kind.
TEST_F(Anexo10, RunKindsAddTheSigapGroupsAndTheParanaAdjustments)
{
    EXPECT_EQ(CalculoAnexo10::LinhasDaExecucao(opcoes), 113);
    opcoes.sigap = true;
    auto sigap = calcula(1);
    EXPECT_EQ(int(sigap.size()), 122);
    EXPECT_EQ(valores(sigap, 117), valores(sigap, 118));
    // The groups carry their totals once: 109 is line 112 (16 + 17), 134 line 143.
    EXPECT_EQ(valores(sigap, 109), QStringLiteral("0.00 0.00 0.00 80.00 0.00 0.00"));
    EXPECT_EQ(valores(sigap, 109), valores(sigap, 112));
    EXPECT_EQ(valores(sigap, 134), valores(sigap, 143));
    EXPECT_EQ(valores(sigap, 149), valores(sigap, 154));
    opcoes.sigap = false;
    opcoes.uf = QStringLiteral("PR");
    const auto pr = calcula(1);
    EXPECT_EQ(int(pr.size()), 121);
    EXPECT_EQ(valores(pr, 205), valores(pr, 144));
    EXPECT_EQ(linhaCalculoAnexo10(pr, 207)->valores[ACUMULADO], linhaCalculoAnexo10(pr, 145)->valores[ACUMULADO]);
    EXPECT_EQ(linhaCalculoAnexo10(pr, 206)->valores[ACUMULADO], linhaCalculoAnexo10(pr, 113)->valores[ACUMULADO]);
    // Line 200: education expense by element and detail or by the product's words, the
    // accented one bound in the database's character set.
    executa(QStringLiteral("UPDATE DESPES SET ELEMENTO = '30', DESDOBRO = '07' WHERE PKEMP = 4"));
    executa(QStringLiteral("UPDATE DESPES SET PRODU = 'MERENDA ESCOLAR' WHERE PKEMP = 6"));
    executa(QString::fromUtf8("UPDATE DESPES SET PRODU = 'PACOTES DE MACARRÃO' WHERE PKEMP = 3"));
    // Each of the three changed expenses matches by a different route, and their sum of 1750 shows
    // that none is missed or counted twice. Only the accumulated column is filled.
    const auto pr2 = calcula(2);
    EXPECT_EQ(valores(pr2, 200), QStringLiteral("0.00 0.00 0.00 1750.00 0.00 0.00"));  // 900 + 250 + 600
    EXPECT_EQ(valores(pr2, 204), valores(pr2, 200));
}

// With nothing collected the percentage lines guard their divisions: all 0.
TEST(Anexo10Vazio, PercentageLinesAreZeroWithoutRevenue)
{
    // Set up by hand because the fixture would also load the movements; here only the registration
    // data goes in.
    teste::BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
    dm.Conexao.open(banco.parametros());
    db::ScriptRunner(dm.Conexao).run(QString::fromLatin1(teste::CadastroAnexo10), QStringLiteral("anexo X vazio"));
    dm.LigaCadeiaClasse(dm.Conexao);
    OpcoesAnexo10 o;
    o.bimestre = 6;
    o.ano = 2026;
    o.uf = QStringLiteral("PR");
    CalculoAnexo10 c(dm, o);
    ProgressoNulo p(1000);
    const auto linhas = c.Calcula(p);
    for (const int seq : {91, 113, 118, 145, 207}) EXPECT_EQ(valores(linhas, seq), QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00")) << seq;
    EXPECT_EQ(linhaCalculoAnexo10(linhas, 91)->nome, QStringLiteral(u"12. DECRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB (11.1 - 10)"));
}

// The module's switch is set for the appropriations' statement only: another connection
// reads the client record unchanged after a run and after a run that fails past it.
TEST_F(Anexo10, ReservationSwitchIsNeverLeftChanged)
{
    // Opens a fresh connection on each call, so it reads what has been committed by then and not
    // the state of an earlier transaction.
    const auto visto = [&] {
        db::Connection outra;
        outra.open(banco.parametros());
        db::Query q(outra, QStringLiteral("SELECT RD_DESPESANIVEL FROM CADCLI"));
        q.open();
        return q.value(0).toString();
    };
    // Bimester 6 is needed in both runs, since the procedure dropped below is called only at year
    // end.
    calcula(6);
    EXPECT_EQ(visto(), QStringLiteral("T"));
    executa(QStringLiteral("DROP PROCEDURE CALCULA_APAGAR"));  // read at year end, after the appropriations
    EXPECT_ANY_THROW(calcula(6));
    EXPECT_EQ(visto(), QStringLiteral("T"));
    // The run's own connection is read as well, because a change left uncommitted there would not
    // show on the other one.
    db::Query q(dm.Conexao, QStringLiteral("SELECT RD_DESPESANIVEL FROM CADCLI"));
    q.open();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("T"));
}

// Only the message is checked, not the exception's type: it must name the procedure, so that
// whoever runs the annex can tell what the database lacks.
TEST_F(Anexo10, MissingProcedureStopsTheRunNamingIt)
{
    executa(QStringLiteral("DROP PROCEDURE DEDUCOES_FUNDEB"));
    try {
        calcula(1);
        FAIL() << "no error";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("DEDUCOES_FUNDEB"))) << e.what();
    }
    // Bimester 0 stands for no choice made. The object is built outside the assertion, so the
    // error has to come from Calcula and not from the constructor.
    opcoes.bimestre = 0;
    CalculoAnexo10 c(dm, opcoes);
    ProgressoNulo p;
    EXPECT_THROW(c.Calcula(p), ErroAplicacao);
}

// The benchmark's hand-written grouped reference gives the computation's figures.
TEST_F(Anexo10, BenchmarkReferenceGivesTheSameFigures)
{
    for (const int bimestre : {1, 2, 6}) {
        const auto linhas = calcula(bimestre);
        ParametrosConstrutor p;
        // Bimester b covers months 2b - 1 and 2b: bimester 2 starts on 1 March.
        p.DATAI = QDate(2026, 2 * bimestre - 1, 1);
        // Going to the first of the next month and back one day gives the right month end whatever
        // its length: 28 February for bimester 1, 31 December for bimester 6.
        p.DATAF = QDate(2026, 2 * bimestre, 1).addMonths(1).addDays(-1);
        const auto referencia = bench::ReferenciaAnexo10(dm.Conexao, p);
        // Only the lines the reference gives are compared; the others of the run are not looked at
        // here.
        for (const auto &[seq, v] : referencia) {
            QStringList t;
            for (const Currency c : v) t << QString::number(c.toDouble(), 'f', 2);
            const auto *l = linhaCalculoAnexo10(linhas, seq);
            ASSERT_NE(l, nullptr) << seq;
            // The reference has the four amounts but no percentage or RESTOS, so the text is cut
            // after its fourth value.
            EXPECT_EQ(valores(linhas, seq).section(u' ', 0, 3), t.join(u' ')) << bimestre << " / " << seq;
        }
    }
}

// The deduction procedure on its own: one row per mask and period.
TEST_F(Anexo10, DeducoesFundebProcedure)
{
    // Both new rows are dated in March, so they leave the cases ending on 28 February untouched.
    // In the March-April case the updated forecast goes from -500 to -600, the period takes only
    // the -20, and the accumulated amount is -100 - 20 = -120, which gives 120 / 600 = 20 %.
    executa(QStringLiteral("INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (2, 5, '01.03.2026', -100)"));
    executa(QStringLiteral("INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (30, 5, '05.03.2026', -20)"));
    // A mask is a prefix pattern, so 972% also takes in the accounts under 9722.01.01. One that
    // matches nothing must still return a row of zeros, because the loop reads the first row
    // without checking that there is one.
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
        // The percentage is read as a floating-point value, unlike the four amounts, which come as
        // Currency.
        t << QString::number(q.value(4).toDouble(), 'f', 2);
        EXPECT_EQ(t.join(u' '), QString::fromLatin1(c.esperado)) << c.mascara << ' ' << c.fim;
    }
}

// The two files are written in sequence: the annex data first, then the minimums derived from it.
// Both are read back through ClientDataSet.
TEST_F(Anexo10, DataFileAndMinimumsRoundTrip)
{
    QTemporaryDir pasta;
    const auto l = calcula(1);
    const QString anexo = pasta.filePath(QStringLiteral("ANX10_577.XML"));
    CalculoAnexo10::GravaArquivo(anexo, l, opcoes);
    ClientDataSet cds;
    cds.LoadFromFile(anexo);
    QStringList campos;
    for (int i = 0; i < cds.FieldCount(); ++i) campos << cds.Fields(i).FieldName();
    // RESTOS comes before PERCENTUAL in the file, the reverse of their order in valores.
    EXPECT_EQ(campos.join(u','), QStringLiteral("QUADRO,SEQ,NOME,EXPORTAR,PREV_INICIAL,PREV_ATUAL,PERIODO,ACUMULADO,RESTOS,"
                                                "PERCENTUAL,LINHAMA,LINHARR,LINHAMS,BIM,UNIDADE,SIGAPLRF_RO"));
    EXPECT_EQ(cds.RecordCount(), 113);
    // A folder that cannot be written: a message naming the file, the file written before intact.
    const QString semPasta = pasta.filePath(QStringLiteral("nao-existe/ANX10_577.XML"));
    try {
        CalculoAnexo10::GravaArquivo(semPasta, l, opcoes);
        // Unlike FAIL, this records the failure and goes on, so the earlier file is still checked
        // below.
        ADD_FAILURE() << "gravou";
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().contains(semPasta)) << e.mensagem().toStdString();
    }
    ClientDataSet intacto;
    intacto.LoadFromFile(anexo);
    EXPECT_EQ(intacto.RecordCount(), 113);
    const QString minimos = pasta.filePath(QStringLiteral("ANX10_MDE.XML"));
    // The minimums are taken from the saved annex file, not from the lines in memory, so
    // GravaArquivo must have succeeded first.
    CalculoAnexo10::GravaMinimos(minimos, anexo);
    ClientDataSet mde;
    mde.LoadFromFile(minimos);
    QStringList r;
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
