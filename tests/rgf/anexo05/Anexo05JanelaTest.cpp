// The RGF annex V window's print run on the small exercise of JanelaCaixaRGF.h (figures
// worked out there): which entities count, the printed table in its unit, the files the
// audit-court exports and the publication read, the portal entry at the fixed clock, the
// consolidation panel and the dialog.
#include "rgf/anexo05/Unit559Rel05.h"

#include "rgf/JanelaCaixaRGF.h"

#include "platform/db/ScriptRunner.h"
#include "rgf/RegistroRGF.h"
#include "rreo/PortalTeste.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"
#include "shell/UParamObrigacoes.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace q582;

namespace {

class Anexo05RGFTeste : public teste::TesteJanelaCaixaRGF<Anexo05RGF> {
protected:
    // "NAME KIND | cash obligations net" of each row `cds` shows.
    static QStringList linhas(ClientDataSet &cds)
    {
        QStringList v;
        for (cds.First(); !cds.Eof(); cds.Next())
            v << QStringLiteral("%1 %2 | %3 %4 %5")
                     .arg(cds.FieldByName("VINCODIGONOME").AsString(), cds.FieldByName("VINCULADO").AsString())
                     .arg(cds.FieldByName("CAIXA").AsFloat(), 0, 'f', 4)
                     .arg(cds.FieldByName("OBRIGACOES").AsFloat(), 0, 'f', 4)
                     .arg(cds.FieldByName("LIQUIDO").AsFloat(), 0, 'f', 4);
        return v;
    }
    bool mostrou(const QString &texto) const
    {
        for (const auto &p : dialogos.mostrados)
            if (p.texto.contains(texto)) return true;
        return false;
    }
    // The text of the first page of `pdf`.
    static QString textoPdf(const QString &pdf)
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(60000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
};

// "Consolidado" keeps the chamber's accounts and ledger; "Entidade" leaves them out; a
// chamber chosen in the main window counts alone (nothing left out, its name on top).
// The table prints the earmarked and non-earmarked rows with an amount; the pension
// block its own.
TEST_F(Anexo05RGFTeste, TheEntityChoiceDecidesWhichAccountsAndLedgerCount)
{
    struct Caso {
        const char *nome;
        bool consolidado;
        QString camara;
        QString excluida;
        QString titulo;
        QStringList tabela, previdencia;
    };
    const QString consolidadoTit = QStringLiteral("DEMONSTRATIVO CONSOLIDADO DA DISPONIBILIDADE DE CAIXA");
    const QString simples = QStringLiteral("DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA");
    const std::vector<Caso> casos = {
        {"consolidado", true, {}, {}, consolidadoTit,
         {"SAUDE TESTE A | 4500.0000 700.0000 3800.0000", "LIVRES TESTE B | 9000.5000 2050.0000 6950.5000"},
         {"RPPS TESTE C | 20000.0000 0.0000 20000.0000"}},
        {"entidade", false, {}, QStringLiteral("2"), simples,
         {"SAUDE TESTE A | 4500.0000 700.0000 3800.0000", "LIVRES TESTE B | 8000.5000 2000.0000 6000.5000"},
         {"RPPS TESTE C | 20000.0000 0.0000 20000.0000"}},
        // The pension part applies the chamber's condition too: nothing of it is left.
        {"câmara escolhida", true, QStringLiteral("2"), {}, simples, {"LIVRES TESTE B | 1000.0000 50.0000 950.0000"}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        estado.EMPRESA_CAMARA = c.camara;
        estado.MODO_CAMARA = false;
        imprime(c.consolidado);
        EXPECT_EQ(anexo->empresaExcluida(), c.excluida);
        EXPECT_EQ(linhas(anexo->cdsImpressao), c.tabela);
        EXPECT_EQ(linhas(anexo->cdsAnexoVPR), c.previdencia);
        EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppANEXO_DES")).caption, c.titulo);
        EXPECT_EQ(estado.MODO_CAMARA, !c.camara.isEmpty());
        const QString entidade = anexo->relatorio.Relatorio.component(QStringLiteral("ppCLIENTE")).caption;
        EXPECT_EQ(entidade.startsWith(QStringLiteral("CÂMARA")), !c.camara.isEmpty()) << entidade.toStdString();
    }
}

// The MS export run (Tag 1): unit locked, the box checked; the data file holds every row
// (the all-zero one too) in reais with the power, the flag is set, the PDF is the fixed
// name, the portal entry carries no period, and the publication text file lists the rows
// with an amount, block by block.
TEST_F(Anexo05RGFTeste, TheMSRunLeavesTheDataFileTheTextFileAndThePortalEntry)
{
    dm->PermissaoPublicar = [](db::Connection &) { return true; };
    executa("UPDATE CADCLI SET TRANSP_WEB = 'S'");
    dialogos.responde(BotaoSim);  // publish on the portal
    anexo->Tag = 1;
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_FALSE(anexo->grunidHabilitado);
    EXPECT_TRUE(anexo->ckmsMarcado);
    anexo->btnConsolidadoClick();
    ASSERT_TRUE(anexo->Executa());
    EXPECT_TRUE(tdmms.FazAnexoV);
    EXPECT_FALSE(estado.GEROU_RGF_ANX5);  // not a SIGAP run

    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RGF_ANX05.PDF")));
    EXPECT_EQ(teste::LinhasPortal(dm->Conexao, anexo->arquivoPdf()),
              QStringList{QStringLiteral("2026|1|FISCAL|RGF|Anexo 05 - Disponibilidade de Caixa|RGF_ANX5||PDF salvo")});

    ClientDataSet lido;
    lido.LoadFromFile(dados(Anexo05RGF::ArquivoSigap));
    QStringList campos;
    for (int i = 0; i < lido.FieldCount(); ++i) campos << lido.Fields(i).FieldName();
    EXPECT_EQ(campos, (QStringList{"VINGRUPO", "VINCODIGO", "VINCODIGONOME", "VINCULADO", "CAIXA", "OBRIGACOES",
                                   "LIQUIDO", "PODER"}));
    QStringList arquivo;
    for (lido.First(); !lido.Eof(); lido.Next())
        arquivo << lido.FieldByName("VINCODIGO").AsString() + lido.FieldByName("PODER").AsString() + u' ' +
                       QString::number(lido.FieldByName("CAIXA").AsFloat(), 'f', 2);
    arquivo.sort();
    EXPECT_EQ(arquivo, (QStringList{"001E 8000.50", "001L 1000.00", "002E 4500.00", "003P 20000.00", "004E 0.00"}));

    const QByteArray texto = arquivoPublicado(QStringLiteral("AN05-559.TXT"));
    // Header, then earmarked, non-earmarked (one record per power) and pension rows:
    // cash, obligations, link (10 and 15 wide), name (80 wide); the zero row is left out.
    const QByteArray nome = QByteArray("PREFEITURA MUNICIPAL DE VILA QUIMERA").leftJustified(80);
    const auto registro = [](const char *bloco, const char *caixa, const char *obrigacoes, const char *vinculo,
                             const char *nomeVinculo) {
        return "05   " + QByteArray(bloco).leftJustified(15) + "202612" + caixa + obrigacoes +
               QByteArray(vinculo).leftJustified(10) + QByteArray(vinculo).leftJustified(15) +
               QByteArray(nomeVinculo).leftJustified(80) + "\r\n";
    };
    EXPECT_EQ(texto, "00   " + nome +
                         "0000020260112574100720261007202608301007202600001WINMASTER                                  "
                         "1VILA QUIMERA                            2NN311220263112202601\r\n" +
                         registro("RecVincDis", "+000000000450000", "+000000000070000", "91002", "SAUDE TESTE") +
                         registro("RecNVinDis", "+000000000100000", "+000000000005000", "91001", "LIVRES TESTE") +
                         registro("RecNVinDis", "+000000000800050", "+000000000200000", "91001", "LIVRES TESTE") +
                         registro("RecDisRPPS", "+000000002000000", "+000000000000000", "91003", "RPPS TESTE"))
        << texto.toStdString();
}

// R$1000: the report prints thousands without decimals; the data file keeps reais.
TEST_F(Anexo05RGFTeste, AThousandsRunPrintsThousandsAndKeepsTheFileInReais)
{
    estado.MODO_SIGAP = true;
    imprime(true, 1);
    EXPECT_TRUE(estado.GEROU_RGF_ANX5);
    EXPECT_EQ(anexo->relatorio.formatoValor, QStringLiteral("#,0;-#,0"));
    EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppunid")).caption, QStringLiteral("R$ Milhares"));
    EXPECT_EQ(linhas(anexo->cdsImpressao),
              (QStringList{"SAUDE TESTE A | 4.5000 0.7000 3.8000", "LIVRES TESTE B | 9.0005 2.0500 6.9505"}));
    ClientDataSet lido;
    lido.LoadFromFile(dados(Anexo05RGF::ArquivoSigap));
    ASSERT_TRUE(lido.Locate(QStringLiteral("VINCODIGO"), QStringLiteral("001")));
    EXPECT_DOUBLE_EQ(lido.FieldByName("CAIXA").AsFloat(), 9000.50);
    EXPECT_TRUE(lido.FieldByName("PODER").AsString().isEmpty());  // a SIGAP run without the box
    EXPECT_FALSE(tdmms.FazAnexoV);

    // The footer mark of the audit court's chart shows only when that chart is in use.
    EXPECT_FALSE(anexo->relatorio.Relatorio.component(QStringLiteral("ppAudesp1")).visible);
    estado.USA_PLANO_TCE = QStringLiteral("S");
    imprime(true, 1);
    EXPECT_TRUE(anexo->relatorio.Relatorio.component(QStringLiteral("ppAudesp1")).visible);
}

// The module's own entity is the executive: printing waits for the panel's choice, whose
// note says what it includes; a chamber chosen in the main window prints at once. The
// obligations file is created with the state's defaults on show.
TEST_F(Anexo05RGFTeste, TheExecutiveChoosesOnThePanelBeforePrinting)
{
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_TRUE(QFile::exists(dados(ObrigacoesFinanceiras::Arquivo)));
    EXPECT_TRUE(anexo->pnlConsolidadoVisivel);
    EXPECT_FALSE(anexo->BtnImprimirHabilitado);
    anexo->btnPoderClick();
    EXPECT_FALSE(anexo->pnlConsolidadoVisivel);
    EXPECT_TRUE(anexo->BtnImprimirHabilitado);
    EXPECT_FALSE(anexo->consolidado);
    EXPECT_EQ(anexo->Memo1.value(4), QStringLiteral("excluidos do relatório contas correntes e  empenhos"));
    anexo->btnConsolidadoClick();
    EXPECT_TRUE(anexo->consolidado);
    EXPECT_EQ(anexo->Memo1.value(3), QStringLiteral("Contabilidade. Quando Consolidado, serão"));

    anexo->FormShow();  // a new show forgets the choice
    EXPECT_FALSE(anexo->consolidado);
    estado.EMPRESA_CAMARA = QStringLiteral("2");
    anexo->FormShow();
    EXPECT_FALSE(anexo->pnlConsolidadoVisivel);
    EXPECT_TRUE(anexo->BtnImprimirHabilitado);
}

// State MA: no workbook is written; with a workbook path the user is told to fill it in.
TEST_F(Anexo05RGFTeste, StateMAIsToldToFillTheWorkbookByHand)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    // Read for the workbook path while it lives; gone before the next test.
    std::unique_ptr<TFrmImprimeGF> dialogo(new TFrmImprimeGF(*dm, FamiliaRGF()));
    dialogo->Edit1->setText(pasta.filePath(QStringLiteral("tcema.xlsx")));
    imprime(false);
    EXPECT_TRUE(mostrou(QStringLiteral("não é mais possível exportar os dados automaticamente")));
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("tcema.xlsx"))));
}

