// The RGF annex III window's print run on the demo installation, its guarantee accounts
// replaced by the small ledger of ExercicioRGF.h (own chart, executive):
//   383201 01.01 credit 100,000.00; 15.05 credit 20,000.00   (line 5)
//   384101 10.09 credit 5,000.00                             (line 6)
//   374201 01.01 credit 40,000.00; 20.03 debit 10,000.00     (line 15)
// RCL: BIM2 900,000.00, BIM4 950,000.00, BIM6 1,000,000.00, no opening; the Senate limit
// typed for guarantees 22 % in every column.
//
//   line  EXER_ANT    Q1          Q2          Q3
//   4/7   100,000.00  100,000.00  120,000.00  125,000.00
//   8           0.00  900,000.00  950,000.00  1,000,000.00
//   9           0.00  11.11 %     12.63 %     12.50 %
//   10          0.00  198,000.00  209,000.00  220,000.00
//   14/17  40,000.00   30,000.00   30,000.00   30,000.00
#include "rgf/ConferenciasJanelaRGF.h"
#include "rgf/anexo03/Unit559Rel03.h"

#include "rgf/ArmazensRGF.h"
#include "platform/db/ScriptRunner.h"
#include "platform/planilha/Planilha.h"
#include "rgf/RegistroRGF.h"
#include "rgf/ResumoLimite.h"
#include "rgf/anexo03/GarantiasAnx03.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/PastaTrabalhoTeste.h"
#include "rreo/PortalTeste.h"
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

const char *const Garantias = R"(
DELETE FROM CONDIA WHERE BALCO STARTING WITH '3832' OR BALCO STARTING WITH '3841' OR BALCO STARTING WITH '3742' OR BALCO STARTING WITH '3743';
UPDATE OR INSERT INTO CONPLA (BALCO, TITCO, D_C, TIPO) VALUES ('383201', 'AVAIS CONCEDIDOS', 'C', 'A') MATCHING (BALCO);
UPDATE OR INSERT INTO CONPLA (BALCO, TITCO, D_C, TIPO) VALUES ('384101', 'OUTRAS GARANTIAS', 'C', 'A') MATCHING (BALCO);
UPDATE OR INSERT INTO CONPLA (BALCO, TITCO, D_C, TIPO) VALUES ('374201', 'CONTRAGARANTIAS', 'C', 'A') MATCHING (BALCO);
INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, IE, DEBIT, CREDI, DISCRI) VALUES (9900024, 1, '383201', '01.01.2026', 1, 0, 100000.00, 'Saldo de Balanco');
INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, IE, DEBIT, CREDI, DISCRI) VALUES (9900025, 1, '383201', '15.05.2026', 10, 0, 20000.00, 'Aval');
INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, IE, DEBIT, CREDI, DISCRI) VALUES (9900026, 1, '384101', '10.09.2026', 10, 0, 5000.00, 'Garantia');
INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, IE, DEBIT, CREDI, DISCRI) VALUES (9900027, 1, '374201', '01.01.2026', 1, 0, 40000.00, 'Saldo de Balanco');
INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, IE, DEBIT, CREDI, DISCRI) VALUES (9900028, 1, '374201', '20.03.2026', 10, 10000.00, 0, 'Baixa');
)";

