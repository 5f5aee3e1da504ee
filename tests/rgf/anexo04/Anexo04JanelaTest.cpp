// The RGF annex IV window's print run on the demo installation, its ledger replaced by
// the small ledger of ExercicioRGF.h (own chart). Third quadrimester, hand-worked from
// the builder's figures: line I (ORDEM 1) 50,000.00 in the period, 250,000.00 up to it;
// RCL (BIM6) 1,000,000.00; limits typed 16 % (general) and 7 % (revenue anticipation):
//
//   GRUPO  ORDEM  PERIODO        ACUMULADO
//   2      26     1,000,000.00   100.00     the RCL
//   4      28       250,000.00    25.00     line I's ACUMULADO and its share
//   5      29       160,000.00    16.00     16 % of the RCL
//   6      30             0.00     0.00     the revenue-anticipation operations (the builder's)
//   7      31        70,000.00     7.00     7 % of the RCL
//   8      32       250,000.00    25.00     = GRUPO 4
//
// Annex VII's rows: 8 = 250,000.00 (25 %), 9 = 0.00, 10 = 160,000.00, 11 = 70,000.00.
#include "rgf/ConferenciasJanelaRGF.h"
#include "rgf/anexo04/Unit559Rel04.h"

#include "rgf/ExercicioRGF.h"

#include "rgf/ArmazensRGF.h"
#include "platform/db/ScriptRunner.h"
#include "platform/planilha/Planilha.h"
#include "rgf/RegistroRGF.h"
#include "rgf/ResumoLimite.h"
#include "rgf/anexo04/uRGF_ANX4.h"
#include "rgf/anexo07/Unit559Rel07.h"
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
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace q582;

namespace {

class Anexo04RGFTeste : public teste::ExecucaoDoAnexo<Anexo04RGF> {
protected:
    void PreparaExercicio() override
    {
        // The ledger of the small exercise alone (its cash book is not read here).
        QString script = QStringLiteral("DELETE FROM CONDIA;\nDELETE FROM CONDIA_TCE;\n") + QString::fromLatin1(teste::CadastrosRGF);
        for (const QString &linha : QString::fromLatin1(teste::MovimentosRGF).split(u'\n'))
            if (linha.startsWith(u"INSERT INTO CONDIA")) script += linha + u'\n';
        db::ScriptRunner(dm->Conexao).run(script, QStringLiteral("razao"));
        for (const char *nome : {ResumoLimite::Arquivo, TRGF_ANX4::Arquivo}) QFile::remove(dados(nome));
        teste::GravaTotaisRCL(RetornaCaminho(QStringLiteral("D")), 2026, {{"BIM4", 950000}, {"BIM6", 1000000}});
        teste::GravaLimites(dados(Limites_SF::ArquivoQ913), QStringLiteral("SEQ"), {{3, 16.0}, {4, 7.0}});
    }
    static QString dados(const char *nome)
    {
        return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome));
    }
    void imprime(int item, int unidade = 0, int tipo = 0)
    {
        anexo->FormCreate();
        anexo->FormShow();
        anexo->OPClick(tipo);
        tipo == 0 ? anexo->comboQChange(item) : anexo->comboSChange(item);
        anexo->grunidIndice = unidade;
        ASSERT_TRUE(anexo->Executa());
    }
    // "PERIODO ACUMULADO" of row `ordem`, whatever the filters.
    QString opc(int ordem)
    {
        const bool filtrado = anexo->cdsOPC.Filtered();
        anexo->cdsOPC.SetFiltered(false);
        QString v = QStringLiteral("ausente");
        if (anexo->cdsOPC.Locate(QStringLiteral("ORDEM"), ordem))
            v = anexo->cdsOPC.FieldByName("PERIODO").AsCurrency().toString(2) + u' ' +
                anexo->cdsOPC.FieldByName("ACUMULADO").AsCurrency().toString(2);
        anexo->cdsOPC.SetFiltered(filtrado);
        return v;
    }
    static QString resumo(int ordem, const char *arquivo = ResumoLimite::Arquivo)
    {
        ClientDataSet cds;
        cds.LoadFromFile(dados(arquivo));
        if (!cds.Locate(QStringLiteral("ORDEM"), ordem)) return QStringLiteral("ausente");
        return cds.FieldByName("VALOR01").AsCurrency().toString(2) + u' ' +
               QString::number(cds.FieldByName("VALOR02").AsFloat(), 'f', 2);
    }
    // The limits store without its rows of keys `seqs`.
    static void semLinhas(const std::vector<int> &seqs)
    {
        ClientDataSet limites;
        limites.LoadFromFile(dados(Limites_SF::ArquivoQ913));
        for (int seq : seqs) {
            ASSERT_TRUE(limites.Locate(QStringLiteral("SEQ"), seq));
            limites.Delete();
        }
        limites.SaveToFile(dados(Limites_SF::ArquivoQ913));
    }
};

