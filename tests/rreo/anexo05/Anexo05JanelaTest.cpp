// The annex V window's print run on a small exercise of 2026 without an RPPS entity (the
// budget records of resource type 'PR' count):
//
//   revenue 1 '1210.29.07' (line 5): forecast 1,000.00; receipts 50.00 on 15.01 and
//     100.00 on 10.03; revenue 2 of resource 'NV' 555.00 never counts
//   appropriation 10 '3.1.90.01' mod. 90 (line 36): 2,000.00; commitment 500.00 on 05.03,
//     liquidated 200.00 on 10.03
//   account 903 BALCO '311400' (line 77): opening balance 900.00 (ORDCAI 01.01)
//
// Bimester 2 (March-April): line 5 has 100.00 in the bimester and 150.00 up to it; line 36
// 200.00 liquidated.
#include "rreo/anexo05/UQuadroV_577.h"

#include "platform/ErroAplicacao.h"
#include "platform/IniFile.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "platform/planilha/Planilha.h"
#include "platform/report/Paginator.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/PastaTrabalhoTeste.h"
#include "rreo/PortalTeste.h"
#include "rreo/RegistroRREO.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <memory>

using namespace q582;

namespace {

const char *const ExercicioAnexo05Janela = R"(
UPDATE TABEMPRESA SET TIPO = 1 WHERE TIPO = 8;
UPDATE PARAMORC SET EMPENHADOSTN = 'N', EMPENHADOSPR = 'N';
DELETE FROM RECORC_DEDUCOES;
DELETE FROM RECEIT;
DELETE FROM RECALP;
DELETE FROM RECDIS;
DELETE FROM ORDCAI WHERE ORIGEM = 'M';
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (1, 1, '1210.29.07.00', 'PR', 'N', 1000.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO, EXTRA, TOTOR) VALUES (2, 1, '1210.29.07.00', 'NV', 'N', 555.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '15.01.2026', 50.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 1, '10.03.2026', 100.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (3, 2, '10.03.2026', 555.00);
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, MODALIDADE, TIPO, EXTRA, DOTAC) VALUES (10, 1, '3.1.90.01.00', '90', 'PR', 'N', 2000.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (100, 10, '05.03.2026', 500.00, 'OR', '3.1.90.01.00');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 100, '10.03.2026', 200.00);
INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, TIPO, SALDOINICIAL) VALUES (903, 1, 'APLICACAO RPPS', '311400', 'PR', 900.00);
INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, 903, '01.01.2026', 900.00, 0);
)";

