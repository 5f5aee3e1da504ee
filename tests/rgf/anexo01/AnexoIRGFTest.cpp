// The annex I print run on the demo installation with the expenditure of PessoalFixture.h
// in place of the demo's (state MG, liquidations, element 34 counted, no previous
// exercise), third quadrimester of 2026 with an RCL of 100,000.00. By hand, the executive
// run (chamber left out), twelve months of 2026:
//   row 2 11,000 (6,000 + 4,000 + 700 + 300); row 3 3,000; row 4 1,000; row 1 15,000
//   row 5 = 6 + 7 + 8 + 9 = 700 + 300 + 0 + 3,000 = 4,000; row 30 = 1 - 5 = 11,000
//   row 40 (DTP) 11,000 (no unpaid commitments inscribed); row 60 11 %; rows 70 / 80
//   54,000 / 51,300
// The chamber's own expense (fichas 20 and 21): row 2 2,800; row 10 2,800.
#include "rgf/anexo01/Unit577_RGF_Rel01.h"

#include "PessoalFixture.h"

#include "figures/Anexo3_RCL_Q204.h"
#include "figures/restos/UFrmRestosVinc.h"
#include "generator/GeradorDemo.h"
#include "platform/db/ScriptRunner.h"
#include "platform/report/Paginator.h"
#include "platform/report/VerificadorLeiaute.h"
#include "rgf/CabecalhoRGF.h"
#include "rgf/RegistroRGF.h"
#include "rgf/ResumoLimite.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace q582;

namespace {

class AnexoIRGFTeste : public teste::ExecucaoDoAnexo<AnexoIRGF> {
protected:
    void PreparaExercicio() override
    {
        db::ScriptRunner(dm->Conexao)
            .run(QString::fromLatin1(ApagaDespesa) + teste::MovimentoPessoal(false), QStringLiteral("pessoal"));
        executa("UPDATE CADCLI SET EST = 'MG'");
        executa("UPDATE PARAMORC SET EMPENHADOSPR = 'N', ANX_DP_ELEMENTO_34 = 'N'");
        rcl(100000);
        // The demo's history: the 2nd quadrimester above the limit.
        gerador::GeradorDemo::escreverHistoricoPessoal(RetornaCaminho(QStringLiteral("D")), 2026);
        // A store without typed values.
        QFile::remove(dados("ANX1_DP_Q582_DADOS.XML"));
        QFile::remove(dados("ANX1_DP_Q582_DADOS2.XML"));
    }
    static QString dados(const char *nome) { return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome)); }
    void rcl(int bim6)
    {
        ClientDataSet cds;
        QFile::remove(dados("ANX3_RCL_TOT.XML"));
        Anexo3_RCL_Q204::CRIA_ARQUIVO_TOT(cds, RetornaCaminho(QStringLiteral("D")), 2026);
        cds.LoadFromFile(dados("ANX3_RCL_TOT.XML"));
        ASSERT_TRUE(cds.Locate("ANO", 2026));
        cds.Edit();
        cds.FieldByName("BIM6").SetAsCurrency(bim6);
        cds.Post();
        cds.SaveToFile(dados("ANX3_RCL_TOT.XML"));
        cds.Close();
    }
    void mostra()
    {
        anexo->FormCreate();
        anexo->FormShow();
        anexo->OPClick(0);
    }
    // The year's last quadrimester, chosen on the year-end panel.
    void fimDoAno(bool consolidado)
    {
        anexo->comboQChange(2);
        ASSERT_TRUE(anexo->pnlConsolidadoVisivel);
        ASSERT_FALSE(anexo->BtnImprimirHabilitado);
        dialogos.responde(BotaoOk);   // the unpaid-commitment mismatch
        dialogos.responde(BotaoNao);  // not computed now: go on with the report
        consolidado ? anexo->btnConsolidadoClick() : anexo->btnPoderClick();
    }
    Currency total(int seq)
    {
        ClientDataSet cds;
        cds.LoadFromFile(dados("ANX1_RGF_Q582_PRINT.XML"));
        EXPECT_TRUE(cds.Locate("SEQ", seq)) << seq;
        return cds.FieldByName("TOTAL").AsCurrency();
    }
    Currency resumo(int ordem)
    {
        ClientDataSet cds;
        cds.LoadFromFile(dados("ANX07_Q582.XML"));
        EXPECT_TRUE(cds.Locate("ORDEM", ordem));
        return cds.FieldByName("VALOR01").AsCurrency();
    }
    // What summary row `ordem` says it was computed for: "period|last day|unit".
    static QString origem(int ordem)
    {
        for (const LinhaResumoLida &l : ResumoLimite::Le(RetornaCaminho(QStringLiteral("D"))))
            if (l.ORDEM == ordem)
                return QStringLiteral("%1|%2|%3")
                    .arg(l.origem.periodo, l.origem.fim.toString(QStringLiteral("dd/MM/yyyy")))
                    .arg(l.origem.unidade);
        return {};
    }
    int indiceEntidade(int codigo)
    {
        for (int i = 0; i < anexo->cmbEntidadeItens.size(); ++i)
            if (AnexoIRGF::CodigoEntidade(anexo->cmbEntidadeItens.at(i)) == QString::number(codigo)) return i;
        return -1;
    }
};

