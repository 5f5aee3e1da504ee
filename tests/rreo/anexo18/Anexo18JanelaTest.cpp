// The annex XVIII window's print run over the sources of FixtureResumo.h.
#include "rreo/anexo18/UnitRel18.h"

#include "rreo/anexo18/FixtureResumo.h"

#include "platform/planilha/Planilha.h"
#include "platform/report/Paginator.h"
#include "rreo/PastaTrabalhoTeste.h"
#include "rreo/RegistroRREO.h"
#include "rreo/anexo01/UnitRel01.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace q582;

namespace {

class Anexo18Teste : public teste::FixtureResumo {
protected:
    void SetUp() override
    {
        FixtureResumo::SetUp();
        anexo = std::make_unique<Anexo18>(*dm);
    }
    void TearDown() override
    {
        anexo.reset();
        FixtureResumo::TearDown();
    }
    // An interactive run of bimester `b`; false when the run ended before its end.
    bool roda(int b, int unidade = 0, bool ckms = false)
    {
        anexo->FormCreate();
        anexo->FormShow();
        anexo->combomesChange(b - 1);
        anexo->grunidIndice = unidade;
        anexo->ckmsMarcado = ckms;
        tdmms.FazAnexoXVIII = !ckms;  // so a run that sets the flag shows
        if (!anexo->arquivoPdf().isEmpty()) QFile::remove(anexo->arquivoPdf());
        anexo->BtnImprimirClick();
        return QFile::exists(anexo->arquivoPdf()) && tdmms.FazAnexoXVIII == ckms;
    }
    bool mostrou(const QString &texto) const
    {
        for (const auto &p : dialogos.mostrados)
            if (p.texto.contains(texto)) return true;
        return false;
    }
    static QByteArray bytes(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::unique_ptr<Anexo18> anexo;
};

// The sixth bimester of an MS entity: the PDF named after annex 17, the annex XI part
// written even with the MS box clear, and the flag following the box.
TEST_F(Anexo18Teste, PrintsTheSummaryAndLeavesTheAnnexXIPartForStateMS)
{
    executa("UPDATE CADCLI SET EST = 'MS'");
    gravaFontes(6);
    for (const bool ckms : {false, true}) {
        SCOPED_TRACE(ckms);
        QFile::remove(dados(QStringLiteral("ANX11_RESUMOMS.XML")));
        ASSERT_TRUE(roda(6, 0, ckms));
        EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX176.PDF")));
        EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
        EXPECT_EQ(anexo->textoPeriodo(), QStringLiteral("PERIODO: Janeiro a Dezembro 2026/BIMESTRE  Novembro - Dezembro"));

        ClientDataSet ms;
        ms.LoadFromFile(dados(QStringLiteral("ANX11_RESUMOMS.XML")));
        QStringList campos, linhas;
        for (int i = 0; i < ms.FieldCount(); ++i) campos << ms.Fields(i).FieldName();
        EXPECT_EQ(campos, (QStringList{"SEQ", "NOME", "ACUMULADA", "SALDO"}));
        for (ms.First(); !ms.Eof(); ms.Next())
            linhas << QStringLiteral("%1|%2|%3|%4")
                          .arg(ms.FieldByName("SEQ").AsInteger())
                          .arg(ms.FieldByName("NOME").AsString(), ms.FieldByName("ACUMULADA").AsCurrency().toString(2),
                               ms.FieldByName("SALDO").AsCurrency().toString(2));
        EXPECT_EQ(linhas, (QStringList{"1|RECEITAS DE OPERAÇÕES DE CRÉDITO|400.00|600.00",
                                       "5|DESPESAS DE CAPITAL LÍQUIDAS|350.00|50.00"}));
    }
    // The unit box changes nothing of the summary (annex XIV runs in reais).
    const auto antes = linhasResumo();
    ASSERT_TRUE(roda(6, 1));
    EXPECT_EQ(linhasResumo(), antes);
}

// Another state gets no annex XI file. Outside PE, PI and PR annex XVI runs by
// half-years, so at the fifth bimester its file is named and the user goes on.
TEST_F(Anexo18Teste, OtherStatesGetNoAnnexXIFile)
{
    gravaFontes(5);
    dialogos.responde(BotaoSim);
    ASSERT_TRUE(roda(5));
    EXPECT_TRUE(mostrou(QStringLiteral("RREO_ANX16_462.XML")));
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX175.PDF")));
    EXPECT_FALSE(QFile::exists(dados(QStringLiteral("ANX11_RESUMOMS.XML"))));
}

// A missing input: its message, nothing computed or written, and the export flag low.
TEST_F(Anexo18Teste, AMissingInputStopsTheRunBeforeAnything)
{
    gravaFontes(6);
    ASSERT_TRUE(QFile::remove(dados(QStringLiteral("QUADROXI633D.XML"))));
    EXPECT_FALSE(roda(6));
    EXPECT_TRUE(mostrou(QStringLiteral("Arquivo referente as Despesas de Capital não foi encontrado!")));
    EXPECT_FALSE(QFile::exists(dados(QStringLiteral("ANX17_RESUMO.XML"))));
    EXPECT_FALSE(tdmms.FazAnexoXVIII);  // the export takes nothing from a stopped run
}

// Files of another period: the user is asked, with "No" as the answer Enter gives; "No"
// leaves the previous summary, "Yes" goes on with the figures as they are.
TEST_F(Anexo18Teste, FilesOfAnotherPeriodAreNamedAndTheUserDecides)
{
    gravaFontes(6);
    ASSERT_TRUE(roda(6));
    const QByteArray anterior = bytes(dados(QStringLiteral("ANX17_RESUMO.XML")));
    gravaFontes(5, QStringLiteral("4"));
    dialogos.responde(BotaoNao);
    EXPECT_FALSE(roda(5));
    EXPECT_TRUE(mostrou(QStringLiteral("RREO_ANX09_462.XML")));
    ASSERT_FALSE(dialogos.mostrados.empty());
    const PedidoDialogo &pergunta = dialogos.mostrados.back();
    EXPECT_TRUE(pergunta.texto.startsWith(u"Os anexos abaixo foram calculados para outro período"));
    EXPECT_EQ(pergunta.botoes, BotaoSim | BotaoNao);
    EXPECT_EQ(pergunta.padrao, BotaoNao);
    EXPECT_EQ(bytes(dados(QStringLiteral("ANX17_RESUMO.XML"))), anterior);
    executa("UPDATE CADCLI SET EST = 'PE'");  // annex XVI by bimesters
    dialogos.responde(BotaoSim);
    EXPECT_TRUE(roda(5));
    EXPECT_NE(bytes(dados(QStringLiteral("ANX17_RESUMO.XML"))), anterior);
}

// Annex I run for the third bimester in thousands, the summary asked for the sixth in
// reais: annex I is named with its period before anything is printed. Annex I run for the
// sixth bimester in thousands: named for its unit, and its figures come in reais, as a run
// in reais gives them to the tens the thousands keep.
TEST_F(Anexo18Teste, AnnexIOfAnotherPeriodIsNamedAndItsThousandsComeInReais)
{
    gravaFontes(6);
    const auto rodaAnexo1 = [this](int bimestre, int unidade) {
        Anexo01 anexo1(*dm);
        anexo1.FormCreate();
        anexo1.FormShow();
        anexo1.combomesChange(bimestre - 1);
        anexo1.grunidIndice = unidade;
        return anexo1.Executa();
    };
    const QString receita = QStringLiteral("Anexo I (RREO_ANX01_REC_462.XML): ");
    const QString milhares = QStringLiteral("em milhares de reais (convertido para reais)");
    ASSERT_TRUE(rodaAnexo1(3, 1));
    const QByteArray anterior = bytes(dados(QStringLiteral("ANX17_RESUMO.XML")));
    dialogos.responde(BotaoNao);
    EXPECT_FALSE(roda(6));
    EXPECT_TRUE(mostrou(receita + QStringLiteral("calculado para o 3º bimestre, ") + milhares));
    EXPECT_TRUE(mostrou(QStringLiteral("Anexo I (RREO_ANX01_DES_462.XML): calculado para o 3º bimestre")));
    EXPECT_EQ(bytes(dados(QStringLiteral("ANX17_RESUMO.XML"))), anterior);

    ASSERT_TRUE(rodaAnexo1(6, 0));
    dialogos.mostrados.clear();
    ASSERT_TRUE(roda(6));
    EXPECT_FALSE(mostrou(QStringLiteral("Anexo I ")));
    const auto emReais = linhasResumo();
    ASSERT_TRUE(rodaAnexo1(6, 1));
    dialogos.responde(BotaoSim);
    ASSERT_TRUE(roda(6));
    EXPECT_TRUE(mostrou(receita + milhares));
    const auto convertidas = linhasResumo();
    int comparadas = 0;
    for (const auto &[chave, linha] : emReais) {
        if (!chave.startsWith(u"1/") && !chave.startsWith(u"2/")) continue;  // annex I's lines
        const QStringList reais = linha.split(u' '), convertida = convertidas.at(chave).split(u' ');
        for (int k = 0; k < reais.size(); ++k) {
            const double dezenas = std::round(reais[k].toDouble() / 10.0) * 10.0;
            EXPECT_EQ(convertida[k].toDouble(), dezenas) << chave.toStdString() << " " << linha.toStdString();
            comparadas += reais[k].toDouble() != 0;
        }
    }
    EXPECT_GT(comparadas, 5);
}

// Without annex X's minimums the summary is rebuilt, then the run ends with two messages:
// no PDF, and the export flag low (the summary on disk is this unfinished run's).
TEST_F(Anexo18Teste, WithoutTheEducationMinimumsTheRunEndsAfterTheSummary)
{
    gravaFontes(6);
    ASSERT_TRUE(QFile::remove(dados(QStringLiteral("ANX10_MDE.XML"))));
    EXPECT_FALSE(roda(6));
    EXPECT_TRUE(mostrou(QStringLiteral("Atenção : Calcule o Anexo 10 da Portaria ")));
    EXPECT_TRUE(mostrou(QStringLiteral("Calculo cancelado")));
    EXPECT_TRUE(QFile::exists(dados(QStringLiteral("ANX17_RESUMO.XML"))));
    EXPECT_TRUE(anexo->arquivoPdf().isEmpty());
    EXPECT_FALSE(tdmms.FazAnexoXVIII);
}

// State MA: the summary lines by LINHAMA (the powers' commitments added up), the unit
// cell in reais whatever the box says, education and annex XI.
TEST_F(Anexo18Teste, FillsTheStateMAWorkbook)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    gravaFontes(6);
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo XVIII - Simplificado"));
    std::unique_ptr<TFrmImprime> dialogo(new TFrmImprime(*dm));  // read for the workbook path
    dialogo->Edit1->setText(planilha);
    dialogos.responde(BotaoSim);  // export to the workbook
    dialogos.responde(BotaoNao);  // do not open it now
    ASSERT_TRUE(roda(6, 1));

    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("Anexo XVIII - Simplificado"));
    const auto numero = [&lida](const char *celula) { return lida.le(QString::fromLatin1(celula)).numero().value_or(Currency()).toString(2); };
    const auto texto = [&lida](const char *celula) { return lida.le(QString::fromLatin1(celula)).conteudo(); };
    EXPECT_EQ(texto("E10"), QStringLiteral("R$ 1,00"));
    EXPECT_EQ(texto("A8"), anexo->textoPeriodo());
    EXPECT_EQ(texto("A90"), QStringLiteral("FONTE: ") + anexo->textoEntidade());
    struct Caso {
        const char *celula;
        const char *valor;
    };
    const Caso casos[] = {
        {"D13", "1000.00"}, {"B15", "150.00"}, {"D15", "900.00"},       // lines 1 and 3
        {"D29", "6000.00"},                                              // net current revenue
        {"B45", "-500.00"}, {"C45", "-250.00"}, {"D45", "50.00"},       // nominal result
        {"B51", "105.00"}, {"C51", "-10.00"}, {"D51", "54.00"}, {"E51", "41.00"},  // both powers
        {"B56", "32.00"}, {"C56", "-3.00"}, {"D56", "21.00"}, {"E56", "8.00"},
        {"B64", "2500.00"}, {"D64", "26.50"}, {"B65", "600.00"}, {"D65", "61.00"},  // education
        {"B68", "400.00"}, {"D68", "600.00"}, {"B69", "350.00"}, {"D69", "50.00"},  // annex XI
        {"B76", "100.00"}, {"E78", "0.00"},                                          // projection
        {"B80", "400.00"}, {"D80", "850.00"},                                        // assets
        {"B86", "1550.00"}, {"C86", "15.00"}, {"E86", "14.00"},                      // health
    };
    for (const Caso &c : casos) EXPECT_EQ(numero(c.celula), QString::fromLatin1(c.valor)) << c.celula;
    EXPECT_EQ(texto("C64"), QStringLiteral("25%"));
    EXPECT_EQ(texto("C65"), QStringLiteral("60%"));
}

