// Annex VII's print run on the demo installation, with both exercises' movements replaced
// by small ones worked out by hand:
//
//   2026  ficha 1 '1112.02.01' (line 3, IPTU): forecast 100,000.00; receipts 20,000.00 on
//           15.01 and 30,000.00 on 15.05
//         ficha 10 '3.1.90.11' (lines 151, 154): 300,000.00; commitment 60,000.00 on
//           05.01, liquidated 10,000.00 on 31.01 and 20,000.00 on 15.05
//   2025  ficha 1: receipts 11,000.00 on 10.02, 4,000.00 on 10.06, 9,000.00 on 10.09
//           (15,000.00 to June, 24,000.00 to December)
//         ficha 10: commitment 50,000.00 on 05.01, liquidated 7,000.00 on 20.03 and
//           1,000.00 on 10.11 (7,000.00 to June, 8,000.00 to December)
//   typed (store "ANX7_RP_Q168.XML"): line 3 IPTU 1,000.00 and line 51 personnel
//     500.00 in every month of 2025; the store's formulas carry them to its totals
//     (line 2 tax revenue, line 1 current revenue, line 70 primary expenditure 500.00 a
//     month, line 80 primary result 500.00 a month).
#include "rreo/anexo07/UnitRel07.h"
#include "rreo/RegistroRREO.h"

#include "figures/Anexo7_RP_Q457.h"
#include "generator/GeradorDemo.h"
#include "platform/FormatoBR.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "platform/planilha/Planilha.h"
#include "rreo/DumpAnexo.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/PastaTrabalhoTeste.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>
#include <memory>

using namespace q582;

namespace {

const char *const ExercicioAnexo07 = R"(
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (1, '1112.02.01', 'N', 100000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '15.01.2026', 20000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 1, '15.05.2026', 30000.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, DOTAC) VALUES (10, '3.1.90.11.00', 'NV', 'N', 300000.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (100, 10, '05.01.2026', 60000.00, 'OR', '3.1.90.11.00');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 100, '31.01.2026', 10000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (2, 100, '15.05.2026', 20000.00);
UPDATE PARAMORC SET EMPENHADOSTN = 'N';
UPDATE CADCLI SET TRANSP_WEB = 'N', EST = 'SP';
)";

const char *const ExercicioAnteriorAnexo07 = R"(
INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TOTOR) VALUES (1, '1112.02.01', 'N', 90000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 1, '10.02.2025', 11000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 1, '10.06.2025', 4000.00);
INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (3, 1, '10.09.2025', 9000.00);
INSERT INTO DESDIS (FICHA, CATEC, TIPO, EXTRA, DOTAC) VALUES (10, '3.1.90.11.00', 'NV', 'N', 250000.00);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (100, 10, '05.01.2025', 50000.00, 'OR', '3.1.90.11.00');
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (1, 100, '20.03.2025', 7000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, DATAE, VALIQ) VALUES (2, 100, '10.11.2025', 1000.00);
UPDATE PARAMORC SET EMPENHADOSTN = 'N';
)";

// The exercise's own movements out of the way of the hand-made ones.
void limpaMovimentos(db::Connection &c)
{
    db::Query(c, QStringLiteral("UPDATE DESPES SET PKEMPA = NULL")).execute();
    for (const char *tabela : {"DESPAG", "DESLIQ", "FRESPA", "DESPES", "DESALD", "DESDIS", "RECORC_DEDUCOES", "RECEIT",
                               "RECALP", "RECDIS"})
        db::Query(c, QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabela)).execute();
}

class Anexo07Teste : public teste::ExecucaoAnexoTeste {
protected:
    void SetUp() override
    {
        ExecucaoAnexoTeste::SetUp();
        ASSERT_TRUE(dm->ConectaConexaoAnt());
        limpaMovimentos(dm->Conexao);
        limpaMovimentos(dm->ConexaoAnt);
        db::ScriptRunner(dm->Conexao).run(QString::fromLatin1(ExercicioAnexo07), QStringLiteral("anexo VII"));
        db::ScriptRunner(dm->ConexaoAnt).run(QString::fromLatin1(ExercicioAnteriorAnexo07), QStringLiteral("anexo VII 2025"));
        QFile::remove(Anexo07::ArquivoLoja());
        anexo = std::make_unique<Anexo07>(*dm);
    }
    void TearDown() override
    {
        anexo.reset();
        ExecucaoAnexoTeste::TearDown();
    }

