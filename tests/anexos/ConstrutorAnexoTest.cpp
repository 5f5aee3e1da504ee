// The builder engine on its own: the unit conversion of amounts, and a run over a tiny
// line table (no database) with optional lines, range and chained formulas, a formula
// whose target is missing, progress, order and a second run on the same dataset.
#include "anexos/ConstrutorAnexo.h"
#include "anexos/CaixaDasContas.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "fixture/InstalacaoTeste.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "support/QtPrinters.h"

#include <QFile>

#include <map>

#include <gtest/gtest.h>

using namespace q582;

namespace {

Currency dinheiro(const char *texto) { return *Currency::parse(QString::fromLatin1(texto)); }

TEST(ConstrutorAnexo, BringsAmountsToTheUnitInOneExactRounding)
{
    const struct { const char *bruto; int divisor; const char *esperado; } casos[] = {
        {"1234567.891", 1000, "1234.57"},
        {"2500000.00", 1000, "2500.00"},
        {"1234.99", 1000, "1.23"},  // 1.23499: rounding first to 4 decimals would give 1.24
        {"-1234.995", 1000, "-1.23"},
        {"5.00", 1000, "0.01"},     // 0.005: half away from zero
        {"-5.00", 1000, "-0.01"},
        {"4.99", 1000, "0.00"},
        {"0.005", 1, "0.01"},
        {"1234.5649", 1, "1234.56"},
        {"-0.0050", 1, "-0.01"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ConstrutorAnexo::DivideArredonda(dinheiro(c.bruto), c.divisor), dinheiro(c.esperado))
            << c.bruto << " / " << c.divisor;
}

TEST(ConstrutorAnexo, RefusesAPeriodOrUnitThatCannotGiveAReport)
{
    EstadoExecucao estado;
    Tdm dm(estado);
    ClientDataSet cds;
    ProgressoNulo progresso;
    const auto constroi = [&](const ParametrosConstrutor &p) { ConstrutorAnexo(dm, p, cds, progresso, {}); };
    ParametrosConstrutor p;
    p.DATAI = QDate(2026, 3, 1);
    p.DATAF = QDate(2026, 4, 30);
    EXPECT_NO_THROW(constroi(p));
    p.DIVISOR = 0;
    EXPECT_THROW(constroi(p), ErroAplicacao);
    p.DIVISOR = 1000;
    p.DATAF = QDate(2026, 2, 28);
    EXPECT_THROW(constroi(p), ErroAplicacao);
    p.DATAF = QDate();
    EXPECT_THROW(constroi(p), ErroAplicacao);
}

// A line of the tiny table: its key, section and first column (the second is twice it);
// 0 on a total line.
struct LinhaTeste {
    int ordem;
    int grupo;
    int valor;
};

bool detalhada(const ParametrosConstrutor &p) { return p.DETALHA_INTRA == u"S"; }

const std::vector<PassoAnexo<LinhaTeste>> &passosTeste()
{
    using L = LinhaTeste;
    using F = FormulaAnexo;
    static const std::vector<PassoAnexo<LinhaTeste>> passos = {
        {L{1, 1, 100}},
        {L{2, 1, 250}},
        {L{3, 1, 0}},
        {F{3, QStringLiteral("1+2+")}},
        {L{4, 1, 40}, detalhada},
        {L{5, 2, 0}},
        {F{5, QStringLiteral("SOMA(1:4)")}},
        {F{99, QStringLiteral("1+")}},  // no line 99: nothing is written
        {L{6, 0, 0}},
        {F{6, QStringLiteral("5+3-")}},  // a total of totals
    };
    return passos;
}

class MotorAnexo : public ::testing::Test {
protected:
    DefinicaoAnexo definicao(int maximo, bool zera)
    {
        return {{{QStringLiteral("GRUPO"), FieldType::Integer},
                 {QStringLiteral("ORDEM"), FieldType::Integer},
                 {QStringLiteral("A"), FieldType::Float},
                 {QStringLiteral("B"), FieldType::Float}},
                QStringLiteral("ORDEM"),
                {QStringLiteral("A"), QStringLiteral("B")},
                QStringLiteral("GRUPO;ORDEM"),
                maximo,
                zera,
                {}};
    }
    void executa(const ParametrosConstrutor &p, const DefinicaoAnexo &def)
    {
        ConstrutorAnexo c(dm, p, cds, progresso, def);
        c.Prepara();
        c.ExecutaPassos(passosTeste(), [&c](const LinhaTeste &l) {
            c.AcrescentaLinha({{QStringLiteral("ORDEM"), l.ordem}, {QStringLiteral("GRUPO"), l.grupo}},
                              {Currency(l.valor), Currency(2 * l.valor)});
        });
        c.Conclui();
    }
    // "ORDEM:A:B" of every line in the dataset's order.
    QStringList linhas()
    {
        QStringList r;
        for (cds.First(); !cds.Eof(); cds.Next())
            r << QStringLiteral("%1:%2:%3").arg(cds.FieldByName("ORDEM").AsInteger())
                     .arg(cds.FieldByName("A").AsCurrency().toString(2), cds.FieldByName("B").AsCurrency().toString(2));
        return r;
    }

    EstadoExecucao estado;
    Tdm dm{estado};
    ClientDataSet cds{QStringLiteral("cdsAnexo")};
    ProgressoNulo progresso;
};

TEST_F(MotorAnexo, RunsTheLineTableInOrderAndTotalsIt)
{
    ParametrosConstrutor p;
    p.DATAI = QDate(2026, 1, 1);
    p.DATAF = QDate(2026, 12, 31);
    p.DETALHA_INTRA = QStringLiteral("S");
    progresso.setPosicao(50);
    executa(p, definicao(20, true));
    // Ten steps ran, then the final one.
    EXPECT_EQ(progresso.posicao(), 11);
    EXPECT_EQ(linhas(), (QStringList{"6:390.00:780.00", "1:100.00:200.00", "2:250.00:500.00", "3:350.00:700.00",
                                     "4:40.00:80.00", "5:740.00:1480.00"}));

    // The caller leaves the dataset filtered, with the lines of the first run: the
    // second run starts empty, reuses the fields, and ends unfiltered.
    cds.SetFilter(QStringLiteral("ORDEM = 1"));
    cds.SetFiltered(true);
    p.DETALHA_INTRA.clear();
    progresso.setPosicao(3);
    executa(p, definicao(8, false));
    EXPECT_FALSE(cds.Filtered());
    EXPECT_EQ(progresso.posicao(), 8);  // not reset, and clamped to the maximum
    EXPECT_EQ(linhas(), (QStringList{"6:350.00:700.00", "1:100.00:200.00", "2:250.00:500.00", "3:350.00:700.00",
                                     "5:700.00:1400.00"}));
}

TEST_F(MotorAnexo, AFormulaThatCannotBeReadStopsTheRunKeepingTheLinesSoFar)
{
    ParametrosConstrutor p;
    p.DATAI = QDate(2026, 1, 1);
    p.DATAF = QDate(2026, 2, 28);
    ConstrutorAnexo c(dm, p, cds, progresso, definicao(20, true));
    c.Prepara();
    const std::vector<PassoAnexo<LinhaTeste>> passos = {
        {LinhaTeste{1, 1, 10}}, {FormulaAnexo{1, QStringLiteral("1+x+")}}, {LinhaTeste{2, 1, 20}}};
    const auto inclui = [&c](const LinhaTeste &l) {
        c.AcrescentaLinha({{QStringLiteral("ORDEM"), l.ordem}}, {Currency(l.valor)});
    };
    EXPECT_THROW(c.ExecutaPassos(passos, inclui), DataSetError);
    EXPECT_EQ(linhas(), QStringList{"1:10.00:0.00"});
}

// Lines appended in reais show in the unit, while the engine totals their reais by the
// same formulas: 1,499.00 + 1,499.00 is 3.00 thousand on the report but 2,998.00 for a
// percentage, so a total's share (1,000.00 of it) reads 33.36 in every unit, not the
// 33.33 of the rounded thousands.
TEST_F(MotorAnexo, KeepsTheReaisOfEveryLineAndTotalForPercentages)
{
    ParametrosConstrutor p;
    p.DATAI = QDate(2026, 1, 1);
    p.DATAF = QDate(2026, 2, 28);
    p.DIVISOR = 1000;
    ConstrutorAnexo c(dm, p, cds, progresso, definicao(20, true));
    c.Prepara();
    const auto linha = [&c](int ordem, std::vector<Currency> emReais) {
        c.AcrescentaLinhaEmReais({{QStringLiteral("ORDEM"), ordem}}, emReais);
    };
    linha(1, {Currency(1499), Currency(1000)});
    linha(2, {Currency(1499), Currency()});
    c.AcrescentaLinha({{QStringLiteral("ORDEM"), 3}});
    c.Totaliza_Linha(3, QStringLiteral("1+2+"));
    c.AcrescentaLinha({{QStringLiteral("ORDEM"), 4}});
    c.Totaliza_Linha(4, QStringLiteral("3+1-"));  // a total of a total
    c.Conclui();

    EXPECT_EQ(linhas(), (QStringList{"1:1.50:1.00", "2:1.50:0.00", "3:3.00:1.00", "4:1.50:0.00"}));
    EXPECT_EQ(c.ValorEmReais(3, QStringLiteral("A")), Currency(2998));
    EXPECT_EQ(c.ValorEmReais(4, QStringLiteral("A")), Currency(1499));
    EXPECT_EQ(Percentual(c.ValorEmReais(3, QStringLiteral("B")), c.ValorEmReais(3, QStringLiteral("A"))),
              *Currency::parse(QStringLiteral("33.36")));
    // A line kept apart replaces what the line had; unknown lines and columns read 0.
    c.RegistraEmReais(2, {Currency(1)});
    EXPECT_EQ(c.ValorEmReais(2, QStringLiteral("A")), Currency(1));
    EXPECT_EQ(c.ValorEmReais(2, QStringLiteral("B")), Currency());
    EXPECT_EQ(c.ValorEmReais(9, QStringLiteral("A")), Currency());
    EXPECT_EQ(c.ValorEmReais(1, QStringLiteral("Z")), Currency());
}

}  // namespace

// A builder with a file of its own writes it only when the run concludes: while the
// lines are computed the file is absent (or, on a later run, still the last one).
class MotorAnexoComArquivo : public teste::InstalacaoTeste {};

TEST_F(MotorAnexoComArquivo, SavesTheFinishedDatasetWhenTheRunConcludes)
{
    EstadoExecucao estado;
    Tdm dm{estado};
    ClientDataSet cds{QStringLiteral("cdsAnexo")};
    ProgressoNulo progresso;
    DefinicaoAnexo def;
    def.campos = {{QStringLiteral("ORDEM"), FieldType::Integer}, {QStringLiteral("A"), FieldType::Float}};
    def.campoChave = QStringLiteral("ORDEM");
    def.colunasValor = {QStringLiteral("A")};
    def.indice = QStringLiteral("ORDEM");
    def.arquivo = QStringLiteral("RREO_TESTE.XML");
    ParametrosConstrutor p;
    p.DATAI = QDate(2026, 1, 1);
    p.DATAF = QDate(2026, 2, 28);

    const QString arquivo = RetornaCaminho(QStringLiteral("D")) + QStringLiteral("RREO_TESTE.XML");
    ConstrutorAnexo c(dm, p, cds, progresso, def);
    c.Prepara();
    c.AcrescentaLinha({{QStringLiteral("ORDEM"), 1}}, {Currency(10)});
    EXPECT_FALSE(QFile::exists(arquivo));
    c.Conclui();
    EXPECT_EQ(cds.RecordCount(), 1);

    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    EXPECT_EQ(lido.RecordCount(), 1);
    EXPECT_EQ(lido.FieldDefs().Count(), 2);
    EXPECT_EQ(lido.FieldByName(QStringLiteral("A")).AsCurrency(), Currency(10));
    lido.Close();

    // A second run that never concludes leaves the first one's file.
    c.Prepara();
    c.AcrescentaLinha({{QStringLiteral("ORDEM"), 2}}, {Currency(20)});
    lido.LoadFromFile(arquivo);
    EXPECT_EQ(lido.FieldByName(QStringLiteral("ORDEM")).AsInteger(), 1);
}

// The engine's statements on a small exercise: appropriation 1 of 100.00 and 2 of 50.00,
// a credit of 10.00 on 10.02.
class MotorAnexoNoBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm.Conexao.open(banco.parametros());
        for (const char *sql : {"INSERT INTO DESDIS (FICHA, CATEC, EXTRA, DOTAC) VALUES (1, '3.1.90.11.00', 'N', 100)",
                                "INSERT INTO DESDIS (FICHA, CATEC, EXTRA, DOTAC) VALUES (2, '3.3.90.39.00', 'N', 50)",
                                "INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 1, '10.02.2026', 10)"})
            db::Query(dm.Conexao, QString::fromLatin1(sql)).execute();
        dm.LigaCadeiaClasse(dm.Conexao);
    }
    static ParametrosConstrutor periodo(QDate inicio, QDate fim)
    {
        ParametrosConstrutor p;
        p.DATAI = inicio;
        p.DATAF = fim;
        return p;
    }

    teste::BancoVazio banco;
    EstadoExecucao estado;
    Tdm dm{estado};
    ClientDataSet cds;
    ProgressoNulo progresso;
};

