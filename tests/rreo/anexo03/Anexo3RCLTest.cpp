// The annex III builder on the two exercises of ExercicioRCL.h. By hand, the current
// exercise (general block, FUNDEB deductions booked):
//   line 1  January 1,500 + 70 + 100 + 2,300 + 30 = 4,000; March 3,990 (the -10 deducted
//           from property revenue); forecast 19,000 + 840 + 1,200 + 27,600 + 360 = 49,000
//   line 38 400, 400, 400 and, for April's reversal, -100; forecast 4,800 + 200 = 5,000
//   line 30 = 35 + 37 + 38: 480, April -20; line 45 = 1 - 30: 3,520, March 3,510,
//           April 4,020, May to December 0; forecast 49,000 - 5,960 = 43,040
// In the FUNDEB mode line 38 is the FUNDEB receipts (300 a month, forecast 3,600), so
// line 45 is 3,620 in January.
#include "rreo/anexo03/uRREO_ANX3_RCL.h"

#include "ExercicioRCL.h"

// The benchmark's hand-written reference, proved here to give the builder's figures.
#include "../../../bench/ReferenciaAnexo3.h"

#include "fixture/InstalacaoTeste.h"
#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/ScriptRunner.h"
#include "shell/BaseDados.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace q582;

namespace {

// "SEQ VALOR1 .. VALOR12 PREV_ATUAL | NOME" per line, in the dataset's order.
QString dumpAnexo3RCL(ClientDataSet &cds)
{
    QString r;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        QStringList linha{cds.FieldByName("SEQ").AsString()};
        for (const QString &c : TRREO_ANX3_RCL::Colunas()) linha << cds.FieldByName(c).AsCurrency().toString(2);
        r += linha.join(u' ') + QStringLiteral(" | ") + cds.FieldByName("NOME").AsString() + u'\n';
    }
    return r;
}

// The installation gives the data folder the builder writes its file into.
class Anexo3RCL : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        for (int i = 0; i < 2; ++i) {
            Tdm &dm = i == 0 ? dmAnterior : dmAtual;
            dm.Conexao.open(bancos[i].parametros());
            db::ScriptRunner(dm.Conexao).run(teste::ExercicioRCL(teste::AnoRCL - 1 + i, false), QStringLiteral("anexo III"));
            dm.LigaCadeiaClasse(dm.Conexao);
        }
    }
    // The builder's lines on the exercise `ano`.
    ClientDataSet &gera(int ano, const QString &uf, const QString &codigo, int divisor = 1)
    {
        Tdm &dm = ano == teste::AnoRCL ? dmAtual : dmAnterior;
        ParametrosConstrutor p;
        p.DATAI = QDate(teste::AnoRCL, 3, 1);
        p.DATAF = QDate(teste::AnoRCL, 4, 30);
        p.ANO_REF = QString::number(ano);
        p.UF_ENTE = uf;
        p.COD_DEDUCAO_FUNDEB = codigo;
        p.DIVISOR = divisor;
        TRREO_ANX3_RCL::GeraQuadro(cds, progresso, p, dm);
        return cds;
    }
    QString valor(int seq, const QString &coluna)
    {
        EXPECT_TRUE(cds.Locate("SEQ", seq)) << seq;
        return cds.FieldByName(coluna).AsCurrency().toString(2);
    }

    teste::BancoVazio bancos[2];
    EstadoExecucao estado;
    Tdm dmAnterior{estado}, dmAtual{estado};
    ClientDataSet cds{QStringLiteral("cdsRCL")};
    ProgressoNulo progresso{50};
};

TEST_F(Anexo3RCL, EveryBlockAndFundebModeOnBothExercises)
{
    const struct { const char *uf, *codigo; } casos[] = {
        {"SP", "9795"}, {"SP", "1724"}, {"RJ", "1724"}, {"PR", "9795"}, {"MS", "9795"},
    };
    QString tudo;
    for (const int ano : {teste::AnoRCL - 1, teste::AnoRCL})
        for (const auto &caso : casos) {
            tudo += QStringLiteral("== %1 %2 %3\n").arg(ano).arg(QLatin1String(caso.uf), QLatin1String(caso.codigo));
            tudo += dumpAnexo3RCL(gera(ano, QLatin1String(caso.uf), QLatin1String(caso.codigo)));
        }
    EXPECT_GOLDEN(QStringLiteral("anexo03-construtor.txt"), tudo);
}

