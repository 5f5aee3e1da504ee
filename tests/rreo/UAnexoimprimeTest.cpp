// The RREO print dialog over the demo installation: the list, the window each row opens
// for an executive and a legislative entity, the notice, the refusals and the folder
// it keeps in the suite's configuration.
#include "shell/UAnexoimprime.h"

#include "rreo/FechaVisualizacoes.h"
#include "fixture/InstalacaoTeste.h"
#include "platform/IniFile.h"
#include "platform/report/ReportOutput.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/JanelaRelatorio.h"
#include "shell/RegistroJanelas.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace q582;

namespace {

const QString kSemMunicipio = QStringLiteral("Relatório não disponível para Municípios!");

// Every annex window the dialog may open: records the form name and mode it was shown
// with, and closes itself at once.
class JanelaAnexoTeste : public JanelaRelatorio {
public:
    // Tag starts at -7 so a record ending in "/-7" shows that the row set no mode, while "/0"
    // shows it explicitly set zero. The list is held by reference and must outlive the window.
    explicit JanelaAnexoTeste(QStringList &abertas) : m_abertas(abertas) { Tag = -7; }
    QString ppResoPI;  // the caption of the report label the RGF annex V window has

protected:
    void showEvent(QShowEvent *e) override
    {
        JanelaRelatorio::showEvent(e);
        // Gives "Form07/0" for a plain annex, or "FGF_Anx05/0/<resolution text>" when ppResoPI was
        // filled. Name, mode and text must therefore be set before the window is shown.
        m_abertas << objectName() + '/' + QString::number(Tag) + (ppResoPI.isEmpty() ? QString() : '/' + ppResoPI);
        // The zero timer leaves the closing to the event loop, after this show event has finished,
        // so the test needs no user to dismiss the window.
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    QStringList &m_abertas;
};

class FrmImprimeTeste : public teste::InstalacaoTeste {
protected:
    void SetUp() override { abre(FamiliaRREO()); }
    // The dialog of `familia`, with a stand-in for every window its rows open.
    void abre(const FamiliaImpressao &familia)
    {
        // The installation comes first because the connection below needs it. Tests of another
        // family call abre with that family instead of running this fixture's SetUp, which would
        // build the RREO dialog.
        teste::InstalacaoTeste::SetUp();
        estado.NUM_PORTARIA = QStringLiteral("407");
        dm = std::make_unique<Tdm>(estado);
        ASSERT_TRUE(dm->ConectaConexao());
        for (const AnexoImpressao &a : familia.anexos)
            if (!a.nomeForm.isEmpty())
                registros.push_back(std::make_unique<RegistroTemporario>(
                    a.nomeForm, [this](QWidget *) { return new JanelaAnexoTeste(abertas); }));
        dialogo = new TFrmImprime(*dm, familia);
    }
    void TearDown() override
    {
        // The dialog works on dm and therefore goes first. If it is already gone, the QPointer
        // yields null and the delete does nothing.
        delete dialogo.data();
        registros.clear();
        dm.reset();
        teste::InstalacaoTeste::TearDown();
    }
    // The path is worked out at each call, so tests read and write the same QORA.INI that the
    // dialog uses for its publication folder.
    QString iniSuite() const
    {
        return ArquivoNaPasta(DiretorioINI(QStringLiteral("QORA.INI"), false), QStringLiteral("QORA.INI"));
    }
    // Clicks row `linha`, closing the notice preview if one opens; returns what the
    // click showed: the window opened, the message, or "aviso" with the notice's
    // reference.
    QString clica(int linha)
    {
        // Both records are emptied first, so the result belongs to this click alone and earlier
        // windows or messages are lost to later checks.
        abertas.clear();
        dialogos.mostrados.clear();
        QString aviso;
        // The caption is read while the preview is open. The guard must be in place before the
        // click, because the click itself brings the preview up.
        const teste::FechaVisualizacoes fecha([&] {
            aviso = QStringLiteral("aviso ") + dialogo->relatorio.component(QStringLiteral("PPARTIGO")).caption;
        });
        dialogo->ListView1Click(linha);
        // A notice wins over a window, and a window over a message; several windows would be
        // joined by commas. An empty string means the click showed nothing.
        if (!aviso.isEmpty()) return aviso;
        if (!abertas.isEmpty()) return abertas.join(',');
        return dialogos.mostrados.empty() ? QString() : dialogos.mostrados.back().texto;
    }

