// The RGF annex II window's print run on the small ledger of ExercicioRGF.h (the
// builders' figures worked out in Anexo02ConstrutorTest.cpp), pension link "101", state
// SP, own chart. The RCL file holds SALD_ANT 800,000.00, BIM2 900,000.00, BIM4
// 1,000,000.00, BIM6 1,200,000.00; the Senate limit is typed as 120 % in every column.
//
// Second quadrimester in reais: DC (row 1) 1,180,000.00 | 1,080,000.00 | 1,386,000.00 and
// DCL (row 30) 1,055,000.00 | 790,000.00 | 1,096,000.00, so
//   row 40  800,000.00 | 900,000.00 | 1,000,000.00
//   row 50  147.50 | 120.00 | 138.60          (DC ÷ RCL × 100)
//   row 60  131.875 | 87.7778 | 109.60        (DCL ÷ RCL × 100, four decimals)
//   row 70  960,000.00 | 1,080,000.00 | 1,200,000.00
//   summary row 4 1,096,000.00 (DCL of the period), row 5 1,200,000.00.
#include "rgf/ConferenciasJanelaRGF.h"
#include "rgf/anexo02/Unit559Rel02.h"

#include "rgf/ArmazensRGF.h"
#include "rgf/ExercicioRGF.h"

#include "figures/Anexo3_RCL_Q204.h"
#include "figures/Limites_SF.h"
#include "platform/dataset/DataSetGridModel.h"
#include "platform/db/ScriptRunner.h"
#include "platform/planilha/Planilha.h"
#include "platform/report/Paginator.h"
#include "rgf/PeriodoRGF.h"
#include "rgf/RegistroRGF.h"
#include "rgf/ResumoLimite.h"
#include "rgf/anexo02/ArquivosAnx02.h"
#include "rgf/anexo03/Unit559Rel03.h"
#include "rgf/anexo04/Unit559Rel04.h"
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

#include <gtest/gtest.h>

#include <map>

using namespace q582;

namespace {

class Anexo02RGFTeste : public teste::ExecucaoDoAnexo<Anexo02RGF> {
protected:
    void PreparaExercicio() override
    {
        db::ScriptRunner(dm->Conexao)
            .run(QString::fromLatin1(ApagaDespesa) +
                     QStringLiteral("DELETE FROM ORDCAI WHERE ORIGEM = 'M';\nDELETE FROM RECEIT;\nDELETE FROM CONDIA;\nDELETE FROM CONDIA_TCE;\nDELETE FROM DESCON;\n"
                                "UPDATE CADCLI SET EST = 'SP';\n") +
                     QString::fromLatin1(teste::CadastrosRGF) + QString::fromLatin1(teste::MovimentosRGF),
                 QStringLiteral("razao RGF"));
        for (const char *nome : {ResumoLimite::Arquivo, ArquivosAnx02::MainMS, ArquivosAnx02::PrevidenciaMS,
                                 Limites_SF::ArquivoQ516, "ANX3_RCL_TOT.XML"})
            QFile::remove(dados(nome));
        ClientDataSet cds;
        Anexo3_RCL_Q204::CRIA_ARQUIVO_TOT(cds, RetornaCaminho(QStringLiteral("D")), 2026);
        cds.LoadFromFile(dados("ANX3_RCL_TOT.XML"));
        ASSERT_TRUE(cds.Locate(QStringLiteral("ANO"), 2026));
        cds.Edit();
        cds.FieldByName("SALD_ANT").SetAsCurrency(800000);
        cds.FieldByName("BIM2").SetAsCurrency(900000);
        cds.FieldByName("BIM3").SetAsCurrency(950000);
        cds.FieldByName("BIM4").SetAsCurrency(1000000);
        cds.FieldByName("BIM6").SetAsCurrency(1200000);
        cds.Post();
        cds.SaveToFile(dados("ANX3_RCL_TOT.XML"));
    }
    static QString dados(const char *nome)
    {
        return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome));
    }
    // The window shown (the limits store prepared), the limit typed, the period chosen.
    void prepara(int tipo, int item, int unidade = 0)
    {
        mostra();
        anexo->OPClick(tipo);
        tipo == 0 ? anexo->comboQChange(item) : anexo->comboSChange(item);
        anexo->grunidIndice = unidade;
    }
    // The window shown in its opening mode (`Tag`), the limit and the pension link typed.
    void mostra()
    {
        anexo->FormCreate();
        anexo->FormShow();
        ClientDataSet limites;
        limites.LoadFromFile(dados(Limites_SF::ArquivoQ516));
        ASSERT_TRUE(limites.Locate(QStringLiteral("TIPO"), QStringLiteral("DCL")));
        limites.Edit();
        for (const char *c : {"SALD_ANT", "QUAD1", "QUAD2", "QUAD3"}) limites.FieldByName(QLatin1String(c)).SetAsFloat(120);
        limites.Post();
        limites.SaveToFile(dados(Limites_SF::ArquivoQ516));
        anexo->VINGRUPO = QStringLiteral("101");
    }
    void imprime(int tipo, int item, int unidade = 0)
    {
        prepara(tipo, item, unidade);
        ASSERT_TRUE(anexo->Executa());
    }
    // "EXER_ANT QUADR1 QUADR2 QUADR3" of row `ordem` of `cds`, four decimals.
    static QString linha(ClientDataSet &cds, int ordem)
    {
        if (!cds.Locate(QStringLiteral("ORDEM"), ordem)) return QStringLiteral("ausente");
        QStringList v;
        for (const char *c : {"EXER_ANT", "QUADR1", "QUADR2", "QUADR3"})
            v << cds.FieldByName(QLatin1String(c)).AsCurrency().toString(4);
        return v.join(u' ');
    }
    // The names of the fields of `cds`, in order.
    static QString campos(ClientDataSet &cds)
    {
        QStringList nomes;
        for (const FieldDef &d : cds.FieldDefs()) nomes << d.name;
        return nomes.join(u',');
    }
    // "ORDEM:VALOR01" of the summary rows 4 and 5.
    static QStringList resumo()
    {
        ClientDataSet cds;
        cds.LoadFromFile(dados(ResumoLimite::Arquivo));
        QStringList v;
        for (int ordem : {4, 5})
            v << (cds.Locate(QStringLiteral("ORDEM"), ordem)
                      ? QStringLiteral("%1:%2").arg(ordem).arg(cds.FieldByName("VALOR01").AsCurrency().toString(2))
                      : QStringLiteral("ausente"));
        return v;
    }
};

