// Annex II's print run on the demo installation, with the exercise's expenditure
// replaced by the small one of ExercicioAnexo2.h (figures worked out there).
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"
#include "rreo/RegistroRREO.h"

#include "rreo/anexo02/ExercicioAnexo2.h"

#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/PastaTrabalhoTeste.h"
#include "platform/FormatoBR.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "platform/planilha/Planilha.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportModel.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/DMMS.h"
#include "shell/JanelaRelatorio.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"
#include "support/AbridorRegistro.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>

using namespace q582;

namespace {

class Anexo02Teste : public teste::ExecucaoDoAnexo<Anexo02> {
protected:
    void PreparaExercicio() override
    {
        db::ScriptRunner(dm->Conexao)
            .run(QString::fromLatin1(ApagaDespesa) + QString::fromUtf8(teste::ExercicioAnexo2) +
                     QStringLiteral("UPDATE PARAMORC SET EMPENHADOSTN = 'N';\n"
                                    "UPDATE PARAMEDU SET RD = 'F';\n"
                                    "UPDATE CADCLI SET TRANSP_WEB = 'N', EST = 'SP', RD_DESPESANIVEL = 'N';\n"),
                 QStringLiteral("anexo II"));
    }
    static QString arquivoDados()
    {
        return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(TRREO_ANX2_DESPESA::Arquivo));
    }
    QString chaveCliente()
    {
        db::Query q(dm->Conexao, QStringLiteral("SELECT RD_DESPESANIVEL FROM CADCLI"));
        q.open();
        return q.value(0).toString();
    }
};

QString camposDe(ClientDataSet &cds)
{
    QStringList nomes;
    for (int i = 0; i < cds.FieldCount(); ++i) nomes << cds.Fields(i).FieldName();
    return nomes.join(u' ');
}

QString linhaCompleta(ClientDataSet &cds)
{
    QStringList v;
    for (int i = 0; i < cds.FieldCount(); ++i) v << (cds.Fields(i).IsNull() ? QStringLiteral("-") : cds.Fields(i).AsString());
    return v.join(u'|');
}

}  // namespace

// The publication text file of bimester 1 byte for byte: the header, one "Des" record
// per subfunction row of the expenditure other than intra-budget, one "Dio" record per
// intra-budget subfunction row (the first ones of the section included), both coded
// function (2 digits) + subfunction (3 digits), no function or total row, the closing
// record. A later bimester writes the initial appropriation as zero.
TEST_F(Anexo02Teste, WritesThePublicationTextFile)
{
    roda(0);
    const QByteArray obtido = arquivoPublicado(QStringLiteral("AN02-560.TXT"));
    EXPECT_GOLDEN(QStringLiteral("anexo02-bimestre1-AN02-560.TXT"), obtido);
    const QByteArray brancos(47, ' ');
    EXPECT_TRUE(obtido.startsWith(dm->CABECALHO_PUBLICA_RREO({}, QDate(2026, 2, 28)).toLatin1() + "\r\n"));
    EXPECT_TRUE(obtido.contains("\r\n02Des04122202602+000000010000000+000000002000000+000000002000000+000000006000000" +
                                brancos + "\r\n"));
    EXPECT_TRUE(obtido.contains("\r\n02Des30998202602+000000001000000+000000000000000+000000000000000+000000000000000" +
                                brancos + "\r\n"));
    EXPECT_TRUE(obtido.contains("\r\n02Dio04122202602+000000003000000+000000000000000+000000001200000+000000001200000" +
                                brancos + "\r\n"));
    EXPECT_TRUE(obtido.contains("\r\n02Dio10301202602+000000000600000+"));
    EXPECT_TRUE(obtido.endsWith("\r\n02ConSUPERAVIT      202602+000000000000000+000000000000000+000000000000000\r\n"));
    EXPECT_EQ(obtido.count("02Des"), 6);
    EXPECT_EQ(obtido.count("02Dio"), 2);

    roda(1);
    EXPECT_TRUE(arquivoPublicado(QStringLiteral("AN02-560.TXT"))
                    .contains("\r\n02Des04122202604+000000000000000+000000002000000+000000002500000+000000006000000"));
}

