// The RREO print dialog over the demo installation: the list, the window each row opens
// for an executive and a legislative entity, the notice, the refusals and the folder
// it keeps in the suite's configuration.
#include "shell/UAnexoimprime.h"

#include "rreo/FechaVisualizacoes.h"
#include "fixture/InstalacaoTeste.h"
#include "platform/IniFile.h"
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
    explicit JanelaAnexoTeste(QStringList &abertas) : m_abertas(abertas) {}

protected:
    void showEvent(QShowEvent *e) override
    {
        JanelaRelatorio::showEvent(e);
        m_abertas << objectName() + '/' + QString::number(Tag);
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    QStringList &m_abertas;
};

class FrmImprimeTeste : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        teste::InstalacaoTeste::SetUp();
        estado.NUM_PORTARIA = QStringLiteral("407");
        dm = std::make_unique<Tdm>(estado);
        ASSERT_TRUE(dm->ConectaConexao());
        for (const AnexoRREO &a : AnexosRREO())
            if (!a.nomeForm.isEmpty())
                registros.push_back(std::make_unique<RegistroTemporario>(
                    a.nomeForm, [this](QWidget *) { return new JanelaAnexoTeste(abertas); }));
        dialogo = new TFrmImprime(*dm);
    }
    void TearDown() override
    {
        delete dialogo.data();
        registros.clear();
        dm.reset();
        teste::InstalacaoTeste::TearDown();
    }
    QString iniSuite() const
    {
        return ArquivoNaPasta(DiretorioINI(QStringLiteral("QORA.INI"), false), QStringLiteral("QORA.INI"));
    }
    // Clicks row `linha`, closing the notice preview if one opens; returns what the
    // click showed: the window opened, the message, or "aviso" with the notice's
    // reference.
    QString clica(int linha)
    {
        abertas.clear();
        dialogos.mostrados.clear();
        QString aviso;
        const teste::FechaVisualizacoes fecha([&] {
            aviso = QStringLiteral("aviso ") + dialogo->relatorio.component(QStringLiteral("PPARTIGO")).caption;
        });
        dialogo->ListView1Click(linha);
        if (!aviso.isEmpty()) return aviso;
        if (!abertas.isEmpty()) return abertas.join(',');
        return dialogos.mostrados.empty() ? QString() : dialogos.mostrados.back().texto;
    }

    EstadoExecucao estado;
    std::unique_ptr<Tdm> dm;
    teste::DialogoRoteiro dialogos;
    std::vector<std::unique_ptr<RegistroTemporario>> registros;
    QStringList abertas;
    QPointer<TFrmImprime> dialogo;
};

}  // namespace

TEST_F(FrmImprimeTeste, ListsTheEighteenAnnexesUnderTheOrdinanceTitle)
{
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
        EXPECT_EQ(dialogo->ListView1->topLevelItem(i)->checkState(0), Qt::Checked);
    }
    EXPECT_FALSE(estado.ENTIDADE_LEGISLATIVA_RREO);
    clica(14);
    ASSERT_FALSE(dialogos.mostrados.empty());
    EXPECT_EQ(dialogos.mostrados.back().titulo, QStringLiteral("Atenção"));
}

TEST_F(FrmImprimeTeste, ALegislativeEntityGetsTheNoticeExceptForPublicPrivatePartnerships)
{
    estado.EMPRESA_CAMARA = QStringLiteral("2");  // the chamber of the demo municipality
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
    EXPECT_EQ(clica(7), kSemMunicipio);

    estado.EMPRESA_CAMARA = QStringLiteral("1");  // the city hall
    EXPECT_EQ(clica(6), QStringLiteral("Form07/0"));
    EXPECT_FALSE(estado.ENTIDADE_LEGISLATIVA_RREO);
}

TEST_F(FrmImprimeTeste, AClickKeepsOnlyARealFolderAsThePublicationFolder)
{
    IniFile ini(iniSuite());
    ini.writeString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA"), QStringLiteral("/antiga/"));
    QTemporaryDir pasta;
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    for (const QString &texto : {QStringLiteral("C:\\"), QDir::rootPath(), planilha, QString()}) {
        dialogo->Edit1->setText(texto);
        clica(3);
        EXPECT_EQ(ini.readString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA")), QStringLiteral("/antiga/"))
            << texto.toStdString();
    }
    dialogo->Edit1->setText(pasta.path());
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

    TFrmImprime soMA(*dm);
    EXPECT_TRUE(soMA.pnlVisXLS->isVisibleTo(&soMA));
    EXPECT_EQ(soMA.Edit1->text(), QStringLiteral("/x/tcema.xlsx"));
    EXPECT_EQ(soMA.RzGroupArq->title(), QStringLiteral(" Informe o Caminho da Planilha do TCE-MA "));

    db::Query(dm->Conexao, QStringLiteral("UPDATE PARAMORC SET EXPORTLRF = 'S'")).execute();
    TFrmImprime comLrf(*dm);
    EXPECT_EQ(comLrf.Edit1->text(), pasta.path());
    EXPECT_TRUE(comLrf.RzGroupArq->title().startsWith(
        QStringLiteral(" Selecione o Diretorio Onde Serão Salvos os Arquivos de Exportação para a ")));
}

TEST_F(FrmImprimeTeste, TheButtonBesideTheEditPicksTheWorkbookOrTheExportFolder)
{
    QTemporaryDir pasta;
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    dialogo->EscolhePlanilha = [&] { return planilha; };
    dialogo->spArquivoClick();
    EXPECT_EQ(dialogo->Edit1->text(), planilha);
    EXPECT_EQ(IniFile(ArquivoNaPasta(pastaPrograma(), QStringLiteral("didevaz.ini")))
                  .readString(QStringLiteral("PLANILHA"), QStringLiteral("TCEMA")),
              planilha);

    db::Query(dm->Conexao, QStringLiteral("UPDATE PARAMORC SET EXPORTLRF = 'S'")).execute();
    dialogo->EscolhePasta = [&] { return pasta.path(); };
    dialogo->spArquivoClick();
    EXPECT_EQ(dialogo->Edit1->text(), pasta.path());
    EXPECT_EQ(IniFile(iniSuite()).readString(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA")), pasta.path());
}