// The RCL, its shares and the Senate limit fill rows 40 to 70 in the columns up to the
// period; the summary rows take the period's DCL and limit in reais; the MS files are
// written; the report shows the period's columns under their heads.
TEST_F(Anexo02RGFTeste, TheRCLAndTheLimitFillTheirRowsAndTheSummaryTakesThePeriod)
{
    imprime(0, 1);
    ClientDataSet &dcl = anexo->cdsDCL;
    EXPECT_EQ(linha(dcl, 1), QStringLiteral("1180000.0000 1080000.0000 1386000.0000 0.0000"));
    EXPECT_EQ(linha(dcl, 30), QStringLiteral("1055000.0000 790000.0000 1096000.0000 0.0000"));
    EXPECT_EQ(linha(dcl, 40), QStringLiteral("800000.0000 900000.0000 1000000.0000 0.0000"));
    EXPECT_EQ(linha(dcl, 50), QStringLiteral("147.5000 120.0000 138.6000 0.0000"));
    EXPECT_EQ(linha(dcl, 60), QStringLiteral("131.8750 87.7778 109.6000 0.0000"));
    EXPECT_EQ(linha(dcl, 70), QStringLiteral("960000.0000 1080000.0000 1200000.0000 0.0000"));
    EXPECT_EQ(resumo(), (QStringList{QStringLiteral("4:1096000.00"), QStringLiteral("5:1200000.00")}));

    ClientDataSet ms;
    ms.LoadFromFile(dados(ArquivosAnx02::MainMS));
    EXPECT_EQ(linha(ms, 70), QStringLiteral("960000.0000 1080000.0000 1200000.0000 0.0000"));
    ClientDataSet prev;
    prev.LoadFromFile(dados(ArquivosAnx02::PrevidenciaMS));
    // All three quadrimesters, whatever the period (the DCL of the pension regime).
    ASSERT_TRUE(prev.Locate(QStringLiteral("LINHAMA"), 41));
    EXPECT_EQ(prev.FieldByName("QUAD3").AsCurrency(), *Currency::parse(QStringLiteral("369000.55")));

    report::Report &r = anexo->relatorio.Relatorio;
    EXPECT_EQ(anexo->textoPeriodo(), QStringLiteral("PERIODO: JANEIRO A AGOSTO/2026"));
    EXPECT_EQ(r.component(QStringLiteral("ppLabel48")).caption, QStringLiteral("SALDO DO EXERCÍCIO 2026"));
    EXPECT_EQ(r.component(QStringLiteral("ppquadro2")).caption, QStringLiteral("Até o 2º Quadrimestre"));
    EXPECT_TRUE(r.component(QStringLiteral("ppquadro2")).visible);
    EXPECT_FALSE(r.component(QStringLiteral("ppquadro3")).visible);
    EXPECT_FALSE(r.component(QStringLiteral("Q31")).visible);
    EXPECT_FALSE(r.component(QStringLiteral("ppAudesp")).visible);
    EXPECT_EQ(anexo->relatorio.percentualLimite, QStringLiteral("<120% >"));
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RGF_ANX02_2QUAD.PDF"))) << anexo->arquivoPdf().toStdString();
    EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
}