TEST(ModoAnexoI, CadaEntradaDaSeuModo)
{
    const struct {
        bool consolidado;
        const char *camara, *escolhida;
        char letra, cliente;
        const char *poder;
        double maximo, prudencial;
        const char *lmt;
        bool titulo;  // consolidated title
        const char *tipoTexto;
    } casos[] = {
        {false, "", "1", 'P', 'P', "P", 54, 51.3, "54%", false, "DES"},
        {false, "", "2", 'C', 'P', "C", 6, 5.7, "6%", false, "DCA"},
        {false, "2", "1", 'P', 'P', "P", 54, 51.3, "54%", false, "DES"},  // the chosen entity decides
        {false, "", "", 0, 'P', "P", 54, 51.3, "54%", false, "DES"},
        {false, "", "", 0, 'C', "C", 6, 5.7, "6%", false, "DCA"},       // a chamber's own module
        {false, "2", "", 0, 'P', "C", 6, 5.7, "6%", false, "DCA"},
        {true, "", "1", 'P', 'P', "P", 60, 57, "60%", true, "DES"},
        {true, "2", "", 0, 'P', "C", 6, 5.7, "6%", false, "DCA"},       // no consolidation with a chamber chosen
    };
    for (const auto &c : casos) {
        const ModoAnexo1 m = AnexoIRGF::Modo({c.consolidado, QLatin1String(c.camara), QLatin1String(c.escolhida),
                                              QChar(c.letra), QChar(c.cliente)});
        const QString caso = QStringLiteral("%1 %2 %3").arg(c.consolidado).arg(QLatin1String(c.camara), QLatin1String(c.escolhida));
        EXPECT_EQ(m.PODER, QLatin1String(c.poder)) << caso.toStdString();
        EXPECT_EQ(m.PERC_LIMITE_MAXIMO, c.maximo) << caso.toStdString();
        EXPECT_EQ(m.PERC_LIMITE_PRUDENCIAL, c.prudencial) << caso.toStdString();
        EXPECT_EQ(m.LMT, QLatin1String(c.lmt)) << caso.toStdString();
        EXPECT_EQ(m.titulo.contains(u"CONSOLIDADO"), c.titulo) << caso.toStdString();
        EXPECT_EQ(m.tipoTexto(), QLatin1String(c.tipoTexto)) << caso.toStdString();
    }
    EXPECT_EQ(AnexoIRGF::CodigoEntidade(QStringLiteral("1001  -  CAMARA MUNICIPAL")), u"1001");
}