// Inside a SomasDaExecucao a statement met again, with the same values for the
// parameters it names, is answered from memory (even after the data changed: the scope's
// owner vouches that it does not), and so is one whose figure a builder left there; another
// value runs it again, and so does everything once the scope is gone. A scope opened
// inside it leaves it serving.
TEST_F(MotorAnexoNoBanco, ARunsScopeSendsEachStatementOnce)
{
    const QString credito = QStringLiteral("SELECT SUM(VALOR) FROM DESALD WHERE DTLAN <= :DATAF");
    const QString dotacao = QStringLiteral("SELECT SUM(DOTAC) FROM DESDIS");
    const ParametrosConstrutor fevereiro = periodo(QDate(2026, 1, 1), QDate(2026, 2, 28));
    const ParametrosConstrutor outroInicio = periodo(QDate(2026, 2, 1), QDate(2026, 2, 28));
    const ParametrosConstrutor abril = periodo(QDate(2026, 3, 1), QDate(2026, 4, 30));
    ConstrutorAnexo c(dm, fevereiro, cds, progresso, {});
    ConstrutorAnexo outro(dm, outroInicio, cds, progresso, {});
    ConstrutorAnexo depois(dm, abril, cds, progresso, {});
    GravadorConsultas gravador;
    {
        SomasDaExecucao somas;
        EXPECT_EQ(c.Soma(credito), Currency(10));
        db::Query(dm.Conexao, QStringLiteral("INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (2, 1, '15.02.2026', 5)"))
            .execute();
        EXPECT_EQ(c.SomaDireta(credito), Currency(10));
        EXPECT_EQ(outro.Somas(credito), std::vector<Currency>{Currency(10)});  // DATAI is not in the text
        {
            SomasDaExecucao dentro;
            EXPECT_EQ(c.Soma(credito), Currency(10));
        }
        c.GuardaSoma(dotacao, {Currency(150)});
        EXPECT_EQ(outro.Soma(dotacao), Currency(150));
        EXPECT_EQ(gravador.consultas().size(), 1);
        EXPECT_EQ(depois.Soma(credito), Currency(15));
        EXPECT_EQ(gravador.consultas().size(), 2);
    }
    EXPECT_EQ(c.Soma(credito), Currency(15));
    c.GuardaSoma(dotacao, {Currency(1)});  // no scope: nothing is kept
    EXPECT_EQ(c.Soma(dotacao), Currency(150));
    EXPECT_EQ(gravador.consultas().size(), 4);
}

