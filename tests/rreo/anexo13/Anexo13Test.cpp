// Annex XIII: the actuarial projection typed into its table and printed, on the demo
// installation of 2026 (nothing of it comes from the database).
#include "rreo/anexo13/UnitRel13.h"

#include "generator/GeradorDemo.h"
#include "platform/ErroAplicacao.h"
#include "platform/planilha/Planilha.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/PastaTrabalhoTeste.h"
#include "rreo/RegistroRREO.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>
#include <memory>

using namespace q582;
using teste::valor;

namespace {

QString dados(const char *nome) { return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome)); }

QByteArray bytesAnexo13(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "ANO:RECEITA:DESPESA:SALDO:RESULTADO" of the rows of a file whose year is in `anos`
// (RESULTADO "-" when the file has none), and the row count.
QStringList linhasAnexo13(const QString &arquivo, std::initializer_list<int> anos)
{
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    QStringList l{QString::number(cds.RecordCount())};
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const int ano = cds.FieldByName("ANO").AsInteger();
        if (std::find(anos.begin(), anos.end(), ano) == anos.end()) continue;
        const Field *resultado = cds.FindField(QStringLiteral("RESULTADO"));
        l << QStringLiteral("%1:%2:%3:%4:%5")
                 .arg(ano)
                 .arg(cds.FieldByName("RECEITA").AsCurrency().toString(4), cds.FieldByName("DESPESA").AsCurrency().toString(4),
                      cds.FieldByName("SALDO").AsCurrency().toString(4),
                      resultado ? cds.FieldByName("RESULTADO").AsCurrency().toString(4) : QStringLiteral("-"));
    }
    return l;
}

class Anexo13Teste : public teste::ExecucaoDoAnexo<Anexo13> {
protected:
    void SetUp() override
    {
        teste::ExecucaoDoAnexo<Anexo13>::SetUp();
        QFile::remove(Anexo13::CaminhoTabela());
    }
    bool mostrou(const QString &texto) const
    {
        for (const auto &p : dialogos.mostrados)
            if (p.texto.contains(texto)) return true;
        return false;
    }
    // Opens the typing panel, types `receita` and `despesa` for `ano` and closes it.
    void digita(int ano, const char *receita, const char *despesa, const char *saldo)
    {
        ASSERT_TRUE(anexo->BitBtn1Click());
        ASSERT_TRUE(anexo->painelAberto);
        ASSERT_TRUE(anexo->cdsAnx13.Locate(QStringLiteral("ANO"), ano));
        anexo->cdsAnx13.Edit();
        anexo->cdsAnx13.FieldByName("RECEITA").SetAsString(QString::fromLatin1(receita));
        anexo->cdsAnx13.FieldByName("DESPESA").SetAsString(QString::fromLatin1(despesa));
        anexo->cdsAnx13.FieldByName("SALDO").SetAsString(QString::fromLatin1(saldo));
        ASSERT_TRUE(anexo->BitBtn1Click());  // closing the panel posts and saves
        ASSERT_FALSE(anexo->painelAberto);
    }
    void abre()
    {
        anexo->FormCreate();
        anexo->CriaTabelaDigitada();
        anexo->FormShow();
        anexo->combomesChange(0);
    }
};

// The first opening of an exercise seeds 75 zero rows from the year before; a table
// seeded in an earlier exercise gets the years this one adds at its end, its typed
// figures kept; RESULTADO is written once the panel saves the table.
TEST_F(Anexo13Teste, SeedsSeventyFiveYearsAndAppendsTheMissingOnes)
{
    abre();
    EXPECT_EQ(linhasAnexo13(Anexo13::CaminhoTabela(), {2025, 2099, 2100}),
              (QStringList{"75", "2025:0.0000:0.0000:0.0000:-", "2099:0.0000:0.0000:0.0000:-"}));

    // The table of exercise 2024 (2023 to 2097), with a figure typed for 2030.
    QFile::remove(Anexo13::CaminhoTabela());
    {
        ClientDataSet Q;
        Anexo13::Cria_Tabela_Anx13_Q392(Q, RetornaCaminho(QStringLiteral("D")));
        Q.LoadFromFile(Anexo13::CaminhoTabela());
        Anexo13::Incluir_Anx13(Q, 2023);
        ASSERT_TRUE(Q.Locate(QStringLiteral("ANO"), 2030));
        Q.Edit();
        Q.FieldByName("RECEITA").SetAsCurrency(valor("1234.56"));
        Q.Post();
        Q.SaveToFile(Anexo13::CaminhoTabela());
    }
    digita(2031, "500,25", "700", "-199,75");
    EXPECT_EQ(linhasAnexo13(Anexo13::CaminhoTabela(), {2023, 2030, 2031, 2097, 2098, 2099}),
              (QStringList{"77", "2023:0.0000:0.0000:0.0000:0.0000", "2030:1234.5600:0.0000:0.0000:1234.5600",
                           "2031:500.2500:700.0000:-199.7500:-199.7500", "2097:0.0000:0.0000:0.0000:0.0000",
                           "2098:0.0000:0.0000:0.0000:0.0000", "2099:0.0000:0.0000:0.0000:0.0000"}));
}