TEST_F(AnexoIRGFTeste, PorEntidadeNoFimDoAno)
{
    mostra();
    fimDoAno(false);
    // the unpaid commitments computed at 31/12 disagree with those inscribed (none)
    ASSERT_GE(dialogos.mostrados.size(), 2u);
    EXPECT_TRUE(dialogos.mostrados[0].texto.startsWith(u"Inconsistência nos Valores de Restos à Pagar:\r\n\r\nValor no Módulo Contas é de: "));
    EXPECT_EQ(dialogos.mostrados[1].titulo, u"Pergunta ?");

    EXPECT_EQ(total(1), Currency(15000));
    EXPECT_EQ(total(5), Currency(4000));
    EXPECT_EQ(total(30), Currency(11000));
    EXPECT_EQ(total(40), Currency(11000));
    EXPECT_EQ(total(50), Currency(100000));
    EXPECT_EQ(total(60), Currency(11));
    EXPECT_EQ(total(70), Currency(54000));
    EXPECT_EQ(total(80), Currency(51300));
    EXPECT_EQ(anexo->LMT, u"54%");
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RGF_ANX01_3QUAD.PDF")));
    EXPECT_TRUE(QFile::exists(anexo->arquivoPdf()));
    EXPECT_EQ(anexo->textoPeriodo(), u"PERIODO:Jan/2026 a Dez/2026");
    EXPECT_TRUE(anexo->BtnImprimirHabilitado);
    // the summary rows of annex VII, and the period in the history (not exceeded)
    EXPECT_EQ(resumo(1), Currency(11000));
    EXPECT_EQ(resumo(2), Currency(54000));
    EXPECT_EQ(resumo(3), Currency(51300));
    for (int ordem : {1, 2, 3}) EXPECT_EQ(origem(ordem), u"3º quadrimestre de 2026|31/12/2026|1") << ordem;
    const auto historico = HistoricoLimite(RetornaCaminho(QStringLiteral("D"))).Le();
    ASSERT_FALSE(historico.empty());
    EXPECT_EQ(historico.back().ANO, 2026);
    EXPECT_EQ(historico.back().QUADRIMESTRE, 3);
    EXPECT_FALSE(historico.back().SIT);
    // the history has the second quadrimester above the limit (55.2 %): the note
    // traces its return over the 2nd and 3rd quadrimesters and the 1st of next year
    EXPECT_TRUE(anexo->trajetoria.visivel);
    EXPECT_DOUBLE_EQ(*anexo->trajetoria.PERC_TDP_1, 55.2);
    EXPECT_DOUBLE_EQ(*anexo->trajetoria.PERC_TDP_2, 11);
    EXPECT_EQ(anexo->trajetoria.colunas[2], (ColunaNota{2027, 1}));
    EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("Qd1")).caption, u"2º Quadrimestre");
    EXPECT_TRUE(anexo->relatorio.Relatorio.component(QStringLiteral("SubNota")).visible);
    // the publication text file at the fixed clock
    EXPECT_GOLDEN(QStringLiteral("AN01-559-executivo.txt"), arquivoPublicado(QStringLiteral("AN01-559.TXT")));
}

// The year's close with the unpaid commitments of RestosPessoal, in both powers: column
// ( b ) by the lines' own conditions and the DTP from it; the executive run in thousands,
// the chamber chosen in the window with its own limits, then chosen in the main window.
TEST_F(AnexoIRGFTeste, ColunaBDoFimDoAnoNosDoisPoderes)
{
    db::ScriptRunner(dm->Conexao).run(teste::RestosPessoal(), QStringLiteral("restos"));
    const auto legenda = [&](int seq) {
        ClientDataSet cds;
        cds.LoadFromFile(dados("ANX1_RGF_Q582_PRINT.XML"));
        EXPECT_TRUE(cds.Locate("SEQ", seq)) << seq;
        return cds.FieldByName("NOCAT").AsString();
    };
    mostra();
    anexo->grunidIndice = 1;
    fimDoAno(false);
    // 1,320 gross, 370 not counted (70 indemnities, 300 retired staff on pension resources)
    EXPECT_EQ(anexo->colunaB[1], Currency::fromDouble(1.32));
    EXPECT_EQ(anexo->colunaB[5], Currency::fromDouble(0.37));
    EXPECT_EQ(anexo->colunaB[9], Currency::fromDouble(0.3));
    EXPECT_EQ(anexo->colunaB.count(10), 0u);
    // DTP = 11,000 + (1,320 - 370) = 11,950, in thousands
    EXPECT_EQ(total(40), Currency::fromDouble(11.95));
    EXPECT_EQ(resumo(1), Currency(11950));
    EXPECT_TRUE(origem(1).endsWith(u"|31/12/2026|1000")) << origem(1).toStdString();
    EXPECT_TRUE(legenda(70).endsWith(u"<54%>"));
    int avisos = 0;
    for (const PedidoDialogo &d : dialogos.mostrados) avisos += d.texto.contains(u"Entidade 1, empenho 7");
    EXPECT_EQ(avisos, 1);

    // The chamber chosen in the window: its own commitments, its own limits
    anexo->grunidIndice = 0;
    anexo->cmbEntidadeIndice = indiceEntidade(2);
    fimDoAno(false);
    EXPECT_EQ(anexo->modo.PERC_LIMITE_MAXIMO, 6);
    EXPECT_EQ(anexo->colunaB[1], Currency(450));
    EXPECT_EQ(anexo->colunaB[10], Currency(300));
    EXPECT_EQ(anexo->colunaB[5], Currency(300));
    // rows 1 and 5 of column ( a ) are both 2,800 (elements 11 and 13 on 'CE'): DTP 150
    EXPECT_EQ(total(30), Currency());
    EXPECT_EQ(total(40), Currency(150));
    EXPECT_TRUE(legenda(70).endsWith(u"<6%>")) << legenda(70).toStdString();
    EXPECT_TRUE(legenda(80).endsWith(u"<5,7%>")) << legenda(80).toStdString();

    // The chamber chosen in the main window. The module's own store has no row for line
    // 10, so neither column takes it out: DTP = 2,800 + 450
    estado.EMPRESA_CAMARA = QStringLiteral("2");
    anexo->cmbEntidadeIndice = -1;
    fimDoAno(false);
    EXPECT_EQ(anexo->colunaB[1], Currency(450));
    EXPECT_EQ(anexo->colunaB[2], Currency(300));
    EXPECT_EQ(anexo->colunaB.count(10), 0u);
    EXPECT_EQ(total(40), Currency(3250));
    EXPECT_TRUE(legenda(70).endsWith(u"<6%>")) << legenda(70).toStdString();
}