// The apuração rows from the RCL and the typed percentages, in both units; the summary
// rows in reais; the main table and the block split by GRUPO; the PDF and the period
// column's title. The second semester runs from January: its period equals the year.
TEST_F(Anexo04RGFTeste, TheApuracaoRowsComeFromTheRCLAndTheTypedPercentagesInBothUnits)
{
    struct Caso {
        int tipo, unidade;
        QStringList linhas;  // ORDEM 1, 26, 28, 29, 30, 31, 32
        const char *pdf, *titulo;
    };
    const std::vector<Caso> casos = {
        {0, 0,
         {"50000.00 250000.00", "1000000.00 100.00", "250000.00 25.00", "160000.00 16.00", "0.00 0.00",
          "70000.00 7.00", "250000.00 25.00"},
         "/STN_RGF_ANX04_3QUAD.PDF", "No Quadrimestre\nde Referência"},
        {0, 1,
         {"50.00 250.00", "1000.00 100.00", "250.00 25.00", "160.00 16.00", "0.00 0.00", "70.00 7.00", "250.00 25.00"},
         "/STN_RGF_ANX04_3QUAD.PDF", "No Quadrimestre\nde Referência"},
        {1, 0,
         {"250000.00 250000.00", "1000000.00 100.00", "250000.00 25.00", "160000.00 16.00", "0.00 0.00",
          "70000.00 7.00", "250000.00 25.00"},
         "/STN_RGF_ANX04_7SEM.PDF", "No Semestre\nde Referência"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pdf);
        SCOPED_TRACE(c.unidade);
        imprime(c.tipo == 0 ? 2 : 1, c.unidade, c.tipo);
        const int ordens[] = {1, 26, 28, 29, 30, 31, 32};
        for (std::size_t i = 0; i < std::size(ordens); ++i)
            EXPECT_EQ(opc(ordens[i]), c.linhas[qsizetype(i)]) << "ORDEM " << ordens[i];
        // Annex VII's rows in reais, whatever the unit.
        EXPECT_EQ(resumo(8), QStringLiteral("250000.00 25.00"));
        EXPECT_EQ(resumo(9), QStringLiteral("0.00 0.00"));
        EXPECT_EQ(resumo(10), QStringLiteral("160000.00 16.00"));
        EXPECT_EQ(resumo(11), QStringLiteral("70000.00 7.00"));
        for (anexo->cdsOPC.First(); !anexo->cdsOPC.Eof(); anexo->cdsOPC.Next())
            EXPECT_EQ(anexo->cdsOPC.FieldByName("GRUPO").AsInteger(), 1);
        for (anexo->cdsAPURACAO.First(); !anexo->cdsAPURACAO.Eof(); anexo->cdsAPURACAO.Next())
            EXPECT_GT(anexo->cdsAPURACAO.FieldByName("GRUPO").AsInteger(), 1);
        EXPECT_EQ(anexo->textoPeriodo(), QStringLiteral("PERIODO: JANEIRO A DEZEMBRO/2026"));
        EXPECT_TRUE(anexo->arquivoPdf().endsWith(QString::fromLatin1(c.pdf))) << anexo->arquivoPdf().toStdString();
        EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
        EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppAnx4TitPeriodo")).caption, QString::fromUtf8(c.titulo));
    }
}

