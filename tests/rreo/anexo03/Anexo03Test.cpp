// Annex III's print run on the demo installation, with both exercises' revenue replaced
// by those of ExercicioRCL.h (state SP, FUNDEB choice off) and two months typed into the
// previous-year store: IPTU (line 3) +200.00 in November and other current revenue
// (line 22) -500.00 in December.
//
// By hand, line 45 (net current revenue) month by month:
//   previous exercise 2,770.00 a month; November 2,970.00, December 2,270.00: 32,940.00
//   current exercise  January 3,520.00, February 3,520.00, March 3,510.00, April 4,020.00
// so the twelve months that end with bimester 2 (May 2025 to April 2026) give
// 21,860.00 + 14,570.00 = 36,430.00, bimester 4 10,780.00 + 14,570.00 = 25,350.00 and
// bimester 6 14,570.00. Without the previous exercise's database the previous months hold
// only the typed figures (November 200.00, December -500.00).
#include "rreo/anexo03/ImpressaoRCL.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/RegistroRREO.h"

#include "ExercicioRCL.h"

#include "figures/Anexo3_RCL_Q204.h"
#include "figures/ArquivoAnexo.h"
#include "figures/FormulaLinha.h"
#include "platform/FormatoBR.h"
#include "platform/db/ScriptRunner.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/PastaTrabalhoTeste.h"
#include "platform/planilha/Planilha.h"
#include "shell/UAnexoimprime.h"
#include "support/AbridorRegistro.h"
#include "shell/RegistroJanelas.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>

#include <gtest/gtest.h>
#include <memory>

using namespace q582;

namespace {

class Anexo03Teste : public teste::ExecucaoAnexoTeste {
protected:
    void SetUp() override
    {
        ExecucaoAnexoTeste::SetUp();
        db::ScriptRunner(dm->Conexao).run(teste::ExercicioRCL(2026, true), QStringLiteral("anexo III"));
        ASSERT_TRUE(dm->ConectaConexaoAnt());
        db::ScriptRunner(dm->ConexaoAnt).run(teste::ExercicioRCL(2025, true), QStringLiteral("anexo III anterior"));
        executa("UPDATE CADCLI SET TRANSP_WEB = 'N', EST = 'SP', RREO_RCL_FUNDEB = 'N'");
        anexo = std::make_unique<Anexo03>(*dm);
        anexo->FormCreate();
        anexo->FormShow();
        digita(3, "VALOR11", "200");
        digita(22, "VALOR12", "-500");
    }
    void TearDown() override
    {
        anexo.reset();
        ExecucaoAnexoTeste::TearDown();
    }

    static QString pastaDados() { return RetornaCaminho(QStringLiteral("D")); }
    static QString arquivo(const char *nome) { return armazem::Caminho(pastaDados(), QLatin1String(nome)); }

    // A month typed into the previous-year store.
    static void digita(int seq, const char *coluna, const char *valor)
    {
        ClientDataSet dados;
        dados.LoadFromFile(arquivo(Anexo3_RCL_Q204::ArquivoDados));
        ASSERT_TRUE(dados.Locate(QStringLiteral("SEQ"), seq));
        dados.Edit();
        dados.FieldByName(QLatin1String(coluna)).SetAsCurrency(*Currency::parse(QLatin1String(valor)));
        dados.Post();
        dados.SaveToFile(arquivo(Anexo3_RCL_Q204::ArquivoDados));
    }

    // An interactive run of bimester `bimestre`; the FUNDEB question answered No.
    void roda(int bimestre, int unidade = 0)
    {
        anexo->combomesChange(bimestre - 1);
        anexo->grunidIndice = unidade;
        dialogos.responde(BotaoNao);
        ASSERT_TRUE(anexo->Executa());
    }

