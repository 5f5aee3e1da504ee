// The annex XIV window's print run on a small hand-made exercise of 2026:
//
//   revenue record 1 '2210.01.00' (line 3, sheet row 12): forecast 1,000.00, change
//     +200.00 on 05.02, receipts 300.50 on 10.01 and 99.50 on 20.11
//   revenue record 2 '2220.01.00' (line 4, sheet row 13): forecast 50.00, nothing else
//   payments from account 901 ('AA') of commitment 100 (4.4, line 8, sheet row 22): 150.25 on
//     10.03 and 49.75 on 10.12; 1,000.00 from account 902 (not 'AA') left out
//   appropriation 10 (4.4) of the resource 009/901 of account 901 alone: 500.00 with
//     +100.00 on 01.06; appropriation 20 (4.4) of another resource, 9,999.00, left out
//   the demo's asset-sale account 11 shares the ordinary resource 001/100: its budget is
//     left out and the run says so
//   so line 8: appropriation 600.00, applied 200.00, 400.00 to liquidate; the balance to
//     apply: 50.00 left from earlier exercises (account 901 on 1 January; the demo's own
//     asset-sale account emptied), the exercise's realised 400.00 less the applied 200.00,
//     250.00 in all
//
// The window reports the whole exercise whatever its one period item says. Its period line
// is the year, " - " and the period text from its fourth character on (" Janeiro -
// Dezembro"), hence the two blanks.
#include "rreo/anexo14/UnitRel14.h"

#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"

#include "platform/db/ScriptRunner.h"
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
#include <QRadioButton>

#include <gtest/gtest.h>
#include <memory>

using namespace q582;
using teste::valor;

namespace {

const char *const ExercicioAnexo14Janela = R"(
DELETE FROM RECORC_DEDUCOES;
DELETE FROM RECEIT;
DELETE FROM RECALP;
DELETE FROM RECDIS;
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (1, '2210.01.00', 'N', 1000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (2, '2220.01.00', 'N', 50.00);
INSERT INTO RECALP (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 1, '05.02.2026', 200.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '10.01.2026', 300.50);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 1, '20.11.2026', 99.50);
UPDATE DESCON SET SALDOINICIAL = 0 WHERE TIPO = 'AA';
UPDATE OR INSERT INTO VINGRUPO (VINGRUPO) VALUES ('009') MATCHING (VINGRUPO);
UPDATE OR INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('009', '901', 'ALIENACAO DE BENS') MATCHING (VINGRUPO, VINCODIGO);
INSERT INTO DESCON (CONTA, NOME, TIPO, VINGRUPO, VINCODIGO, SALDOINICIAL) VALUES (901, 'ALIENACAO DE BENS', 'AA', '009', '901', 50.00);
INSERT INTO DESCON (CONTA, NOME, TIPO, VINGRUPO, VINCODIGO) VALUES (902, 'MOVIMENTO', 'MO', '001', '101');
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (10, '4.4.90.52.00', 'NV', 'N', '009', '901', 500.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC) VALUES (20, '4.4.90.52.00', 'NV', 'N', '001', '101', 9999.00);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 10, '01.06.2026', 100.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (100, 10, '02.01.2026', 5000, 'OR', '4.4.90.52.00');
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (1, 100, '10.03.2026', 150.25, 901);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (2, 100, '10.12.2026', 49.75, 901);
INSERT INTO DESPAG (ORDPG, PKEMP, DTPAG, VAPAG, CONTA) VALUES (3, 100, '11.12.2026', 1000.00, 902);
)";

class Anexo14Teste : public teste::ExecucaoDoAnexo<Anexo14> {
protected:
    void PreparaExercicio() override
    {
        db::ScriptRunner(dm->Conexao).run(QString::fromLatin1(ApagaDespesa) + QString::fromLatin1(ExercicioAnexo14Janela),
                                          QStringLiteral("anexo XIV"));
    }
    static QString dados(const char *nome) { return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome)); }
    // The records of the text file, without its header.
    QStringList registros() const
    {
        QStringList linhas = QString::fromLatin1(arquivoPublicado(QStringLiteral("AN14-560.TXT"))).split(QStringLiteral("\r\n"));
        if (!linhas.isEmpty()) linhas.removeFirst();
        if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
        return linhas;
    }
    // "LINHA:B:C:E" of each staging row.
    QStringList estagio() const
    {
        ClientDataSet cds;
        cds.LoadFromFile(dados("Q780AX14MA.XML"));
        QStringList l;
        for (cds.First(); !cds.Eof(); cds.Next())
            l << QStringLiteral("%1:%2:%3:%4")
                     .arg(cds.FieldByName("LINHA").AsInteger())
                     .arg(cds.FieldByName("B").AsCurrency().toString(2), cds.FieldByName("C").AsCurrency().toString(2),
                          cds.FieldByName("E").AsCurrency().toString(2));
        return l;
    }
    bool mostrou(const QString &texto) const
    {
        for (const auto &p : dialogos.mostrados)
            if (p.texto.contains(texto)) return true;
        return false;
    }
};