// The third quadrimester in thousands: row 40 1,200, the limit 1,440, the summary back in
// reais; the deductions turn negative at the year end and print as a dash.
TEST_F(Anexo02RGFTeste, AThousandsRunKeepsTheSummaryInReais)
{
    imprime(0, 2, 1);
    EXPECT_EQ(anexo->cdsDCL.FieldByName("UNIDADE").AsInteger(), 1000);
    EXPECT_EQ(linha(anexo->cdsDCL, 40), QStringLiteral("800.0000 900.0000 1000.0000 1200.0000"));
    EXPECT_EQ(linha(anexo->cdsDCL, 70), QStringLiteral("960.0000 1080.0000 1200.0000 1440.0000"));
    EXPECT_EQ(resumo(), (QStringList{QStringLiteral("4:1441000.00"), QStringLiteral("5:1440000.00")}));
    EXPECT_EQ(anexo->relatorio.formatoValor, QStringLiteral("#,0;-#,0"));
    EXPECT_TRUE(anexo->relatorio.Relatorio.component(QStringLiteral("ppquadro3")).visible);
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RGF_ANX02_3QUAD.PDF")));
}

// Thousands with centavos: the summary rows are the DCL and the limit in reais, never the
// printed thousands multiplied back. A debt of 668.54 on 15 December makes the year-end
// DCL 1,441,668.54 (printed 1,441.67); the RCL of the year 32,157,058.60 makes the 120 %
// limit 38,588,470.32 (printed 38,588.4703). Multiplied back they were 1,441,670.00 and
// 38,588,470.30.
TEST_F(Anexo02RGFTeste, AThousandsRunKeepsTheCentavosOfTheSummaryRows)
{
    executa("INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, IE, DEBIT, CREDI, DISCRI) "
            "VALUES (9900100, 1, '342201', '15.12.2026', 10, 0, 668.54, 'Parcelamento de tributos')");
    teste::AlteraTotalRCL(RetornaCaminho(QStringLiteral("D")), 2026, "BIM6", *Currency::parse(QStringLiteral("32157058.60")));

    imprime(0, 2, 1);
    EXPECT_EQ(linha(anexo->cdsDCL, 30).section(u' ', 3), QStringLiteral("1441.6700"));
    EXPECT_EQ(linha(anexo->cdsDCL, 70).section(u' ', 3), QStringLiteral("38588.4703"));
    EXPECT_EQ(resumo(), (QStringList{QStringLiteral("4:1441668.54"), QStringLiteral("5:38588470.32")}));
}

