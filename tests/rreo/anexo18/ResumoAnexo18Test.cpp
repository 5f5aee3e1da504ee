// The simplified summary built from the files of the other annexes (FixtureResumo.h) for
// the fifth and the sixth bimester of 2026.
#include "rreo/anexo18/ResumoAnexo18.h"

#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"
#include "rreo/anexo18/FixtureResumo.h"

#include "platform/ErroAplicacao.h"
#include "shell/BaseDados.h"

#include <gtest/gtest.h>

using namespace q582;

namespace {

class ResumoTeste : public teste::FixtureResumo {
protected:
    // The summary of bimester `b`, built as the print run builds it.
    void gera(int b)
    {
        ResumoAnexo18 resumo(*dm);
        resumo.Abre_Anexos(pastaDados(), 2026, b);
        resumo.Gera_XML();
        anexo11.clear();
        for (resumo.cdsAnx11.First(); !resumo.cdsAnx11.Eof(); resumo.cdsAnx11.Next())
            anexo11 << QStringLiteral("%1|%2|%3|%4")
                           .arg(resumo.cdsAnx11.FieldByName("SEQ").AsInteger())
                           .arg(resumo.cdsAnx11.FieldByName("NOME").AsString(),
                                resumo.cdsAnx11.FieldByName("ACUMULADA").AsCurrency().toString(2),
                                resumo.cdsAnx11.FieldByName("SALDO").AsCurrency().toString(2));
    }
    QStringList anexo11;
};

const char *const Zeros = "0.00 0.00 0.00 0.00 0.00 0.00";

// Each line from its source. Column order: PREV_INICIAL PREV_ATUAL PERIODO ACUMULADA PERC SALDO.
const std::map<QString, QString> &Esperado()
{
    static const std::map<QString, QString> e{
        {"1/1", "0.00 0.00 0.00 1000.00 0.00 0.00"},    // revenue 140 PREV_INICIAL
        {"1/2", "0.00 0.00 0.00 1100.00 0.00 0.00"},    // 140 PREV_ATUAL
        {"1/3", "0.00 0.00 150.00 900.00 0.00 0.00"},   // 140 realised
        {"1/4", "0.00 0.00 0.00 300.00 0.00 0.00"},     // 200
        {"1/5", "0.00 0.00 10.00 20.00 0.00 0.00"},     // 180 deficit
        {"1/6", "0.00 0.00 0.00 1000.00 0.00 0.00"},    // expense 80 DOT_INICIAL
        {"1/7", "0.00 0.00 0.00 50.00 0.00 0.00"},      // 80 CRED_ADD
        {"1/8", "0.00 0.00 0.00 1050.00 0.00 0.00"},    // 80 DOT_ATUAL
        {"1/9", "0.00 0.00 70.00 800.00 0.00 0.00"},    // 80 committed
        {"1/10", "0.00 0.00 60.00 700.00 0.00 0.00"},   // 80 liquidated
        {"1/11", "0.00 0.00 0.00 200.00 0.00 0.00"},    // 90 surplus
        {"2/11", "0.00 0.00 71.00 801.00 0.00 0.00"},   // 100 committed
        {"2/12", "0.00 0.00 60.00 700.00 0.00 0.00"},   // 80 liquidated again, not 100's
        {"4/14", Zeros}, {"4/15", Zeros}, {"4/16", Zeros}, {"4/17", Zeros}, {"4/18", Zeros},
        {"4/19", "0.00 0.00 10.00 100.00 0.00 0.00"},   // annex V 27
        {"4/20", "0.00 0.00 8.00 80.00 0.00 0.00"},     // 47
        {"4/21", "0.00 0.00 2.00 20.00 0.00 0.00"},     // 50
        {"5/22", "-500.00 0.00 0.00 -250.00 50.00 0.00"},  // goal, annex VI 10, 50 %
        {"5/23", "0.00 0.00 0.00 300.00 0.00 0.00"},    // goal 0: 0 %
        {"13/24", Zeros}, {"13/25", Zeros}, {"13/26", Zeros}, {"13/27", Zeros}, {"13/28", Zeros},
        {"13/30", "100.00 200.00 300.00 0.00 0.00 0.00"},  // 2026, 2036, 2046; 2061 not typed
        {"13/31", "60.00 120.00 380.00 0.00 0.00 0.00"},
        {"13/32", "40.00 80.00 -80.00 0.00 0.00 0.00"},
        {"15/36", "0.00 0.00 0.00 1550.00 15.00 14.00"},  // (1550 - 150 of line VII) / 10000, as annex XVI; minimum 15 %
        {"6/37", "100.00 -10.00 50.00 40.00 0.00 0.00"},  // processed, executive
        {"6/38", "5.00 0.00 4.00 1.00 0.00 0.00"},        // processed, legislative
        {"7/39", "30.00 -3.00 20.00 7.00 0.00 0.00"},     // not processed
        {"7/40", "2.00 0.00 1.00 1.00 0.00 0.00"},
    };
    return e;
}

// Both bimesters read every source; the net current revenue is the bimester's, and the
// asset-sale lines are filled at the sixth only (line 35 has a test of its own).
TEST_F(ResumoTeste, EveryLineComesFromItsSource)
{
    for (const int b : {5, 6}) {
        SCOPED_TRACE(b);
        gravaFontes(b);
        gera(b);
        std::map<QString, QString> linhas = linhasResumo();
        std::map<QString, QString> esperado = Esperado();
        esperado["3/13"] = b == 5 ? "0.00 0.00 0.00 5000.00 0.00 0.00" : "0.00 0.00 0.00 6000.00 0.00 0.00";
        esperado["14/34"] = b == 5 ? Zeros : "0.00 0.00 0.00 400.00 0.00 850.00";
        if (b == 5) esperado["14/35"] = Zeros;
        else linhas.erase(QStringLiteral("14/35"));
        EXPECT_EQ(linhas, esperado);
        EXPECT_EQ(anexo11, (QStringList{"1|RECEITAS DE OPERAÇÕES DE CRÉDITO|400.00|600.00",
                                        "5|DESPESAS DE CAPITAL LÍQUIDAS|350.00|50.00"}));
    }

    // The powers' names lose the intra-budget mark; another name is copied as it is.
    ClientDataSet cds;
    cds.LoadFromFile(dados(QStringLiteral("ANX17_RESUMO.XML")));
    QStringList restos;
    for (cds.First(); !cds.Eof(); cds.Next())
        if (cds.FieldByName("NATU").AsString() == u"U")
            restos << QStringLiteral("%1 %2 %3|%4")
                          .arg(cds.FieldByName("GRUPO").AsInteger())
                          .arg(cds.FieldByName("ORDEM").AsInteger())
                          .arg(cds.FieldByName("LINHAMA").AsInteger())
                          .arg(cds.FieldByName("DISCRICAO").AsString());
    EXPECT_EQ(restos, (QStringList{"6 37 48|   PODER EXECUTIVO ", "6 38 48|   PODER LEGISLATIVO",
                                   "7 39 51|   PODER EXECUTIVO ", "7 40 51|   PODER LEGISLATIVO"}));
}

// Line 35 is the application of the proceeds over the whole year to the sixth
// bimester's end: a payment of March counts, so it is not what a run of the bimester
// alone gives.
TEST_F(ResumoTeste, TheAssetSaleLinesRunAnnexXIVFromJanuary)
{
    gravaFontes(6);
    gera(6);
    const auto anexo14 = [this](QDate inicio) {
        ClientDataSet cds;
        ProgressoNulo p;
        ParametrosConstrutor par;
        par.DATAI = inicio;
        par.DATAF = QDate(2026, 12, 31);
        par.DIVISOR = 1;
        dm->LigaCadeiaClasse(dm->Conexao);
        TRREO_ANX14_REC_DES::GeraQuadro(cds, p, par, *dm);
        const auto l = LinhasAnexo14ParaResumo(cds);
        return QStringLiteral("%1 %2").arg(l[1].ACUMULADA.toString(2), l[1].SALDO.toString(2));
    };
    const QString linha35 = linhasResumo().at(QStringLiteral("14/35"));
    const QString doAno = anexo14(QDate(2026, 1, 1));
    EXPECT_EQ(linha35, QStringLiteral("0.00 0.00 0.00 %1 0.00 %2").arg(doAno.section(u' ', 0, 0), doAno.section(u' ', 1, 1)));
    EXPECT_NE(doAno, anexo14(QDate(2026, 11, 1)));
}

// A primary-result goal an earlier program kept without its unit (reais or thousands) is
// refused with the store's name, never compared as reais; marked as the goal panel keeps
// it, the goal is read.
TEST_F(ResumoTeste, APrimaryGoalWithoutItsUnitIsRefused)
{
    gravaFontes(6);
    using F = FieldType;
    const auto meta = [](const QVariant &marca) {
        grava(QStringLiteral("ANX7_RP_Q168.XML"),
              {{"SEQ", F::Integer}, {"VALOR01", F::Currency}, {"VALOR24", F::Currency}, {"NORDE", F::String, 3}},
              {{100, 1500.0, marca, QStringLiteral("M")}});
    };
    meta(QVariant());
    try {
        gera(6);
        ADD_FAILURE() << "a meta sem unidade foi aceita";
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("ANX7_RP_Q168.XML"))) << e.mensagem().toStdString();
    }
    meta(1.0);
    gera(6);
    EXPECT_EQ(linhasResumo().at(QStringLiteral("5/23")).section(u' ', 0, 0), QStringLiteral("1500.00"));
}