const QString Zero = QStringLiteral("+000000000000000");

// Revenue lines with a key, then the four payment lines, then the fixed line: the first
// amounts are the real initial forecasts (the period starts in January).
TEST_F(Anexo14Teste, ReportsTheWholeExerciseAndLeavesItsFilesInReais)
{
    for (int vez = 0; vez < 2; ++vez) {  // a second run replaces every file
        roda(0);
        EXPECT_EQ(anexo->parametros().DATAI, QDate(2026, 1, 1));
        EXPECT_EQ(anexo->parametros().DATAF, QDate(2026, 12, 31));
        EXPECT_EQ(anexo->parametros().DIVISOR, 1);
        EXPECT_EQ(anexo->textoPeriodo(), QStringLiteral("2026 -  Janeiro - Dezembro"));
        EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX141.PDF")));
        EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
        EXPECT_EQ(registros(),
                  (QStringList{"14RecAl-Moveis 202612+000000000100000+000000000040000",
                               "14RecAl-Imoveis202612+000000000005000" + Zero,
                               "14DesInvestimen202612+000000000050000+000000000010000+000000000020000"
                               "+000000000020000",
                               "14DesInversoesF202612" + Zero + Zero + Zero + Zero,
                               "14DesAmortizaca202612" + Zero + Zero + Zero + Zero,
                               "14DesCorrenRPPS202612" + Zero + Zero + Zero + Zero,
                               "14ConExe-Anteri202612 " + Zero + Zero}));
    }
    // One staging row per annex line, also those without a sheet row (LINHA 0): updated
    // forecast or appropriation, realised or applied, balance. The balance line (31):
    // earlier exercises', the exercise's (line 1's realised revenue less the application),
    // both.
    EXPECT_EQ(estagio(), (QStringList{"11:1250.00:400.00:850.00", "0:1250.00:400.00:850.00", "12:1200.00:400.00:800.00",
                                      "13:50.00:0.00:50.00", "0:1250.00:400.00:850.00", "0:600.00:200.00:400.00",
                                      "21:600.00:200.00:400.00", "22:600.00:200.00:400.00", "23:0.00:0.00:0.00",
                                      "24:0.00:0.00:0.00", "25:0.00:0.00:0.00", "27:0.00:0.00:0.00",
                                      "0:600.00:200.00:400.00", "31:50.00:200.00:250.00"}));
    // The demo's account 11 keeps asset-sale proceeds under the ordinary resource: each
    // run says so once.
    int avisos = 0;
    for (const auto &p : dialogos.mostrados)
        if (p.texto.contains(QStringLiteral(u"- conta 11 - Banco Fictício - Alienação de Bens, recurso 001/100: é o "
                                            u"recurso ordinário (tipo 'R')")))
            ++avisos;
    EXPECT_EQ(avisos, 2);
    // Not for the MS export: no data file, and the flag says so.
    EXPECT_FALSE(QFile::exists(dados(Anexo14::ArquivoMS)));
    EXPECT_FALSE(tdmms.FazAnexoXIV);
}

TEST_F(Anexo14Teste, InThousandsTheFilesCarryTheThousandsFiguresAndTheReportNoDecimals)
{
    roda(0, 1);
    EXPECT_EQ(anexo->parametros().DIVISOR, 1000);
    EXPECT_EQ(anexo->relatorio.formatoValor, QStringLiteral("#,0;-#,0"));
    EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppunid")).caption, QStringLiteral("R$ Milhares"));
    EXPECT_EQ(registros().first(), QStringLiteral("14RecAl-Moveis 202612+000000000000100+000000000000040"));
    EXPECT_EQ(estagio().at(2), QStringLiteral("12:1.20:0.40:0.80"));
}