    // The dialog sees later changes to this state, which lets a test switch the entity between
    // clicks without building a new dialog.
    EstadoExecucao estado;
    std::unique_ptr<Tdm> dm;
    teste::DialogoRoteiro dialogos;
    std::vector<std::unique_ptr<RegistroTemporario>> registros;
    QStringList abertas;
    // The dialog has no parent here; TearDown deletes it.
    QPointer<TFrmImprime> dialogo;
};

}  // namespace

TEST_F(FrmImprimeTeste, ListsTheEighteenAnnexesUnderTheOrdinanceTitle)
{
    // The 407 comes from NUM_PORTARIA, which abre sets before it builds the dialog.
    EXPECT_EQ(dialogo->TIT->text(), QStringLiteral("Anexos da Portaria 407 - STN"));
    ASSERT_EQ(dialogo->ListView1->topLevelItemCount(), 18);
    const auto linha = [&](int i) {
        const QTreeWidgetItem *item = dialogo->ListView1->topLevelItem(i);
        return item->text(0) + '|' + item->text(1) + '|' + item->text(2);
    };
    EXPECT_EQ(linha(0), QStringLiteral("01|Anexo I|Balanço Orçamentário"));
    EXPECT_EQ(linha(3), QStringLiteral("04|Anexo IV|P/ UNIÃO"));
    EXPECT_EQ(linha(17), QStringLiteral("18|Anexo XVIII|Relatório Resumido da Execução Orçamentária"));
    EXPECT_FALSE(dialogo->pnlVisXLS->isVisibleTo(dialogo));  // state GO, no LRF export
}

TEST_F(FrmImprimeTeste, EachRowOpensItsWindowOrRefusesForAnExecutiveEntity)
{
    const QStringList esperado{
        "Form01/0", "Form02/0", "Form03/0", kSemMunicipio, "FQuadroV_577/0", "Form06/0", "Form07/0", kSemMunicipio,
        "Form09/0", "FQuadroX_577/0", "Form11/0", kSemMunicipio, "Form13/0", "Form14/0", kSemMunicipio, "Form16/0",
        "Form17/0", "Form18/0"};
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(clica(i), esperado[i]) << "linha " << i;
        // The row is ticked whether it opened a window or was refused, so the tick records the
        // click and not a printed report.
        EXPECT_EQ(dialogo->ListView1->topLevelItem(i)->checkState(0), Qt::Checked);
    }
    EXPECT_FALSE(estado.ENTIDADE_LEGISLATIVA_RREO);
    // Row 14 is clicked again because the loop ended on row 17, whose click cleared the recorded
    // messages.
    clica(14);
    ASSERT_FALSE(dialogos.mostrados.empty());
    EXPECT_EQ(dialogos.mostrados.back().titulo, QStringLiteral("Atenção"));
}

TEST_F(FrmImprimeTeste, ALegislativeEntityGetsTheNoticeExceptForPublicPrivatePartnerships)
{
    estado.EMPRESA_CAMARA = QStringLiteral("2");  // the chamber of the demo municipality
    // The dialog was built before the entity changed, so the legislative check has to happen at
    // the click.
    EXPECT_EQ(clica(6), QStringLiteral("aviso LRF, Art. 53, Inciso III - Anexo VII"));
    EXPECT_TRUE(estado.ENTIDADE_LEGISLATIVA_RREO);
    EXPECT_EQ(dialogo->relatorio.component(QStringLiteral("PPRELATORIO")).caption,
              QStringLiteral("DEMONSTRATIVO DO RESULTADO PRIMÁRIO"));
    EXPECT_EQ(dialogo->relatorio.component(QStringLiteral("ppMemo1")).caption,
              QStringLiteral("Este Relatório deverá ser elaborado pelo Poder Executivo conforme disposto no :\n"
                             "LRF, Art. 53, Inciso III - Anexo VII"));
    EXPECT_EQ(clica(4), QStringLiteral("aviso LRF, Art. 53, Inciso II - Anexo V"));
    EXPECT_EQ(dialogo->relatorio.component(QStringLiteral("PPMODELO")).caption,
              QStringLiteral("ORÇAMENTO DA SEGURIDADE SOCIAL"));
    EXPECT_EQ(clica(16), QStringLiteral("Form17/0"));
    // The refusal for municipalities takes precedence over the notice: row 7 gives the same
    // message as for an executive entity.
    EXPECT_EQ(clica(7), kSemMunicipio);

    estado.EMPRESA_CAMARA = QStringLiteral("1");  // the city hall
    EXPECT_EQ(clica(6), QStringLiteral("Form07/0"));
    // The flag must be worked out anew at each click; otherwise the chamber's true would remain
    // after the switch back to the city hall.
    EXPECT_FALSE(estado.ENTIDADE_LEGISLATIVA_RREO);
}