    // "SEQ VALOR01 .. VALOR24 PREV_ATUAL" per line of the print file.
    static QString dumpImpressao()
    {
        ClientDataSet impressao;
        impressao.LoadFromFile(arquivo(ImpressaoRCL::Arquivo));
        impressao.SetIndexFieldNames(QStringLiteral("SEQ"));
        const QStringList colunas = ColunasValor(24) << QStringLiteral("PREV_ATUAL");
        QString r;
        for (impressao.First(); !impressao.Eof(); impressao.Next()) {
            QStringList linha{impressao.FieldByName("SEQ").AsString()};
            for (const QString &c : colunas)
                linha << impressao.FieldByName(c).AsCurrency().toString(4);
            r += linha.join(u' ') + u'\n';
        }
        return r;
    }

    static QStringList campos(ClientDataSet &cds)
    {
        QStringList nomes;
        for (int i = 0; i < cds.FieldCount(); ++i) nomes << cds.Fields(i).FieldName();
        return nomes;
    }

    // The totals store's row of `ano`: "BIM1 .. BIM6 SALD_ANT".
    static QString totais(int ano)
    {
        ClientDataSet tot;
        tot.LoadFromFile(arquivo(Anexo3_RCL_Q204::ArquivoTot));
        if (!tot.Locate(QStringLiteral("ANO"), ano)) return QStringLiteral("ausente");
        QStringList v;
        for (const char *c : {"BIM1", "BIM2", "BIM3", "BIM4", "BIM5", "BIM6", "SALD_ANT"})
            v << tot.FieldByName(c).AsCurrency().toString(2);
        return v.join(u' ');
    }