// The summary rows say the period annex II computed them for, in R$1 whatever the unit
// printed (they are kept exact in reais); annex VII, printed for another period, names
// annex II and, answered "Não", writes nothing.
TEST_F(Anexo02RGFTeste, TheSummaryRowsSayWhatTheyWereComputedForAndAnnexVIINamesThem)
{
    imprime(0, 0, 1);
    std::map<int, QString> origens;
    for (const LinhaResumoLida &l : ResumoLimite::Le(RetornaCaminho(QStringLiteral("D"))))
        origens[l.ORDEM] = QStringLiteral("%1|%2|%3")
                               .arg(l.origem.periodo, l.origem.fim.toString(QStringLiteral("dd/MM/yyyy")))
                               .arg(l.origem.unidade);
    EXPECT_EQ(origens.at(4), QStringLiteral("1º quadrimestre de 2026|30/04/2026|1"));
    EXPECT_EQ(origens.at(5), origens.at(4));

    Anexo07RGF sete(*dm);
    sete.FormCreate();
    sete.FormShow();
    sete.comboQChange(2);
    dialogos.mostrados.clear();
    dialogos.responde(BotaoNao);
    sete.BtnImprimirClick();
    EXPECT_TRUE(sete.arquivoPdf().isEmpty());
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.contains(QStringLiteral(
        "\r\nAnexo II (Dívida Consolidada Líquida): calculado para o 1º quadrimestre de 2026\r\n")))
        << dialogos.mostrados[0].texto.toStdString();
    EXPECT_EQ(resumo(), (QStringList{QStringLiteral("4:790000.00"), QStringLiteral("5:1080000.00")}));
}

// The band rules and the column heads of each kind of period.
TEST_F(Anexo02RGFTeste, BandRulesAndColumnHeads)
{
    EXPECT_EQ(RelatorioAnexo2RGF::TextoValor(20, 0, QStringLiteral("0,00")), QStringLiteral("-"));
    EXPECT_EQ(RelatorioAnexo2RGF::TextoValor(20, -5, QStringLiteral("-5,00")), QStringLiteral("-"));
    EXPECT_EQ(RelatorioAnexo2RGF::TextoValor(20, 5, QStringLiteral("5,00")), QStringLiteral("5,00"));
    EXPECT_EQ(RelatorioAnexo2RGF::TextoValor(79, 5, QStringLiteral("5,00")), QString());
    EXPECT_EQ(RelatorioAnexo2RGF::TextoValor(110, 5, QStringLiteral("5,00")), QString());
    EXPECT_EQ(RelatorioAnexo2RGF::TextoValor(30, -5, QStringLiteral("-5,00")), QStringLiteral("-5,00"));
    struct Caso {
        int tipo, item;
        QStringList titulos;
    };
    const std::vector<Caso> casos = {
        {0, 0, {QStringLiteral("Até o 1º Quadrimestre")}},
        {0, 2, {QStringLiteral("Até o 1º Quadrimestre"), QStringLiteral("Até o 2º Quadrimestre"), QStringLiteral("Até o 3º Quadrimestre")}},
        {1, 0, {QStringLiteral("Até o 1º Semestre")}},
        {1, 1, {QStringLiteral("Até o 1º Semestre"), QStringLiteral("Até o 2º Semestre")}},
    };
    for (const Caso &c : casos) {
        const auto p = PeriodoRGF::DoItem(c.tipo, c.item, 2026);
        ASSERT_TRUE(p);
        EXPECT_EQ(RelatorioAnexo2RGF::TitulosColunas(*p), c.titulos);
    }
}

// Published: the portal entry at the fixed clock, the publication text file byte for
// byte, the export flag.
TEST_F(Anexo02RGFTeste, ThePortalEntryAndTheTextFile)
{
    dm->PermissaoPublicar = [](db::Connection &) { return true; };
    executa("UPDATE CADCLI SET TRANSP_WEB = 'S'");
    dialogos.responde(BotaoSim);  // publish on the portal
    prepara(0, 1);
    anexo->ckmsMarcado = true;
    ASSERT_TRUE(anexo->Executa());
    EXPECT_TRUE(tdmms.FazAnexoII);
    EXPECT_EQ(teste::LinhasPortal(dm->Conexao, anexo->arquivoPdf()),
              QStringList{QStringLiteral(
                  "2026|1|FISCAL|RGF|Anexo 02 - Dívida Consolidada Líquida|RGF_ANX2|2 - Maio a  Agosto|PDF salvo")});
    EXPECT_GOLDEN(QStringLiteral("AN02-559-Q2.txt"), arquivoPublicado(QStringLiteral("AN02-559.TXT")));
}