class Anexo05Teste : public teste::ExecucaoDoAnexo<Anexo05> {
protected:
    void PreparaExercicio() override
    {
        db::ScriptRunner(dm->Conexao).run(QString::fromLatin1(ApagaDespesa) + QString::fromLatin1(ExercicioAnexo05Janela),
                                          QStringLiteral("anexo V"));
    }
    static QString dados(const char *nome)
    {
        return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome));
    }
    bool mostrou(const QString &texto) const
    {
        for (const auto &p : dialogos.mostrados)
            if (p.texto.contains(texto)) return true;
        return false;
    }
    QString legenda(const char *nome) { return anexo->relatorio().Relatorio.component(QString::fromLatin1(nome)).caption; }
    // The amounts "PREV_INICIAL PREV_ATUAL PERIODO ACUMULADO" of line `seq` in `cds`.
    static QString linha(ClientDataSet &cds, int seq)
    {
        if (!cds.Locate(QStringLiteral("SEQ"), seq)) return QStringLiteral("ausente");
        QStringList v;
        for (const char *c : {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO"})
            v << QString::number(cds.FieldByName(QString::fromLatin1(c)).AsFloat(), 'f', 3);
        return v.join(u' ');
    }
};

// One run of the second bimester in reais: the data file read back by the seven views,
// the captions that follow the period, the PDF and its portal row, the empty staging
// file and the publication text file, byte for byte at the fixed clock.
TEST_F(Anexo05Teste, TheSecondBimesterLeavesItsFilesAndCaptions)
{
    dm->PermissaoPublicar = [](db::Connection &) { return true; };
    executa("UPDATE CADCLI SET TRANSP_WEB = 'S'");
    dialogos.responde(BotaoSim);  // publish on the portal
    roda(1);

    EXPECT_TRUE(anexo->textoPeriodo().endsWith(QStringLiteral("Abril 2026/BIMESTRE  Março - Abril")))
        << anexo->textoPeriodo().toStdString();
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX052.PDF")));
    EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
    EXPECT_EQ(teste::LinhasPortal(dm->Conexao, anexo->arquivoPdf()), QStringList{QStringLiteral("2026|1|FISCAL|RREO|Anexo 05 - Receita e Despesa Previdenciária|RREO_ANX5|2 - Março - Abril|PDF salvo")});

    // The data file: 86 lines in SEQ order, no unpaid-commitment fields before bimester 6.
    ClientDataSet arquivo;
    arquivo.LoadFromFile(dados(CalculoAnexo5::ArquivoDados));
    EXPECT_EQ(arquivo.RecordCount(), 86);
    EXPECT_EQ(arquivo.FindField(QStringLiteral("RP_NAO_PROCESSADO")), nullptr);
    EXPECT_EQ(linha(arquivo, 5), QStringLiteral("1000.000 1000.000 100.000 150.000"));
    EXPECT_EQ(linha(arquivo, 36), QStringLiteral("2000.000 2000.000 200.000 200.000"));
    // Each view holds its tables only.
    const QList<QList<int>> quadros = {{1}, {2, 3}, {4}, {5}, {6}, {7}, {8}};
    for (std::size_t i = 0; i < anexo->cdsDADOS.size(); ++i) {
        ClientDataSet &v = anexo->cdsDADOS[i];
        ASSERT_GT(v.RecordCount(), 0) << i;
        int anterior = 0;
        for (v.First(); !v.Eof(); v.Next()) {
            const int quadro = v.FieldByName(QStringLiteral("QUADRO")).AsInteger();
            EXPECT_TRUE(quadros.at(qsizetype(i)).contains(quadro)) << i << " " << quadro;
            EXPECT_GT(v.FieldByName(QStringLiteral("SEQ")).AsInteger(), anterior);
            anterior = v.FieldByName(QStringLiteral("SEQ")).AsInteger();
        }
    }
    EXPECT_EQ(linha(anexo->cdsDADOS[0], 5), QStringLiteral("1000.000 1000.000 100.000 150.000"));

    EXPECT_EQ(legenda("ppQ1ACUMULADO"), QStringLiteral("Jan a Abr 2026"));
    EXPECT_EQ(legenda("ppLabel78"), QStringLiteral("Jan a Abr 2026"));
    EXPECT_EQ(legenda("ppLabel39"), QStringLiteral("Jan a Abr 2025"));
    EXPECT_EQ(legenda("ppQ1ACUMULADO_ANT"), QStringLiteral("Jan a Abr 2025"));
    EXPECT_EQ(legenda("ppLabel55"), QStringLiteral("Em 2026"));
    EXPECT_EQ(legenda("ppLabel75"), QStringLiteral("Em 2025"));
    EXPECT_EQ(legenda("ppLabel68"), QStringLiteral("Fev 2026"));
    EXPECT_EQ(legenda("pplblTituloPRV01"), QStringLiteral("LIQUIDADAS"));
    EXPECT_EQ(legenda("ppunid"), QStringLiteral("R$ 1"));
    EXPECT_FALSE(anexo->relatorio().Relatorio.component(QStringLiteral("obs")).visible);

    ClientDataSet estagio;
    estagio.LoadFromFile(dados("Q780AX05MA.XML"));
    EXPECT_EQ(estagio.RecordCount(), 0);
    EXPECT_EQ(estagio.FieldNames(), (QStringList{"LINHA", "B", "C", "D", "E", "F", "G", "I"}));

    EXPECT_GOLDEN(QStringLiteral("AN05-560-bimestre2.txt"),
                  QString::fromLatin1(arquivoPublicado(QStringLiteral("AN05-560.TXT"))));
    EXPECT_FALSE(tdmms.FazAnexoV);
}

// In the first bimester the records carry the updated forecast as their first amount
// (the period starts in January); line 5 realised 50.00.
TEST_F(Anexo05Teste, TheFirstBimestersTextFileCarriesTheForecast)
{
    roda(0);
    const QString texto = QString::fromLatin1(arquivoPublicado(QStringLiteral("AN05-560.TXT")));
    EXPECT_GOLDEN(QStringLiteral("AN05-560-bimestre1.txt"), texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("05RecAtivoCivil202602+000000000100000+000000000005000     \r\n")));
}