class Anexo03RGFTeste : public teste::ExecucaoDoAnexo<Anexo03RGF> {
protected:
    void PreparaExercicio() override
    {
        db::ScriptRunner(dm->Conexao).run(QString::fromLatin1(Garantias), QStringLiteral("garantias"));
        for (const char *nome : {ResumoLimite::Arquivo, GarantiasAnx03::ArquivoMS}) QFile::remove(dados(nome));
        teste::GravaTotaisRCL(RetornaCaminho(QStringLiteral("D")), 2026,
                              {{"BIM2", 900000}, {"BIM3", 920000}, {"BIM4", 950000}, {"BIM6", 1000000}});
        // The limit typed for guarantees.
        teste::GravaLimites(dados(Limites_SF::ArquivoQ516), QStringLiteral("TIPO"), {{QStringLiteral("DGC"), 22}});
    }
    static QString dados(const char *nome)
    {
        return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome));
    }
    // A showing of the window and a run of period item `item` of kind `tipo`.
    void imprime(int tipo, int item, int unidade = 0)
    {
        anexo->FormCreate();
        anexo->OPClick(tipo);
        anexo->FormShow();
        anexo->OPClick(tipo);
        tipo == 0 ? anexo->comboQChange(item) : anexo->comboSChange(item);
        anexo->grunidIndice = unidade;
        ASSERT_TRUE(anexo->Executa());
    }
    // "EXER_ANT QUADR1 QUADR2 QUADR3" of line `seq` of `cds`.
    static QString dgc(ClientDataSet &cds, int seq)
    {
        if (!cds.Locate(QStringLiteral("SEQ"), seq)) return QStringLiteral("ausente");
        QStringList v;
        for (const char *c : {"EXER_ANT", "QUADR1", "QUADR2", "QUADR3"}) v << cds.FieldByName(c).AsCurrency().toString(2);
        return v.join(u' ');
    }
    static QString dgc(const char *arquivo, int seq)
    {
        ClientDataSet cds;
        cds.LoadFromFile(dados(arquivo));
        cds.SetIndexFieldNames(QStringLiteral("SEQ"));
        return dgc(cds, seq);
    }
    static Currency resumo(int ordem)
    {
        ClientDataSet cds;
        cds.LoadFromFile(dados(ResumoLimite::Arquivo));
        return cds.Locate(QStringLiteral("ORDEM"), ordem) ? cds.FieldByName("VALOR01").AsCurrency() : Currency(-1);
    }
    bool visivel(const QString &nome) { return anexo->relatorio.Relatorio.component(nome).visible; }
    QString legenda(const QString &nome) { return anexo->relatorio.Relatorio.component(nome).caption; }
};