// The page as printed at the year's close after the 2nd quadrimester's excess: the unit
// in thousands, the return-to-limit note, and the signatures below it, no text over
// another.
TEST_F(AnexoIRGFTeste, NotaEAssinaturasNaPagina)
{
    mostra();
    anexo->grunidIndice = 1;
    fimDoAno(false);
    ASSERT_TRUE(anexo->trajetoria.visivel);
    const report::Document doc = report::layoutReport(anexo->relatorio.Relatorio);
    QStringList textos;
    bool nota = false, assinatura = false;
    for (const report::Page &pagina : doc.pages)
        for (const report::PageItem &item : pagina.items) {
            if (item.kind != report::PageItem::Kind::Text) continue;
            textos << item.text;
            nota = nota || item.component == u"SubNota";
            assinatura = assinatura || item.text == u"Helena Quimera Souto";
        }
    // Nothing over anything: the note's values stand apart from the next column's captions.
    report::VerificadorLeiaute verificador;
    const QString falhas = report::VerificadorLeiaute::relata(verificador.verifica(doc));
    EXPECT_TRUE(falhas.isEmpty()) << falhas.toStdString();
    EXPECT_TRUE(nota);
    EXPECT_TRUE(assinatura);
    EXPECT_TRUE(textos.contains(QStringLiteral("R$ Milhares")));
    EXPECT_FALSE(textos.contains(QStringLiteral("R$ 1")));
}

TEST_F(AnexoIRGFTeste, ConsolidadoDepoisPorEntidade)
{
    mostra();
    fimDoAno(true);
    EXPECT_EQ(anexo->modo.PERC_LIMITE_MAXIMO, 60);
    EXPECT_EQ(anexo->LMT, u"60%");
    EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppRGF1Tit2")).caption,
              u"DEMONSTRATIVO CONSOLIDADO DA DESPESAS COM PESSOAL");
    EXPECT_EQ(total(30), Currency(13800));  // the chamber's 2,800 counted
    EXPECT_EQ(total(70), Currency(60000));

    // the next run by entity leaves the chamber out again
    fimDoAno(false);
    EXPECT_EQ(total(30), Currency(11000));
    EXPECT_EQ(anexo->EMPRESA_EXCLUIDA_ANX1, u"2");
}