    // An interactive run of bimester `b` in unit `unidade` (0 R$1, 1 R$1000).
    void roda(int b, int unidade = 0)
    {
        anexo->FormCreate();
        anexo->FormShow();
        anexo->combomesChange(b - 1);
        anexo->grunidIndice = unidade;
        ASSERT_TRUE(anexo->Executa());
    }
    // The store with its default lines, the typed months and the goal (reais).
    void digita(bool meses, const char *meta = "1500000")
    {
        ClientDataSet loja;
        Anexo7_RP_Q457::CRIA_ARQUIVO(loja, RetornaCaminho(QStringLiteral("D")));
        loja.Close();
        loja.SetFileName(Anexo07::ArquivoLoja());
        loja.Open();
        const auto poe = [&](double seq, int ate, const char *valor) {
            ASSERT_TRUE(loja.Locate(QStringLiteral("SEQ"), seq));
            loja.Edit();
            for (int m = 1; m <= ate; ++m)
                loja.FieldByName(QStringLiteral("VALOR%1").arg(m, 2, 10, QLatin1Char('0')))
                    .SetAsCurrency(*Currency::parse(QString::fromLatin1(valor)));
            loja.Post();
        };
        if (meses) {
            poe(3, 12, "1000");
            poe(51, 12, "500");
        }
        if (meta) {
            poe(100, 1, meta);
            if (metaEmReais) {  // as the goal panel keeps it
                loja.Edit();
                Anexo7_RP_Q457::MarcaMetaEmReais(loja);
                loja.Post();
            }
        }
        loja.Close();
    }
    // The sheet's column E of the staging row of line `ordem`.
    QString colunaE(int ordem)
    {
        ClientDataSet &cds = ordem < 150 ? anexo->cdsReceita : anexo->cdsDespesa;
        if (!cds.Locate(QStringLiteral("ORDEM"), ordem)) return QStringLiteral("sem linha");
        const int linhama = cds.FieldByName(QStringLiteral("LINHAMA")).AsInteger();
        ClientDataSet estagio;
        estagio.LoadFromFile(anexo->arquivoEstagio());
        for (estagio.First(); !estagio.Eof(); estagio.Next())
            if (estagio.FieldByName(QStringLiteral("LINHA")).AsInteger() == linhama)
                return estagio.FieldByName(QStringLiteral("E")).AsCurrency().toString(2);
        return QStringLiteral("sem estágio");
    }
    bool metaEmReais = true;
    // "col col ..." of line `ordem` of the window's revenue or expenditure view.
    QString linha(int ordem, const QStringList &colunas = {QStringLiteral("ACUM_ANTER")})
    {
        return teste::LinhaAnexo(ordem < 150 ? anexo->cdsReceita : anexo->cdsDespesa, ordem, colunas);
    }
    static QString arquivoDados()
    {
        return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(Anexo07::ArquivoDados));
    }
    bool mostrou(const QString &texto) const
    {
        for (const auto &p : dialogos.mostrados)
            if (p.texto.contains(texto)) return true;
        return false;
    }

    std::unique_ptr<Anexo07> anexo;
};

}  // namespace