TEST_F(FrmImprimeTeste, AClickKeepsOnlyARealFolderAsThePublicationFolder)
{
    IniFile ini(iniSuite());
    ini.writeString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA"), QStringLiteral("/antiga/"));
    QTemporaryDir pasta;
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    // The cases are a drive root, the root directory, a file name inside an existing folder and an
    // empty text. The old value is not rewritten between rounds, so one wrong save would also fail
    // the rounds after it.
    for (const QString &texto : {QStringLiteral("C:\\"), QDir::rootPath(), planilha, QString()}) {
        dialogo->Edit1->setText(texto);
        clica(3);
        EXPECT_EQ(ini.readString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA")), QStringLiteral("/antiga/"))
            << texto.toStdString();
    }
    dialogo->Edit1->setText(pasta.path());
    // Row 3 is a refused row, so the folder is saved even when the click opens no window.
    clica(3);
    EXPECT_EQ(ini.readString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA")), pasta.path());
}

TEST_F(FrmImprimeTeste, WithLrfExportThePanelShowsTheFolderEvenInStateMA)
{
    QTemporaryDir pasta;
    IniFile(iniSuite()).writeString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA"), pasta.path());
    IniFile(ArquivoNaPasta(pastaPrograma(), QStringLiteral("didevaz.ini")))
        .writeString(QStringLiteral("PLANILHA"), QStringLiteral("TCEMA"), QStringLiteral("/x/tcema.xlsx"));
    db::Query(dm->Conexao, QStringLiteral("UPDATE CADCLI SET EST = 'MA'")).execute();

    // A new dialog is needed because the fixture's own was built while the state was still GO.
    // Both paths are already stored, and without LRF export the workbook path is the one shown.
    TFrmImprime soMA(*dm);
    EXPECT_TRUE(soMA.pnlVisXLS->isVisibleTo(&soMA));
    EXPECT_EQ(soMA.Edit1->text(), QStringLiteral("/x/tcema.xlsx"));
    EXPECT_EQ(soMA.RzGroupArq->title(), QStringLiteral(" Informe o Caminho da Planilha do TCE-MA "));

    db::Query(dm->Conexao, QStringLiteral("UPDATE PARAMORC SET EXPORTLRF = 'S'")).execute();
    // The state is still MA here, so the folder in Edit1 shows that LRF export takes precedence
    // over the workbook.
    TFrmImprime comLrf(*dm);
    EXPECT_EQ(comLrf.Edit1->text(), pasta.path());
    EXPECT_TRUE(comLrf.RzGroupArq->title().startsWith(
        QStringLiteral(" Selecione o Diretorio Onde Serão Salvos os Arquivos de Exportação para a ")));
}

TEST_F(FrmImprimeTeste, TheButtonBesideTheEditPicksTheWorkbookOrTheExportFolder)
{
    QTemporaryDir pasta;
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    // The replaced function stands in for the file picker, so the button runs without user input.
    dialogo->EscolhePlanilha = [&] { return planilha; };
    dialogo->spArquivoClick();
    EXPECT_EQ(dialogo->Edit1->text(), planilha);
    EXPECT_EQ(IniFile(ArquivoNaPasta(pastaPrograma(), QStringLiteral("didevaz.ini")))
                  .readString(QStringLiteral("PLANILHA"), QStringLiteral("TCEMA")),
              planilha);

    db::Query(dm->Conexao, QStringLiteral("UPDATE PARAMORC SET EXPORTLRF = 'S'")).execute();
    dialogo->EscolhePasta = [&] { return pasta.path(); };
    // The same dialog now asks for a folder, so the button must look up EXPORTLRF when clicked and
    // not when the dialog was built.
    dialogo->spArquivoClick();
    EXPECT_EQ(dialogo->Edit1->text(), pasta.path());
    EXPECT_EQ(IniFile(iniSuite()).readString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA")), pasta.path());
}

namespace {

class FrmImprimeGFTeste : public FrmImprimeTeste {
protected:
    void SetUp() override
    {
        abre(FamiliaRGF());
        // Set after the dialog exists, so the text has to be picked up when a row is clicked.
        estado.TEXTO_RESOLUCAO = QStringLiteral("Resolução do Senado Federal nº 43/2001");
        // How the RGF annex V window takes the resolution text into its report label.
        RegistraGanchoResolucao(QStringLiteral("FGF_Anx05"), [](JanelaRelatorio &janela, const QString &texto) {
            // The cast holds because abre registered JanelaAnexoTeste for this form. The hook has
            // to run before the window is shown, or showEvent would record no text.
            static_cast<JanelaAnexoTeste &>(janela).ppResoPI = texto;
        });
    }
    void TearDown() override
    {
        // An empty function takes the hook's place, so this test's cast does not stay registered
        // for other windows.
        RegistraGanchoResolucao(QStringLiteral("FGF_Anx05"), {});
        FrmImprimeTeste::TearDown();
    }
};

}  // namespace

TEST_F(FrmImprimeGFTeste, IsThePrintDialogOverTheSevenRgfAnnexes)
{
    EXPECT_EQ(dialogo->objectName(), QStringLiteral("FrmImprimeGF"));
    EXPECT_EQ(FrmImprimeGF, dialogo);
    EXPECT_FALSE(FrmImprime);
    ASSERT_EQ(dialogo->ListView1->topLevelItemCount(), 7);
    EXPECT_EQ(dialogo->ListView1->topLevelItem(6)->text(2),
              QStringLiteral("Demonstrativo Simplificado do Relatório de Gestão Fiscal"));
    // Annexes II and III declare no mode: the window keeps its own.
    const QStringList esperado{"FGR_577_Anx01/0", "FGF_Anx02/-7", "FGF_Anx03/-7", "FGF_Anx04/0",
                               "FGF_Anx05/0/Resolução do Senado Federal nº 43/2001", "FGF_Anx06/0", "FGF_Anx07/0"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(clica(i), esperado[i]) << "linha " << i;
    EXPECT_FALSE(estado.ENTIDADE_LEGISLATIVA);
    dialogo->Edit1->setText(QStringLiteral("/x/tcema559.xlsx"));
    // The path is read from the open dialog's edit, not from the ini file, where this value was
    // never written. The RREO counterpart gives no value because no RREO dialog is open.
    EXPECT_EQ(CaminhoPlanilhaDialogoRGF(), QStringLiteral("/x/tcema559.xlsx"));
    EXPECT_EQ(CaminhoPlanilhaDialogoRREO(), std::nullopt);
}

TEST_F(FrmImprimeGFTeste, AChamberGetsItsOwnAnnexesAndTheNoticeForDebtGuaranteesAndCredit)
{
    // The chamber of the demo municipality, chosen while the dialog is open: the notice
    // names it, not the entity the report header held.
    estado.EMPRESA_CAMARA = QStringLiteral("2");
    QTemporaryDir pasta;
    QStringList paginas, abertasCamara;
    {  // the notices are read while their previews are open
        // This guard exports each preview instead of just reading a caption, which is why the loop
        // does not use clica. Its block ends before clica sets up a guard of its own further down.
        const teste::FechaVisualizacoes fecha([&] {
            // The count before appending names the file, so the notices become 0.pdf, 1.pdf and
            // 2.pdf, matching their places in paginas.
            const QString pdf = pasta.filePath(QString::number(paginas.size()) + QStringLiteral(".pdf"));
            ExportaRelatorio(dialogo->relatorio, QStringLiteral("PDF"), pdf);
            QProcess pdftotext;
            pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            pdftotext.waitForFinished(30000);
            // Runs of spaces collapse to one, so column spacing cannot break the comparisons. The
            // reference caption has two spaces after "RGF -" but is looked for with one.
            paginas << QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
        });
        for (int i = 0; i < 7; ++i) {
            abertas.clear();
            dialogo->ListView1Click(i);
            abertasCamara << abertas;
        }
    }
    EXPECT_TRUE(estado.ENTIDADE_LEGISLATIVA);
    // Four of the seven rows open windows; rows 1, 2 and 3 add nothing here and account for the
    // three notices.
    EXPECT_EQ(abertasCamara, (QStringList{"FGR_577_Anx01/0", "FGF_Anx05/0/Resolução do Senado Federal nº 43/2001",
                                          "FGF_Anx06/0", "FGF_Anx07/0"}));
    // Stops the test here if a notice is missing, because the checks below index the list up to 2.
    ASSERT_EQ(paginas.size(), 3);
    for (const QString &esperado :
         {QStringLiteral("CÂMARA MUNICIPAL DE VILA QUIMERA"), QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"),
          QStringLiteral("DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA"),
          QStringLiteral("ORÇAMENTO FISCAL E DE SEGURIDADE SOCIAL"), QStringLiteral("MUNICIPIO: VILA QUIMERA"),
          QStringLiteral("Este Relatório deverá ser elaborado pelo Poder Executivo conforme disposto no :"),
          QStringLiteral("RGF - Anexo II (LRF, Art. 55, Inciso I, alínea \"b\")")})
        EXPECT_TRUE(paginas[0].contains(esperado)) << qPrintable(esperado) << "\n" << qPrintable(paginas[0]);
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES")));
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO")));

    // Until the RGF windows are in the build their rows say so; the notice does not
    // depend on them.
    registros.clear();
    EXPECT_EQ(clica(0), QStringLiteral("Relatório ainda não disponível nesta versão do módulo."));
    EXPECT_EQ(clica(4), QStringLiteral("Relatório ainda não disponível nesta versão do módulo."));
    EXPECT_EQ(clica(1), QStringLiteral("aviso RGF -  Anexo II (LRF, Art. 55, Inciso I, alínea \"b\")"));
}

TEST_F(FrmImprimeGFTeste, KeepsItsOwnWorkbookAndTheSamePublicationFolderRule)
{
    QTemporaryDir pasta;
    const QString didevaz = ArquivoNaPasta(pastaPrograma(), QStringLiteral("didevaz.ini"));
    IniFile(didevaz).writeString(QStringLiteral("PLANILHA"), QStringLiteral("TCEMA"), QStringLiteral("/x/rreo.xlsx"));
    const QString planilha = pasta.filePath(QStringLiteral("rgf.xlsx"));
    dialogo->EscolhePlanilha = [&] { return planilha; };
    dialogo->spArquivoClick();
    // Each family keeps its workbook under its own key in the same section, so choosing one for
    // RGF leaves the RREO path as it was.
    EXPECT_EQ(IniFile(didevaz).readString(QStringLiteral("PLANILHA"), QStringLiteral("TCEMA_Q516")), planilha);
    EXPECT_EQ(IniFile(didevaz).readString(QStringLiteral("PLANILHA"), QStringLiteral("TCEMA")), QStringLiteral("/x/rreo.xlsx"));

    IniFile ini(iniSuite());
    ini.writeString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA"), QStringLiteral("/antiga/"));
    clica(5);  // a workbook path is no publication folder
    EXPECT_EQ(ini.readString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA")), QStringLiteral("/antiga/"));
    dialogo->Edit1->setText(pasta.path());
    clica(5);
    EXPECT_EQ(ini.readString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA")), pasta.path());

    db::Query(dm->Conexao, QStringLiteral("UPDATE CADCLI SET EST = 'MA'")).execute();
    // Built after the state changes to MA, the dialog must load its own key: the RREO workbook and
    // a valid publication folder are stored as well, and neither may appear.
    TFrmImprimeGF soMA(*dm, FamiliaRGF());
    EXPECT_EQ(soMA.Edit1->text(), planilha);
}