TEST_F(AnexoIRGFTeste, CamaraEscolhidaESemRCL)
{
    mostra();
    anexo->comboQChange(1);  // second quadrimester: no year-end panel
    EXPECT_FALSE(anexo->pnlConsolidadoVisivel);
    anexo->cmbEntidadeIndice = indiceEntidade(2);
    ASSERT_GE(anexo->cmbEntidadeIndice, 0);
    rcl(0);  // BIM4 is 0 too
    dialogos.responde(BotaoNao);
    anexo->BtnImprimirClick();
    EXPECT_TRUE(dialogos.mostrados.back().texto.startsWith(u"Efetue o Calculo do Anexo III"));
    EXPECT_FALSE(QFile::exists(dados("ANX07_Q582.XML")));  // no summary after a refusal

    // with the RCL: the chamber's own expense against 6 %
    ClientDataSet cds;
    cds.LoadFromFile(dados("ANX3_RCL_TOT.XML"));
    ASSERT_TRUE(cds.Locate("ANO", 2026));
    cds.Edit();
    cds.FieldByName("BIM4").SetAsCurrency(50000);
    cds.Post();
    cds.SaveToFile(dados("ANX3_RCL_TOT.XML"));
    cds.Close();
    anexo->BtnImprimirClick();
    EXPECT_EQ(anexo->modo.PERC_LIMITE_MAXIMO, 6);
    EXPECT_EQ(anexo->modo.tipoTexto(), u"DCA");
    // Sep/2025 to Aug/2026, no previous exercise: the chamber's January, February and August
    EXPECT_EQ(total(2), Currency(2800));
    EXPECT_EQ(total(10), Currency(2800));
    EXPECT_EQ(total(70), Currency(3000));
    EXPECT_TRUE(QFile::exists(dados("ANX1_DP_Q582_DADOS2.XML")));  // the chamber's own store
}

TEST_F(AnexoIRGFTeste, SemPeriodoNadaRoda)
{
    mostra();
    EXPECT_FALSE(anexo->Executa());
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados[0].texto, u"Atenção Informe o Quadrimestre Desejado");
    anexo->OPClick(1);
    EXPECT_FALSE(anexo->Executa());
    EXPECT_EQ(dialogos.mostrados.back().texto, u"Atenção Informe o Semestre Desejado");
    EXPECT_FALSE(QFile::exists(dados("ANX1_RGF_Q582_PRINT.XML")));
}

TEST_F(AnexoIRGFTeste, JanelaMostraOsPeriodosDoRGF)
{
    RegistraJanelasRGF(*dm);
    std::unique_ptr<QWidget> w(RegistroJanelas::cria(QStringLiteral("FGR_577_Anx01"), nullptr));
    auto *janela = dynamic_cast<TFGR_577_Anx01 *>(w.get());
    ASSERT_TRUE(janela);
    janela->show();
    EXPECT_FALSE(janela->combomes->isVisible());
    EXPECT_TRUE(janela->OP->isVisible());
    EXPECT_TRUE(janela->comboQ->isVisible());
    EXPECT_FALSE(janela->comboS->isVisible());
    EXPECT_EQ(janela->comboQ->count(), 3);
    EXPECT_EQ(janela->Panel1->text(), u"Informe o Quadrimestre Desejado");
    janela->OPItens.at(1)->setChecked(true);
    EXPECT_TRUE(janela->comboS->isVisible());
    EXPECT_EQ(janela->comboS->itemText(1), u"7 - Julho   a     Dezembro");
    EXPECT_EQ(janela->Panel1->text(), u"Informe o Semestre Desejado");
    janela->comboS->setCurrentIndex(1);  // the year's last period, executive entity
    EXPECT_TRUE(janela->pnlConsolidado->isVisible());
    EXPECT_FALSE(janela->BtnImprimir->isEnabled());
    janela->OPItens.at(0)->setChecked(true);
    EXPECT_FALSE(janela->pnlConsolidado->isVisible());
    EXPECT_TRUE(janela->BtnImprimir->isEnabled());
    EXPECT_GT(janela->cmbEntidade->count(), 1);
}

}  // namespace