// Lines whose conditions read alike share their columns in the one statement.
TEST_F(MotorAnexoNoBanco, ConditionsWrittenAlikeShareTheirColumns)
{
    const ParametrosConstrutor p = periodo(QDate(2026, 1, 1), QDate(2026, 2, 28));
    ConstrutorAnexo c(dm, p, cds, progresso, {});
    const QString primeira = QStringLiteral(" AND (DESDIS.FICHA = 1)");
    GravadorConsultas gravador;
    const auto somas = c.SomasPorCondicao(QStringLiteral("SELECT %1 FROM DESDIS"), QStringLiteral("DESDIS.DOTAC"),
                                          {primeira, QStringLiteral(" AND (DESDIS.FICHA = 2)"), primeira, QString()},
                                          {QString()});
    const std::vector<std::vector<Currency>> esperadas = {{Currency(100)}, {Currency(50)}, {Currency(100)}, {Currency(150)}};
    EXPECT_EQ(somas, esperadas);
    ASSERT_EQ(gravador.consultas().size(), 1);
    EXPECT_EQ(gravador.consultas().front().count(primeira), 1);
}

// The statement a data file keeps for its readers shows the period's dates; the
// procedures' text parameters and the rest are left alone.
TEST_F(MotorAnexoNoBanco, WritesThePeriodsDatesIntoTheStatementTheReadersSee)
{
    const ParametrosConstrutor p = periodo(QDate(2026, 3, 1), QDate(2026, 4, 30));
    ConstrutorAnexo c(dm, p, cds, progresso, {});
    EXPECT_EQ(c.ComDatasDoPeriodo(QStringLiteral("X BETWEEN :DATAI AND :DATAF AND Y <= :DATAF AND Z = :DATAI_TXT")),
              QStringLiteral("X BETWEEN '01.03.2026' AND '30.04.2026' AND Y <= '30.04.2026' AND Z = :DATAI_TXT"));
}