// The dialog: registered by its form name, the panel's "Entidade" lets "&Imprimir" run;
// the obligations button opens the editor registered under "FrmParamObrigacoes" and
// says so when none is.
TEST_F(Anexo05RGFTeste, TheDialogWaitsForTheChoicePrintsAndOpensTheEditor)
{
    RegistraJanelasRGF(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("FGF_Anx05")));
    TFGF_Anx05 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("FGF_Anx05"));
    EXPECT_FALSE(janela.combomes->isVisible());
    EXPECT_TRUE(janela.pnlConsolidado->isVisible());
    EXPECT_FALSE(janela.BtnImprimir->isEnabled());
    janela.btnPoder->click();
    EXPECT_FALSE(janela.pnlConsolidado->isVisible());
    ASSERT_TRUE(janela.BtnImprimir->isEnabled());
    EXPECT_TRUE(janela.Memo1->toPlainText().contains(QStringLiteral("excluidos do relatório")));
    janela.BtnImprimir->click();
    EXPECT_TRUE(QFile::exists(janela.anexo().arquivoPdf()));

    {
        int abertos = 0;
        RegistroTemporario editor(QStringLiteral("FrmParamObrigacoes"), [&abertos](QWidget *dono) {
            auto *d = new QDialog(dono);
            ++abertos;
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        });
        janela.RzBitBtn1->click();
        EXPECT_EQ(abertos, 1);
    }
    RegistroJanelas::registra(QStringLiteral("FrmParamObrigacoes"), {});
    janela.RzBitBtn1->click();
    EXPECT_TRUE(mostrou(QStringLiteral("ainda não está disponível")));
    RegistroJanelas::registra(QStringLiteral("FGF_Anx05"), {});
}