// Every column up to the period is a balance, all in one run, with the RCL, the typed
// limit, the totals of their captions and the percentage; the files, the summary rows,
// the captions and the PDF follow the period.
TEST_F(Anexo03RGFTeste, ThePeriodsBalancesRCLLimitAndTotalsReachTheFilesAndTheSummary)
{
    struct Caso {
        int tipo, item;
        const char *pdf, *periodo;
        QStringList linhas;  // lines 4, 8, 9, 10, 7, 17
        Currency resumo6, resumo7;
        QStringList titulos;  // the period columns shown
    };
    const std::vector<Caso> casos = {
        {0, 2, "STN_RGF_ANX03_3QUAD.PDF", "PERIODO: JANEIRO A DEZEMBRO/2026",
         {"100000.00 100000.00 120000.00 125000.00", "0.00 900000.00 950000.00 1000000.00", "0.00 11.11 12.63 12.50",
          "0.00 198000.00 209000.00 220000.00", "100000.00 100000.00 120000.00 125000.00",
          "40000.00 30000.00 30000.00 30000.00"},
         Currency(125000), Currency(220000),
         {"Até o 1º Quadrimestre", "Até o 2º Quadrimestre", "Até o 3º Quadrimestre"}},
        {0, 1, "STN_RGF_ANX03_2QUAD.PDF", "PERIODO: JANEIRO A AGOSTO/2026",
         {"100000.00 100000.00 120000.00 0.00", "0.00 900000.00 950000.00 0.00", "0.00 11.11 12.63 0.00",
          "0.00 198000.00 209000.00 0.00", "100000.00 100000.00 120000.00 0.00", "40000.00 30000.00 30000.00 0.00"},
         Currency(120000), Currency(209000), {"Até o 1º Quadrimestre", "Até o 2º Quadrimestre"}},
        {1, 1, "STN_RGF_ANX03_7SEM.PDF", "PERIODO: JANEIRO A DEZEMBRO/2026",
         {"100000.00 120000.00 125000.00 0.00", "0.00 920000.00 1000000.00 0.00", "0.00 13.04 12.50 0.00",
          "0.00 202400.00 220000.00 0.00", "100000.00 120000.00 125000.00 0.00", "40000.00 30000.00 30000.00 0.00"},
         Currency(125000), Currency(220000), {"Até o 1º Semestre", "Até o 2º Semestre"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pdf);
        imprime(c.tipo, c.item);
        const int seqs[] = {4, 8, 9, 10, 7, 17};
        for (std::size_t i = 0; i < std::size(seqs); ++i) {
            EXPECT_EQ(dgc(anexo->cdsDGC, seqs[i]), c.linhas[qsizetype(i)]) << "linha " << seqs[i];
            EXPECT_EQ(dgc(GarantiasAnx03::Arquivo, seqs[i]), c.linhas[qsizetype(i)]) << "linha " << seqs[i];
            EXPECT_EQ(dgc(GarantiasAnx03::ArquivoMS, seqs[i]), c.linhas[qsizetype(i)]) << "linha " << seqs[i];
        }
        EXPECT_EQ(resumo(6), c.resumo6);
        EXPECT_EQ(resumo(7), c.resumo7);
        EXPECT_EQ(anexo->textoPeriodo(), QString::fromUtf8(c.periodo));
        EXPECT_TRUE(anexo->arquivoPdf().endsWith(QLatin1Char('/') + QLatin1String(c.pdf))) << anexo->arquivoPdf().toStdString();
        EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
        for (int k = 1; k <= 3; ++k) {
            const bool mostrada = k <= c.titulos.size();
            EXPECT_EQ(visivel(QStringLiteral("ppAnx3TitQUADR%1").arg(k)), mostrada) << k;
            EXPECT_EQ(visivel(QStringLiteral("ppAnx3QUADR%1").arg(k)), mostrada) << k;
            if (mostrada) {
                EXPECT_EQ(legenda(QStringLiteral("ppAnx3TitQUADR%1").arg(k)), c.titulos[k - 1]);
            }
        }
        EXPECT_EQ(legenda(QStringLiteral("ppAnx3TitAno")), QStringLiteral("SALDO DO EXERCÍCIO 2026"));
        EXPECT_EQ(legenda(QStringLiteral("PERC")), QStringLiteral("<22% >"));
    }
}

// R$1000: the lines in thousands, the summary rows back in reais; the state MA sheet gets
// the figures as printed; the portal row and the publication text file at the fixed clock.
TEST_F(Anexo03RGFTeste, AThousandsRunKeepsTheSummaryInReaisAndPublishes)
{
    executa("UPDATE CADCLI SET EST = 'MA', TRANSP_WEB = 'S'");
    dm->PermissaoPublicar = [](db::Connection &) { return true; };
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo III - Garantias"));
    std::unique_ptr<TFrmImprimeGF> dialogo(new TFrmImprimeGF(*dm, FamiliaRGF()));
    dialogo->Edit1->setText(planilha);
    dialogos.responde(BotaoSim);  // publish on the portal
    dialogos.responde(BotaoSim);  // export to the workbook
    dialogos.responde(BotaoNao);  // do not open it now
    imprime(0, 2, 1);

    EXPECT_EQ(dgc(anexo->cdsDGC, 7), QStringLiteral("100.00 100.00 120.00 125.00"));
    EXPECT_EQ(dgc(anexo->cdsDGC, 10), QStringLiteral("0.00 198.00 209.00 220.00"));
    EXPECT_EQ(resumo(6), Currency(125000));
    EXPECT_EQ(resumo(7), Currency(220000));
    EXPECT_EQ(anexo->relatorio.formatoValor, QStringLiteral("#,0;-#,0"));
    EXPECT_EQ(legenda(QStringLiteral("ppunid")), QStringLiteral("R$ Milhares"));

    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("Anexo III - Garantias"));
    EXPECT_EQ(lida.le(QStringLiteral("A6")).conteudo(), QStringLiteral("PERIODO: JANEIRO A DEZEMBRO/2026"));
    EXPECT_EQ(lida.le(QStringLiteral("J8")).conteudo(), QStringLiteral("R$ 1.000,00"));
    EXPECT_EQ(lida.le(QStringLiteral("B14")).numero(), Currency(100));  // line 4
    EXPECT_EQ(lida.le(QStringLiteral("H14")).numero(), Currency(120));
    EXPECT_EQ(lida.le(QStringLiteral("E20")).numero(), Currency(198));  // line 10
    EXPECT_EQ(lida.le(QStringLiteral("B28")).numero(), Currency(40));   // line 15
    EXPECT_EQ(lida.le(QStringLiteral("A31")).conteudo(), QStringLiteral("FONTE: ") + anexo->textoEntidade());

    EXPECT_EQ(teste::LinhasPortal(dm->Conexao, anexo->arquivoPdf()),
              QStringList{QStringLiteral("2026|1|FISCAL|RGF|Anexo 03 - Garantias e Contragarantia de Valores|RGF_ANX3|"
                                         "3 - Setembro  a  Dezembro|PDF salvo")});
    EXPECT_GOLDEN(QStringLiteral("AN03-559-milhares.txt"), arquivoPublicado(QStringLiteral("AN03-559.TXT")));
}