// Optional files missing, and sources without the lines or fields the summary reads: the
// seeded zeros, and no failure.
TEST_F(ResumoTeste, MissingOptionalFilesAndLinesLeaveZeros)
{
    gravaFontes(5);
    for (const char *nome : {"ANX6_METAFISCAL.XML", "ANX7_RP_Q168.XML", "ANX13_RREO_Q392.XML", "ANX16_INDICE_SAUDE.XML"})
        ASSERT_TRUE(QFile::remove(dados(QString::fromLatin1(nome))));
    grava(QStringLiteral("RREO_ANX05_577.XML"), {{"SEQ", FieldType::Integer}, {"NOME", FieldType::String, 20}}, {{27, "x"}});
    grava(QStringLiteral("RREO_ANX01_REC_462.XML"), {{"ORDEM", FieldType::Integer}, {"ACUMULADA", FieldType::Float}},
          {{180, 20.0}});
    gera(5);
    const auto linhas = linhasResumo();
    for (const char *chave : {"1/1", "1/2", "1/3", "4/19", "13/30", "13/31", "13/32"}) {
        EXPECT_EQ(linhas.at(chave), Zeros) << chave;
    }
    EXPECT_EQ(linhas.at("1/5"), "0.00 0.00 0.00 20.00 0.00 0.00");
    EXPECT_EQ(linhas.at("5/22"), "0.00 0.00 0.00 -250.00 0.00 0.00");
    EXPECT_EQ(linhas.at("15/36"), "0.00 0.00 0.00 1550.00 0.00 14.00");
}