    std::unique_ptr<Anexo03> anexo;
};

// The print file of bimesters 2 and 6 in both units, with and without the previous
// exercise's database: the store's lines with both exercises' months and the typed
// ones, totalled by the store's formulas; the window's columns and captions; the net
// current revenue of the window and of the previous exercise in reais.
TEST_F(Anexo03Teste, BuildsThePrintFileAndTheNetCurrentRevenueOfTheWindow)
{
    const struct { bool anterior; int bimestre, unidade; const char *total, *saldo; } casos[] = {
        {true, 2, 0, "36430.00", "32940.00"}, {true, 2, 1, "36430.00", "32940.00"},
        {true, 6, 0, "14570.00", "32940.00"}, {true, 6, 1, "14570.00", "32940.00"},
        {false, 2, 0, "14270.00", "-300.00"}, {false, 6, 1, "14570.00", "-300.00"},
    };
    QString tudo;
    for (const auto &caso : casos) {
        SCOPED_TRACE(testing::Message() << "anterior " << caso.anterior << " bimestre " << caso.bimestre << " unidade "
                                        << caso.unidade);
        estado.EXISTE_BASE_ANTERIOR = caso.anterior;
        roda(caso.bimestre, caso.unidade);
        EXPECT_EQ(anexo->TOTAL_RCL.toString(2), QLatin1String(caso.total));
        EXPECT_EQ(anexo->SALDO_RCL_ANTERIOR.toString(2), QLatin1String(caso.saldo));
        EXPECT_EQ(anexo->COLUNA_FINAL, 12 + 2 * caso.bimestre);

        // Line 45 is line 1 less line 30 of the printed file, column by column.
        ClientDataSet impressao;
        impressao.LoadFromFile(arquivo(ImpressaoRCL::Arquivo));
        const auto valor = [&](int seq, const QString &coluna) {
            EXPECT_TRUE(impressao.Locate(QStringLiteral("SEQ"), seq));
            return impressao.FieldByName(coluna).AsCurrency();
        };
        const QStringList colunas = ColunasValor(24) << QStringLiteral("PREV_ATUAL");
        for (const QString &c : colunas)
            EXPECT_EQ(valor(45, c), valor(1, c) - valor(30, c)) << c.toStdString();

        QStringList janela;
        for (int i = 1; i <= 12; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            janela << anexo->relatorio.Relatorio.component(QStringLiteral("MES") + n).caption + u'=' +
                          anexo->relatorio.Relatorio.component(QStringLiteral("CAMPO") + n).field;
        }
        tudo += QStringLiteral("== anterior %1 bimestre %2 unidade %3\n%4\nperiodo %5\n")
                    .arg(caso.anterior)
                    .arg(caso.bimestre)
                    .arg(caso.unidade)
                    .arg(janela.join(u' '), anexo->textoPeriodo());
        tudo += dumpImpressao();
    }
    EXPECT_GOLDEN(QStringLiteral("anexo03-impressao.txt"), tudo);
}

TEST_F(Anexo03Teste, ThousandsDivideEveryAmountNegativeOnesToo)
{
    roda(2, 1);
    ClientDataSet impressao;
    impressao.LoadFromFile(arquivo(ImpressaoRCL::Arquivo));
    // -470.00 (30.00 received, -500.00 typed) is -0.47 thousand, not 0; 2,970.00 is 2.97.
    ASSERT_TRUE(impressao.Locate(QStringLiteral("SEQ"), 22));
    EXPECT_EQ(impressao.FieldByName("VALOR12").AsCurrency().toString(4), QStringLiteral("-0.4700"));
    ASSERT_TRUE(impressao.Locate(QStringLiteral("SEQ"), 45));
    EXPECT_EQ(impressao.FieldByName("VALOR11").AsCurrency().toString(4), QStringLiteral("2.9700"));
    // The report shows thousands; the totals store keeps reais.
    EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppunid")).caption, QStringLiteral("R$ Milhares"));
    EXPECT_EQ(totais(2026), QStringLiteral("0.00 36430.00 0.00 0.00 0.00 0.00 32940.00"));
}

// Printing bimester 2, then 4, then 6 in thousands collects each bimester's RCL in the
// exercise's row of the totals store, in reais; the files read back through the data
// packet layer with their fields in order.
TEST_F(Anexo03Teste, WritesEachPrintedBimesterIntoTheTotalsStoreInReais)
{
    roda(2);
    // The preview's pages: the window's months, the total and the net current revenue.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), anexo->arquivoPdf(), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString paginas = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString &texto : {QStringLiteral("MAI/2025"), QStringLiteral("ABR/2026"), QStringLiteral("TOTAL"),
                                 QStringLiteral(u"RECEITA CORRENTE LÍQUIDA (I)-(II)"), QStringLiteral("36.430,00"),
                                 QStringLiteral("43.040,00")})
        EXPECT_TRUE(paginas.contains(texto)) << texto.toStdString() << "\n" << paginas.toStdString();
    roda(4);
    EXPECT_EQ(totais(2026), QStringLiteral("0.00 36430.00 0.00 25350.00 0.00 0.00 32940.00"));
    roda(6, 1);
    EXPECT_EQ(totais(2026), QStringLiteral("0.00 36430.00 0.00 25350.00 0.00 14570.00 32940.00"));
    EXPECT_EQ(totais(2025), QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00 0.00"));

    ClientDataSet tot, impressao;
    tot.LoadFromFile(arquivo(Anexo3_RCL_Q204::ArquivoTot));
    EXPECT_EQ(campos(tot), QStringList({"ANO", "NOME", "BIM1", "BIM2", "BIM3", "BIM4", "BIM5", "BIM6", "SALD_ANT"}));
    impressao.LoadFromFile(arquivo(ImpressaoRCL::Arquivo));
    QStringList esperados{"CODRE", "RECUR", "NOCAT", "SEQ", "TIPO", "TPEM", "IE", "DTLAN", "CALCULO"};
    esperados << ColunasValor(24) << QStringLiteral("TOTAL") << QStringLiteral("PREV_ATUAL");
    EXPECT_EQ(campos(impressao), esperados);

    // The PDF of the bimester, offered to the portal under the annex's old code.
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX036.PDF"))) << qPrintable(anexo->arquivoPdf());
    EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
    EXPECT_EQ(anexo->descricao().codigoPortal, QStringLiteral("RREO_ANX4"));
    EXPECT_FALSE(tdmms.FazAnexoIII);
}