// R$ 1,000: the report and "ANX13_RREO.XML" in thousands, the MS and SIGAP copies in R$ 1,
// and the typed table untouched, also when the run fails once the preview has closed.
TEST_F(Anexo13Teste, AThousandsRunNeverTouchesTheTypedFigures)
{
    abre();
    digita(2026, "1234,56", "1000", "234,56");
    const QByteArray digitado = bytesAnexo13(Anexo13::CaminhoTabela());

    anexo->Tag = 2;  // the MS export: unit locked, the box checked
    estado.MODO_SIGAP = true;
    anexo->FormShow();
    anexo->grunidIndice = 1;
    ASSERT_TRUE(anexo->Executa());
    estado.MODO_SIGAP = false;
    EXPECT_EQ(anexo->textoPeriodo(), QStringLiteral("PERIODO: 2025 a 2099"));
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX131.PDF")));
    EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppunid")).caption, QStringLiteral("R$ Milhares"));
    EXPECT_TRUE(anexo->relatorio.Relatorio.component(QStringLiteral("ppLabel12")).caption.startsWith(
        QStringLiteral("1. Projeção atuarial elaborada em ")));
    EXPECT_EQ(linhasAnexo13(dados(Anexo13::ArquivoRelatorio), {2026}), (QStringList{"75", "2026:1.2346:1.0000:0.2346:0.2346"}));
    for (const char *copia : {Anexo13::ArquivoMS, Anexo13::ArquivoSigap})
        EXPECT_EQ(linhasAnexo13(dados(copia), {2026}), (QStringList{"75", "2026:1234.5600:1000.0000:234.5600:234.5600"}))
            << copia;
    EXPECT_TRUE(tdmms.FazAnexoXIII);
    EXPECT_TRUE(estado.GEROU_RREO_ANX13);
    EXPECT_EQ(bytesAnexo13(Anexo13::CaminhoTabela()), digitado);
    // The text file is refused in words.
    EXPECT_TRUE(mostrou(QStringLiteral("Esse Quadro não é possível Exportar")));

    // A run that fails after the preview: the MS copy cannot be written (a folder holds
    // its name).
    ASSERT_TRUE(QFile::remove(dados(Anexo13::ArquivoMS)));
    ASSERT_TRUE(QDir().mkpath(dados(Anexo13::ArquivoMS)));
    const auto antes = dialogos.mostrados.size();
    anexo->BtnImprimirClick();
    EXPECT_GT(dialogos.mostrados.size(), antes);
    EXPECT_TRUE(mostrou(QStringLiteral("ANX13_RREO_MS.XML")));
    EXPECT_EQ(bytesAnexo13(Anexo13::CaminhoTabela()), digitado);
}

// A typed table that cannot be read is kept aside under a dated name, the user told both
// names, and a seeded table takes its place; the panel stays usable.
TEST_F(Anexo13Teste, AnUnreadableTableIsKeptAsideAndReplaced)
{
    abre();
    {
        QFile f(Anexo13::CaminhoTabela());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<DATAPACKET><METADATA>quebrado");
    }
    ASSERT_TRUE(anexo->BitBtn1Click());
    EXPECT_TRUE(anexo->painelAberto);
    EXPECT_EQ(anexo->cdsAnx13.RecordCount(), 75);
    EXPECT_TRUE(mostrou(QStringLiteral("ANX13_RREO_Q392_")));
    const QStringList aParte =
        QDir(RetornaCaminho(QStringLiteral("D"))).entryList({QStringLiteral("ANX13_RREO_Q392_*.XML")});
    ASSERT_EQ(aParte.size(), 1);
    EXPECT_EQ(bytesAnexo13(dados(qPrintable(aParte.first()))), QByteArray("<DATAPACKET><METADATA>quebrado"));
    ASSERT_TRUE(anexo->BitBtn1Click());
    EXPECT_EQ(linhasAnexo13(Anexo13::CaminhoTabela(), {}), QStringList{"75"});
}