// The portal row and the publication text file at the fixed clock.
TEST_F(Anexo04RGFTeste, ThePortalRowAndThePublicationFile)
{
    executa("UPDATE CADCLI SET TRANSP_WEB = 'S'");
    dm->PermissaoPublicar = [](db::Connection &) { return true; };
    dialogos.responde(BotaoSim);  // publish on the portal
    imprime(1);
    EXPECT_EQ(teste::LinhasPortal(dm->Conexao, anexo->arquivoPdf()),
              QStringList{QStringLiteral("2026|1|FISCAL|RGF|Anexo 04 - Operações de Crédito|RGF_ANX4|"
                                         "2 - Maio a  Agosto|PDF salvo")});
    EXPECT_GOLDEN(QStringLiteral("AN04-559-q2.txt"), arquivoPublicado(QStringLiteral("AN04-559.TXT")));
}

// Without the period's RCL nothing prints and the summary rows keep their figures.
TEST_F(Anexo04RGFTeste, WithoutThePeriodsRCLNothingIsWritten)
{
    ResumoLimite::Grava(RetornaCaminho(QStringLiteral("D")), {}, {{10, Currency(777), 1.0}});
    executa("UPDATE CADCLI SET MEXER = '2027'");
    estado.ANO_EXERCICIO = QStringLiteral("2027");
    dialogos.responde(BotaoNao);  // do not compute annex III now
    anexo->FormCreate();
    anexo->FormShow();
    anexo->comboQChange(2);
    anexo->BtnImprimirClick();
    ASSERT_FALSE(dialogos.mostrados.empty());
    EXPECT_TRUE(anexo->arquivoPdf().isEmpty());
    EXPECT_EQ(resumo(10), QStringLiteral("777.00 1.00"));
    EXPECT_TRUE(arquivoPublicado(QStringLiteral("AN04-559.TXT")).isEmpty());
}

// The dialog, registered by its form name.
TEST_F(Anexo04RGFTeste, TheDialogTakesThePeriodAndPrints)
{
    RegistraJanelasRGF(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("FGF_Anx04")));
    TFGF_Anx04 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("FGF_Anx04"));
    ASSERT_TRUE(janela.comboQ->isVisible());
    janela.comboQ->setCurrentIndex(2);
    janela.BtnImprimir->click();
    EXPECT_TRUE(janela.anexo().arquivoPdf().endsWith(QStringLiteral("/STN_RGF_ANX04_3QUAD.PDF")));
    RegistroJanelas::registra(QStringLiteral("FGF_Anx04"), {});
}

// The state PI layout names the period's own months (the second semester's run from
// January); a chamber chosen in the main window heads the report and the run is the
// chamber's (MODO_CAMARA set).
TEST_F(Anexo04RGFTeste, TheStatePIReferenceNamesThePeriodsMonthsAndAChamberHeadsTheReport)
{
    estado.EMPRESA_CAMARA = QStringLiteral("2");
    estado.MODO_CAMARA = false;
    anexo->FormCreate();
    anexo->FormShow();
    anexo->OPClick(1);
    anexo->comboSChange(1);
    anexo->rgVisivel = true;
    anexo->rgIndice = 1;
    ASSERT_TRUE(anexo->Executa());
    teste::ConfereCamaraEReferenciaPI(anexo->relatorio.Relatorio, estado,
                               QStringLiteral("Referência: JANEIRO/2026 A DEZEMBRO/2026"));
}

// The audit court's chart on a database without its ledger: the error names the table,
// nothing prints, no figure is written and the summary rows are untouched.
TEST_F(Anexo04RGFTeste, WithoutTheAuditCourtsLedgerTheErrorNamesItAndNothingIsWritten)
{
    estado.USA_PLANO_TCE = QStringLiteral("S");
    executa("DROP TABLE CONDIA_TCE");
    teste::ImprimeSemRazaoDoTribunal(*anexo, dialogos);
    // The builder's file is written only by a finished run: none is left for the MS
    // export to read.
    EXPECT_FALSE(QFile::exists(dados(TRGF_ANX4::Arquivo)));
    EXPECT_FALSE(QFile::exists(dados(ResumoLimite::Arquivo)));
    EXPECT_TRUE(arquivoPublicado(QStringLiteral("AN04-559.TXT")).isEmpty());
}

