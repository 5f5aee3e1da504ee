// Annex I's print run on the demo installation, with the exercise's movements replaced
// by a small one whose figures are worked out by hand (2026):
//
//   revenue  ficha 1 '1112.02.00' (line 4, IPTU): forecast 1,000,000.00; receipts
//              100,000.00 on 15.01 and 250,000.00 on 10.03
//            ficha 2 '1721.01.02' (line 61): forecast 3,000,000.00; receipts 600,000.00
//              on 31.01 and 1,234,567.89 on 01.11
//            ficha 3 '7210.01.00' (intra-budget, line 131): forecast 80,000.00; receipt
//              40,000.00 on 15.02
//            ficha 4 '1220.29.00' (line 13, street lighting): forecast 10,000.00;
//              receipt 2,500.00 on 20.01
//            ficha 5 '1221.00.00' (line 12, economic intervention): forecast 5,000.00;
//              receipt 1,000.00 on 20.02 (lines 12 and 13 share the MA sheet row 22)
//   expense  ficha 10 '3.1.90.11' (line 3): 100,000.00, credit 12,345.67 on 10.02;
//              commitment 30,000.00 on 05.01, liquidated 10,000.00 on 31.01 and
//              5,000.00 on 15.04
//            ficha 11 '3.3.90.39' (line 5): 50,000.00; commitment without a type of
//              9,000.00 on 10.03, liquidated on 30.04
//            ficha 12 '3.1.91.13' (intra-budget, line 40): 10,000.00; commitment
//              2,500.00 on 15.01, liquidated on 20.01
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/RegistroRREO.h"

#include "rreo/DumpAnexo.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "platform/FormatoBR.h"
#include "platform/IniFile.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "platform/report/ReportModel.h"
#include "platform/report/Paginator.h"
#include "support/Golden.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/DMMS.h"
#include "shell/JanelaRelatorio.h"
#include "shell/RegistroJanelas.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QTimer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace q582;