// The cash book of the accounts a condition picks, entered from the accounts, holds,
// account by account, the movements that ORDCAI joined to its accounts gives: every
// account, the pension entity's, the others', none.
class CaixaDasContasNoDemo : public teste::InstalacaoTeste {};

TEST_F(CaixaDasContasNoDemo, GivesTheSelectedAccountsMovementsAsTheCashBookHolds)
{
    db::Connection conexao(parametrosBanco());
    using PorConta = std::map<int, QString>;
    const auto le = [&](const QString &sql) {
        PorConta r;
        db::Query q(conexao, sql);
        q.setParam(QStringLiteral("DATAF"), QDate(Ano, 10, 31));
        for (q.open(); !q.eof(); q.next())
            r[q.value(0).toInt()] = q.value(1).toString() + u'|' + q.value(2).toString() + u'|' + q.value(3).toString();
        return r;
    };
    const QString colunas = QStringLiteral("SELECT O.CONTA, COUNT(*), SUM(COALESCE(O.CREDI, 0)), SUM(COALESCE(O.DEBIT, 0)) ");
    const QString contas = QStringLiteral("DESCON C INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA");
    const struct { const char *condicao; bool vazio; } casos[] = {
        {"", false}, {"T.TIPO = 8", false}, {"T.TIPO <> 8 AND C.BALCO LIKE '3111%'", false}, {"C.CONTA < 0", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.condicao);
        const QString condicao = QString::fromLatin1(c.condicao);
        const PorConta doCaixa =
            le(colunas + QStringLiteral("FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA = O.CONTA "
                                        "INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA WHERE ") +
               (condicao.isEmpty() ? QStringLiteral("1 = 1") : condicao) + QStringLiteral(" AND O.DTLAN <= :DATAF GROUP BY 1"));
        const PorConta dasContas = le(colunas + QStringLiteral("FROM (") + CaixaDasContas(contas, condicao) +
                                       QStringLiteral(") O WHERE O.DTLAN <= :DATAF GROUP BY 1"));
        EXPECT_EQ(doCaixa.empty(), c.vazio);
        EXPECT_EQ(dasContas, doCaixa);
    }
}