// Thousands with centavos: the summary rows are the total guarantees and the limit in
// reais, never the printed thousands multiplied back. A guarantee of 0.45 on 10 December
// makes the year-end total 125,000.45 (printed 125.00); the year's RCL 32,157,058.60
// makes the 22 % limit 7,074,552.892 (printed 7,074.5529). Multiplied back they were
// 125,000.00 and 7,074,552.90.
TEST_F(Anexo03RGFTeste, AThousandsRunKeepsTheCentavosOfTheSummaryRows)
{
    executa("INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, IE, DEBIT, CREDI, DISCRI) "
            "VALUES (9900100, 1, '384101', '10.12.2026', 10, 0, 0.45, 'Garantia')");
    teste::AlteraTotalRCL(RetornaCaminho(QStringLiteral("D")), 2026, "BIM6", *Currency::parse(QStringLiteral("32157058.60")));

    imprime(0, 2, 1);
    EXPECT_EQ(dgc(anexo->cdsDGC, 7), QStringLiteral("100.00 100.00 120.00 125.00"));
    ASSERT_TRUE(anexo->cdsDGC.Locate(QStringLiteral("SEQ"), GarantiasAnx03::LinhaLimite));
    EXPECT_EQ(anexo->cdsDGC.FieldByName("QUADR3").AsCurrency(), *Currency::parse(QStringLiteral("7074.5529")));
    EXPECT_EQ(resumo(6), *Currency::parse(QStringLiteral("125000.45")));
    EXPECT_EQ(resumo(7), *Currency::parse(QStringLiteral("7074552.892")));
}

// Without the period's RCL the user is asked about annex III: nothing prints, no file is
// written and the summary rows keep their figures.
TEST_F(Anexo03RGFTeste, WithoutThePeriodsRCLNothingIsWritten)
{
    ResumoLimite::Grava(RetornaCaminho(QStringLiteral("D")), {}, {{6, Currency(777), {}}});
    executa("UPDATE CADCLI SET MEXER = '2027'");
    estado.ANO_EXERCICIO = QStringLiteral("2027");
    dialogos.responde(BotaoNao);  // do not compute annex III now
    anexo->FormCreate();
    anexo->FormShow();
    anexo->comboQChange(2);
    anexo->BtnImprimirClick();
    ASSERT_FALSE(dialogos.mostrados.empty());
    EXPECT_TRUE(dialogos.mostrados.front().texto.contains(QStringLiteral("Quadrimestre Dezembro")));
    EXPECT_TRUE(anexo->arquivoPdf().isEmpty());
    EXPECT_FALSE(QFile::exists(dados(GarantiasAnx03::ArquivoMS)));
    EXPECT_EQ(resumo(6), Currency(777));
    EXPECT_TRUE(arquivoPublicado(QStringLiteral("AN03-559.TXT")).isEmpty());
    EXPECT_EQ(dgc(GarantiasAnx03::Arquivo, 5), QStringLiteral("0.00 0.00 0.00 0.00"));
}