// The state MS export opens the window with Tag 1: its one period and the unit locked,
// the MS box checked, so the annex data file is written whole and the flag set.
TEST_F(Anexo14Teste, TheMSExportRunWritesTheAnnexDataFileAndSetsTheFlag)
{
    anexo->Tag = 1;
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_EQ(anexo->combomesIndice, 0);
    EXPECT_FALSE(anexo->combomesHabilitado);
    EXPECT_FALSE(anexo->grunidHabilitado);
    EXPECT_TRUE(anexo->ckmsMarcado);
    ASSERT_TRUE(anexo->Executa());
    EXPECT_TRUE(tdmms.FazAnexoXIV);

    ClientDataSet lido;
    lido.LoadFromFile(dados(Anexo14::ArquivoMS));
    QStringList campos, esperados;
    for (int i = 0; i < lido.FieldCount(); ++i) campos << lido.Fields(i).FieldName();
    for (int i = 0; i < anexo->cdsAnx14.FieldCount(); ++i) esperados << anexo->cdsAnx14.Fields(i).FieldName();
    EXPECT_EQ(campos, esperados);
    ASSERT_EQ(lido.RecordCount(), anexo->cdsAnx14.RecordCount());
    ASSERT_TRUE(lido.Locate(QStringLiteral("ORDEM"), 3));
    EXPECT_EQ(lido.FieldByName("PREV_ATUAL").AsCurrency(), valor("1200"));
    EXPECT_EQ(lido.FieldByName("EXPORTAR").AsString(), QStringLiteral("Al-Moveis"));
    // The lines the summary annex reads: the capital revenue and the application, each
    // with what was realised or applied and what is left of its forecast or appropriation.
    const auto figuras = [&](int ordem) {
        EXPECT_TRUE(lido.Locate(QStringLiteral("ORDEM"), ordem)) << ordem;
        return QStringLiteral("%1 %2").arg(lido.FieldByName("ACUMULADA").AsCurrency().toString(2),
                                           lido.FieldByName("SALDO").AsCurrency().toString(2));
    };
    EXPECT_EQ(figuras(TRREO_ANX14_REC_DES::LinhaReceitasCapital), QStringLiteral("400.00 850.00"));
    EXPECT_EQ(figuras(TRREO_ANX14_REC_DES::LinhaAplicacao), QStringLiteral("200.00 400.00"));
    EXPECT_EQ(figuras(TRREO_ANX14_REC_DES::LinhaSaldoAplicar), QStringLiteral("200.00 250.00"));
}

// State MA: the sheet gets the header cells, each staging row with a LINHA at row
// LINHA + 2 (B, C, E; D left alone), and the source line.
TEST_F(Anexo14Teste, FillsTheStateMAWorkbookFromItsStagingRows)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo XIV - Alienação"));
    std::unique_ptr<TFrmImprime> dialogo(new TFrmImprime(*dm));  // read for the workbook path
    dialogo->Edit1->setText(planilha);
    dialogos.responde(BotaoOk);   // the notice on the demo's account 11
    dialogos.responde(BotaoSim);  // export to the workbook
    dialogos.responde(BotaoNao);  // do not open it now
    roda(0, 1);

    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("Anexo XIV - Alienação"));
    EXPECT_EQ(lida.le(QStringLiteral("A4")).conteudo(), anexo->textoEntidade());
    EXPECT_EQ(lida.le(QStringLiteral("A8")).conteudo(), QStringLiteral("2026 -  Janeiro - Dezembro"));
    EXPECT_EQ(lida.le(QStringLiteral("E10")).conteudo(), QStringLiteral("R$ 1.000,00"));
    EXPECT_EQ(lida.le(QStringLiteral("B14")).numero(), valor("1.2"));
    EXPECT_EQ(lida.le(QStringLiteral("C14")).numero(), valor("0.4"));
    EXPECT_EQ(lida.le(QStringLiteral("E14")).numero(), valor("0.8"));
    EXPECT_TRUE(lida.le(QStringLiteral("D14")).conteudo().isEmpty());
    EXPECT_EQ(lida.le(QStringLiteral("B13")).numero(), valor("1.25"));
    EXPECT_EQ(lida.le(QStringLiteral("B24")).numero(), valor("0.6"));  // investments, LINHAMA 22
    EXPECT_EQ(lida.le(QStringLiteral("C24")).numero(), valor("0.2"));
    EXPECT_EQ(lida.le(QStringLiteral("E24")).numero(), valor("0.4"));
    EXPECT_EQ(lida.le(QStringLiteral("B33")).numero(), valor("0.05"));  // the balance line, LINHAMA 31
    EXPECT_EQ(lida.le(QStringLiteral("C33")).numero(), valor("0.2"));
    EXPECT_EQ(lida.le(QStringLiteral("E33")).numero(), valor("0.25"));
    EXPECT_TRUE(lida.le(QStringLiteral("B2")).conteudo().isEmpty());  // lines without a sheet row
    EXPECT_EQ(lida.le(QStringLiteral("A34")).conteudo(), QStringLiteral("FONTE: ") + anexo->textoEntidade());
}