// The state MS quadrimester batch in a SIGAP run of state MA: the period and the MS box
// locked; "RGF_ANX4.XML" saved again once the apuração rows are in and the MS flag set;
// the SIGAP file with every row of both groups and its flag; the sheet's cells by LINHAMA.
TEST_F(Anexo04RGFTeste, TheMSBatchTheSigapRunAndTheStateMASheet)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    estado.MODO_SIGAP = true;
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo IV - Op de Crédito"));
    std::unique_ptr<TFrmImprimeGF> dialogo(new TFrmImprimeGF(*dm, FamiliaRGF()));
    dialogo->Edit1->setText(planilha);
    dialogos.responde(BotaoSim);  // export to the workbook
    dialogos.responde(BotaoNao);  // do not open it now
    anexo->Tag = 1;
    anexo->varMes = 2;
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_FALSE(anexo->comboQHabilitado);
    EXPECT_TRUE(anexo->ckmsMarcado && !anexo->ckmsHabilitado);
    ASSERT_TRUE(anexo->Executa());
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RGF_ANX04_3QUAD.PDF")));
    EXPECT_TRUE(tdmms.FazAnexoIV);
    EXPECT_TRUE(estado.GEROU_RGF_ANX4);

    const auto linhaDe = [](ClientDataSet &cds, int ordem) {
        if (!cds.Locate(QStringLiteral("ORDEM"), ordem)) return QStringLiteral("ausente");
        return cds.FieldByName("PERIODO").AsCurrency().toString(2) + u' ' + cds.FieldByName("ACUMULADO").AsCurrency().toString(2);
    };
    ClientDataSet ms;
    ms.LoadFromFile(dados(TRGF_ANX4::Arquivo));
    EXPECT_EQ(linhaDe(ms, 1), QStringLiteral("50000.00 250000.00"));
    EXPECT_EQ(linhaDe(ms, 29), QStringLiteral("160000.00 16.00"));  // the apuração complete
    EXPECT_EQ(linhaDe(ms, 30), QStringLiteral("0.00 0.00"));        // the operations, not the limit
    EXPECT_EQ(linhaDe(ms, 31), QStringLiteral("70000.00 7.00"));
    // The publication text file of the same run carries the same figures: each coded row's
    // ACUMULADO, in cents, as the record's third amount.
    const QString texto = QString::fromLatin1(arquivoPublicado(QStringLiteral("AN04-559.TXT")));
    int registros = 0;
    for (ms.First(); !ms.Eof(); ms.Next()) {
        const QString codigo = ms.FieldByName("EXPORTAR").AsString().trimmed();
        if (codigo.isEmpty()) continue;
        const QString valor = ms.FieldByName("ACUMULADO").AsCurrency().toString(2);
        const QString centavos = valor.startsWith(u'-') ? valor.mid(1).remove(u'.') : QString(valor).remove(u'.');
        const QString registro = QStringLiteral("04Rec") + codigo.leftJustified(10) + QStringLiteral("202612") +
                                 QStringLiteral("+000000000000000+000000000000000") + (valor.startsWith(u'-') ? u'-' : u'+') +
                                 centavos.rightJustified(15, u'0');
        EXPECT_TRUE(texto.contains(registro)) << registro.toStdString();
        ++registros;
    }
    EXPECT_EQ(texto.count(QStringLiteral("04Rec")), registros);
    ClientDataSet sigap;
    sigap.LoadFromFile(dados(TRGF_ANX4::ArquivoSigap));
    EXPECT_EQ(linhaDe(sigap, 32), QStringLiteral("250000.00 25.00"));
    int linhas16 = 0;
    for (sigap.First(); !sigap.Eof(); sigap.Next()) linhas16 += sigap.FieldByName("ORDEM").AsInteger() == 16;
    EXPECT_EQ(linhas16, 2);

    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("Anexo IV - Op de Crédito"));
    EXPECT_EQ(lida.le(QStringLiteral("A6")).conteudo(), QStringLiteral("PERIODO: JANEIRO A DEZEMBRO/2026"));
    EXPECT_EQ(lida.le(QStringLiteral("C8")).conteudo(), QStringLiteral("R$ 1,00"));
    EXPECT_EQ(lida.le(QStringLiteral("B13")).numero(), Currency(50000));  // ORDEM 1
    EXPECT_EQ(lida.le(QStringLiteral("C13")).numero(), Currency(250000));
    EXPECT_EQ(lida.le(QStringLiteral("B44")).numero(), Currency(160000));  // ORDEM 29, the general limit
    EXPECT_EQ(lida.le(QStringLiteral("C44")).numero(), Currency(16));
    EXPECT_EQ(lida.le(QStringLiteral("A48")).conteudo(), QStringLiteral("FONTE: ") + anexo->textoEntidade());
}