// State MA: the debt rows and then the pension rows go to their sheet rows (LINHAMA), in
// the columns of the previous close and of each period.
TEST_F(Anexo02RGFTeste, TheStateMAWorkbookGetsTheRowsByTheirLines)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo II - Dívida"));
    std::unique_ptr<TFrmImprimeGF> dialogo(new TFrmImprimeGF(*dm, FamiliaRGF()));
    dialogo->Edit1->setText(planilha);
    dialogos.responde(BotaoSim);  // export to the workbook
    dialogos.responde(BotaoNao);  // do not open it now
    imprime(0, 1);
    ASSERT_TRUE(anexo->cdsDCL.Locate(QStringLiteral("ORDEM"), 1));
    const int dc = anexo->cdsDCL.FieldByName("LINHAMA").AsInteger();
    ASSERT_GT(dc, 0);
    ASSERT_TRUE(anexo->CdsPrevTemp.Locate(QStringLiteral("LINHAMA"), 41));

    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("Anexo II - Dívida"));
    EXPECT_EQ(lida.le(QStringLiteral("A6")).conteudo(), QStringLiteral("PERIODO: JANEIRO A AGOSTO/2026"));
    EXPECT_EQ(lida.le(QStringLiteral("B%1").arg(dc)).numero(), Currency(1180000));
    EXPECT_EQ(lida.le(QStringLiteral("E%1").arg(dc)).numero(), Currency(1080000));
    EXPECT_EQ(lida.le(QStringLiteral("F%1").arg(dc)).numero(), Currency(1386000));
    EXPECT_EQ(lida.le(QStringLiteral("F41")).numero(), *Currency::parse(QStringLiteral("368000.55")));
    EXPECT_EQ(lida.le(QStringLiteral("A52")).conteudo(), QStringLiteral("FONTE: ") + anexo->textoEntidade());
}

// Without the period's RCL the user is asked about annex III: nothing prints, no file is
// written, the summary rows keep their figures.
TEST_F(Anexo02RGFTeste, WithoutThePeriodsRCLNothingIsWritten)
{
    ResumoLimite::Grava(RetornaCaminho(QStringLiteral("D")), {}, {{4, Currency(7), {}}, {5, Currency(8), {}}});
    ClientDataSet cds;
    cds.LoadFromFile(dados("ANX3_RCL_TOT.XML"));
    ASSERT_TRUE(cds.Locate(QStringLiteral("ANO"), 2026));
    cds.Edit();
    cds.FieldByName("BIM4").SetAsCurrency(0);
    cds.Post();
    cds.SaveToFile(dados("ANX3_RCL_TOT.XML"));
    cds.Close();
    dialogos.responde(BotaoNao);  // do not compute annex III now
    prepara(0, 1);
    anexo->BtnImprimirClick();
    EXPECT_FALSE(dialogos.mostrados.empty());
    EXPECT_TRUE(anexo->arquivoPdf().isEmpty());
    EXPECT_FALSE(QFile::exists(dados(ArquivosAnx02::MainMS)));
    EXPECT_FALSE(QFile::exists(dados(ArquivosAnx02::PrevidenciaMS)));
    EXPECT_TRUE(arquivoPublicado(QStringLiteral("AN02-559.TXT")).isEmpty());
    EXPECT_EQ(resumo(), (QStringList{QStringLiteral("4:7.00"), QStringLiteral("5:8.00")}));
}

// The dialog, registered by its form name: the link panel, the period, "&Imprimir".
TEST_F(Anexo02RGFTeste, TheDialogTakesTheLinkAndThePeriodAndPrints)
{
    RegistraJanelasRGF(*dm);
    EXPECT_TRUE(RegistroJanelas::registrada(QStringLiteral("FGF_Anx02")));
    TFGF_Anx02 janela(*dm);
    janela.show();
    EXPECT_EQ(janela.objectName(), QStringLiteral("FGF_Anx02"));
    ASSERT_TRUE(janela.comboQ->isVisible());
    janela.comboQ->setCurrentIndex(1);
    janela.VINGRUPO->setText(QStringLiteral("101"));
    janela.BtnImprimir->click();
    EXPECT_EQ(janela.anexo().VINGRUPO, QStringLiteral("101"));
    EXPECT_TRUE(janela.anexo().arquivoPdf().endsWith(QStringLiteral("/STN_RGF_ANX02_2QUAD.PDF")));
    // The link kept the pension entries out of row 93 (see the builder's tests).
    EXPECT_EQ(linha(janela.anexo().cdsDCL, 93), QStringLiteral("60000.0000 60000.0000 66000.0000 0.0000"));
    RegistroJanelas::registra(QStringLiteral("FGF_Anx02"), {});
}

