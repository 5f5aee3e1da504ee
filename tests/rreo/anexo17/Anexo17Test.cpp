// Annex XVII: the partnership figures typed into two grids, kept in two files and
// previewed, on the demo installation of 2026.
#include "rreo/anexo17/UnitRel17.h"

#include "generator/GeradorDemo.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/RegistroRREO.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "support/QtPrinters.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QApplication>

#include <gtest/gtest.h>

using namespace q582;

namespace {

QByteArray bytesAnexo17(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "SEQ:TITULO:first amount" of every line of a file.
QStringList linhasAnexo17(const char *arquivo)
{
    ClientDataSet cds;
    cds.LoadFromFile(Anexo17::Caminho(arquivo));
    QStringList l;
    for (cds.First(); !cds.Eof(); cds.Next())
        l << QStringLiteral("%1:%2:%3")
                 .arg(cds.FieldByName("SEQ").AsInteger())
                 .arg(cds.FieldByName("TITULO").AsString(), cds.Fields(2).AsString());
    return l;
}

class Anexo17Teste : public teste::ExecucaoDoAnexo<Anexo17> {
protected:
    void SetUp() override
    {
        teste::ExecucaoDoAnexo<Anexo17>::SetUp();
        QFile::remove(Anexo17::Caminho(Anexo17::ArquivoEspecificacao));
        QFile::remove(Anexo17::Caminho(Anexo17::ArquivoDespesas));
    }
    bool mostrou(const QString &texto) const
    {
        for (const auto &p : dialogos.mostrados)
            if (p.texto.contains(texto)) return true;
        return false;
    }
    // A fresh window over the files as they stand.
    void reabre()
    {
        anexo = std::make_unique<Anexo17>(*dm);
        anexo->FormCreate();
        anexo->FormShow();
    }
    void digita(ClientDataSet &cds, int linha, const char *campo, const char *valor)
    {
        cds.SetRecNo(linha);
        cds.Edit();
        cds.FieldByName(QString::fromLatin1(campo)).SetAsString(QString::fromLatin1(valor));
        cds.Post();
    }
};

// The first opening of the year seeds both files: 17 assets and liabilities lines numbered 1 to
// 17 and the 5 expense lines, each with SEQ 1, in their order.
TEST_F(Anexo17Teste, TheFirstOpeningSeedsBothFiles)
{
    reabre();
    const QStringList esp = linhasAnexo17(Anexo17::ArquivoEspecificacao);
    ASSERT_EQ(esp.size(), 17);
    EXPECT_EQ(esp.first(), QStringLiteral("1:TOTAL DE ATIVOS:0"));
    EXPECT_EQ(esp.at(9), QStringLiteral("10:SALDO LÍQUIDO DE PASSIVOS DE PPP (III)=(I-II):0"));
    EXPECT_EQ(esp.last(), QStringLiteral("17:Outros Ativos Contingentes:0"));
    EXPECT_EQ(linhasAnexo17(Anexo17::ArquivoDespesas),
              (QStringList{"1:Do Ente Federado:0", "1:Das Estatais Não-Dependentes:0", "1:TOTAL DAS DESPESAS:0",
                           "1:RECEITA CORRENTE LÍQUIDA (RCL):0", "1:TOTAL DAS DESPESAS / RCL (%):0"}));
    EXPECT_EQ(anexo->titulosAnos.first(), QStringLiteral("2025"));
    EXPECT_EQ(anexo->titulosAnos.last(), QStringLiteral("2035"));
    EXPECT_EQ(anexo->relatorio.Rel.component(QStringLiteral("pptituloAno")).caption,
              QStringLiteral("REGISTROS EFEUADOS EM 2026"));
}

// The user changes values, never lines: an insert is refused silently.
TEST_F(Anexo17Teste, OnlySeedingAddsLines)
{
    reabre();
    for (ClientDataSet *cds : {&anexo->cdsXML_ESP, &anexo->cdsXML_DES}) {
        const int antes = cds->RecordCount();
        EXPECT_THROW(cds->Append(), AbortoSilencioso);
        EXPECT_EQ(cds->RecordCount(), antes);
    }
}

// The MS export run (Tag 2): the preset bimester locked, the box checked; the figures
// typed come back from the files the run saves, and the flag is set.
TEST_F(Anexo17Teste, AnMSRunSavesTheFiguresAndSetsTheFlag)
{
    anexo->Tag = 2;
    anexo->varMes = 2;
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_FALSE(anexo->combomesHabilitado);
    EXPECT_TRUE(anexo->ckmsMarcado);
    digita(anexo->cdsXML_ESP, 5, "SALDO_INICIAL", "1234,5");
    digita(anexo->cdsXML_DES, 3, "COLUNA10", "-77,25");
    tdmms.FazAnexoXVII = false;
    ASSERT_TRUE(anexo->Executa17());
    EXPECT_TRUE(tdmms.FazAnexoXVII);
    EXPECT_EQ(anexo->relatorio.Rel.component(QStringLiteral("PERI")).caption,
              QStringLiteral("PERIODO: Janeiro a Junho 2026/BIMESTRE  Maio - Junho"));

    reabre();
    ASSERT_TRUE(anexo->cdsXML_ESP.Locate(QStringLiteral("SEQ"), 5));
    EXPECT_EQ(anexo->cdsXML_ESP.FieldByName("SALDO_INICIAL").AsFloat(), 1234.5);
    EXPECT_EQ(anexo->cdsXML_ESP.FieldByName("SALDO_INICIAL").DisplayText(), QStringLiteral("1.234,50"));
    ASSERT_TRUE(anexo->cdsXML_DES.Locate(QStringLiteral("TITULO"), QStringLiteral("TOTAL DAS DESPESAS")));
    EXPECT_EQ(anexo->cdsXML_DES.FieldByName("COLUNA10").DisplayText(), QStringLiteral("-77,25"));
}

// Without a bimester the figures are saved all the same and nothing is previewed;
// figures never saved are not written.
TEST_F(Anexo17Teste, WithoutABimesterTheFiguresAreStillSaved)
{
    reabre();
    digita(anexo->cdsXML_ESP, 2, "BIMESTRE", "10");
    EXPECT_FALSE(anexo->Executa17());
    EXPECT_TRUE(mostrou(QStringLiteral("Selecione o mês de Referência...")));
    EXPECT_FALSE(tdmms.FazAnexoXVII);
    EXPECT_EQ(linhasAnexo17(Anexo17::ArquivoEspecificacao).at(1), QStringLiteral("2:   Direitos Futuros:0"));
    ClientDataSet lido;
    lido.LoadFromFile(Anexo17::Caminho(Anexo17::ArquivoEspecificacao));
    ASSERT_TRUE(lido.Locate(QStringLiteral("SEQ"), 2));
    EXPECT_EQ(lido.FieldByName("BIMESTRE").AsFloat(), 10.0);

    digita(anexo->cdsXML_ESP, 2, "BIMESTRE", "99");  // typed, then the window closed
    const QByteArray salvo = bytesAnexo17(Anexo17::Caminho(Anexo17::ArquivoEspecificacao));
    anexo.reset();
    EXPECT_EQ(bytesAnexo17(Anexo17::Caminho(Anexo17::ArquivoEspecificacao)), salvo);
}

// A missing file is created again alone; an unreadable one is kept aside under a dated
// name (the user told), and only that table starts again from its seeds.
TEST_F(Anexo17Teste, AMissingOrUnreadableFileCostsOnlyItsOwnFigures)
{
    reabre();
    digita(anexo->cdsXML_ESP, 1, "SALDO", "5");
    digita(anexo->cdsXML_DES, 1, "COLUNA00", "7");
    anexo->Executa17();
    const QByteArray especificacao = bytesAnexo17(Anexo17::Caminho(Anexo17::ArquivoEspecificacao));

    ASSERT_TRUE(QFile::remove(Anexo17::Caminho(Anexo17::ArquivoDespesas)));
    reabre();
    EXPECT_EQ(bytesAnexo17(Anexo17::Caminho(Anexo17::ArquivoEspecificacao)), especificacao);
    EXPECT_EQ(linhasAnexo17(Anexo17::ArquivoDespesas).first(), QStringLiteral("1:Do Ente Federado:0"));

    {
        QFile f(Anexo17::Caminho(Anexo17::ArquivoDespesas));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nada legível");
    }
    reabre();
    EXPECT_TRUE(mostrou(QStringLiteral("ANX17_PPP_DES.XML")));
    const QStringList aParte =
        QDir(RetornaCaminho(QStringLiteral("D"))).entryList({QStringLiteral("ANX17_PPP_DES_*.XML")});
    ASSERT_EQ(aParte.size(), 1);
    EXPECT_EQ(bytesAnexo17(QDir(RetornaCaminho(QStringLiteral("D"))).filePath(aParte.first())), QByteArray("nada legível"));
    EXPECT_EQ(anexo->cdsXML_DES.RecordCount(), 5);
    EXPECT_EQ(bytesAnexo17(Anexo17::Caminho(Anexo17::ArquivoEspecificacao)), especificacao);
}

// The dialog: registered by its form name, the expense columns titled by year, no unit;
// moving down from the last row or pressing Insert adds no line; "&Imprimir" previews.
TEST_F(Anexo17Teste, TheDialogShowsTheGridsAndPreviews)
{
    RegistraJanelasRREO(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("Form17")));
    TForm17 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("Form17"));
    EXPECT_FALSE(janela.grunid->isVisible());
    QAbstractItemModel *modelo = janela.DBGrid2->model();
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("2025"));
    EXPECT_EQ(modelo->headerData(11, Qt::Horizontal).toString(), QStringLiteral("2035"));
    EXPECT_TRUE(modelo->data(modelo->index(0, 0), Qt::FontRole).value<QFont>().bold());
    QAbstractItemModel *esp = janela.DBGrid1->model();
    EXPECT_FALSE(esp->data(esp->index(1, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(esp->data(esp->index(4, 0), Qt::FontRole).value<QFont>().bold());

    janela.DBGrid1->setCurrentIndex(esp->index(16, 1));
    for (const int tecla : {Qt::Key_Down, Qt::Key_Insert}) {
        QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(janela.DBGrid1, &evento);
    }
    EXPECT_EQ(esp->rowCount(), 17);
    EXPECT_EQ(janela.anexo().cdsXML_ESP.RecordCount(), 17);

    janela.combomes->setCurrentIndex(5);
    janela.BtnImprimir->click();
    EXPECT_TRUE(QFile::exists(Anexo17::Caminho(Anexo17::ArquivoDespesas)));
    EXPECT_EQ(janela.anexo().relatorio.Rel.component(QStringLiteral("ppCol01")).caption, QStringLiteral("2026"));
    RegistroJanelas::registra(QStringLiteral("Form17"), {});
}

}  // namespace

namespace {

// The demo municipality's partnership shows in both tables.
TEST_F(Anexo17Teste, TheDemoPartnershipShowsFigures)
{
    gerador::GeradorDemo::escreverParcerias(RetornaCaminho(QStringLiteral("D")));
    reabre();
    ASSERT_EQ(anexo->cdsXML_ESP.RecordCount(), 17);
    ASSERT_TRUE(anexo->cdsXML_ESP.Locate(QStringLiteral("SEQ"), 1));
    EXPECT_GT(anexo->cdsXML_ESP.FieldByName("SALDO").AsFloat(), 0);
    ASSERT_EQ(anexo->cdsXML_DES.RecordCount(), 5);
    ASSERT_TRUE(anexo->cdsXML_DES.Locate(QStringLiteral("TITULO"), QStringLiteral("TOTAL DAS DESPESAS")));
    EXPECT_GT(anexo->cdsXML_DES.FieldByName("COLUNA01").AsFloat(), 0);
}

}  // namespace