// The page dump of bimester 2 shows the captions where the columns head; bimester 1's
// asset column is headed by January.
TEST_F(Anexo05Teste, TheReportPrintsTheCaptionsOfItsPeriod)
{
    roda(1);
    const report::Document doc = report::layoutReport(anexo->relatorio().Relatorio);
    QStringList textos;
    for (const report::Page &p : doc.pages)
        for (const report::PageItem &it : p.items)
            if (it.kind == report::PageItem::Kind::Text) textos << it.component + u'=' + it.text;
    for (const char *esperado : {"ppQ1ACUMULADO=Jan a Abr 2026", "ppLabel38=Jan a Abr 2026", "ppLabel63=Jan a Abr 2025",
                                 "ppLabel68=Fev 2026", "ppLabel73=Em 2026", "ppQ8PERIODO=0,00"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;
    // The RP columns print blank before the sixth bimester (the fields do not exist).
    EXPECT_TRUE(textos.filter(QStringLiteral("ppQ2RP_NAO_PROCESSADO=")).isEmpty());
    EXPECT_EQ(RelatorioAnexo5::MesAnterior(1, 2026), QStringLiteral("Jan 2026"));
    EXPECT_EQ(RelatorioAnexo5::MesAnterior(6, 2013), QStringLiteral("Out 2013"));
}

// Thousands and the sixth bimester: the file holds thousands, unrounded, and the two
// unpaid-commitment fields; the MS batch run (Tag 1) locks period and unit and sets the
// flag; the year-end note follows EMPENHADOSTN, the column heads EMPENHADOSPR.
TEST_F(Anexo05Teste, TheMSBatchRunOfTheSixthBimesterInThousands)
{
    executa("UPDATE PARAMORC SET EMPENHADOSTN = 'S', EMPENHADOSPR = 'S'");
    anexo->Tag = 1;
    anexo->varMes = 5;
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_FALSE(anexo->combomesHabilitado);
    EXPECT_FALSE(anexo->grunidHabilitado);
    EXPECT_TRUE(anexo->ckmsMarcado);
    anexo->combomesChange(5);
    anexo->grunidIndice = 1;
    ASSERT_TRUE(anexo->Executa());
    EXPECT_TRUE(tdmms.FazAnexoV);
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX056.PDF")));

    ClientDataSet arquivo;
    arquivo.LoadFromFile(dados(CalculoAnexo5::ArquivoDados));
    ASSERT_NE(arquivo.FindField(QStringLiteral("RP_NAO_PROCESSADO")), nullptr);
    ASSERT_TRUE(arquivo.Locate(QStringLiteral("SEQ"), 5));
    EXPECT_DOUBLE_EQ(arquivo.FieldByName(QStringLiteral("ACUMULADO")).AsFloat(), 0.15);
    EXPECT_EQ(legenda("ppunid"), QStringLiteral("R$ Milhares"));
    EXPECT_EQ(legenda("pplblTituloRPPS"), QStringLiteral("EMPENHADAS"));
    EXPECT_EQ(legenda("ppLabel68"), QStringLiteral("Out 2026"));
    EXPECT_TRUE(anexo->relatorio().Relatorio.component(QStringLiteral("obs")).visible);
}

// Without a period nothing runs; a failing line stops the run: no data file, no text
// file, the flag False.
TEST_F(Anexo05Teste, NoPeriodOrAFailingRunLeavesNoFilesAndTheFlagFalse)
{
    anexo->FormCreate();
    anexo->FormShow();
    anexo->ckmsMarcado = true;
    tdmms.FazAnexoV = true;
    EXPECT_FALSE(anexo->Executa());
    EXPECT_TRUE(mostrou(QStringLiteral("Especifique o Bimestre!")));
    EXPECT_TRUE(tdmms.FazAnexoV);  // untouched

    roda(1);  // a good run leaves a data file ...
    ASSERT_TRUE(QFile::exists(dados(CalculoAnexo5::ArquivoDados)));
    // ... a failing one takes it away: the cash book of the asset lines cannot be summed
    // (two credits whose sum overflows the engine's 64-bit integers).
    executa("INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (2, 903, '01.01.2026', 90000000000000000.00, 0)");
    executa("INSERT INTO ORDCAI (SEQ, CONTA, DTLAN, CREDI, DEBIT) VALUES (3, 903, '01.01.2026', 90000000000000000.00, 0)");
    QFile::remove(QDir(pastaPublica).filePath(QStringLiteral("AN05-560.TXT")));
    anexo->ckmsMarcado = true;
    tdmms.FazAnexoV = true;
    anexo->BtnImprimirClick();
    EXPECT_TRUE(mostrou(QStringLiteral("O seguinte erro ocorreu! (ID: ")));
    EXPECT_FALSE(QFile::exists(dados(CalculoAnexo5::ArquivoDados)));
    EXPECT_TRUE(arquivoPublicado(QStringLiteral("AN05-560.TXT")).isEmpty());
    EXPECT_FALSE(tdmms.FazAnexoV);
}

// With the suite's previous database listed, the year of QORA.INI names it: a key that
// is not a number stops the run before anything is written, naming key and file.
TEST_F(Anexo05Teste, AnUnreadableYearInQoraIniStopsTheRun)
{
    anexo->FormCreate();
    anexo->FormShow();
    anexo->combomesChange(1);
    estado.EXISTE_BASE_ANTERIOR = true;
    IniFile suite(ArquivoConfiguracaoSuite());
    const QString ano = suite.readString(QStringLiteral("QORA"), QStringLiteral("Ano"));
    suite.writeString(QStringLiteral("QORA"), QStringLiteral("Ano"), QStringLiteral("dois mil"));
    // The run itself, to read its message (the data folder cannot be named meanwhile).
    try {
        anexo->Executa();
        ADD_FAILURE() << "a run with an unreadable year";
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("'dois mil' não é um valor inteiro válido (chave Ano do arquivo")));
    }
    suite.writeString(QStringLiteral("QORA"), QStringLiteral("Ano"), ano);
    EXPECT_FALSE(QFile::exists(dados(CalculoAnexo5::ArquivoDados)));
    EXPECT_FALSE(anexo->BASE_ANTERIOR_ANX5);
}