// "AN03-560.TXT" of bimester 1, byte for byte: the header, the January records (with
// the updated forecast), then the February ones; no closing record.
TEST_F(Anexo03Teste, WritesThePublicationTextFileInTwoWalks)
{
    roda(1);
    const QByteArray texto = arquivoPublicado(QStringLiteral("AN03-560.TXT"));
    EXPECT_GOLDEN(QStringLiteral("anexo03-bimestre1-AN03-560.TXT"), texto);
    EXPECT_TRUE(texto.startsWith(dm->CABECALHO_PUBLICA_RREO({}, QDate(2026, 2, 28)).toLatin1() + "\r\n"));
    const qsizetype janeiro = texto.indexOf("03   IPTU      202601");
    const qsizetype fevereiro = texto.indexOf("03   IPTU      202602");
    ASSERT_GT(janeiro, 0);
    EXPECT_GT(fevereiro, texto.lastIndexOf("202601"));
    EXPECT_TRUE(texto.endsWith("     \r\n"));
}

// The state MA sheet, read back from the workbook: the entity, the window's period and
// month labels, the unit, the year, each line on its workbook row (TIPO) with its twelve
// months in the printed unit, their sum and the forecast, and the source line.
TEST_F(Anexo03Teste, FillsTheSheetOfTheWorkbook)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo III - RCL"));
    std::unique_ptr<TFrmImprime> dialogo(new TFrmImprime(*dm));  // read for the workbook path
    dialogo->Edit1->setText(planilha);
    teste::AbridorRegistro abridor;
    anexo->combomesChange(1);
    anexo->grunidIndice = 1;
    dialogos.responde(BotaoSim);  // export to the workbook
    dialogos.responde(BotaoNao);  // do not open it now
    ASSERT_TRUE(anexo->Executa());

    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("Anexo III - RCL"));
    const auto celula = [&](const char *endereco) { return lida.le(QLatin1String(endereco)).conteudo(); };
    EXPECT_EQ(celula("A4"), anexo->textoEntidade());
    EXPECT_EQ(celula("A8"), QStringLiteral("MAI/2025 A ABR/2026"));
    EXPECT_EQ(celula("O10"), QStringLiteral("R$ 1.000,00"));
    EXPECT_EQ(celula("B13"), QStringLiteral("MAI/2025"));
    EXPECT_EQ(celula("M13"), QStringLiteral("ABR/2026"));
    EXPECT_EQ(celula("O13"), QStringLiteral("2026"));
    // Line 45 is sheet row 44: May 2025 in B, April 2026 in M, the sum in N.
    EXPECT_EQ(celula("B44"), QStringLiteral("2.77"));
    EXPECT_EQ(celula("M44"), QStringLiteral("4.02"));
    EXPECT_EQ(celula("N44"), QStringLiteral("36.43"));
    EXPECT_EQ(celula("O44"), QStringLiteral("43.04"));
    // Line 22 (row 35): the typed -500.00 of December, in thousands, not 0.
    EXPECT_EQ(celula("I35"), QStringLiteral("-0.47"));
    EXPECT_EQ(celula("A41"), QStringLiteral("FONTE: ") + anexo->textoEntidade());
    // Lines whose row is "00" write nothing; the other sheet is left alone.
    for (const auto &c : anexo->CelulasPlanilha()) EXPECT_NE(c.endereco.mid(1), QStringLiteral("0"));
    lida.selecionaAba(QStringLiteral("Outra"));
    EXPECT_EQ(lida.le(QStringLiteral("A1")).conteudo(), QStringLiteral("7"));
}