// "Parâmetros" without a period asks for one and opens nothing.
// The refusal of the text file comes only where the others would write theirs.
TEST_F(Anexo13Teste, RefusesTheTextFileOnlyWhenTextFilesAreWritten)
{
    executa("UPDATE PARAMORC SET EXPORTLRF = 'N'");
    roda(0);
    EXPECT_FALSE(mostrou(QStringLiteral("Esse Quadro não é possível Exportar")));
}

TEST_F(Anexo13Teste, TheTypingPanelNeedsThePeriod)
{
    anexo->FormCreate();
    anexo->CriaTabelaDigitada();
    anexo->FormShow();
    EXPECT_FALSE(anexo->BitBtn1Click());
    EXPECT_TRUE(mostrou(QStringLiteral("Especifique o Bimestre!")));
    EXPECT_FALSE(anexo->painelAberto);
    EXPECT_TRUE(anexo->botoesHabilitados);
}

// State MA: the annex's own question, then only the header cells of its sheet.
TEST_F(Anexo13Teste, TheWorkbookIsOpenedForTyping)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo XIII - Projeção RPPS"));
    std::unique_ptr<TFrmImprime> dialogo(new TFrmImprime(*dm));  // read for the workbook path
    dialogo->Edit1->setText(planilha);
    dialogos.responde(BotaoSim);  // open the workbook for typing
    dialogos.responde(BotaoNao);  // do not open it now
    roda(0);
    EXPECT_TRUE(mostrou(QStringLiteral("As Informações do Quadro \"Anexo XIII - Projeção RPPS\"\r\rNão Estão "
                                       "Disponibilizadas Automaticamente, Dejesa Abrir a Planilha para Digitação?")));
    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("Anexo XIII - Projeção RPPS"));
    EXPECT_EQ(lida.le(QStringLiteral("A8")).conteudo(), QStringLiteral("PERIODO: 2025 a 2099"));
    EXPECT_EQ(lida.le(QStringLiteral("J10")).conteudo(), QStringLiteral("R$ 1,00"));
    EXPECT_EQ(lida.le(QStringLiteral("A20")).conteudo(), QStringLiteral("FONTE: ") + anexo->textoEntidade());
}

// The dialog: registered by its form name; the panel shows the grid and locks the
// buttons until it is closed again.
TEST_F(Anexo13Teste, TheDialogTypesAndPrints)
{
    RegistraJanelasRREO(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("Form13")));
    TForm13 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("Form13"));
    EXPECT_TRUE(QFile::exists(Anexo13::CaminhoTabela()));
    janela.combomes->setCurrentIndex(0);
    janela.BitBtn1->click();
    EXPECT_TRUE(janela.Panel4->isVisible());
    EXPECT_FALSE(janela.BtnImprimir->isEnabled());
    EXPECT_EQ(janela.DBGrid->model()->rowCount(), 75);
    janela.reject();  // Escape while typing: the panel must be closed first
    EXPECT_TRUE(janela.isVisible());
    janela.BitBtn1->click();
    EXPECT_FALSE(janela.Panel4->isVisible());
    janela.BtnImprimir->click();
    EXPECT_TRUE(QFile::exists(janela.anexo().arquivoPdf()));
    RegistroJanelas::registra(QStringLiteral("Form13"), {});
}

}  // namespace

namespace {

// The demo municipality's typed projection prints with figures.
TEST_F(Anexo13Teste, TheDemoProjectionShowsFigures)
{
    gerador::GeradorDemo::escreverProjecaoAtuarial(RetornaCaminho(QStringLiteral("D")), 2026);
    roda(0);
    ASSERT_TRUE(anexo->cdsRelatorio.Locate(QStringLiteral("ANO"), 2026));
    EXPECT_GT(anexo->cdsRelatorio.FieldByName("RECEITA").AsCurrency(), Currency());
    EXPECT_GT(anexo->cdsRelatorio.FieldByName("RESULTADO").AsCurrency(), Currency());
    EXPECT_EQ(anexo->cdsRelatorio.RecordCount(), 75);
}

}  // namespace