// The goals are typed in reais: a result computed in thousands is brought to reais, then
// compared.
TEST_F(ResumoTeste, GoalPercentagesCompareInReais)
{
    gravaFontes(6);
    grava(QStringLiteral("RREO_ANX06_462.XML"),
          {{"SEQ", FieldType::Integer}, {"BIM_ATUAL", FieldType::Float}, {"BIMESTRE", FieldType::String, 1}, {"UNIDADE", FieldType::Integer}},
          {{10, -0.25, QStringLiteral("6"), 1000}});
    gera(6);
    EXPECT_EQ(linhasResumo().at("5/22"), "-500.00 0.00 0.00 -250.00 50.00 0.00");
}

// Sources computed in thousands come into the summary in reais: annexes I, V, IX, XI and
// XVI in thousands give the summary (and the annex XI part) of their runs in reais.
TEST_F(ResumoTeste, SourcesInThousandsComeInReais)
{
    gravaFontes(6);
    gera(6);
    const auto emReais = linhasResumo();
    const QStringList anexo11EmReais = anexo11;
    using F = FieldType;
    grava(QStringLiteral("RREO_ANX01_REC_462.XML"),
          {{"ORDEM", F::Integer}, {"PREV_INICIAL", F::Float}, {"PREV_ATUAL", F::Float}, {"PERIODO", F::Float},
           {"ACUMULADA", F::Float}, {"BIMESTRE", F::Integer}, {"UNIDADE", F::Integer}},
          {{140, 1.0, 1.1, 0.15, 0.9, 6, 1000}, {180, 0, 0, 0.01, 0.02, 6, 1000}, {200, 0, 0, 0, 0.3, 6, 1000}});
    grava(QStringLiteral("RREO_ANX05_577.XML"),
          {{"SEQ", F::Integer}, {"PERIODO", F::Float}, {"ACUMULADO", F::Float}, {"BIMESTRE", F::Integer},
           {"UNIDADE", F::Integer}},
          {{27, 0.01, 0.1, 6, 1000}, {47, 0.008, 0.08, 6, 1000}, {50, 0.002, 0.02, 6, 1000}});
    grava(QStringLiteral("RREO_ANX09_462.XML"),
          {{"GRUPO", F::Integer}, {"NOME", F::String, 255}, {"RP_EXER", F::Float}, {"RP_CANC", F::Float},
           {"RP_PAGO", F::Float}, {"RP_APAGAR", F::Float}, {"RPN_EXER", F::Float}, {"RPN_CANC", F::Float},
           {"RPN_PAGO", F::Float}, {"RPN_APAGAR", F::Float}, {"BIM", F::String, 2}, {"UNIDADE", F::Integer}},
          {{1, QStringLiteral("PODER EXECUTIVO (exceto Intra-Orçam.)-(I)"), 0.1, -0.01, 0.05, 0.04, 0.03, -0.003, 0.02,
            0.007, QStringLiteral("6"), 1000},
           {1, QStringLiteral("PODER LEGISLATIVO"), 0.005, 0, 0.004, 0.001, 0.002, 0, 0.001, 0.001, QStringLiteral("6"),
            1000}});
    for (const auto &[nome, linhas] :
         std::vector<std::pair<const char *, std::vector<QVariantList>>>{
             {"QUADROXI633R.XML", {{1, QStringLiteral("RECEITAS DE OPERAÇÕES DE CRÉDITO"), 0, 0.4, 0.6, 6, 1000}}},
             {"QUADROXI633D.XML", {{5, QStringLiteral("DESPESAS DE CAPITAL LÍQUIDAS"), 0.35, 0.999, 0.05, 6, 1000}}}})
        grava(QString::fromLatin1(nome),
              {{"ORDEM", F::Integer}, {"NOME", F::String, 80}, {"PERIODO", F::Float}, {"ACUMULADA", F::Float},
               {"SALDO", F::Float}, {"BIMESTRE", F::Integer}, {"UNIDADE", F::Integer}},
              linhas);
    grava(QStringLiteral("RREO_ANX16_462.XML"),
          {{"ORDEM", F::Integer}, {"ACUMULADA", F::Float}, {"BIM", F::String, 2}, {"UNIDADE", F::Integer}},
          {{1, 10.0, QStringLiteral("6"), 1000}, {133, 1.55, QStringLiteral("6"), 1000},
           {134, 0.15, QStringLiteral("6"), 1000}});
    gera(6);
    EXPECT_EQ(linhasResumo(), emReais);
    EXPECT_EQ(anexo11, anexo11EmReais);
}