// The previous-year column: the previous exercise's figure to the same month, the months
// typed in the store through the line mapping (its formulas run first), or both added.
TEST_F(Anexo07Teste, ThePreviousYearColumnAddsTheOldDatabaseAndTheTypedMonths)
{
    struct Caso {
        int bimestre;
        bool base, digitados;
        QString l1, l3, l151, l170, l180;
        int unidade = 0;
        QString rp151 = {};  // the previous year's unliquidated commitments (year end only)
    };
    const Caso casos[] = {
        {3, true, false, "15000.00", "15000.00", "7000.00", "7000.00", "8000.00"},
        {3, false, true, "6000.00", "6000.00", "3000.00", "3000.00", "3000.00"},
        {3, true, true, "21000.00", "21000.00", "10000.00", "10000.00", "11000.00"},
        // December of 2025: the 42,000.00 of ficha 10 left unliquidated count in 170, and
        // line 151 shows them in its own column: 8,000.00 + 42,000.00 = 50,000.00.
        {6, true, false, "24000.00", "24000.00", "8000.00", "50000.00", "-26000.00", 0, "42000.00"},
        {6, false, true, "12000.00", "12000.00", "6000.00", "6000.00", "6000.00", 0, "0.00"},
        {6, true, true, "36000.00", "36000.00", "14000.00", "56000.00", "-20000.00", 0, "42000.00"},
        // In thousands the typed months (reais) are brought to the unit like the rest.
        {3, true, true, "21.00", "21.00", "10.00", "10.00", "11.00", 1},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << "bimestre " << caso.bimestre << " base " << caso.base << " digitados "
                                        << caso.digitados);
        QFile::remove(Anexo07::ArquivoLoja());
        digita(caso.digitados);
        estado.EXISTE_BASE_ANTERIOR = estado.BASE_ANTERIOR_OK = caso.base;
        roda(caso.bimestre, caso.unidade);
        EXPECT_EQ(linha(1), caso.l1);
        EXPECT_EQ(linha(3), caso.l3);
        EXPECT_EQ(linha(151), caso.l151);
        EXPECT_EQ(linha(170), caso.l170);
        EXPECT_EQ(linha(180), caso.l180);
        // Lines without a store line receive no typed months.
        EXPECT_EQ(linha(7), QStringLiteral("0.00"));
        if (!caso.rp151.isEmpty()) {
            EXPECT_EQ(linha(151, {QStringLiteral("RP_NAO_PROCESSADO_ANTER")}), caso.rp151);
        }
        // The MA sheet's column E is the printed previous-year column, typed months too.
        EXPECT_EQ(colunaE(3), caso.l3);
        EXPECT_EQ(colunaE(151), caso.l151);
    }
}

// A goal an earlier program kept without its unit (reais or thousands, unknown) is refused:
// the run names the store, prints no goal and stages none; typed again in the panel it is
// kept in reais and prints.
TEST_F(Anexo07Teste, AGoalWithoutItsUnitIsRefusedUntilTypedAgain)
{
    metaEmReais = false;
    digita(false, "1500");
    roda(6);
    EXPECT_TRUE(mostrou(QStringLiteral("ANX7_RP_Q168.XML")));
    EXPECT_TRUE(mostrou(QStringLiteral("não informa a unidade")));
    EXPECT_FALSE(mostrou(QStringLiteral("não foi definido")));
    anexo->cdsMetaRelatorio.First();
    EXPECT_TRUE(anexo->cdsMetaRelatorio.FieldByName("VALOR01").IsNull());
    {
        ClientDataSet estagio;
        estagio.LoadFromFile(anexo->arquivoEstagio());
        for (estagio.First(); !estagio.Eof(); estagio.Next())
            EXPECT_NE(estagio.FieldByName("LINHA").AsInteger(), Anexo07::LinhaMetaPlanilha);
    }
    anexo->BitBtn1Click();
    anexo->DigitaMeta(Currency(1500000));
    anexo->BitBtn2Click();
    dialogos.mostrados.clear();
    roda(6);
    EXPECT_FALSE(mostrou(QStringLiteral("não informa a unidade")));
    anexo->cdsMetaRelatorio.First();
    EXPECT_EQ(anexo->cdsMetaRelatorio.FieldByName("VALOR01").AsCurrency(), Currency(1500000));
}