// A limits store without a limit's row: that limit prints 0, the run says once which row
// of which file is missing, and every other figure is as usual.
TEST_F(Anexo04RGFTeste, AStoreWithoutALimitRowPrintsThatLimitAsZeroAndSaysWhichRow)
{
    struct Caso {
        std::vector<int> sem;
        const char *geral, *antecipacao, *linhas;
    };
    const std::vector<Caso> casos = {
        {{4}, "160000.00 16.00", "0.00 0.00", "a linha SEQ 4 (OPER. CRÉDITO POR ANTECIPAÇÃO DA RECEITA)."},
        {{3, 4}, "0.00 0.00", "0.00 0.00",
         "as linhas SEQ 3 (OPER. CRÉDITO INTERNAS E EXTERNAS) e SEQ 4 (OPER. CRÉDITO POR ANTECIPAÇÃO DA RECEITA)."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linhas);
        teste::GravaLimites(dados(Limites_SF::ArquivoQ913), QStringLiteral("SEQ"), {{3, 16.0}, {4, 7.0}});
        semLinhas(c.sem);
        dialogos.mostrados.clear();
        imprime(2);
        EXPECT_EQ(opc(29), QString::fromLatin1(c.geral));
        EXPECT_EQ(opc(31), QString::fromLatin1(c.antecipacao));
        EXPECT_EQ(opc(28), QStringLiteral("250000.00 25.00"));
        EXPECT_EQ(opc(30), QStringLiteral("0.00 0.00"));
        EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
        QStringList avisos;
        for (const auto &d : dialogos.mostrados)
            if (d.texto.contains(QString::fromLatin1(Limites_SF::ArquivoQ913))) avisos << d.texto;
        ASSERT_EQ(avisos.size(), 1) << avisos.join(u'\n').toStdString();
        EXPECT_TRUE(avisos[0].contains(QDir::toNativeSeparators(dados(Limites_SF::ArquivoQ913)))) << avisos[0].toStdString();
        EXPECT_TRUE(avisos[0].contains(QString::fromUtf8(c.linhas))) << avisos[0].toStdString();
    }
}

// The revenue-anticipation operations (GRUPO 6) are the builder's: the limits leave them
// as they are, and annex VII's row 9 takes them in reais with their share of the RCL
// (30,000.00 of 1,000,000.00 in a thousands run: 30.00 printed, 3 %).
TEST_F(Anexo04RGFTeste, TheRevenueAnticipationOperationsStayTheBuildersAndFeedRow9)
{
    imprime(2, 1);
    ASSERT_TRUE(anexo->cdsAPURACAO.Locate(QStringLiteral("GRUPO"), 6));
    anexo->cdsAPURACAO.Edit();
    anexo->cdsAPURACAO.FieldByName("PERIODO").SetAsCurrency(Currency(30));
    anexo->cdsAPURACAO.Post();
    Anexo04RGF::Limites(anexo->cdsOPC, anexo->cdsAPURACAO, 16.0, 7.0);
    EXPECT_EQ(opc(30), QStringLiteral("30.00 0.00"));
    EXPECT_EQ(opc(31), QStringLiteral("70.00 7.00"));
    QStringList linhas;
    for (const LinhaResumo &l : Anexo04RGF::LinhasResumo(anexo->cdsOPC, 1000))
        linhas << QStringLiteral("%1:%2:%3").arg(l.ORDEM).arg(l.VALOR01->toString(2)).arg(*l.VALOR02, 0, 'f', 2);
    EXPECT_EQ(linhas, (QStringList{"8:250000.00:25.00", "9:30000.00:3.00", "10:160000.00:16.00", "11:70000.00:7.00"}));
}