// The names of the files are matched without regard to case.
TEST_F(ResumoTeste, FileNamesInAnyCase)
{
    gravaFontes(5);
    ASSERT_TRUE(QFile::rename(dados("RREO_ANX05_577.XML"), dados("rreo_anx05_577.xml")));
    EXPECT_EQ(ResumoAnexo18::VerificaEntradas(pastaDados(), 2026, 5), QString());
    gera(5);
    EXPECT_EQ(linhasResumo().at("4/19"), "0.00 0.00 10.00 100.00 0.00 0.00");
}

// An unreadable source stops the run with its name, before the summary is touched.
TEST_F(ResumoTeste, AnUnreadableSourceKeepsThePreviousSummary)
{
    gravaFontes(5);
    gera(5);
    QFile anterior(dados("ANX17_RESUMO.XML"));
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    const QByteArray bytes = anterior.readAll();
    anterior.close();

    QFile estragado(dados("RREO_ANX07_462.XML"));
    ASSERT_TRUE(estragado.open(QIODevice::WriteOnly | QIODevice::Truncate));
    estragado.write("<?xml version=\"1.0\"?><DATAPACKET");
    estragado.close();
    ResumoAnexo18 resumo(*dm);
    try {
        resumo.Abre_Anexos(pastaDados(), 2026, 6);
        resumo.Gera_XML();
        FAIL() << "no error";
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("RREO_ANX07_462.XML"))) << e.mensagem().toStdString();
    }
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), bytes);
}