TEST_F(Anexo14Teste, WithoutAPeriodNothingRuns)
{
    anexo->FormCreate();
    anexo->FormShow();
    anexo->ckmsMarcado = true;
    tdmms.FazAnexoXIV = false;
    EXPECT_FALSE(anexo->Executa());
    EXPECT_TRUE(mostrou(QStringLiteral("Especifique o Bimestre!")));
    EXPECT_FALSE(tdmms.FazAnexoXIV);
    EXPECT_TRUE(arquivoPublicado(QStringLiteral("AN14-560.TXT")).isEmpty());
}

// The dialog is registered for the print dialog and the export window, offers its one
// period and runs from "&Imprimir".
TEST_F(Anexo14Teste, TheDialogOffersItsOnePeriodAndPrints)
{
    RegistraJanelasRREO(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("Form14")));
    TForm14 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("Form14"));
    ASSERT_EQ(janela.combomes->count(), 1);
    EXPECT_EQ(janela.combomes->itemText(0), QStringLiteral("1 - Janeiro - Dezembro"));
    EXPECT_EQ(janela.combomes->currentIndex(), -1);
    janela.combomes->setCurrentIndex(0);
    janela.BtnImprimir->click();
    EXPECT_TRUE(janela.anexo().arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX141.PDF")));
    EXPECT_TRUE(QFile::exists(janela.anexo().arquivoPdf()));
    RegistroJanelas::registra(QStringLiteral("Form14"), {});
}

// The demo municipality as it stands: the year's statement, previewed and saved as PDF,
// shows figures in each of its three sections.
class Anexo14JanelaDemo : public teste::ExecucaoAnexoTeste {};

TEST_F(Anexo14JanelaDemo, TheDemoMunicipalityShowsEverySection)
{
    Anexo14 anexo(*dm);
    anexo.FormCreate();
    anexo.FormShow();
    anexo.combomesChange(0);
    ASSERT_TRUE(anexo.Executa());
    EXPECT_TRUE(QFile::exists(anexo.arquivoPdf()));
    const auto figura = [&](int ordem, const char *campo) {
        EXPECT_TRUE(anexo.cdsAnx14.Locate(QStringLiteral("ORDEM"), ordem)) << ordem;
        return anexo.cdsAnx14.FieldByName(QString::fromLatin1(campo)).AsCurrency();
    };
    const Currency receita = figura(TRREO_ANX14_REC_DES::LinhaReceitasCapital, "ACUMULADA");
    const Currency aplicado = figura(TRREO_ANX14_REC_DES::LinhaAplicacao, "ACUMULADA");
    EXPECT_GT(receita, Currency());
    // The application is the paving appropriation of the asset-sale resource of its own
    // (account 17) alone, its budget and the two works it paid; account 11 keeps proceeds
    // under the ordinary resource, whose appropriations and their payments are left out,
    // and the run says so. Line 8 (investments) holds it all.
    for (const int ordem : {8, TRREO_ANX14_REC_DES::LinhaAplicacao}) {
        SCOPED_TRACE(ordem);
        EXPECT_EQ(figura(ordem, "PREV_ATUAL"), Currency(120000));
        EXPECT_EQ(figura(ordem, "ACUMULADA"), Currency(105000));
        EXPECT_EQ(figura(ordem, "SALDO"), Currency(15000));
    }
    bool avisou = false;
    for (const auto &p : dialogos.mostrados)
        avisou = avisou || p.texto.contains(QStringLiteral("- conta 11 - "));
    EXPECT_TRUE(avisou);
    EXPECT_NE(receita - aplicado, Currency());
    // The demo's asset-sale account opens the year with the earlier exercises' proceeds.
    const Currency anterior = figura(TRREO_ANX14_REC_DES::LinhaSaldoAplicar, "PREV_ATUAL");
    EXPECT_GT(anterior, Currency());
    EXPECT_EQ(figura(TRREO_ANX14_REC_DES::LinhaSaldoAplicar, "ACUMULADA"), receita - aplicado);
    EXPECT_EQ(figura(TRREO_ANX14_REC_DES::LinhaSaldoAplicar, "SALDO"), anterior + receita - aplicado);
}

}  // namespace