// The annex data file, read back through the data packet layer: the fields in the
// report's order and every row of the window's dataset, in the run's unit.
TEST_F(Anexo02Teste, LeavesTheDataFileWithEveryRowInTheRunsUnit)
{
    roda(5, 1);
    ClientDataSet dados;
    dados.LoadFromFile(arquivoDados());
    EXPECT_EQ(camposDe(dados), QStringLiteral("GRUPO ORDEM LINHAMA FUNCAO NFUNCAO CODIGO NOME DOT_INICIAL CRED_ADD "
                                              "DOT_ATUAL DEMP_PER DEMP_ACUM DEMP_PERC DEMP_TPERC DLIQ_PER DLIQ_ACUM "
                                              "DLIQ_PERC DLIQ_TPERC SALDO SALDOEMP RP_NAO_PROCESSADO"));
    EXPECT_EQ(dados.FieldByName(QStringLiteral("NOME")).Size(), 80);
    EXPECT_EQ(dados.FieldByName(QStringLiteral("FUNCAO")).Size(), 10);
    EXPECT_EQ(dados.FieldByName(QStringLiteral("SALDO")).DataType(), FieldType::Float);
    ASSERT_EQ(dados.RecordCount(), 17);
    ClientDataSet &janela = anexo->cdsRREO_ANX2_DES;
    for (janela.First(), dados.First(); !janela.Eof(); janela.Next(), dados.Next())
        EXPECT_EQ(linhaCompleta(dados), linhaCompleta(janela));
    ASSERT_TRUE(dados.Locate(QStringLiteral("ORDEM"), 17));
    EXPECT_EQ(dados.FieldByName(QStringLiteral("DLIQ_ACUM")).AsCurrency(), Currency(180));
    EXPECT_EQ(dados.FieldByName(QStringLiteral("RP_NAO_PROCESSADO")).AsCurrency(), Currency::fromScaled(285, 1));
    EXPECT_EQ(chaveCliente(), QStringLiteral("N"));
}

// State MA: the sheet "Anexo II - Função" gets the header cells, the rows of the totals
// and of the functions that have one (never the intra-budget functions' rows), the
// footer; then the functions without a row are named for the support to add.
TEST_F(Anexo02Teste, FillsTheStateWorkbookAndNamesTheFunctionsWithoutARow)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo II - Função"));
    std::unique_ptr<TFrmImprime> dialogo(new TFrmImprime(*dm));  // read for the workbook path
    dialogo->Edit1->setText(planilha);
    teste::AbridorRegistro abridor;
    dialogos.responde(BotaoSim);  // export to the workbook
    dialogos.responde(BotaoNao);  // do not open it now
    roda(5);

    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("Anexo II - Função"));
    const auto linha = [&](int n) {
        QStringList v;
        for (const char *col : {"B", "C", "D", "E", "F", "G", "H", "I", "J"})
            v << lida.le(QString::fromLatin1(col) + QString::number(n)).conteudo();
        return v.join(u' ');
    };
    EXPECT_EQ(lida.le(QStringLiteral("A4")).conteudo(), anexo->textoEntidade());
    EXPECT_EQ(lida.le(QStringLiteral("A8")).conteudo(), QStringLiteral("PERIODO: Janeiro a Dezembro 2026/BIMESTRE "));
    EXPECT_EQ(lida.le(QStringLiteral("J10")).conteudo(), QStringLiteral("R$ 1,00"));
    EXPECT_EQ(linha(14), QStringLiteral("480000 495000 2000 194000 61000 168000 100 39.19 301000"));
    EXPECT_EQ(linha(22), QStringLiteral("150000 170000 0 72000 0 57000 37.11 42.35 98000"));
    EXPECT_EQ(linha(34), QStringLiteral("80000 75000 -2000 28000 15000 25000 14.43 37.33 47000"));
    EXPECT_EQ(linha(38), QStringLiteral("240000 240000 0 90000 45000 85000 46.39 37.5 150000"));
    EXPECT_EQ(linha(76), QStringLiteral("36000 36000 0 14500 0 12000 100 40.28 21500"));
    EXPECT_EQ(linha(77), QStringLiteral("516000 531000 2000 208500 61000 180000 100 39.27 322500"));
    EXPECT_EQ(lida.le(QStringLiteral("A78")).conteudo(), QStringLiteral("FONTE: ") + anexo->textoEntidade());
    EXPECT_TRUE(lida.le(QStringLiteral("B16")).vazia());

    // The dialogs: the export question, the offer to open the workbook, the message, and
    // then the text file's.
    ASSERT_EQ(dialogos.mostrados.size(), 4u);
    const PedidoDialogo &aviso = dialogos.mostrados[2];
    EXPECT_EQ(aviso.texto, QStringLiteral("Solicite ao Suporte a Inclusão da Linha:\r30 - FUNÇÃO SEM LINHA NA PLANILHA"));
    EXPECT_EQ(aviso.titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(aviso.tipo, TipoDialogo::Informacao);
    dialogo->close();
}

// The sixth bimester shows the parameter's choice of commitments as liquidated; taken,
// the year-end note prints and the liquidation columns repeat the commitments. The
// PDF carries the annex and the bimester; an interactive run clears the export flag,
// a batch run sets it.
TEST_F(Anexo02Teste, SixthBimesterNotePdfAndExportFlag)
{
    executa("UPDATE PARAMORC SET EMPENHADOSTN = 'S'");
    tdmms.FazAnexoII = true;
    roda(5, 1);
    EXPECT_TRUE(anexo->chValorVisivel && anexo->chValorMarcado);
    EXPECT_TRUE(anexo->parametros().EMPENHADO_LIQUIDADO);
    EXPECT_EQ(anexo->parametros().DIVISOR, 1000);
    EXPECT_TRUE(anexo->relatorio.legendas.nota);
    EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppunid")).caption, QStringLiteral("R$ Milhares"));
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX026.PDF"))) << qPrintable(anexo->arquivoPdf());
    EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
    EXPECT_FALSE(tdmms.FazAnexoII);

    report::LayoutOptions opcoes;
    opcoes.printTime = Agora;
    EXPECT_GOLDEN(QStringLiteral("anexo02-bimestre6-milhares-paginas.dump"),
                  report::layoutReport(anexo->relatorio.Relatorio, opcoes).dump());

    anexo = std::make_unique<Anexo02>(*dm);
    anexo->Tag = 1;
    anexo->FormCreate();
    anexo->FormShow();
    anexo->combomesChange(2);
    EXPECT_FALSE(anexo->combomesHabilitado || anexo->grunidHabilitado);
    ASSERT_TRUE(anexo->Executa());
    EXPECT_FALSE(anexo->relatorio.legendas.nota);
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX023.PDF")));
    EXPECT_TRUE(tdmms.FazAnexoII);
}