// A database error in the annex XIV run stops the run before the summary is touched.
TEST_F(ResumoTeste, ADatabaseErrorKeepsThePreviousSummary)
{
    gravaFontes(6);
    gera(6);
    QFile anterior(dados("ANX17_RESUMO.XML"));
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    const QByteArray bytes = anterior.readAll();
    anterior.close();
    gravaFontes(6, {}, 1);
    grava(QStringLiteral("RREO_ANX05_577.XML"), {{"SEQ", FieldType::Integer}, {"PERIODO", FieldType::Float}}, {{27, 1.0}});
    dm->Conexao.close();
    ResumoAnexo18 resumo(*dm);
    EXPECT_ANY_THROW({
        resumo.Abre_Anexos(pastaDados(), 2026, 6);
        resumo.Gera_XML();
    });
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), bytes);
    dm->Conexao.open();
}

// The input checks, in their order: each missing file, then the net current revenue of
// the year at the bimester (another year's record, zero or negative do not count).
TEST_F(ResumoTeste, InputChecksNameWhatIsMissing)
{
    struct Caso {
        const char *remove;
        double rcl2026;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"RREO_ANX01_REC_462.XML", 10, "Arquivo referente ao Balanço Orçamentário da Receita não encontrado! Recalcule o Anexo 1 referente ao periodo em questão!"},
        {"RREO_ANX01_DES_462.XML", 10, "Arquivo referente ao Balanço Orçamentário da Despesa não encontrado! Recalcule o Anexo 1 referente ao periodo em questão!"},
        {"ANX3_RCL_TOT.XML", 10, "Arquivo referente a RCL não foi encontrado! Recalcule o anexo 3 referente ao periodo em questão!"},
        {"", 0, "Não foi Encontrado Valores da RCL para a referência Selecionada! Recalcule o anexo 3 referente ao periodo em questão!"},
        {"", -1, "Não foi Encontrado Valores da RCL para a referência Selecionada! Recalcule o anexo 3 referente ao periodo em questão!"},
        {"RREO_ANX05_577.XML", 10, "Arquivo referente as Receitas e Despesas Previdênciárias não foi encontrado! Recalcule o anexo 5 referente ao periodo em questão!"},
        {"RREO_ANX06_462.XML", 10, "Arquivo referente ao Resultado Nominal não foi encontrado! Recalcule o Anexo 6 referente ao periodo em questão!"},
        {"RREO_ANX07_462.XML", 10, "Arquivo referente ao Resultado Primário não foi encontrado! Recalcule o Anexo 7 referente ao periodo em questão!"},
        {"RREO_ANX09_462.XML", 10, "Arquivo referente aos Restos a Pagar por Poder e Órgâo não foi encontrado! Recalcule o Anexo 9 referente ao periodo em questão!"},
        {"RREO_ANX16_462.XML", 10, "Arquivo referente a Receita de Impostos e das Despesas Próprias com Saúde não foi encontrado! Recalcule o Anexo 16 referente ao periodo em questão!"},
        {"QUADROXI633R.XML", 10, "Arquivo referente as Receitas de Operação de Crédito não foi encontrado! Recalcule o anexo 11 referente ao periodo em questão!"},
        {"QUADROXI633D.XML", 10, "Arquivo referente as Despesas de Capital não foi encontrado! Recalcule o anexo 11 referente ao periodo em questão!"},
        {"", 10, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        gravaFontes(6);
        grava(QStringLiteral("ANX3_RCL_TOT.XML"), {{"ANO", FieldType::Integer}, {"BIM6", FieldType::Currency}},
              {{2025, 7000.0}, {2026, c.rcl2026}});
        if (*c.remove) {
            ASSERT_TRUE(QFile::remove(dados(QString::fromLatin1(c.remove))));
        }
        EXPECT_EQ(ResumoAnexo18::VerificaEntradas(pastaDados(), 2026, 6), QString::fromUtf8(c.mensagem));
    }
    // A record for another year only.
    grava(QStringLiteral("ANX3_RCL_TOT.XML"), {{"ANO", FieldType::Integer}, {"BIM6", FieldType::Currency}}, {{2025, 7000.0}});
    EXPECT_TRUE(ResumoAnexo18::VerificaEntradas(pastaDados(), 2026, 6).startsWith(QStringLiteral("Não foi Encontrado")));
}