// The annex data file: the exercise's lines as the builder left them (no previous-year
// figure), read back through the data packet layer with the fields in the readers'
// order; the year-end fields only for the sixth bimester.
TEST_F(Anexo07Teste, LeavesTheDataFileWithTheYearEndFieldsOnlyAtYearEnd)
{
    digita(true);
    QStringList campos = {"GRUPO",     "ORDEM",      "LINHAMA",   "NATU",    "CODIGO",  "TITULO",
                          "EXPORTAR",  "PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "ACUM_ANTER",
                          "LINHARN",   "UNIDADE",    "BIMESTRE"};
    for (const int b : {3, 6}) {
        SCOPED_TRACE(b);
        roda(b, 1);
        ClientDataSet dados;
        dados.LoadFromFile(arquivoDados());
        if (b == 6) {
            campos.insert(12, QStringLiteral("RP_NAO_PROCESSADO_ANTER"));
            campos.insert(12, QStringLiteral("RP_NAO_PROCESSADO"));
        }
        EXPECT_EQ(dados.FieldNames(), campos);
        EXPECT_EQ(dados.RecordCount(), 56);
        ASSERT_TRUE(dados.Locate(QStringLiteral("ORDEM"), 3));
        EXPECT_EQ(dados.FieldByName("ACUMULADA").AsCurrency().toString(2), QStringLiteral("50.00"));
        EXPECT_EQ(dados.FieldByName("ACUM_ANTER").AsCurrency(), Currency());
        EXPECT_EQ(dados.FieldByName("UNIDADE").AsInteger(), 1000);
        EXPECT_EQ(dados.FieldByName("BIMESTRE").AsInteger(), b);
        EXPECT_NE(linha(3), QStringLiteral("0.00"));  // the window's view has it
    }
}

// The publication text file byte for byte at the fixed clock: bimester 1 writes the
// updated forecast first; bimester 3 writes 0 there, stamps the records with the month
// the period starts in and the closing record with the month it ends in.
TEST_F(Anexo07Teste, WritesThePublicationTextFile)
{
    digita(false);
    roda(1);
    const QByteArray primeiro = arquivoPublicado(QStringLiteral("AN07-560.TXT"));
    EXPECT_GOLDEN(QStringLiteral("anexo07-bimestre1-AN07-560.TXT"), primeiro);
    EXPECT_TRUE(primeiro.startsWith(dm->CABECALHO_PUBLICA_RREO({}, QDate(2026, 2, 28)).toLatin1() + "\r\n"));
    EXPECT_TRUE(primeiro.contains("07RecIPTU      202601+000000010000000+000000002000000                \r\n"));

    roda(3);
    const QByteArray terceiro = arquivoPublicado(QStringLiteral("AN07-560.TXT"));
    EXPECT_GOLDEN(QStringLiteral("anexo07-bimestre3-AN07-560.TXT"), terceiro);
    EXPECT_TRUE(terceiro.contains("07RecIPTU      202605+000000000000000+000000005000000                \r\n"));
    EXPECT_TRUE(terceiro.contains("07DesPESSOAL   202605+000000000000000+000000000000000+000000002000000+000000003000000\r\n"));
    EXPECT_TRUE(terceiro.endsWith("07ConSUPERAVIT 202606+000000000000000+000000000000000+000000000000000\r\n"));
    // Lines without a publication code have no record ("     Taxas"; line 38 in this
    // chart of linked deductions has one).
    EXPECT_FALSE(terceiro.contains("07Rec          "));
    EXPECT_TRUE(terceiro.contains("07RecOUTRTRANSF"));
    EXPECT_FALSE(tdmms.FazAnexoVII);
}

// The audit-court batch run (Tag 1) with the sixth bimester preset: period, unit and
// export mark locked, the MS rule of totals 170 and 180 (the unliquidated commitments
// kept apart), and the export flag left set.
TEST_F(Anexo07Teste, TheBatchRunAppliesTheExportRuleAndSetsTheFlag)
{
    digita(false);
    anexo->Tag = 1;
    anexo->FormCreate();
    anexo->FormShow();
    anexo->combomesIndice = 5;
    EXPECT_FALSE(anexo->combomesHabilitado);
    EXPECT_FALSE(anexo->grunidHabilitado);
    EXPECT_TRUE(anexo->ckmsMarcado);
    ASSERT_TRUE(anexo->Executa());
    EXPECT_TRUE(anexo->parametros().EXPORTA_MS);
    EXPECT_TRUE(tdmms.FazAnexoVII);
    // 2026: 30,000.00 liquidated and 30,000.00 left of ficha 10's commitment.
    EXPECT_EQ(linha(170, {QStringLiteral("ACUMULADA"), QStringLiteral("RP_NAO_PROCESSADO")}),
              QStringLiteral("30000.00 30000.00"));
    EXPECT_EQ(linha(180, {QStringLiteral("ACUMULADA"), QStringLiteral("RP_NAO_PROCESSADO")}),
              QStringLiteral("20000.00 -30000.00"));
}