// Entities of state SP measure the FUNDEB deduction by the lesser of the FUNDEB receipts
// and the deductions booked for it over the window: bimester 2 takes 3,200.00 of
// receipts against 3,500.00 of deductions, bimester 6 1,200.00 against 1,100.00.
TEST_F(Anexo03Teste, TheFundebChoiceOfStateSP)
{
    EXPECT_TRUE(anexo->chFundebVisivel);
    EXPECT_FALSE(anexo->chFundebMarcado);
    EXPECT_EQ(anexo->CodigoDeducaoFundeb(2), QStringLiteral("9795"));
    anexo->chFundebMarcado = true;
    EXPECT_EQ(anexo->CodigoDeducaoFundeb(2), QStringLiteral("1724"));
    EXPECT_EQ(anexo->CodigoDeducaoFundeb(6), QStringLiteral("9795"));

    // Unticked, a print asks; Yes ticks it and the builder counts the FUNDEB receipts.
    anexo->chFundebMarcado = false;
    anexo->combomesChange(1);
    dialogos.responde(BotaoSim);
    ASSERT_TRUE(anexo->Executa());
    EXPECT_TRUE(anexo->chFundebMarcado);
    EXPECT_EQ(anexo->parametros().COD_DEDUCAO_FUNDEB, QStringLiteral("1724"));
    ASSERT_TRUE(anexo->cdsRCL.Locate(QStringLiteral("SEQ"), 38));
    EXPECT_EQ(anexo->cdsRCL.FieldByName("VALOR1").AsCurrency().toString(2), QStringLiteral("300.00"));
    db::Query q(dm->Conexao, QStringLiteral("SELECT RREO_RCL_FUNDEB FROM CADCLI"));
    q.open();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("S"));
    q.close();
    // The previous exercise's database is only read.
    db::Query anterior(dm->ConexaoAnt, QStringLiteral("SELECT RREO_RCL_FUNDEB FROM CADCLI"));
    anterior.open();
    EXPECT_EQ(anterior.value(0).toString(), QStringLiteral("N"));
    anterior.close();

    // Showing the window again reads the tick and leaves the column at "N".
    anexo->FormShow();
    EXPECT_TRUE(anexo->chFundebMarcado);
    q.open();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("N"));
    q.close();
    // An empty choice becomes "S" on show; another state hides the box.
    executa("UPDATE CADCLI SET RREO_RCL_FUNDEB = NULL");
    anexo->chFundebMarcado = false;
    anexo->FormShow();
    EXPECT_TRUE(anexo->chFundebMarcado);
    executa("UPDATE CADCLI SET EST = 'RJ'");
    anexo->FormShow();
    EXPECT_FALSE(anexo->chFundebVisivel);
}

// A typed-in store gone between show and print: the user is told which file; no print
// file is left (not even the last run's) and no totals are written.
TEST_F(Anexo03Teste, AMissingTypedInStoreStopsThePrint)
{
    roda(2);  // leaves a print file of its own
    ASSERT_TRUE(QFile::remove(arquivo(Anexo3_RCL_Q204::ArquivoDados)));
    ASSERT_TRUE(QFile::remove(arquivo(Anexo3_RCL_Q204::ArquivoTot)));
    anexo->combomesChange(1);
    dialogos.responde(BotaoNao);
    anexo->BtnImprimirClick();
    ASSERT_FALSE(dialogos.mostrados.empty());
    EXPECT_TRUE(dialogos.mostrados.back().texto.contains(QLatin1String(Anexo3_RCL_Q204::ArquivoDados)))
        << dialogos.mostrados.back().texto.toStdString();
    EXPECT_FALSE(QFile::exists(arquivo(ImpressaoRCL::Arquivo)));
    EXPECT_FALSE(QFile::exists(arquivo(Anexo3_RCL_Q204::ArquivoTot)));
}

// A totals store that cannot be read is left as it is, and the user is told that the
// period's RCL was not recorded.
TEST_F(Anexo03Teste, AnUnreadableTotalsStoreIsLeftAloneAndTheUserTold)
{
    QFile tot(arquivo(Anexo3_RCL_Q204::ArquivoTot));
    ASSERT_TRUE(tot.open(QIODevice::WriteOnly));
    tot.write("isto nao e um pacote de dados");
    tot.close();
    roda(2);
    QFile lido(arquivo(Anexo3_RCL_Q204::ArquivoTot));
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QByteArray("isto nao e um pacote de dados"));
    bool avisado = false;
    for (const auto &d : dialogos.mostrados)
        avisado = avisado || (d.texto.contains(QStringLiteral(u"não foi gravada")) &&
                              d.texto.contains(QLatin1String(Anexo3_RCL_Q204::ArquivoTot)));
    EXPECT_TRUE(avisado);
}