// "RGF 407" -> "Anexo V": the print dialog opens the window as the application registers
// it, and the window's hook puts the run's resolution text in the report label ppResoPI,
// which the PDF prints in its footer. A window opened otherwise prints no such text.
TEST_F(Anexo05RGFTeste, TheResolutionTextTheDialogPassesPrintsInThePdf)
{
    RegistraJanelasRGF(*dm);
    estado.TEXTO_RESOLUCAO = QStringLiteral("Resolução 905/2009");
    std::unique_ptr<TFrmImprimeGF> dialogo(new TFrmImprimeGF(*dm, FamiliaRGF()));
    QString pdf, rotulo;
    // The window shows once its background has: the user's part then.
    QTimer usuario;
    int esperas = 0;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        TFGF_Anx05 *janela = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *j = qobject_cast<TFGF_Anx05 *>(w); j && j->isVisible()) janela = j;
        if (!janela) {
            // Never shown: whatever is modal is closed, so that the test ends and fails.
            if (++esperas > 500)
                if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) modal->reject();
            return;
        }
        usuario.stop();
        rotulo = janela->anexo().relatorio.Relatorio.component(QStringLiteral("ppResoPI")).caption;
        janela->btnPoder->click();
        janela->BtnImprimir->click();
        pdf = janela->anexo().arquivoPdf();
        janela->reject();
    });
    usuario.start(10);
    dialogo->ListView1Click(4);
    usuario.stop();
    RegistroJanelas::registra(QStringLiteral("FGF_Anx05"), {});
    EXPECT_EQ(rotulo, QStringLiteral("Resolução 905/2009"));
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    EXPECT_TRUE(textoPdf(pdf).contains(QStringLiteral("Resolução 905/2009")));

    imprime(false);
    EXPECT_FALSE(textoPdf(anexo->arquivoPdf()).contains(QStringLiteral("Resolução")));
}

}  // namespace

namespace {

// An obligations file that cannot be read: the user is told which file, the file stays as
// it is, and the run writes nothing.
TEST_F(Anexo05RGFTeste, AnUnreadableObligationsFileStopsTheRunAndIsKept)
{
    const QString arquivo = dados(ObrigacoesFinanceiras::Arquivo);
    const QByteArray lixo("isto nao e um pacote de dados");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lixo);
    }
    anexo->FormCreate();
    anexo->FormShow();
    anexo->btnConsolidadoClick();
    anexo->ckmsMarcado = true;
    anexo->BtnImprimirClick();
    EXPECT_TRUE(mostrou(QStringLiteral("ANX5_RGF_OBRIGACOES.XML")));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), lixo);
    EXPECT_TRUE(anexo->arquivoPdf().isEmpty());
    EXPECT_FALSE(QFile::exists(dados(Anexo05RGF::ArquivoSigap)));
    EXPECT_FALSE(tdmms.FazAnexoV);
}

}  // namespace