// The goal: confirmed under either unit it is kept as typed, in reais; an R$1.000 run
// prints it in thousands and puts it in E72 of the state MA sheet, beside the lines'
// cells (line 1 in row 14) and the footer.
TEST_F(Anexo07Teste, TheGoalIsKeptInReaisAndLandsInTheSheetInTheRunsUnit)
{
    for (const int unidade : {0, 1}) {
        SCOPED_TRACE(unidade);
        anexo->grunidIndice = unidade;
        anexo->BitBtn1Click();
        ASSERT_TRUE(anexo->Panel4Visivel);
        anexo->DigitaMeta(*Currency::parse(QStringLiteral("1500000")));
        anexo->BitBtn2Click();
        EXPECT_FALSE(anexo->Panel4Visivel);
        ClientDataSet loja;
        loja.LoadFromFile(Anexo07::ArquivoLoja());
        ASSERT_TRUE(loja.Locate(QStringLiteral("SEQ"), 100));
        EXPECT_EQ(loja.FieldByName("VALOR01").AsCurrency(), Currency(1500000));
    }
    // "Fechar" drops what was typed.
    anexo->BitBtn1Click();
    anexo->DigitaMeta(Currency(7));
    anexo->BitBtn3Click();
    {
        ClientDataSet loja;
        loja.LoadFromFile(Anexo07::ArquivoLoja());
        ASSERT_TRUE(loja.Locate(QStringLiteral("SEQ"), 100));
        EXPECT_EQ(loja.FieldByName("VALOR01").AsCurrency(), Currency(1500000));
    }

    executa("UPDATE CADCLI SET EST = 'MA'");
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo VII - Primário (E, DF, M)"));
    std::unique_ptr<TFrmImprime> dialogo(new TFrmImprime(*dm));  // read for the workbook path
    dialogo->Edit1->setText(planilha);
    dialogos.responde(BotaoSim);  // export to the workbook
    dialogos.responde(BotaoNao);  // do not open it now
    roda(6, 1);
    EXPECT_FALSE(mostrou(QStringLiteral("Meta Fiscal")));
    anexo->cdsMetaRelatorio.First();
    EXPECT_EQ(anexo->cdsMetaRelatorio.FieldByName("VALOR01").AsCurrency(), Currency(1500));

    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("Anexo VII - Primário (E, DF, M)"));
    EXPECT_EQ(lida.le(QStringLiteral("E72")).numero(), Currency(1500));
    EXPECT_EQ(lida.le(QStringLiteral("E10")).conteudo(), QStringLiteral("R$ 1.000,00"));
    EXPECT_EQ(lida.le(QStringLiteral("D13")).conteudo(), QStringLiteral("Jan a Dez 2026"));
    EXPECT_EQ(lida.le(QStringLiteral("E13")).conteudo(), QStringLiteral("Jan a Dez 2025"));
    // Line 1 (sheet row 12 + 2): updated forecast, period, to date, previous year.
    QStringList linha14;
    for (const char *c : {"B14", "C14", "D14", "E14"}) linha14 << lida.le(QString::fromLatin1(c)).conteudo();
    EXPECT_EQ(linha14, (QStringList{"100", "0", "50", "24"}));
    EXPECT_EQ(lida.le(QStringLiteral("A73")).conteudo(), QStringLiteral("FONTE: ") + anexo->textoEntidade());
    // The goal's staging row first, then the lines.
    ClientDataSet estagio;
    estagio.LoadFromFile(anexo->arquivoEstagio());
    estagio.First();
    EXPECT_EQ(estagio.FieldByName("LINHA").AsInteger(), Anexo07::LinhaMetaPlanilha);
    EXPECT_EQ(estagio.FieldByName("E").AsCurrency(), Currency(1500));
}