// Files that say they were computed for another period or in thousands are named; annex
// XVI reads its box as half-years outside PE, PI and PR, so its second half-year run
// belongs to the sixth bimester there.
TEST_F(ResumoTeste, WarnsOfSourcesOfAnotherPeriodOrInThousands)
{
    gravaFontes(6, QStringLiteral("5"), 1000);
    grava(QStringLiteral("RREO_ANX16_462.XML"),
          {{"ORDEM", FieldType::Integer}, {"ACUMULADA", FieldType::Float}, {"BIM", FieldType::String, 2}, {"UNIDADE", FieldType::Integer}},
          {{1, 10.0, QStringLiteral("2"), 1}});
    const QString ix5 = QStringLiteral("Anexo IX (RREO_ANX09_462.XML): calculado para o 5º bimestre");
    const QString xMil = QStringLiteral("Anexo X (ANX10_577.XML): em milhares de reais (convertido para reais)");
    EXPECT_EQ(ResumoAnexo18::ArquivosForaDoPeriodo(pastaDados(), 6, QStringLiteral("SP")), (QStringList{ix5, xMil}));
    EXPECT_EQ(ResumoAnexo18::ArquivosForaDoPeriodo(pastaDados(), 6, QStringLiteral("PE")),
              (QStringList{ix5, xMil, QStringLiteral("Anexo XVI (RREO_ANX16_462.XML): calculado para o 2º bimestre")}));
    gravaFontes(6);
    EXPECT_EQ(ResumoAnexo18::ArquivosForaDoPeriodo(pastaDados(), 6, QStringLiteral("SP")), QStringList());
    EXPECT_EQ(ResumoAnexo18::ArquivosForaDoPeriodo(pastaDados(), 5, QStringLiteral("PE")),
              (QStringList{"Anexo VI (RREO_ANX06_462.XML): calculado para o 6º bimestre",
                           "Anexo VII (RREO_ANX07_462.XML): calculado para o 6º bimestre",
                           "Anexo IX (RREO_ANX09_462.XML): calculado para o 6º bimestre",
                           "Anexo X (ANX10_577.XML): calculado para o 6º bimestre",
                           "Anexo XVI (RREO_ANX16_462.XML): calculado para o 6º bimestre"}));
    // Annex XVI by half-years, and a run of one month (state MS) of annex I.
    grava(QStringLiteral("RREO_ANX01_REC_462.XML"),
          {{"ORDEM", FieldType::Integer}, {"ACUMULADA", FieldType::Float}, {"BIMESTRE", FieldType::Integer},
           {"UNIDADE", FieldType::Integer}, {"MES", FieldType::Integer}},
          {{140, 9.0, 6, 1000, 11}});
    EXPECT_EQ(ResumoAnexo18::ArquivosForaDoPeriodo(pastaDados(), 1, QStringLiteral("SP")),
              (QStringList{"Anexo I (RREO_ANX01_REC_462.XML): calculado para o mês 11, em milhares de reais "
                           "(convertido para reais)",
                           "Anexo VI (RREO_ANX06_462.XML): calculado para o 6º bimestre",
                           "Anexo VII (RREO_ANX07_462.XML): calculado para o 6º bimestre",
                           "Anexo IX (RREO_ANX09_462.XML): calculado para o 6º bimestre",
                           "Anexo X (ANX10_577.XML): calculado para o 6º bimestre",
                           "Anexo XVI (RREO_ANX16_462.XML): calculado para o 2º semestre"}));
}

}  // namespace