namespace {

// After the expenditure is emptied (ExecucaoAnexoTeste::ApagaDespesa).
const char *const Movimentos = R"(
DELETE FROM RECORC_DEDUCOES;
DELETE FROM RECEIT;
DELETE FROM RECALP;
DELETE FROM RECDIS;
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (1, '1112.02.00', 'N', 1000000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (2, '1721.01.02', 'N', 3000000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (3, '7210.01.00', 'N', 80000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (4, '1220.29.00', 'N', 10000.00);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (5, '1221.00.00', 'N', 5000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '15.01.2026', 100000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 1, '10.03.2026', 250000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (3, 2, '31.01.2026', 600000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (4, 2, '01.11.2026', 1234567.89);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (5, 3, '15.02.2026', 40000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (6, 4, '20.01.2026', 2500.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (7, 5, '20.02.2026', 1000.00);
INSERT INTO DESDIS (FICHA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (10, '3.1.90.11.00', '11', 'NV', 'N', 100000.00);
INSERT INTO DESDIS (FICHA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (11, '3.3.90.39.00', '39', 'NV', 'N', 50000.00);
INSERT INTO DESDIS (FICHA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (12, '3.1.91.13.00', '13', 'NV', 'N', 10000.00);
INSERT INTO DESALD (SEQ, FICHA, DTLAN, VALOR) VALUES (1, 10, '10.02.2026', 12345.67);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC, TIPO) VALUES (100, 10, '05.01.2026', 30000.00, 'OR', '3.1.90.11.00', 'NV');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC, TIPO) VALUES (101, 11, '10.03.2026', 9000.00, NULL, '3.3.90.39.00', 'NV');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC, TIPO) VALUES (102, 12, '15.01.2026', 2500.00, 'OR', '3.1.91.13.00', 'NV');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 100, '31.01.2026', 10000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (2, 100, '15.04.2026', 5000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (3, 101, '30.04.2026', 9000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (4, 102, '20.01.2026', 2500.00);
UPDATE PARAMORC SET EMPENHADOSTN = 'N';
UPDATE CADCLI SET TRANSP_WEB = 'N', EST = 'SP';
)";

class Anexo01Teste : public teste::ExecucaoDoAnexo<Anexo01> {
protected:
    void PreparaExercicio() override
    {
        db::ScriptRunner(dm->Conexao)
            .run(QString::fromLatin1(ApagaDespesa) + QString::fromLatin1(Movimentos), QStringLiteral("anexo I"));
    }

    static QString arquivoDados(const char *nome)
    {
        return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome));
    }
    // "col col ..." of the line keyed ORDEM = `ordem` ("-" for an empty column).
    static QString linha(ClientDataSet &cds, int ordem, const QStringList &colunas)
    {
        return teste::LinhaAnexo(cds, ordem, colunas);
    }
    QByteArray arquivoTexto() const { return arquivoPublicado(QStringLiteral("AN01-560.TXT")); }
};

const QStringList ColunasReceita = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "PERC1", "PERC2", "AREALIZAR"};
const QStringList ColunasDespesa = {"DOT_INICIAL", "CRED_ADD", "DOT_ATUAL", "DEMP_PER",  "DEMP_ACUM",
                                    "DLIQ_PER",    "DLIQ_ACUM", "DLIQ_PERC", "SALDO", "RP_NAO_PROCESSADO"};

}  // namespace

// Each run leaves both annex data files in the data folder: the builders' lines in the
// unit of the run, read back through the data packet layer with the fields in the
// order the summary annex and the audit-court exports expect.
TEST_F(Anexo01Teste, LeavesBothDataFilesForTheOtherReportsInTheRunsUnit)
{
    struct Caso {
        int bimestre;
        int unidade;
        QString receita4, receita61, despesa3;
    };
    const Caso casos[] = {
        {1, 0, "1000000.00 1000000.00 100000.00 100000.00 10.00 10.00 900000.00",
         "3000000.00 3000000.00 600000.00 600000.00 20.00 20.00 2400000.00",
         "100000.00 12345.67 112345.67 30000.00 30000.00 10000.00 10000.00 8.90 102345.67 0.00"},
        {2, 1, "1000.00 1000.00 250.00 350.00 25.00 35.00 650.00",
         "3000.00 3000.00 0.00 600.00 0.00 20.00 2400.00",
         "100.00 12.35 112.35 0.00 30.00 5.00 15.00 13.35 97.35 0.00"},
        {6, 1, "1000.00 1000.00 0.00 350.00 0.00 35.00 650.00",
         "3000.00 3000.00 1234.57 1834.57 41.15 61.15 1165.43",
         "100.00 12.35 112.35 0.00 30.00 0.00 15.00 26.70 82.35 15.00"},
    };
    const QStringList camposReceita = {"PAGINA",  "ORDEM",      "GRUPO",   "LINHAMS", "LINHAMA",
                                       "CODIGO",  "NOME",       "PREV_INICIAL", "PREV_ATUAL", "PERIODO",
                                       "ACUMULADA", "PERC1",    "PERC2",   "AREALIZAR", "FILTRO",
                                       "BIMESTRE", "UNIDADE"};
    const QStringList camposDespesa = {"ORDEM",    "GRUPO",     "LINHAMA",   "CODIGO",   "NOME",     "DOT_INICIAL",
                                       "CRED_ADD", "DOT_ATUAL", "DEMP_PER",  "DEMP_ACUM", "DEMP_PERC", "DLIQ_PER",
                                       "DLIQ_ACUM", "DLIQ_PERC", "SALDO",    "SALDOEMP", "RP_NAO_PROCESSADO", "FILTRO",
                                       "BIMESTRE", "UNIDADE"};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << "bimestre " << caso.bimestre << " unidade " << caso.unidade);
        roda(caso.bimestre - 1, caso.unidade);
        ClientDataSet receita, despesa;
        receita.LoadFromFile(arquivoDados(Anexo01::ArquivoReceita));
        despesa.LoadFromFile(arquivoDados(Anexo01::ArquivoDespesa));
        QStringList nomes;
        for (int i = 0; i < receita.FieldCount(); ++i) nomes << receita.Fields(i).FieldName();
        EXPECT_EQ(nomes, camposReceita);
        nomes.clear();
        for (int i = 0; i < despesa.FieldCount(); ++i) nomes << despesa.Fields(i).FieldName();
        EXPECT_EQ(nomes, camposDespesa);
        // Every row says the run's period and unit, for the summary annex.
        for (ClientDataSet *cds : {&receita, &despesa})
            for (cds->First(); !cds->Eof(); cds->Next()) {
                ASSERT_EQ(cds->FieldByName("BIMESTRE").AsInteger(), caso.bimestre);
                ASSERT_EQ(cds->FieldByName("UNIDADE").AsInteger(), caso.unidade == 0 ? 1 : 1000);
            }
        EXPECT_EQ(receita.FieldByName("NOME").Size(), 80);
        EXPECT_EQ(despesa.FieldByName("FILTRO").Size(), 1024);

        EXPECT_EQ(linha(receita, 4, ColunasReceita), caso.receita4);
        EXPECT_EQ(linha(receita, 61, ColunasReceita), caso.receita61);
        EXPECT_EQ(linha(despesa, 3, ColunasDespesa), caso.despesa3);
        // Every line of the window's datasets is in the files, once.
        EXPECT_EQ(receita.RecordCount(), anexo->cdsRREO_ANX1_REC.RecordCount());
        EXPECT_EQ(despesa.RecordCount(), anexo->cdsRREO_ANX1_DES.RecordCount());
        for (const int ordem : {140, 180, 200})
            EXPECT_EQ(linha(receita, ordem, ColunasReceita), linha(anexo->cdsRREO_ANX1_REC, ordem, ColunasReceita));
        for (const int ordem : {80, 90, 100})
            EXPECT_EQ(linha(despesa, ordem, ColunasDespesa), linha(anexo->cdsRREO_ANX1_DES, ordem, ColunasDespesa));
    }
}

// The publication text file of bimester 1, byte for byte (the header record at a fixed
// clock, one "Rec" record per revenue line but the totals, one "Des" record per
// expenditure line but the totals, the closing record); a later bimester writes the
// first amount of every record as zero.
TEST_F(Anexo01Teste, WritesThePublicationTextFile)
{
    roda(0);
    const QByteArray obtido = arquivoTexto();
    EXPECT_GOLDEN(QStringLiteral("anexo01-bimestre1-AN01-560.TXT"), obtido);
    EXPECT_TRUE(obtido.startsWith(dm->CABECALHO_PUBLICA_RREO({}, QDate(2026, 2, 28)).toLatin1() + "\r\n"));
    EXPECT_TRUE(obtido.contains("01Rec411110200      202602+000000100000000+000000010000000                \r\n"));
    EXPECT_TRUE(obtido.contains("01Des3310000        202602+000000010000000+000000001234567+000000001000000+000000003000000\r\n"));
    EXPECT_TRUE(obtido.endsWith("01ConSUPERAVIT      202602+000000000000000+000000000000000+000000000000000\r\n"));

    roda(1);
    const QByteArray segundo = arquivoTexto();
    EXPECT_TRUE(segundo.contains("01Rec411110200      202604+000000000000000+000000035000000                \r\n"));
    EXPECT_TRUE(segundo.contains("01Des3310000        202604+000000000000000+000000001234567+000000000500000+000000003000000\r\n"));
    EXPECT_EQ(segundo.count("\r\n"), obtido.count("\r\n"));
}

// The state MA staging rows keep every line with its sheet row; the workbook cells
// write each sheet row once: the detailed taxes and intra-budget lines leave their
// rows to the lines that total them, and the two contributions of row 22 are added up.
// Sheet columns E and H are never written.
TEST_F(Anexo01Teste, StagesEveryLineAndWritesEachSheetRowOnce)
{
    anexo->chRecIntra = true;
    roda(0);
    ClientDataSet estagio;
    estagio.LoadFromFile(anexo->arquivoEstagio());
    EXPECT_EQ(estagio.RecordCount(), anexo->cdsRREO_ANX1_REC.RecordCount() + anexo->cdsRREO_ANX1_DES.RecordCount());
    ASSERT_TRUE(estagio.Locate(QStringLiteral("LINHA"), 91));
    EXPECT_EQ(estagio.FieldByName("TIPO").AsString(), QStringLiteral("D"));
    EXPECT_EQ(estagio.FieldByName("D").AsCurrency(), *Currency::parse(QStringLiteral("112345.67")));
    EXPECT_EQ(estagio.FieldByName("I").AsCurrency(), *Currency::parse(QStringLiteral("8.90")));

    std::map<QString, QString> celulas;
    for (const CelulaPlanilha &c : anexo->CelulasPlanilha()) {
        EXPECT_TRUE(celulas.emplace(c.endereco, c.valor.conteudo()).second) << "célula repetida " << qPrintable(c.endereco);
        EXPECT_FALSE(c.endereco.startsWith(u'E') || c.endereco.startsWith(u'H')) << qPrintable(c.endereco);
    }
    const auto linhaPlanilha = [&](int n) {
        QStringList v;
        for (const char *col : {"B", "C", "D", "F", "G", "I", "J"}) {
            const auto it = celulas.find(QString::fromLatin1(col) + QString::number(n));
            v << (it == celulas.end() ? QStringLiteral("?") : it->second);
        }
        return v.join(u' ');
    };
    // Row 17: the taxes' total (line 4), not its last detail line (IPTU is line 4001).
    EXPECT_EQ(linhaPlanilha(17), QStringLiteral("1000000 1000000 100000 10 100000 10 900000"));
    // Row 22: 5,000 + 10,000 forecast, 1,000 + 2,500 realised: 23.33%.
    EXPECT_EQ(linhaPlanilha(22), QStringLiteral("15000 15000 3500 23.33 3500 23.33 11500"));
    // Row 21 keeps the social contributions (none), not the intra-budget line 1011.
    EXPECT_EQ(linhaPlanilha(21), QStringLiteral("0 0 0 0 0 0 0"));
    // Row 70: the intra-budget total.
    EXPECT_EQ(linhaPlanilha(70), QStringLiteral("80000 80000 40000 50 40000 50 40000"));
    // Row 91: personnel expenditure: initial, credits, updated, committed to date,
    // liquidated in the period, percentage, balance.
    EXPECT_EQ(linhaPlanilha(91), QStringLiteral("100000 12345.67 112345.67 30000 10000 8.9 102345.67"));
}

// Entities of state MS choose a month in an interactive run; a month's report runs on
// that month alone, names the month and keeps its PDF apart from the bimesters'.
TEST_F(Anexo01Teste, StateMSReportsAMonthInAnInteractiveRun)
{
    executa("UPDATE CADCLI SET EST = 'MS'");
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_TRUE(anexo->pnlTipoVisivel);
    EXPECT_TRUE(anexo->OptMesMarcado);
    EXPECT_EQ(anexo->Panel1, QStringLiteral(u"Mês de Referência"));
    ASSERT_EQ(anexo->combomesItens.size(), 12);
    EXPECT_EQ(anexo->combomesItens.at(2), QStringLiteral(u"03 - Março"));
    EXPECT_EQ(anexo->combomesIndice, -1);

    anexo->combomesChange(2);
    EXPECT_FALSE(anexo->chValorVisivel);
    ASSERT_TRUE(anexo->Executa());
    EXPECT_EQ(anexo->parametrosReceita().DATAI, QDate(2026, 3, 1));
    EXPECT_EQ(anexo->parametrosDespesa().DATAF, QDate(2026, 3, 31));
    EXPECT_EQ(anexo->textoPeriodo(), QStringLiteral(u"MARÇO"));
    EXPECT_EQ(linha(anexo->cdsRREO_ANX1_REC, 4, ColunasReceita),
              QStringLiteral("1000000.00 1000000.00 250000.00 350000.00 25.00 35.00 650000.00"));
    EXPECT_TRUE(anexo->relatorio.legendas.mensal);
    EXPECT_EQ(anexo->relatorio.legendas.mesFinal, QStringLiteral(u"Março"));
    EXPECT_FALSE(anexo->relatorio.legendas.fimDoExercicio);
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX01_M03.PDF"))) << qPrintable(anexo->arquivoPdf());
    EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
    // The text file's records carry the month.
    EXPECT_TRUE(arquivoTexto().contains("01Rec411110200      202603+000000000000000+000000035000000"));

    // "Bimestral" brings the bimesters back, without a choice made.
    anexo->OptBimClick();
    EXPECT_EQ(anexo->Panel1, QStringLiteral(u"Bimestre de Referência"));
    EXPECT_EQ(anexo->combomesItens.at(4), QStringLiteral("5 - Setembro - Outubro"));
    EXPECT_EQ(anexo->combomesIndice, -1);
    anexo->combomesChange(5);
    EXPECT_FALSE(anexo->chValorVisivel);  // never for state MS
    ASSERT_TRUE(anexo->Executa());
    EXPECT_FALSE(anexo->relatorio.legendas.mensal);
    EXPECT_TRUE(anexo->relatorio.legendas.fimDoExercicio);
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX016.PDF")));
}

// The audit-court batch run of state MS: bimesters only, both detailed forms, the MS
// export rule, and the export flag left set.
TEST_F(Anexo01Teste, AStateMSBatchRunDetailsBothPartsAndSetsTheExportFlag)
{
    executa("UPDATE CADCLI SET EST = 'MS'");
    anexo->Tag = 1;
    anexo->varMes = 2;
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_FALSE(anexo->pnlTipoVisivel);
    EXPECT_FALSE(anexo->GroupTipoHabilitado);
    EXPECT_EQ(anexo->combomesItens, PeriodosRREO());
    EXPECT_EQ(anexo->combomesTexto(), QStringLiteral("3 - Maio - Junho"));
    ASSERT_TRUE(anexo->Executa());
    EXPECT_EQ(anexo->parametrosReceita().DETALHA_INTRA, QStringLiteral("S"));
    EXPECT_EQ(anexo->parametrosDespesa().DETALHA_INTRA, QStringLiteral("S"));
    EXPECT_TRUE(anexo->parametrosDespesa().EXPORTA_MS);
    EXPECT_EQ(anexo->parametrosReceita().UF_ENTE, QStringLiteral("MS"));
    EXPECT_EQ(anexo->parametrosReceita().DATAI, QDate(2026, 5, 1));
    EXPECT_TRUE(anexo->cdsRREO_ANX1_DES.Locate(QStringLiteral("ORDEM"), 1003));
    EXPECT_TRUE(tdmms.FazAnexoI);
}

// Outside state MS the sixth bimester shows the parameter's choice of commitments as
// liquidated; the intra-budget options act independently; the unit labels follow the unit.
TEST_F(Anexo01Teste, SixthBimesterOptionIntraBudgetOptionsAndUnitLabels)
{
    executa("UPDATE PARAMORC SET EMPENHADOSTN = 'S'");
    anexo->chDespIntra = true;
    roda(5, 1);
    EXPECT_TRUE(anexo->chValorVisivel);
    EXPECT_TRUE(anexo->chValorMarcado);
    EXPECT_TRUE(anexo->parametrosDespesa().EMPENHADO_LIQUIDADO);
    EXPECT_TRUE(anexo->parametrosReceita().DETALHA_INTRA.isEmpty());
    EXPECT_EQ(anexo->parametrosDespesa().DETALHA_INTRA, QStringLiteral("S"));
    EXPECT_FALSE(anexo->parametrosDespesa().EXPORTA_MS);
    report::Report &r = anexo->relatorio.Relatorio1;
    EXPECT_TRUE(r.component(QStringLiteral("obs")).visible);
    for (const report::Component *c : r.findAll(QStringLiteral("ppunid"))) EXPECT_EQ(c->caption, QStringLiteral("R$ Milhares"));
    EXPECT_EQ(r.component(QStringLiteral("ppLabel10")).caption,
              QStringLiteral("PERIODO: Janeiro a Dezembro 2026/BIMESTRE  Novembro - Dezembro"));
    EXPECT_EQ(r.component(QStringLiteral("ppLabel1")).caption, r.component(QStringLiteral("cli1")).caption);
    EXPECT_EQ(anexo->relatorio.legendas.formatoValor, QStringLiteral("#,0;-#,0"));
    // Liquidations repeat the commitments: line 3's 30,000.00 in thousands.
    EXPECT_EQ(linha(anexo->cdsRREO_ANX1_DES, 3, {QStringLiteral("DLIQ_ACUM")}), QStringLiteral("30.00"));
    EXPECT_FALSE(tdmms.FazAnexoI);

    // Another bimester: the option hides and the note does not print.
    anexo->combomesChange(1);
    anexo->chRecIntra = true;
    anexo->chDespIntra = false;
    ASSERT_TRUE(anexo->Executa());
    EXPECT_FALSE(anexo->chValorVisivel);
    EXPECT_FALSE(anexo->parametrosDespesa().EMPENHADO_LIQUIDADO);
    EXPECT_FALSE(r.component(QStringLiteral("obs")).visible);
    EXPECT_EQ(anexo->parametrosReceita().DETALHA_INTRA, QStringLiteral("S"));
    EXPECT_TRUE(anexo->parametrosDespesa().DETALHA_INTRA.isEmpty());
}

// The dialog mirrors the run's state: the month choice of state MS, the intra-budget
// boxes, the caption; "&Imprimir" runs the annex with the choices on screen.
TEST_F(Anexo01Teste, TheDialogShowsTheChoicesAndRunsWithThem)
{
    executa("UPDATE CADCLI SET EST = 'MS'");
    TForm01 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Anexo I - ") + dm->Estado().TEXTO_PORTARIA);
    EXPECT_FALSE(dm->Estado().TEXTO_PORTARIA.isEmpty());
    EXPECT_TRUE(janela.pnlTipo->isVisibleTo(&janela));
    EXPECT_TRUE(janela.OptMes->isChecked());
    EXPECT_EQ(janela.Panel1->text(), QStringLiteral(u"Mês de Referência"));
    EXPECT_EQ(janela.combomes->count(), 12);
    EXPECT_FALSE(janela.chValor->isVisibleTo(&janela));
    EXPECT_FALSE(janela.ckms->isVisibleTo(&janela));

    janela.OptBim->click();
    EXPECT_EQ(janela.combomes->count(), 6);
    EXPECT_EQ(janela.Panel1->text(), QStringLiteral(u"Bimestre de Referência"));
    janela.combomes->setCurrentIndex(1);
    janela.chRecIntra->setChecked(true);
    janela.grunidMil->setChecked(true);
    janela.BtnImprimir->click();
    EXPECT_EQ(janela.anexo().parametrosReceita().DATAF, QDate(2026, 4, 30));
    EXPECT_EQ(janela.anexo().parametrosReceita().DETALHA_INTRA, QStringLiteral("S"));
    EXPECT_EQ(janela.anexo().parametrosReceita().DIVISOR, 1000);
    EXPECT_TRUE(QFile::exists(arquivoDados(Anexo01::ArquivoReceita)));
}

namespace {

// The demo municipality as it stands: the year-end report, previewed and saved as PDF.
class Anexo01Demo : public teste::ExecucaoAnexoTeste {};

}  // namespace

TEST_F(Anexo01Demo, TheYearEndReportOfTheDemoMunicipalityShowsItsFigures)
{
    executa("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    Anexo01 anexo(*dm);
    anexo.FormCreate();
    anexo.FormShow();
    anexo.combomesChange(5);
    ASSERT_TRUE(anexo.Executa());

    ASSERT_TRUE(anexo.cdsRREO_ANX1_REC.Locate(QStringLiteral("ORDEM"), 1));
    const Currency receita = anexo.cdsRREO_ANX1_REC.FieldByName(QStringLiteral("ACUMULADA")).AsCurrency();
    ASSERT_TRUE(anexo.cdsRREO_ANX1_DES.Locate(QStringLiteral("ORDEM"), 50));
    const Currency despesa = anexo.cdsRREO_ANX1_DES.FieldByName(QStringLiteral("DLIQ_ACUM")).AsCurrency();
    EXPECT_GT(receita, Currency());
    EXPECT_GT(despesa, Currency());
    // The first page opens with the revenue lines; the expenditure part follows.
    const auto texto = [&](const QStringList &paginas) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        paginas + QStringList{QStringLiteral("-layout"), anexo.arquivoPdf(), QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(60000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    };
    const QString primeira = texto({QStringLiteral("-l"), QStringLiteral("1")});
    for (const QString &esperado :
         {QStringLiteral("PREFEITURA MUNICIPAL DE VILA QUIMERA"), QStringLiteral("BALANÇO ORÇAMENTÁRIO"),
          QStringLiteral("PERIODO: Janeiro a Dezembro 2026/BIMESTRE"), QStringLiteral("RECEITAS CORRENTES"),
          QStringLiteral("JAN A DEZ 2026"), FormataMoeda(receita)})
        EXPECT_TRUE(primeira.contains(esperado)) << qPrintable(esperado);
    const QString todas = texto({});
    for (const QString &esperado : {QStringLiteral("DESPESAS CORRENTES"), QStringLiteral("EXECUTAR"), FormataMoeda(despesa)})
        EXPECT_TRUE(todas.contains(esperado)) << qPrintable(esperado);
}

// The export window's way in: the registered form, opened in batch mode with a preset
// bimester, shows that bimester fixed, the export mark checked and the unit locked.
TEST_F(Anexo01Teste, TheRegisteredFormOpensInBatchModeWithThePresetBimester)
{
    RegistraJanelasRREO(*dm);
    struct Visto {
        bool achou = false;
        QString periodo;
        bool periodoHabilitado = true, exporta = false, unidadeHabilitada = true;
    } visto;
    // The window comes up over its background once that is painted: watch for it.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&visto] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *janela = qobject_cast<TForm01 *>(w);
            if (!janela || !janela->isVisible()) continue;
            visto = {true, janela->combomes->currentText(), janela->combomes->isEnabled(), janela->ckms->isChecked(),
                     janela->grunid->isEnabled()};
            janela->reject();
        }
    });
    espera.start(10);
    AbreJanelaRelatorio(QStringLiteral("Form01"), 1, 3);
    ASSERT_TRUE(visto.achou);
    EXPECT_EQ(visto.periodo, QStringLiteral("4 - Julho -  Agosto"));
    EXPECT_FALSE(visto.periodoHabilitado);
    EXPECT_TRUE(visto.exporta);
    EXPECT_FALSE(visto.unidadeHabilitada);
    RegistroJanelas::registra(QStringLiteral("Form01"), {});
}

// With the intra-budget revenue detailed, every intra-budget line prints inside its
// block, after the block's heading, in the line table's order, though the data file
// keeps the state MS template's order (where the lines the template lacks come first).
TEST_F(Anexo01Teste, DetailedIntraBudgetLinesPrintInsideTheirBlock)
{
    anexo->chRecIntra = true;
    roda(5);
    report::LayoutOptions opcoes;
    opcoes.printTime = Agora;
    QStringList nomes;
    for (const report::Page &p : report::layoutReport(anexo->relatorio.Relatorio1, opcoes).pages)
        for (const report::PageItem &it : p.items)
            if (it.component == QStringLiteral("ppRecNOME")) nomes << it.text;
    const qsizetype intra = nomes.indexOf(QStringLiteral("RECEITAS INTRA-ORÇAMENTÁRIAS (II)"));
    const qsizetype industrial = nomes.indexOf(QStringLiteral("  RECEITA INDUSTRIAL"), intra);
    const qsizetype servicos = nomes.indexOf(QStringLiteral("  RECEITA DE SERVIÇOS"), intra);
    ASSERT_GE(intra, 0);
    ASSERT_GT(industrial, intra);
    ASSERT_GT(servicos, industrial);
    EXPECT_EQ(nomes.at(industrial + 1), QStringLiteral("    Receita da Indústria Extrativa Mineral"));
    EXPECT_EQ(nomes.at(servicos + 1), QStringLiteral("    Receita de Serviços"));
    EXPECT_EQ(nomes.count(QStringLiteral("    Receita da Indústria Extrativa Mineral")), 1);
    // The data file keeps the builder's index: the template's lines in template order.
    EXPECT_EQ(anexo->cdsRREO_ANX1_REC.IndexFieldNames(), QStringLiteral("GRUPO;LINHAMS"));
}

// Everything a run leaves behind, byte for byte: both annex data files, the state MA
// staging file, the publication text file and the laid-out pages of the report, for the
// year end with both intra-budget details and for bimester 1 in thousands.
TEST_F(Anexo01Teste, LeavesTheSameFilesAndPagesAsTheReferences)
{
    struct Caso {
        const char *nome;
        int bimestre, unidade;
        bool intra;
    };
    for (const Caso &caso : {Caso{"bimestre6-intra", 6, 0, true}, Caso{"bimestre1-milhares", 1, 1, false}}) {
        SCOPED_TRACE(caso.nome);
        anexo->chRecIntra = caso.intra;
        anexo->chDespIntra = caso.intra;
        roda(caso.bimestre - 1, caso.unidade);
        const auto bytes = [](const QString &caminho) {
            QFile f(caminho);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
        };
        const QString prefixo = QStringLiteral("anexo01-") + QString::fromLatin1(caso.nome);
        EXPECT_GOLDEN(prefixo + QStringLiteral("-receita.xml"), bytes(arquivoDados(Anexo01::ArquivoReceita)));
        EXPECT_GOLDEN(prefixo + QStringLiteral("-despesa.xml"), bytes(arquivoDados(Anexo01::ArquivoDespesa)));
        EXPECT_GOLDEN(prefixo + QStringLiteral("-estagio.xml"), bytes(anexo->arquivoEstagio()));
        EXPECT_GOLDEN(prefixo + QStringLiteral("-AN01-560.TXT"), arquivoTexto());
        report::LayoutOptions opcoes;
        opcoes.printTime = Agora;
        EXPECT_GOLDEN(prefixo + QStringLiteral("-paginas.dump"), report::layoutReport(anexo->relatorio.Relatorio1, opcoes).dump());
    }
}