// What goes wrong: no period; a goal missing; a store that cannot be read (set aside
// on request, the run goes on without typed months); a formula that cannot be read
// (the run ends with its message, no PDF, no text file).
TEST_F(Anexo07Teste, BadInputIsToldAndLosesNothing)
{
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_FALSE(anexo->Executa());
    EXPECT_TRUE(mostrou(QStringLiteral("Especifique o Bimestre!")));

    digita(false, nullptr);
    roda(2);
    EXPECT_TRUE(mostrou(QStringLiteral("Atenção o Valor da Meta Fiscal da LDO não foi definido!!!")));

    {
        QFile f(Anexo07::ArquivoLoja());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<DATAPACKET quebrado");
    }
    dialogos.responde(BotaoOk);
    dialogos.responde(BotaoSim);  // "Deseja Excluir o Arquivo?"
    roda(3);
    EXPECT_TRUE(mostrou(QStringLiteral("Exclu-a o arquivo descrito abaixo")));
    EXPECT_FALSE(QFile::exists(Anexo07::ArquivoLoja()));
    const QStringList aparte = QDir(RetornaCaminho(QStringLiteral("D")))
                                   .entryList({QStringLiteral("ANX7_RP_Q168-*.XML")}, QDir::Files);
    ASSERT_EQ(aparte.size(), 1);
    EXPECT_EQ(linha(3), QStringLiteral("15000.00"));  // the old database only
    EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));

    // A formula that cannot be read.
    digita(true);
    {
        ClientDataSet loja;
        loja.SetFileName(Anexo07::ArquivoLoja());
        loja.Open();
        ASSERT_TRUE(loja.Locate(QStringLiteral("SEQ"), 2));
        loja.Edit();
        loja.FieldByName(QStringLiteral("CALCULO")).SetAsString(QStringLiteral("3+X+"));
        loja.Post();
        loja.Close();
    }
    QFile::remove(QDir(pastaPublica).filePath(QStringLiteral("AN07-560.TXT")));
    QFile::remove(anexo->arquivoPdf());
    anexo->combomesChange(3);
    EXPECT_THROW(anexo->Executa(), DataSetError);
    EXPECT_FALSE(QFile::exists(anexo->arquivoPdf()));
    EXPECT_TRUE(arquivoPublicado(QStringLiteral("AN07-560.TXT")).isEmpty());
}

// The dialog: "Parâmetros" shows the goal panel, "Confirmar" keeps the goal typed in
// reais under R$1.000; "&Imprimir" runs with the choices on screen; the form is
// registered for the print dialog and the export window.
TEST_F(Anexo07Teste, TheDialogTypesTheGoalAndRuns)
{
    RegistraJanelasRREO(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("Form07")));
    TForm07 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("Form07"));
    EXPECT_FALSE(janela.Panel4->isVisible());
    janela.grunidMil->setChecked(true);
    janela.BitBtn1->click();
    EXPECT_TRUE(janela.Panel4->isVisible());
    // Text that is no amount is refused with a word; the panel stays for a correction.
    janela.DBGrid1->setText(QStringLiteral("um milhão"));
    janela.BitBtn2->click();
    EXPECT_TRUE(mostrou(MensagemMoedaInvalida(QStringLiteral("um milhão"))));
    EXPECT_TRUE(janela.Panel4->isVisible());
    janela.DBGrid1->setText(QStringLiteral("-2.400.000,50"));
    janela.BitBtn2->click();
    EXPECT_FALSE(janela.Panel4->isVisible());
    {
        ClientDataSet loja;
        loja.LoadFromFile(Anexo07::ArquivoLoja());
        ASSERT_TRUE(loja.Locate(QStringLiteral("SEQ"), 100));
        EXPECT_EQ(loja.FieldByName("VALOR01").AsCurrency(), Currency::fromRaw(-24000005000));
    }
    janela.BitBtn1->click();
    EXPECT_EQ(janela.DBGrid1->text(), QStringLiteral("-2.400.000,50"));  // shown as typed
    janela.DBGrid1->setText(QStringLiteral("1.500.000,00"));
    janela.BitBtn2->click();
    ClientDataSet loja;
    loja.LoadFromFile(Anexo07::ArquivoLoja());
    ASSERT_TRUE(loja.Locate(QStringLiteral("SEQ"), 100));
    EXPECT_EQ(loja.FieldByName("VALOR01").AsCurrency(), Currency(1500000));

    janela.combomes->setCurrentIndex(5);
    janela.BtnImprimir->click();
    EXPECT_EQ(janela.anexo().parametros().DIVISOR, 1000);
    EXPECT_EQ(janela.anexo().parametros().DATAF, QDate(2026, 12, 31));
    EXPECT_TRUE(janela.anexo().arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX076.PDF")));
    EXPECT_TRUE(QFile::exists(janela.anexo().arquivoPdf()));
    RegistroJanelas::registra(QStringLiteral("Form07"), {});
}