// The heading: the opening column under "SALDO EXERCÍCIO ANTERIOR" and `ppLabel48`, with
// the year, over the period columns. The state PI layout's reference line runs from
// January; a chamber chosen in the main window heads the report and the run is the
// chamber's (MODO_CAMARA set).
TEST_F(Anexo02RGFTeste, TheHeadingTheStatePIReferenceAndAChamber)
{
    estado.EMPRESA_CAMARA = QStringLiteral("2");
    estado.MODO_CAMARA = false;
    prepara(0, 1);
    anexo->rgVisivel = true;
    anexo->rgIndice = 1;
    ASSERT_TRUE(anexo->Executa());
    report::Report &r = anexo->relatorio.Relatorio;
    teste::ConfereCamaraEReferenciaPI(r, estado, QStringLiteral("Referência: JANEIRO A AGOSTO/2026"));

    const report::Component &ano = r.component(QStringLiteral("ppLabel48"));
    EXPECT_EQ(ano.caption, QStringLiteral("SALDO DO EXERCÍCIO 2026"));
    EXPECT_DOUBLE_EQ(ano.rect.left(), r.component(QStringLiteral("ppquadro1")).rect.left());
    EXPECT_DOUBLE_EQ(ano.rect.right(), r.component(QStringLiteral("ppquadro3")).rect.right());
    const report::Component *anterior = nullptr;
    for (const report::Component &c : r.columnHeader.components.items())
        if (c.caption == u"SALDO EXERCÍCIO ANTERIOR") anterior = &c;
    ASSERT_NE(anterior, nullptr);
    EXPECT_LE(anterior->rect.right(), ano.rect.left());
}

// The state MS batch openers lock the kind, the period they preset and the unit and tick
// the MS box; the run leaves both MS files and the export flag.
TEST_F(Anexo02RGFTeste, TheMSBatchRunsLockTheirPeriodAndLeaveTheMSFiles)
{
    struct Caso {
        int Tag, varMes, tipo;
        const char *pdf, *geracao;
    };
    for (const Caso &c : {Caso{1, 2, 0, "/STN_RGF_ANX02_3QUAD.PDF", "Q"}, Caso{2, 1, 1, "/STN_RGF_ANX02_7SEM.PDF", "S"}}) {
        SCOPED_TRACE(c.Tag);
        QFile::remove(dados(ArquivosAnx02::MainMS));
        QFile::remove(dados(ArquivosAnx02::PrevidenciaMS));
        tdmms.FazAnexoII = false;
        anexo->Tag = c.Tag;
        anexo->varMes = c.varMes;
        mostra();
        EXPECT_EQ(anexo->OPIndice, c.tipo);
        EXPECT_FALSE(anexo->OPHabilitado);
        EXPECT_EQ(c.tipo == 0 ? anexo->comboQIndice : anexo->comboSIndice, c.varMes);
        EXPECT_FALSE(c.tipo == 0 ? anexo->comboQHabilitado : anexo->comboSHabilitado);
        EXPECT_FALSE(anexo->grunidHabilitado);
        EXPECT_TRUE(anexo->ckmsVisivel && anexo->ckmsMarcado && !anexo->ckmsHabilitado);
        ASSERT_TRUE(anexo->Executa());
        EXPECT_TRUE(anexo->arquivoPdf().endsWith(QLatin1String(c.pdf))) << anexo->arquivoPdf().toStdString();
        EXPECT_TRUE(tdmms.FazAnexoII);
        ClientDataSet ms;
        ms.LoadFromFile(dados(ArquivosAnx02::MainMS));
        ASSERT_TRUE(ms.Locate(QStringLiteral("ORDEM"), 40));
        EXPECT_EQ(ms.FieldByName("TIPOGERACAO").AsString(), QLatin1String(c.geracao));
        EXPECT_EQ(ms.FieldByName(anexo->periodoDaExecucao().colunaDoPeriodo()).AsCurrency(), Currency(1200000));
        EXPECT_TRUE(QFile::exists(dados(ArquivosAnx02::PrevidenciaMS)));
    }
}