// State MA: the sheet gets the line cells from the data file by LINHAMA and the
// captions of the period columns.
TEST_F(Anexo05Teste, FillsTheStateMAWorkbook)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo V - RPPS"));
    std::unique_ptr<TFrmImprime> dialogo(new TFrmImprime(*dm));  // read for the workbook path
    dialogo->Edit1->setText(planilha);
    dialogos.responde(BotaoSim);  // export to the workbook
    dialogos.responde(BotaoNao);  // do not open it now
    roda(1, 1);

    ClientDataSet arquivo;
    arquivo.LoadFromFile(dados(CalculoAnexo5::ArquivoDados));
    ASSERT_TRUE(arquivo.Locate(QStringLiteral("SEQ"), 5));
    const int linhama = arquivo.FieldByName(QStringLiteral("LINHAMA")).AsInteger();
    ASSERT_GT(linhama, 0);
    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("Anexo V - RPPS"));
    EXPECT_EQ(lida.le(QStringLiteral("A4")).conteudo(), anexo->textoEntidade());
    EXPECT_EQ(lida.le(QStringLiteral("H10")).conteudo(), QStringLiteral("R$ 1.000,00"));
    EXPECT_EQ(lida.le(QStringLiteral("F%1").arg(linhama + 2)).numero(), *Currency::parse(QStringLiteral("0.15")));
    EXPECT_EQ(lida.le(QStringLiteral("B%1").arg(linhama + 2)).numero(), *Currency::parse(QStringLiteral("1")));
    EXPECT_EQ(lida.le(QStringLiteral("D83")).conteudo(), QStringLiteral("Jan a Abr 2026"));
    EXPECT_EQ(lida.le(QStringLiteral("H117")).conteudo(), QStringLiteral("Jan a Abr 2025"));
    EXPECT_EQ(lida.le(QStringLiteral("B82")).conteudo(), QStringLiteral("Fev 2026"));
    EXPECT_EQ(lida.le(QStringLiteral("A122")).conteudo(), QStringLiteral("FONTE: ") + anexo->textoEntidade());
}

// The dialog is registered for the print dialog and the export window and prints.
TEST_F(Anexo05Teste, TheDialogIsRegisteredAndPrints)
{
    RegistraJanelasRREO(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("FQuadroV_577")));
    TFQuadroV_577 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("FQuadroV_577"));
    EXPECT_EQ(janela.combomes->count(), 6);
    EXPECT_EQ(janela.combomes->currentIndex(), -1);
    janela.combomes->setCurrentIndex(1);
    janela.BtnImprimir->click();
    EXPECT_TRUE(QFile::exists(janela.anexo().arquivoPdf()));
    RegistroJanelas::registra(QStringLiteral("FQuadroV_577"), {});
}

}  // namespace

namespace {

// The demo municipality as it stands: the sixth bimester previews and is saved as PDF,
// and every table of the report shows figures but the contributions, which print 0 on
// every line.
class Anexo05Demo : public teste::ExecucaoAnexoTeste {};

TEST_F(Anexo05Demo, TheDemoMunicipalityShowsEveryTable)
{
    Anexo05 anexo(*dm);
    anexo.FormCreate();
    anexo.FormShow();
    anexo.combomesChange(5);
    ASSERT_TRUE(anexo.Executa());
    EXPECT_TRUE(QFile::exists(anexo.arquivoPdf()));
    if (qEnvironmentVariableIsSet("Q582_GUARDA_PDF")) QFile::copy(anexo.arquivoPdf(), qEnvironmentVariable("Q582_GUARDA_PDF"));
    for (std::size_t i = 0; i < anexo.cdsDADOS.size(); ++i) {
        if (i == 2) continue;  // the contributions
        ClientDataSet &v = anexo.cdsDADOS[i];
        bool figura = false;
        for (v.First(); !v.Eof(); v.Next())
            for (const char *c : {"PREV_ATUAL", "ACUMULADO"})
                figura = figura || v.FieldByName(QString::fromLatin1(c)).AsFloat() != 0;
        EXPECT_TRUE(figura) << "tabela " << i + 1;
    }
}

}  // namespace