// The window, registered by its form name, offscreen: "Anexo III", the FUNDEB box shown
// for state SP, a batch run fixed on its period with the export flag.
TEST_F(Anexo03Teste, TheWindowOffscreen)
{
    RegistraJanelasRREO(*dm);
    std::unique_ptr<QWidget> w(RegistroJanelas::cria(QStringLiteral("Form03"), nullptr));
    auto *janela = qobject_cast<TForm03 *>(w.get());
    ASSERT_NE(janela, nullptr);
    janela->FormShow();
    EXPECT_TRUE(janela->windowTitle().startsWith(QStringLiteral("Anexo III")));
    EXPECT_FALSE(janela->chFundeb->isHidden());
    EXPECT_FALSE(janela->chFundeb->isChecked());

    janela->Tag = 1;
    janela->varMes = 1;
    janela->FormShow();
    dialogos.responde(BotaoNao);
    ASSERT_TRUE(janela->anexo().Executa());
    EXPECT_TRUE(tdmms.FazAnexoIII);
    EXPECT_EQ(totais(2026), QStringLiteral("0.00 36430.00 0.00 0.00 0.00 0.00 32940.00"));
}

}  // namespace

namespace {

// The demo municipality as it stands (state GO: the general deduction block; employer
// contributions on record, so the line configuration has line 36).
class Anexo03Demo : public teste::ExecucaoAnexoTeste {};

}  // namespace

// "RREO 407" -> "Anexo III" -> "2 - Março - Abril" -> "&Imprimir": the twelve months May of
// the previous exercise to April, their total, the net current revenue of the window in
// the exercise's row of the totals store.
TEST_F(Anexo03Demo, TheSecondBimesterOfTheDemoMunicipality)
{
    executa("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    ASSERT_TRUE(dm->ConectaConexaoAnt());
    Anexo03 anexo(*dm);
    anexo.FormCreate();
    anexo.FormShow();
    anexo.combomesChange(1);
    ASSERT_TRUE(anexo.Executa());

    ClientDataSet conf;
    conf.LoadFromFile(armazem::Caminho(RetornaCaminho(QStringLiteral("D")), QLatin1String(Anexo3_RCL_Q204::ArquivoConf)));
    EXPECT_TRUE(conf.Locate(QStringLiteral("SEQ"), 36));
    // Every month of the window has receipts in both exercises.
    ClientDataSet impressao;
    impressao.LoadFromFile(armazem::Caminho(RetornaCaminho(QStringLiteral("D")), QLatin1String(ImpressaoRCL::Arquivo)));
    ASSERT_TRUE(impressao.Locate(QStringLiteral("SEQ"), 45));
    for (const QString &c : ImpressaoRCL::ColunasJanela(2))
        EXPECT_GT(impressao.FieldByName(c).AsCurrency(), Currency()) << c.toStdString();
    EXPECT_GT(anexo.TOTAL_RCL, Currency());

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), anexo.arquivoPdf(), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString paginas = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString &texto : {QStringLiteral("MAI/2025"), QStringLiteral("ABR/2026"), QStringLiteral("TOTAL"),
                                 QStringLiteral(u"RECEITA CORRENTE LÍQUIDA (I)-(II)"), FormataMoeda(anexo.TOTAL_RCL)})
        EXPECT_TRUE(paginas.contains(texto)) << texto.toStdString();

    ClientDataSet tot;
    tot.LoadFromFile(armazem::Caminho(RetornaCaminho(QStringLiteral("D")), QLatin1String(Anexo3_RCL_Q204::ArquivoTot)));
    ASSERT_TRUE(tot.Locate(QStringLiteral("ANO"), 2026));
    EXPECT_EQ(tot.FieldByName("BIM2").AsCurrency(), anexo.TOTAL_RCL);
}