// A ledger that cannot be read: the error is shown and nothing prints (no zeros as figures).
TEST_F(Anexo03RGFTeste, ALedgerErrorIsShownAndNothingPrints)
{
    estado.USA_PLANO_TCE = QStringLiteral("S");
    executa("DROP TABLE CONDIA_TCE");
    teste::ImprimeSemRazaoDoTribunal(*anexo, dialogos);
    EXPECT_FALSE(QFile::exists(dados(GarantiasAnx03::ArquivoMS)));
    EXPECT_FALSE(QFile::exists(dados(ResumoLimite::Arquivo)));
}

// The dialog, registered by its form name: the period kind, the quadrimester, "&Imprimir".
TEST_F(Anexo03RGFTeste, TheDialogTakesThePeriodAndPrints)
{
    RegistraJanelasRGF(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("FGF_Anx03")));
    TFGF_Anx03 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("FGF_Anx03"));
    ASSERT_TRUE(janela.comboQ->isVisible());
    janela.comboQ->setCurrentIndex(1);
    janela.BtnImprimir->click();
    EXPECT_TRUE(janela.anexo().arquivoPdf().endsWith(QStringLiteral("/STN_RGF_ANX03_2QUAD.PDF")));
    EXPECT_EQ(dgc(janela.anexo().cdsDGC, 7), QStringLiteral("100000.00 100000.00 120000.00 0.00"));
    RegistroJanelas::registra(QStringLiteral("FGF_Anx03"), {});
}

// The state PI layout names the period's own months; a chamber chosen in the main window
// heads the report and the run is the chamber's (MODO_CAMARA set).
TEST_F(Anexo03RGFTeste, TheStatePIReferenceNamesThePeriodsMonthsAndAChamberHeadsTheReport)
{
    estado.EMPRESA_CAMARA = QStringLiteral("2");
    estado.MODO_CAMARA = false;
    anexo->FormCreate();
    anexo->FormShow();
    anexo->OPClick(0);
    anexo->comboQChange(1);
    anexo->rgVisivel = true;
    anexo->rgIndice = 1;
    ASSERT_TRUE(anexo->Executa());
    EXPECT_TRUE(estado.MODO_CAMARA);
    EXPECT_EQ(legenda(QStringLiteral("cli1")), QStringLiteral("CÂMARA MUNICIPAL DE VILA QUIMERA"));  // the demo's entity 2
    EXPECT_TRUE(visivel(QStringLiteral("ppR1")));
    EXPECT_EQ(legenda(QStringLiteral("PERI1")), QStringLiteral("Referência: MAIO/2026 A AGOSTO/2026"));
    EXPECT_EQ(legenda(QStringLiteral("ppAnx3TitSaldo")), QStringLiteral("SALDO EXERCÍCIO ANTERIOR"));
    EXPECT_EQ(legenda(QStringLiteral("ppAnx3TitAno")), QStringLiteral("SALDO DO EXERCÍCIO 2026"));
}

// The state MS semester batch in a SIGAP run: the kind, the period and the MS box locked;
// the lines made at show carry "S" and line 13 (a SIGAP run's); both flags set.
TEST_F(Anexo03RGFTeste, TheMSSemesterBatchInASigapRun)
{
    estado.MODO_SIGAP = true;
    anexo->Tag = 2;
    anexo->varMes = 1;
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_EQ(anexo->OPIndice, 1);
    EXPECT_FALSE(anexo->OPHabilitado || anexo->comboSHabilitado || anexo->grunidHabilitado);
    EXPECT_TRUE(anexo->ckmsMarcado && !anexo->ckmsHabilitado);
    ASSERT_TRUE(anexo->Executa());
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RGF_ANX03_7SEM.PDF")));
    EXPECT_TRUE(tdmms.FazAnexoIII);
    EXPECT_TRUE(estado.GEROU_RGF_ANX3);
    ClientDataSet linhas;
    linhas.LoadFromFile(dados(GarantiasAnx03::Arquivo));
    linhas.SetIndexFieldNames(QStringLiteral("SEQ"));
    ASSERT_TRUE(linhas.Locate(QStringLiteral("SEQ"), 13));
    EXPECT_EQ(linhas.FieldByName("TIPOGERACAO").AsString(), QStringLiteral("S"));
    EXPECT_EQ(dgc(linhas, 7), QStringLiteral("100000.00 120000.00 125000.00 0.00"));
}

}  // namespace