// A SIGAP run leaves the main and pension tables with their fields in order and the whole
// limits store (all four rows, not only the debt's), each marked with the period asked
// for and the unit, and sets the annex's SIGAP flag; an ordinary run writes none of them.
TEST_F(Anexo02RGFTeste, ASigapRunLeavesBothTablesAndTheWholeLimitsStore)
{
    QFile antiga(dados(ArquivosAnx02::CopiaAntiga));
    ASSERT_TRUE(antiga.open(QIODevice::WriteOnly));
    antiga.close();
    imprime(0, 2);
    EXPECT_FALSE(QFile::exists(dados(ArquivosAnx02::CopiaAntiga)));  // an earlier release's copy
    for (const char *nome : {ArquivosAnx02::MainSigap, ArquivosAnx02::PrevidenciaSigap, ArquivosAnx02::LimitesSigap})
        EXPECT_FALSE(QFile::exists(dados(nome))) << nome;
    EXPECT_FALSE(estado.GEROU_RGF_ANX2);

    estado.MODO_SIGAP = true;
    imprime(0, 2);
    EXPECT_TRUE(estado.GEROU_RGF_ANX2);
    ClientDataSet principal;
    principal.LoadFromFile(dados(ArquivosAnx02::MainSigap));
    EXPECT_EQ(campos(principal), QStringLiteral("GRUPO,ORDEM,LINHAMA,NOME,EXPORTAR,EXER_ANT,QUADR1,QUADR2,QUADR3,"
                                                "TIPOGERACAO,SEMESTRE,UNIDADE,SIGAPLRF_RO,PERIODO_SIGAP"));
    EXPECT_EQ(principal.RecordCount(), anexo->cdsDCL.RecordCount());
    EXPECT_EQ(linha(principal, 70), QStringLiteral("960000.0000 1080000.0000 1200000.0000 1440000.0000"));
    ASSERT_TRUE(principal.Locate(QStringLiteral("ORDEM"), 1));
    EXPECT_FALSE(principal.FieldByName("SIGAPLRF_RO").AsString().trimmed().isEmpty());

    ClientDataSet previdencia;
    previdencia.LoadFromFile(dados(ArquivosAnx02::PrevidenciaSigap));
    EXPECT_EQ(campos(previdencia), QStringLiteral("DESCRICAO,EXPORTAR,EXERC_ANT,QUAD1,QUAD2,QUAD3,LINHAMA,SIGAPLRF_RO,"
                                                  "TIPOGERACAO,UNIDADE,PERIODO_SIGAP"));
    ASSERT_TRUE(previdencia.Locate(QStringLiteral("LINHAMA"), 41));
    EXPECT_EQ(previdencia.FieldByName("QUAD3").AsCurrency(), *Currency::parse(QStringLiteral("369000.55")));

    ClientDataSet limites;
    limites.LoadFromFile(dados(ArquivosAnx02::LimitesSigap));
    QStringList tipos;
    for (limites.First(); !limites.Eof(); limites.Next()) tipos << limites.FieldByName("TIPO").AsString().trimmed();
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("DCL"), QStringLiteral("DGC"), QStringLiteral("OPE"), QStringLiteral("OPE")}));
}

// The audit court's chart: its marks under the pension table; the window's caption carries
// the regulation text, as every RGF quadrimester window's does.
TEST_F(Anexo02RGFTeste, TheAuditCourtsMarksAndTheRegulationInEveryCaption)
{
    estado.USA_PLANO_TCE = QStringLiteral("S");
    imprime(0, 1);
    report::Report &r = anexo->relatorio.Relatorio;
    EXPECT_TRUE(r.component(QStringLiteral("ppAudesp")).visible);
    EXPECT_TRUE(r.component(QStringLiteral("ppAudesp1")).visible);
    estado.USA_PLANO_TCE = QStringLiteral("N");

    estado.TEXTO_PORTARIA = QStringLiteral("Portaria Nº 407 de 2011");
    const std::pair<std::unique_ptr<JanelaAnexo>, const char *> janelas[] = {
        {std::make_unique<TFGF_Anx02>(*dm), "Anexo II"},
        {std::make_unique<TFGF_Anx03>(*dm), "Anexo III"},
        {std::make_unique<TFGF_Anx04>(*dm), "Anexo IV"},
    };
    for (const auto &[janela, titulo] : janelas) {
        janela->show();
        EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(titulo) + QStringLiteral(" - Portaria Nº 407 de 2011"));
        janela->close();
    }
}