namespace {

// The warning about the appropriations' entities, on the fixture's appropriations.
TEST_F(AnexoIRGFTeste, AvisoDasEntidadesDasFichas)
{
    const struct {
        const char *sql;
        const char *inicio;  // of the warning; empty: none
    } casos[] = {
        {"UPDATE DESDIS SET FUNCAO = NULL, PODER = NULL", ""},
        // the chamber's appropriations on function 01, the others on power 02
        {"UPDATE DESDIS SET FUNCAO = CASE WHEN EMPRESA = 2 THEN '01' ELSE '04' END, "
         "PODER = CASE WHEN EMPRESA = 2 THEN '01' ELSE '02' END",
         ""},
        // an executive appropriation booked to the chamber's entity
        {"UPDATE DESDIS SET EMPRESA = 2 WHERE EMPRESA <> 2", "As entidades das fichas da despesa devem ser entidades diferentes"},
        // the chamber's appropriations without an entity
        {"UPDATE DESDIS SET EMPRESA = NULL WHERE FUNCAO = '01'", "As entidades das fichas da despesa não estão definidas!"},
    };
    for (const auto &c : casos) {
        executa(c.sql);
        const QString aviso = AnexoIRGF::AvisoEntidades(dm->Conexao, false);
        if (*c.inicio == 0) EXPECT_TRUE(aviso.isEmpty()) << c.sql << aviso.toStdString();
        else EXPECT_TRUE(aviso.startsWith(QString::fromUtf8(c.inicio))) << c.sql << aviso.toStdString();
    }
}

}  // namespace

namespace {

// The state MS export opens annex I with Tag 2 and a semester: the kind and its box set
// and locked, the MS box checked.
TEST_F(AnexoIRGFTeste, AberturaEmLoteDoSemestre)
{
    anexo->Tag = 2;
    anexo->varMes = 1;
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_EQ(anexo->OPIndice, 1);
    EXPECT_FALSE(anexo->OPHabilitado);
    EXPECT_TRUE(anexo->comboSVisivel);
    EXPECT_FALSE(anexo->comboQVisivel);
    EXPECT_EQ(anexo->textoPeriodoRGF(), u"7 - Julho   a     Dezembro");
    EXPECT_EQ(anexo->Panel5Legenda, u"Informe o Semestre Desejado");
    EXPECT_TRUE(anexo->ckmsMarcado);
}

}  // namespace

namespace {

// The state PI header names the period's first and last months.
TEST(ModoAnexoI, ReferenciaDoLeiautePiaui)
{
    const struct {
        int tipo, item;
        const char *referencia;
    } casos[] = {
        {Quadrimestre, 0, "Referência: JANEIRO/2014 A ABRIL/2014"},
        {Quadrimestre, 1, "Referência: MAIO/2014 A AGOSTO/2014"},
        {Quadrimestre, 2, "Referência: SETEMBRO/2014 A DEZEMBRO/2014"},
        {Semestre, 1, "Referência: JANEIRO/2014 A DEZEMBRO/2014"},  // the second semester from January
    };
    for (const auto &c : casos)
        EXPECT_EQ(ReferenciaDoPeriodo(*PeriodoRGF::DoItem(c.tipo, c.item, 2014), QStringLiteral("2014")), QString::fromUtf8(c.referencia))
            << c.tipo << c.item;
}

// "Sim" to computing the unpaid commitments now: their window opens on this year's
// database and the run ends without a report, the year-end choice offered again.
TEST_F(AnexoIRGFTeste, SimApuraOsRestosSemRelatorio)
{
    QFile::remove(dados("ANX1_RGF_Q582_PRINT.XML"));
    mostra();
    anexo->comboQChange(2);
    int abertas = 0, tag = -1;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *restos = qobject_cast<TFrmRestosVinc *>(w); restos && restos->isVisible()) {
                ++abertas;
                tag = restos->Tag;
                restos->reject();
            }
    });
    vigia.start(5);
    dialogos.responde(BotaoOk);   // the mismatch
    dialogos.responde(BotaoSim);  // compute them now
    anexo->btnPoderClick();
    vigia.stop();
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(tag, 2);
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_EQ(dialogos.mostrados[1].texto, u"Deseja Apurar os Restos à Pagar Agora? se sim irá cancelar a geração do relatório!");
    EXPECT_EQ(dialogos.mostrados[1].titulo, u"Pergunta ?");
    EXPECT_FALSE(QFile::exists(dados("ANX1_RGF_Q582_PRINT.XML")));
    EXPECT_FALSE(QFile::exists(dados("ANX07_Q582.XML")));
    EXPECT_TRUE(anexo->pnlConsolidadoVisivel);
    EXPECT_FALSE(anexo->BtnImprimirHabilitado);
}