// Annex VII after annex IV, third quadrimester, on a summary file made before annex IV
// wrote rows 8 and 9 (without them): annex IV puts the rows back as the file's creation
// makes them, and annex VII prints its figures with their shares recomputed, in the
// summary file, in "Q516AX07MA.XML" and in the state MA workbook (LINHAMA 24 and 25:
// cells B23/C23 and B24/C24).
TEST_F(Anexo04RGFTeste, AnnexVIIPrintsTheOperationsAnnexIVComputed)
{
    ResumoLimite::Edita(RetornaCaminho(QStringLiteral("D")), [](ClientDataSet &cds) {
        for (int ordem : {8, 9})
            if (cds.Locate(QStringLiteral("ORDEM"), ordem)) cds.Delete();
    });
    imprime(2);
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    const auto dialogo = teste::PreparaPlanilhaMA(*dm, dialogos, planilha, QStringLiteral("ANEXO VII - Limites"));
    Anexo07RGF setimo(*dm);
    setimo.FormCreate();
    setimo.FormShow();
    setimo.comboQChange(2);
    ASSERT_TRUE(setimo.Executa());

    ClientDataSet resumoLido;
    resumoLido.LoadFromFile(dados(ResumoLimite::Arquivo));
    ASSERT_TRUE(resumoLido.Locate(QStringLiteral("ORDEM"), 8));
    EXPECT_EQ(resumoLido.FieldByName("GRUPO").AsInteger(), 4);
    EXPECT_EQ(resumoLido.FieldByName("DISCRICAO").AsString(), QStringLiteral("Operações de Crédito Internas e Externas"));
    EXPECT_EQ(resumoLido.FieldByName("LINHAMA").AsInteger(), 24);
    for (const char *arquivo : {ResumoLimite::Arquivo, Anexo07RGF::ArquivoMS}) {
        SCOPED_TRACE(arquivo);
        EXPECT_EQ(resumo(8, arquivo), QStringLiteral("250000.00 25.00"));
        EXPECT_EQ(resumo(9, arquivo), QStringLiteral("0.00 0.00"));
        EXPECT_EQ(resumo(10, arquivo), QStringLiteral("160000.00 16.00"));
        EXPECT_EQ(resumo(11, arquivo), QStringLiteral("70000.00 7.00"));
    }
    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("ANEXO VII - Limites"));
    EXPECT_EQ(lida.le(QStringLiteral("B23")).numero(), Currency(250000));
    EXPECT_EQ(lida.le(QStringLiteral("C23")).numero(), Currency(25));
    EXPECT_EQ(lida.le(QStringLiteral("B24")).numero(), Currency());
}

}  // namespace

namespace {

// "Parâmetros" on screen: the panel and its grid over the window's rows, the columns of
// the period kind (semester: QUAD1 hidden), and what is typed in the store once it closes.
TEST_F(Anexo04RGFTeste, TheLimitsPanelShowsTheOperationRowsByThePeriodKind)
{
    TFGF_Anx04 janela(*dm);
    janela.show();
    auto *grade = janela.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    ASSERT_TRUE(janela.Panel4 && janela.Panel4->BitBtn3 && grade);
    EXPECT_FALSE(janela.Panel4->isVisible());
    janela.OPItens[1]->click();
    janela.Panel4->BitBtn3->click();
    ASSERT_TRUE(janela.Panel4->isVisible());
    QAbstractItemModel *m = grade->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_TRUE(grade->isColumnHidden(1));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Até o 1º Semestre"));
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), QStringLiteral("OPER. CRÉDITO POR ANTECIPAÇÃO DA RECEITA"));
    janela.OPItens[0]->click();
    EXPECT_FALSE(grade->isColumnHidden(1));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Até o 2º Quadrimestre"));
    ASSERT_TRUE(m->setData(m->index(0, 3), QStringLiteral("18")));
    janela.Panel4->BitBtn3->click();
    EXPECT_FALSE(janela.Panel4->isVisible());
    EXPECT_EQ(LimitesSenado::LeSeq(dados(Limites_SF::ArquivoQ913), 3)->QUAD[2], 18.0);
    EXPECT_TRUE(dialogos.mostrados.empty());
}

}  // namespace