// The export window's way in: the registered form, opened in batch mode with a preset
// bimester, shows it fixed with the export mark checked; the dialog runs with the
// choices on screen.
TEST_F(Anexo02Teste, TheRegisteredFormOpensInBatchModeAndTheDialogRuns)
{
    RegistraJanelasRREO(*dm);
    struct Visto {
        bool achou = false;
        QString periodo;
        bool periodoHabilitado = true, exporta = false;
    } visto;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&visto] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *janela = qobject_cast<TForm02 *>(w);
            if (!janela || !janela->isVisible()) continue;
            visto = {true, janela->combomes->currentText(), janela->combomes->isEnabled(), janela->ckms->isChecked()};
            janela->reject();
        }
    });
    espera.start(10);
    AbreJanelaRelatorio(QStringLiteral("Form02"), 1, 4);
    ASSERT_TRUE(visto.achou);
    EXPECT_EQ(visto.periodo, QStringLiteral("5 - Setembro - Outubro "));
    EXPECT_FALSE(visto.periodoHabilitado);
    EXPECT_TRUE(visto.exporta);
    RegistroJanelas::registra(QStringLiteral("Form02"), {});

    TForm02 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Anexo II - ") + dm->Estado().TEXTO_PORTARIA);
    EXPECT_FALSE(janela.RG->isVisibleTo(&janela));
    janela.combomes->setCurrentIndex(5);
    EXPECT_TRUE(janela.chValor->isVisibleTo(&janela));
    EXPECT_FALSE(janela.chValor->isEnabled());
    janela.grunidMil->setChecked(true);
    janela.BtnImprimir->click();
    EXPECT_EQ(janela.anexo().parametros().DATAF, QDate(2026, 12, 31));
    EXPECT_EQ(janela.anexo().parametros().DIVISOR, 1000);
    EXPECT_EQ(janela.anexo().cdsRREO_ANX2_DES.RecordCount(), 17);
}

namespace {

// The demo municipality as it stands.
class Anexo02Demo : public teste::ExecucaoAnexoTeste {};

}  // namespace

// The year-end report of the demo: every section has figures, and the PDF's first page
// shows the title lines, the first total and the first functions with their figures.
TEST_F(Anexo02Demo, TheYearEndReportOfTheDemoMunicipalityShowsEverySection)
{
    executa("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    Anexo02 anexo(*dm);
    anexo.FormCreate();
    anexo.FormShow();
    anexo.combomesChange(5);
    ASSERT_TRUE(anexo.Executa());

    ClientDataSet &cds = anexo.cdsRREO_ANX2_DES;
    int funcoesIntra = 0;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const int grupo = cds.FieldByName(QStringLiteral("GRUPO")).AsInteger();
        const bool funcao = !cds.FieldByName(QStringLiteral("NOME")).AsString().startsWith(u' ');
        if (grupo == TRREO_ANX2_DESPESA::GrupoIntra && funcao) ++funcoesIntra;
        if (grupo % 2 == 0) {
            EXPECT_GT(cds.FieldByName(QStringLiteral("DLIQ_ACUM")).AsCurrency(), Currency()) << grupo;
        }
    }
    EXPECT_GE(funcoesIntra, 2);
    ASSERT_TRUE(cds.Locate(QStringLiteral("ORDEM"), 2));
    const QString primeiraFuncao = cds.FieldByName(QStringLiteral("NOME")).AsString();
    const Currency dotacao = cds.FieldByName(QStringLiteral("DOT_ATUAL")).AsCurrency();

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-layout"), anexo.arquivoPdf(), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString primeira = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString &esperado :
         {QStringLiteral("PREFEITURA MUNICIPAL DE VILA QUIMERA"),
          QStringLiteral("DEMONSTRATIVO DA EXECUÇÃO DAS DESPESAS POR FUNÇÃO E SUBFUNÇÃO"),
          QStringLiteral("PERIODO: Janeiro a Dezembro 2026/BIMESTRE"), QStringLiteral("FUNÇÃO/SUBFUNÇÃO"),
          QStringLiteral("DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)"), primeiraFuncao, FormataMoeda(dotacao)})
        EXPECT_TRUE(primeira.contains(esperado)) << qPrintable(esperado) << '\n' << qPrintable(primeira);
}