// A run with the history panel open in the state PI layout: the row typed before the run
// and the run's own row both reach the file and the panel.
TEST_F(AnexoIRGFTeste, ExecucaoComOPainelAbertoNoLeiautePiaui)
{
    mostra();
    anexo->BitBtn3Click();
    ClientDataSet &tpd = anexo->painel.cdsTPD;
    ASSERT_TRUE(tpd.Active());
    tpd.Append();
    tpd.FieldByName("ANO").SetAsInteger(2025);
    tpd.FieldByName("QUADRIMESTRE").SetAsInteger(3);
    tpd.FieldByName("TRCL").SetAsCurrency(1000000);
    tpd.FieldByName("TDP").SetAsCurrency(500000);
    tpd.Post();
    anexo->rgVisivel = true;
    anexo->rgIndice = 1;
    fimDoAno(false);
    report::Report &r = anexo->relatorio.Relatorio;
    EXPECT_EQ(r.component(QStringLiteral("PERI1")).caption, u"Referência: SETEMBRO/2026 A DEZEMBRO/2026");
    EXPECT_EQ(r.component(QStringLiteral("PERI")).caption, u"PERIODO:Jan/2026 a Dez/2026");
    EXPECT_TRUE(tpd.Locate("ANO;QUADRIMESTRE", QVariantList{2026, 3}));  // the panel shows the run's row
    anexo->painel.Fecha();
    const auto h = HistoricoLimite(RetornaCaminho(QStringLiteral("D"))).Le();
    ASSERT_EQ(h.size(), 4u);  // the demo's two, the typed one, the run's
    EXPECT_EQ(h[0].ANO, 2025);
    EXPECT_DOUBLE_EQ(h[0].PERC, 50);
    EXPECT_EQ(h[3].QUADRIMESTRE, 3);
    EXPECT_DOUBLE_EQ(h[3].PERC, 11);
}

// The panel in the window: its grid's columns, a typed amount, the flag's click, the
// quadrimester's pick list, and the edits written as the window closes.
TEST_F(AnexoIRGFTeste, PainelDoHistoricoNaJanela)
{
    TFGR_577_Anx01 janela(*dm);
    janela.show();
    EXPECT_FALSE(janela.Panel3->isVisible());
    janela.BitBtn3->click();
    ASSERT_TRUE(janela.Panel3->isVisible());
    EXPECT_EQ(janela.LMT->text(), u"54%");
    QAbstractItemModel *m = janela.DBGrid1->model();
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c) titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos.join(u'|'), u"Exercício|Quadrimestre|TOTAL RCL|TOTAL TDP|%|EXCEDEU");
    ASSERT_EQ(m->rowCount(), 2);  // the demo's 1st (51.2 %) and 2nd (55.2 %) of 2026
    const QModelIndex sit = m->index(0, 5);
    EXPECT_EQ(m->data(sit, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(m->data(sit).toString().isEmpty());
    EXPECT_FALSE(m->flags(sit) & Qt::ItemIsEditable);

    // 600,000 of an RCL of 1,000,000: 60 %, above the limit
    EXPECT_TRUE(m->setData(m->index(0, 3), QStringLiteral("600000")));
    EXPECT_EQ(m->data(sit, Qt::CheckStateRole).toInt(), Qt::Checked);
    emit janela.DBGrid1->clicked(sit);
    EXPECT_EQ(m->data(sit, Qt::CheckStateRole).toInt(), Qt::Unchecked);

    std::unique_ptr<QWidget> editor(janela.DBGrid1->itemDelegate()->createEditor(janela.DBGrid1, {}, m->index(0, 1)));
    auto *lista = qobject_cast<QComboBox *>(editor.get());
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->count(), 3);
    janela.DBGrid1->itemDelegate()->setEditorData(lista, m->index(0, 1));
    EXPECT_EQ(lista->currentText(), u"01");

    janela.reject();
    const auto h = HistoricoLimite(RetornaCaminho(QStringLiteral("D"))).Le();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].TDP, Currency(600000));
    EXPECT_DOUBLE_EQ(h[0].PERC, 60);
    EXPECT_FALSE(h[0].SIT);  // as the click left it
}

}  // namespace