// The printed pages: the section titles, no "No Bimestre" over the net current revenue,
// no period figure where a section has none, and the legal basis by year.
TEST_F(Anexo18Teste, ThePagesFollowTheBandRules)
{
    gravaFontes(6);
    ASSERT_TRUE(roda(6));
    EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("Ano1")).caption,
              QStringLiteral("(LRF, Artigo 48, Anexo XVIII)"));
    report::LayoutOptions opcoes;
    opcoes.printTime = Agora;
    // An empty text prints no item: "title|" is a section without "No Bimestre".
    QStringList titulos, detalhe, textos;
    for (const report::Page &p : report::layoutReport(anexo->relatorio.Relatorio, opcoes).pages)
        for (const report::PageItem &it : p.items) {
            textos << it.text;
            if (it.component == u"Discricao") titulos << it.text + u'|';
            if (it.component == u"ppNoBIM") titulos.last() += it.text;
            if (it.component == u"DISCRICAO" || it.component == u"PERIODO" || it.component == u"ACUMULADA")
                detalhe << it.component + QLatin1Char('=') + it.text;
        }
    EXPECT_EQ(titulos, (QStringList{"BALANÇO ORÇAMENTÁRIO - RECEITAS|No Bimestre", "BALANÇO ORÇAMENTÁRIO - DESPESAS|No Bimestre",
                                    "DESPESAS POR FUNÇÃO / SUBFUNÇÃO|No Bimestre", "RECEITA CORRENTE LÍQUIDA - RCL|",
                                    "RECEITAS/DESPESAS DOS REGIMES DE PREVIDÊNCIA|No Bimestre"}));
    const QString d = detalhe.join(u'\n');
    // A zero period figure of A and B prints nothing; R has none; the regime headings none.
    EXPECT_TRUE(d.contains(QStringLiteral("DISCRICAO=Previsão Inicial da Receita\nACUMULADA=1.000,00")));
    EXPECT_TRUE(d.contains(QStringLiteral("DISCRICAO=Receitas Realizadas\nPERIODO=150,00\nACUMULADA=900,00")));
    EXPECT_TRUE(d.contains(QStringLiteral("DISCRICAO=Receita Corrente Líquida\nACUMULADA=6.000,00")));
    EXPECT_TRUE(d.contains(QStringLiteral("DISCRICAO=REGIME GERAL DE PREVIDÊNCIA SOCIAL\nDISCRICAO=   Receitas")));
    EXPECT_TRUE(d.contains(QStringLiteral("DISCRICAO=   Receitas Previdenciárias (I)\nPERIODO=0,00\nACUMULADA=0,00")));
    EXPECT_TRUE(d.contains(QStringLiteral("DISCRICAO=Despesas Líquidadas\nPERIODO=60,00\nACUMULADA=700,00")));
    for (const char *t : {"RESULTADO NOMINAL E PRIMÁRIO", "MOVIMENTAÇÃO DOS RESTOS A PAGAR", "RESTOS A PAGAR PROCESSADOS",
                          "RESTOS A PAGAR NÃO PROCESSADOS", "DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - MDE",
                          "RECEITAS DE OPERAÇÕES DE CRÉDITO E DESPESAS DE CAPITAL",
                          "PROJEÇÃO ATUARIAL DOS REGIMES DE PREVIDÊNCIA",
                          "RECEITA DA ALIENAÇÃO DE ATIVOS E APLICAÇÃO DOS RECURSOS",
                          "DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE", "   PODER LEGISLATIVO", "25%"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;

    EXPECT_EQ(RelatorioAnexo18::BaseLegal(2006), QStringLiteral("(LRF, Artigo 48, Anexo XVII)"));
    EXPECT_EQ(RelatorioAnexo18::BaseLegal(2007), QStringLiteral("(LRF, Artigo 48, Anexo XVIII)"));
}

// The dialog is registered for the print dialog, tells the user what it needs and prints.
TEST_F(Anexo18Teste, TheDialogIsRegisteredAndPrints)
{
    gravaFontes(6);
    RegistraJanelasRREO(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("Form18")));
    TForm18 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("Form18"));
    EXPECT_TRUE(janela.windowTitle().startsWith(QStringLiteral("STN - Execução Orçamentária  - Anexo XVIII")));
    auto *memo = janela.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("ATENÇÃO:\nPara Imprimir  o  Anexo XVIII")));
    EXPECT_EQ(janela.combomes->currentIndex(), -1);
    janela.combomes->setCurrentIndex(5);
    EXPECT_FALSE(janela.chValor->isVisible());  // no year-end option of its own
    janela.BtnImprimir->click();
    EXPECT_TRUE(janela.anexo().arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX176.PDF")));
    RegistroJanelas::registra(QStringLiteral("Form18"), {});
}

}  // namespace