namespace {

// The demo municipality as it stands: the year-end report, previewed and saved as PDF.
class Anexo07Demo : public teste::ExecucaoAnexoTeste {};

}  // namespace

// Every section has figures: the revenue and expenditure lines of the year and of the
// year before, the reserves, the result, the balance of previous exercises and the goal
// the municipality typed (1,800,000.00). The tables fill the first page; the goal goes
// with the note and the signatures, which never stand alone on a page.
TEST_F(Anexo07Demo, TheYearEndReportOfTheDemoMunicipalityShowsEverySection)
{
    ASSERT_TRUE(dm->ConectaConexaoAnt());
    executa("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    // The test installation copies the databases only: the goal typed in the demo's data
    // folder, as the generator leaves it.
    gerador::GeradorDemo::escreverMetaPrimario(RetornaCaminho(QStringLiteral("D")));
    Anexo07 anexo(*dm);
    anexo.FormCreate();
    anexo.FormShow();
    anexo.combomesChange(5);
    ASSERT_TRUE(anexo.Executa());
    for (const auto &p : dialogos.mostrados) EXPECT_FALSE(p.texto.contains(QStringLiteral("Meta Fiscal"))) << qPrintable(p.texto);

    const auto valor = [&](int ordem, const char *campo) {
        ClientDataSet &cds = ordem < 150 ? anexo.cdsReceita : anexo.cdsDespesa;
        EXPECT_TRUE(cds.Locate(QStringLiteral("ORDEM"), ordem)) << ordem;
        return cds.FieldByName(QString::fromLatin1(campo)).AsCurrency();
    };
    for (const int ordem : {1, 30, 50, 90, 151, 156, 170})
        for (const char *campo : {"PREV_ATUAL", "ACUMULADA", "ACUM_ANTER"})
            EXPECT_NE(valor(ordem, campo), Currency()) << ordem << " " << campo;
    EXPECT_NE(valor(163, "PREV_ATUAL"), Currency());
    EXPECT_NE(valor(165, "PREV_ATUAL"), Currency());
    EXPECT_NE(valor(180, "ACUMULADA"), Currency());
    EXPECT_NE(valor(190, "ACUMULADA"), Currency());
    EXPECT_NE(valor(153, "RP_NAO_PROCESSADO"), Currency());
    anexo.cdsMetaRelatorio.First();
    EXPECT_EQ(anexo.cdsMetaRelatorio.FieldByName("VALOR01").AsCurrency(), Currency(1800000));

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), anexo.arquivoPdf(), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    QStringList paginas = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
    ASSERT_FALSE(paginas.isEmpty());
    for (const QString &esperado :
         {QStringLiteral("DEMONSTRATIVO DO RESULTADO PRIMÁRIO"), QStringLiteral("RECEITAS PRIMÁRIAS CORRENTES ( I )"),
          QStringLiteral("Jan a Dez 2026"), QStringLiteral("Jan a Dez 2025"), FormataMoeda(valor(1, "ACUMULADA")),
          FormataMoeda(valor(1, "ACUM_ANTER")), QStringLiteral("RESULTADO PRIMÁRIO (VII-XVIII)"),
          FormataMoeda(valor(180, "ACUMULADA"))})
        EXPECT_TRUE(paginas.first().contains(esperado)) << qPrintable(esperado) << "\n" << qPrintable(paginas.first());
    for (const QString &esperado : {QStringLiteral("DISCRIMINAÇÃO DA META FISCAL"), FormataMoeda(Currency(1800000))})
        EXPECT_TRUE(paginas.last().contains(esperado)) << qPrintable(esperado) << "\n" << qPrintable(paginas.last());
}