// A line condition is written once and rendered for each statement's tables; a
// placeholder the statement does not name is the builder's fault, never SQL sent as is.
TEST(CondicaoLinha, RendersEachPlaceholderForTheStatementsAliases)
{
    const QString condicao = QStringLiteral("({D}.CATEC LIKE '3%') AND (COALESCE({T}.TIPO, '') <> 'PR')");
    EXPECT_EQ(CondicaoPara(condicao, {{QStringLiteral("D"), QStringLiteral("DESPES")}, {QStringLiteral("T"), QStringLiteral("DESDIS")}}),
              QStringLiteral("(DESPES.CATEC LIKE '3%') AND (COALESCE(DESDIS.TIPO, '') <> 'PR')"));
    EXPECT_EQ(CondicaoPara(condicao, {{QStringLiteral("D"), QString()}, {QStringLiteral("T"), QStringLiteral("D")}}),
              QStringLiteral("(CATEC LIKE '3%') AND (COALESCE(D.TIPO, '') <> 'PR')"));
    EXPECT_THROW(CondicaoPara(condicao, {{QStringLiteral("D"), QStringLiteral("DESPES")}}), ErroAplicacao);
}

TEST(PercentualAnexo, RoundsTheQuotientOnceHalfAwayFromZero)
{
    const struct { const char *parte, *total, *esperado; } casos[] = {
        {"1", "3", "33.33"},
        {"2", "3", "66.67"},
        {"1", "8", "12.50"},
        {"1", "40000", "0.00"},          // 0.0025%
        {"1", "20000", "0.01"},          // 0.005%: half away from zero
        {"-1", "20000", "-0.01"},
        {"300", "-200", "-150.00"},
        {"987654321098.76", "987654321098.77", "100.00"},  // passes 64 bits on the way
        {"12345678901.23", "98765432109.87", "12.50"},
        {"5", "0", "0.00"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Percentual(*Currency::parse(QString::fromLatin1(c.parte)),
                             *Currency::parse(QString::fromLatin1(c.total))),
                  *Currency::parse(QString::fromLatin1(c.esperado)))
            << c.parte << " / " << c.total;
}