TEST_F(Anexo3RCL, HandWorkedFiguresOfTheCurrentExercise)
{
    gera(teste::AnoRCL, QStringLiteral("SP"), QStringLiteral("9795"));
    // The reversal month lowers the deduction; the forecast is positive on its own.
    EXPECT_EQ(valor(38, "VALOR3"), QStringLiteral("400.00"));
    EXPECT_EQ(valor(38, "VALOR4"), QStringLiteral("-100.00"));
    EXPECT_EQ(valor(38, "PREV_ATUAL"), QStringLiteral("5000.00"));
    // Line 9 counts the deduction from property revenue in March; its forecast only its own.
    EXPECT_EQ(valor(9, "VALOR3"), QStringLiteral("90.00"));
    EXPECT_EQ(valor(9, "PREV_ATUAL"), QStringLiteral("1200.00"));
    EXPECT_EQ(valor(45, "VALOR1"), QStringLiteral("3520.00"));
    EXPECT_EQ(valor(45, "VALOR3"), QStringLiteral("3510.00"));
    EXPECT_EQ(valor(45, "VALOR4"), QStringLiteral("4020.00"));
    EXPECT_EQ(valor(45, "VALOR5"), QStringLiteral("0.00"));
    EXPECT_EQ(valor(45, "VALOR12"), QStringLiteral("0.00"));
    EXPECT_EQ(valor(45, "PREV_ATUAL"), QStringLiteral("43040.00"));
    EXPECT_FALSE(cds.FieldByName("VALOR12").IsNull());
    EXPECT_FALSE(cds.Locate("SEQ", 23));  // only state PR has line 23

    gera(teste::AnoRCL, QStringLiteral("SP"), QStringLiteral("1724"));
    EXPECT_EQ(valor(38, "VALOR4"), QStringLiteral("300.00"));
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QStringLiteral(u"   *Dedução da Receita para Formação do FUNDEB"));
    EXPECT_EQ(valor(45, "VALOR1"), QStringLiteral("3620.00"));

    // State PR: line 23 takes the -10 of March and line 1 subtracts it.
    gera(teste::AnoRCL, QStringLiteral("PR"), QStringLiteral("9795"));
    EXPECT_EQ(valor(23, "VALOR3"), QStringLiteral("-10.00"));
    EXPECT_EQ(valor(1, "VALOR3"), QStringLiteral("4000.00"));
    EXPECT_EQ(valor(30, "VALOR1"), QStringLiteral("500.00"));
}

TEST_F(Anexo3RCL, ThreeStatementsARunAndTheDatasetRebuiltInTheUnit)
{
    GravadorConsultas gravador;
    gera(teste::AnoRCL, QStringLiteral("MS"), QStringLiteral("9795"));
    EXPECT_EQ(gravador.consultas().size(), 3) << gravador.consultas().join(u'\n').toStdString();
    // One step per line appended, one at the end; the caller's maximum is kept.
    EXPECT_EQ(progresso.maximo(), 50);
    EXPECT_EQ(progresso.posicao(), 22 + 1 + 10 + 1 + 1);
    EXPECT_EQ(cds.IndexFieldNames(), QStringLiteral("SEQ"));

    // A second run on the same dataset in thousands: no line twice, each amount divided
    // once and rounded to cents.
    gera(teste::AnoRCL, QStringLiteral("SP"), QStringLiteral("9795"), 1000);
    EXPECT_EQ(cds.RecordCount(), 22 + 5 + 1);
    EXPECT_EQ(valor(4, "VALOR1"), QStringLiteral("0.50"));
    EXPECT_EQ(valor(45, "PREV_ATUAL"), QStringLiteral("43.04"));
    ASSERT_TRUE(cds.Locate("SEQ", 14));
    EXPECT_EQ(cds.FieldByName("CODRE").AsString(), QStringLiteral("1721.01.02"));
    EXPECT_EQ(cds.FieldByName("EXPORTAR").AsString(), QStringLiteral("COTA-FPM"));
    EXPECT_EQ(cds.FieldByName("ANO").AsString(), QStringLiteral("2026"));
    ASSERT_TRUE(cds.Locate("SEQ", 3));
    EXPECT_EQ(cds.FieldByName("CODRE").AsString(), QStringLiteral("1112.02   "));
}

// The benchmark's grouped reference gives the builder's data lines on both exercises.
TEST_F(Anexo3RCL, TheBenchmarksReferenceGivesTheBuildersFigures)
{
    for (const int ano : {teste::AnoRCL - 1, teste::AnoRCL}) {
        SCOPED_TRACE(ano);
        gera(ano, QStringLiteral("SP"), QStringLiteral("9795"));
        Tdm &dm = ano == teste::AnoRCL ? dmAtual : dmAnterior;
        for (const auto &[seq, valores] : bench::ReferenciaAnexo3(dm.Conexao)) {
            ASSERT_TRUE(cds.Locate("SEQ", seq)) << seq;
            std::vector<Currency> doConstrutor;
            for (const QString &c : TRREO_ANX3_RCL::Colunas()) doConstrutor.push_back(cds.FieldByName(c).AsCurrency());
            EXPECT_EQ(doConstrutor, valores) << "linha " << seq;
        }
    }
}

}  // namespace