// The laid-out pages head only the columns up to the period, in the main table and in
// the pension table, under the year's heading and beside the opening column.
TEST_F(Anexo02RGFTeste, TheLaidOutPagesHeadThePeriodsColumns)
{
    struct Caso {
        int tipo, item;
        QStringList ate;
        int cabecasPrevidencia;
        QString tipoPrevidencia;
    };
    const std::vector<Caso> casos = {
        {0, 0, {QStringLiteral("Até o 1º Quadrimestre")}, 1, QStringLiteral("Quadrimestre")},
        {1, 1, {QStringLiteral("Até o 1º Semestre"), QStringLiteral("Até o 2º Semestre")}, 2, QStringLiteral("Semestre")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ate.join(u'/').toStdString());
        imprime(c.tipo, c.item);
        report::LayoutOptions opcoes;
        const report::Document d = report::layoutReport(anexo->relatorio.Relatorio, opcoes);
        QStringList ate, textos;
        int cabecasPrevidencia = 0;
        for (const report::Page &pagina : d.pages)
            for (const report::PageItem &item : pagina.items) {
                if (item.kind != report::PageItem::Kind::Text) continue;
                textos << item.text;
                if (item.text.startsWith(u"Até o ") && !ate.contains(item.text)) ate << item.text;
                if (item.component.size() == 3 && item.component.startsWith(u'Q') && item.component.endsWith(u'1')) {
                    ++cabecasPrevidencia;
                    EXPECT_EQ(item.text, c.tipoPrevidencia);
                }
            }
        EXPECT_EQ(ate, c.ate);
        EXPECT_EQ(cabecasPrevidencia, c.cabecasPrevidencia);
        EXPECT_TRUE(textos.contains(QStringLiteral("SALDO EXERCÍCIO ANTERIOR")));
        EXPECT_TRUE(textos.contains(QStringLiteral("SALDO DO EXERCÍCIO 2026")));
    }
}

// The audit court's chart on a database without its ledger: the error names the table,
// nothing prints and no file is left, the summary rows keep their figures.
TEST_F(Anexo02RGFTeste, WithoutTheAuditCourtsLedgerTheErrorNamesItAndNothingIsWritten)
{
    ResumoLimite::Grava(RetornaCaminho(QStringLiteral("D")), {}, {{4, Currency(7), {}}, {5, Currency(8), {}}});
    estado.USA_PLANO_TCE = QStringLiteral("S");
    executa("DROP TABLE CONDIA_TCE");
    prepara(0, 1);
    anexo->BtnImprimirClick();
    teste::ConfereErroDoRazaoDoTribunal(dialogos, anexo->arquivoPdf());
    EXPECT_FALSE(QFile::exists(dados(ArquivosAnx02::MainMS)));
    EXPECT_FALSE(QFile::exists(dados(ArquivosAnx02::PrevidenciaMS)));
    EXPECT_TRUE(arquivoPublicado(QStringLiteral("AN02-559.TXT")).isEmpty());
    EXPECT_EQ(resumo(), (QStringList{QStringLiteral("4:7.00"), QStringLiteral("5:8.00")}));
}

}  // namespace

namespace {

// A limit typed in the panel: the print run run with the panel still open takes it into
// row 70; the store gets it when the panel closes, and the next run reads it from there.
TEST_F(Anexo02RGFTeste, ALimitTypedInThePanelReachesRow70AndTheStore)
{
    prepara(0, 1);
    PainelLimitesSenado &painel = anexo->limitesSenado;
    painel.BitBtn3Click(false);
    ASSERT_TRUE(painel.Visivel());
    ASSERT_EQ(painel.Grade().rowCount(), 1);
    ASSERT_TRUE(painel.Grade().setData(painel.Grade().index(0, 2), QStringLiteral("150")));  // QUAD2
    ASSERT_TRUE(anexo->Executa());
    const QString esperado = QStringLiteral("960000.0000 1080000.0000 1500000.0000 0.0000");
    EXPECT_EQ(linha(anexo->cdsDCL, 70), esperado);
    EXPECT_EQ(LimitesSenado::LeTipo(dados(Limites_SF::ArquivoQ516), QStringLiteral("DCL"))->QUAD[1], 120.0);

    painel.BitBtn3Click(false);
    EXPECT_EQ(LimitesSenado::LeTipo(dados(Limites_SF::ArquivoQ516), QStringLiteral("DCL"))->QUAD[1], 150.0);
    ASSERT_TRUE(anexo->Executa());
    EXPECT_EQ(linha(anexo->cdsDCL, 70), esperado);
    EXPECT_EQ(resumo()[1], QStringLiteral("5:1500000.00"));
}

}  // namespace
