// Annex VI's print run on the demo installation, with the exercise's ledger, cash book
// and privatisation receipts replaced by the small ones of ExercicioAnexo6.h (balances
// worked out in Anexo6ConstrutorTest.cpp).
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/RegistroRREO.h"
#include "rreo/anexo06/ExercicioAnexo6.h"
#include "rreo/anexo06/uRREO_ANX6.h"

#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/PastaTrabalhoTeste.h"
#include "platform/planilha/Planilha.h"
#include "shell/UAnexoimprime.h"
#include "support/AbridorRegistro.h"
#include "support/DigitaGrade.h"
#include "platform/ErroAplicacao.h"
#include "platform/FormatoBR.h"
#include "platform/db/ScriptRunner.h"
#include "platform/report/Paginator.h"
#include "shell/Caminhos.h"
#include "shell/RegistroJanelas.h"
#include "support/Golden.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <memory>

using namespace q582;

namespace {

class Anexo06Teste : public teste::ExecucaoAnexoTeste {
protected:
    void SetUp() override
    {
        ExecucaoAnexoTeste::SetUp();
        for (const char *script : {teste::LimpaMovimentosAnexo6, teste::CadastrosAnexo6, teste::MovimentosAnexo6})
            db::ScriptRunner(dm->Conexao).run(QString::fromLatin1(script), QStringLiteral("anexo VI"));
        executa("UPDATE CADCLI SET TRANSP_WEB = 'N', EST = 'SP'");
        estado.USA_PLANO_TCE = QStringLiteral("N");
        anexo = std::make_unique<Anexo06>(*dm);
    }
    void TearDown() override
    {
        anexo.reset();
        ExecucaoAnexoTeste::TearDown();
    }

    // An interactive run of bimester `bimestre` in unit `unidade` (0 reais, 1 thousands).
    void roda(int bimestre, int unidade = 0)
    {
        anexo->FormCreate();
        anexo->FormShow();
        anexo->combomesChange(bimestre - 1);
        anexo->grunidIndice = unidade;
        ASSERT_TRUE(anexo->Executa());
    }
    static QString arquivoDados(const char *nome)
    {
        return QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QString::fromLatin1(nome));
    }
    static QStringList campos(ClientDataSet &cds)
    {
        QStringList nomes;
        for (int i = 0; i < cds.FieldCount(); ++i) nomes << cds.Fields(i).FieldName();
        return nomes;
    }
    // "LINHA:C/D/E/G" of every staging row of a file, in file order ("-" for empty).
    static QStringList linhasEstagio(const QString &arquivo)
    {
        ClientDataSet estagio;
        estagio.LoadFromFile(arquivo);
        QStringList linhas;
        for (estagio.First(); !estagio.Eof(); estagio.Next()) {
            QStringList v;
            for (const char *c : {"C", "D", "E", "G"}) {
                const Field &f = estagio.FieldByName(c);
                v << (f.IsNull() ? QStringLiteral("-") : f.AsCurrency().toString(2));
            }
            linhas << estagio.FieldByName("LINHA").AsString() + u':' + v.join(u'/');
        }
        return linhas;
    }
    // Types the goal in reais through the goal panel.
    void defineMeta(const QString &valor)
    {
        anexo->BitBtn1Click();
        ASSERT_TRUE(anexo->Panel4Visivel);
        anexo->cdsMetas.Edit();
        anexo->cdsMetas.FieldByName("VALOR").SetAsCurrency(*Currency::parse(valor));
        anexo->BitBtn2Click();
        ASSERT_FALSE(anexo->Panel4Visivel);
    }
    QStringList avisosMeta() const
    {
        QStringList avisos;
        for (const PedidoDialogo &p : dialogos.mostrados)
            if (p.texto.contains(QStringLiteral("Meta de Resultado Nominal"))) avisos << p.texto;
        return avisos;
    }

    std::unique_ptr<Anexo06> anexo;
};

}  // namespace

// Each run leaves the annex data file with the builder's fields in their order, the
// lines of all three groups in the run's unit; the staging file takes the lines with a
// sheet row group by group, then the goal row in the run's unit; the goal store keeps
// the typed reais.
TEST_F(Anexo06Teste, LeavesTheDataFileTheStagingRowsAndTheGoalStore)
{
    anexo->FormCreate();
    anexo->FormShow();
    // The goal store exists once the window shows: one zero goal.
    ClientDataSet meta;
    meta.LoadFromFile(arquivoDados(Anexo06::ArquivoMeta));
    EXPECT_EQ(campos(meta), (QStringList{"NOME", "VALOR"}));
    EXPECT_EQ(meta.FieldByName("NOME").Size(), 100);
    EXPECT_EQ(meta.FieldByName("NOME").AsString(),
              QStringLiteral("META DE RESULTADO NOMINAL FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERCÍCIO DE REFERÊNCIA"));
    EXPECT_TRUE(meta.FieldByName("VALOR").AsCurrency().isZero());
    defineMeta(QStringLiteral("1234567.89"));

    roda(3, 1);
    ClientDataSet dados;
    dados.LoadFromFile(arquivoDados(Anexo06::ArquivoDados));
    EXPECT_EQ(campos(dados), (QStringList{"SEQ", "LINHAMA", "GRUPO", "TIPO", "NOME", "EXPORTAR", "EXER_ANT", "BIM_ANT",
                                         "BIM_ATUAL", "BIMESTRE", "UNIDADE", "LINHARN", "SIGAPLRF_RO"}));
    EXPECT_EQ(dados.RecordCount(), 21);
    ASSERT_TRUE(dados.Locate(QStringLiteral("SEQ"), 9));
    EXPECT_EQ(dados.FieldByName("BIM_ATUAL").AsCurrency(), *Currency::parse(QStringLiteral("689.57")));
    EXPECT_EQ(dados.FieldByName("BIMESTRE").AsString(), QStringLiteral("3"));
    EXPECT_EQ(dados.FieldByName("UNIDADE").AsInteger(), 1000);

    ClientDataSet estagio;
    estagio.LoadFromFile(arquivoDados(Anexo06::ArquivoEstagioMA));
    EXPECT_EQ(campos(estagio), (QStringList{"LINHA", "C", "D", "E", "G", "SIGAPLRF_RO", "DESCRLRF_RO"}));
    const QStringList esperadas = {
        "12:1062.00/-/982.57/982.57", "13:200.00/-/165.00/205.00", "14:215.00/-/165.00/195.00",
        "15:25.00/-/25.00/35.00",     "16:40.00/-/25.00/25.00",    "17:862.00/-/817.57/777.57",
        "18:0.00/-/12.00/15.00",      "19:82.00/-/103.00/103.00",  "20:780.00/-/726.57/689.57",
        "21:-/-37.00/-/-90.43",       "35:506.00/-/506.00/526.00", "35:500.00/-/500.00/520.00",
        "35:6.00/-/6.00/6.00",        "36:147.00/-/152.00/152.00", "37:80.00/-/85.00/85.00",
        "38:0.00/-/0.00/0.00",        "39:70.00/-/70.00/70.00",    "40:3.00/-/3.00/3.00",
        "41:359.00/-/354.00/374.00",  "42:6.00/-/6.00/6.00",       "43:353.00/-/348.00/368.00",
        "29:-/-/-/1234.57"};
    EXPECT_EQ(linhasEstagio(arquivoDados(Anexo06::ArquivoEstagioMA)), esperadas);
    EXPECT_EQ(anexo->metaNaUnidade(), *Currency::parse(QStringLiteral("1234.57")));
    ASSERT_TRUE(estagio.Locate(QStringLiteral("LINHA"), 12));
    EXPECT_EQ(estagio.FieldByName("SIGAPLRF_RO").AsString(), QStringLiteral("106010100000000"));
    EXPECT_EQ(estagio.FieldByName("DESCRLRF_RO").AsString(), QStringLiteral("DÍVIDA CONSOLIDADA (I)"));

    meta.LoadFromFile(arquivoDados(Anexo06::ArquivoMeta));
    EXPECT_EQ(meta.FieldByName("VALOR").AsCurrency(), *Currency::parse(QStringLiteral("1234567.89")));
    // No SIGAP run: no SIGAP store.
    EXPECT_FALSE(QFile::exists(arquivoDados(Anexo06::ArquivoSigap)));
    EXPECT_FALSE(dm->Estado().GEROU_RREO_ANX6);
    EXPECT_FALSE(tdmms.FazAnexoVI);
}

// A SIGAP run (opened with Tag 1, the period preset, MODO_SIGAP set) stages the two
// SIGAP lines with their codes, writes the SIGAP store without the goal row and leaves
// the "generated" flag for the SIGAP window.
TEST_F(Anexo06Teste, ASigapRunWritesTheSigapStoreWithoutTheGoalRow)
{
    dm->Estado().MODO_SIGAP = true;
    anexo->Tag = 1;
    anexo->varMes = 2;
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_FALSE(anexo->combomesHabilitado);
    EXPECT_TRUE(anexo->grunidHabilitado);
    EXPECT_EQ(anexo->combomesTexto(), QStringLiteral("3 - Maio - Junho"));
    ASSERT_TRUE(anexo->Executa());
    EXPECT_TRUE(dm->Estado().GEROU_RREO_ANX6);

    const QStringList sigap = linhasEstagio(arquivoDados(Anexo06::ArquivoSigap));
    EXPECT_TRUE(sigap.contains(QStringLiteral("9000:0.00/-/0.00/0.00")));
    EXPECT_TRUE(sigap.contains(QStringLiteral("9001:0.00/-/0.00/0.00")));
    for (const QString &l : sigap) EXPECT_FALSE(l.startsWith(QStringLiteral("29:"))) << qPrintable(l);
    EXPECT_EQ(linhasEstagio(arquivoDados(Anexo06::ArquivoEstagioMA)).size(), sigap.size() + 1);
    ClientDataSet loja;
    loja.LoadFromFile(arquivoDados(Anexo06::ArquivoSigap));
    ASSERT_TRUE(loja.Locate(QStringLiteral("LINHA"), 9001));
    EXPECT_EQ(loja.FieldByName("SIGAPLRF_RO").AsString(), QStringLiteral("106010300000000"));
    EXPECT_EQ(loja.FieldByName("DESCRLRF_RO").AsString(), QStringLiteral("Obrigações não Integrantes da DC"));
}

// The publication text file of bimester 3, byte for byte at the fixed clock: the
// privatisation and goal records, then one balance record per exported line in SEQ
// order with the processed unpaid commitments at the opening after each of their lines;
// the year and the month "06" in every record, every record 85 characters.
TEST_F(Anexo06Teste, WritesThePublicationTextFile)
{
    anexo->FormCreate();
    anexo->FormShow();
    defineMeta(QStringLiteral("-50000.00"));
    roda(3);
    const QByteArray texto = arquivoPublicado(QStringLiteral("AN06-560.TXT"));
    EXPECT_GOLDEN(QStringLiteral("anexo06-bimestre3-AN06-560.TXT"), texto);
    const QList<QByteArray> registros = texto.split('\n');
    ASSERT_GT(registros.size(), 2);
    EXPECT_TRUE(registros.last().isEmpty());
    for (qsizetype i = 1; i + 1 < registros.size(); ++i) {
        const QByteArray &r = registros.at(i);
        EXPECT_EQ(r.size(), 86) << r.constData();  // 85 and the CR
        EXPECT_EQ(r.mid(15, 6), QByteArray("202606")) << r.constData();
    }
    EXPECT_TRUE(texto.contains("06RecRECPRIVATI202606+000000000000000+000000001500000                                \r\n"));
    EXPECT_TRUE(texto.contains("06RecMETA_RN   202606+000000000000000-000000005000000                                \r\n"));
    EXPECT_TRUE(texto.contains("06ConRESTOS_ANO202606+000000000000000+000000000000000+000000002500000+000000000000000\r\n"
                               "06ConRESTOSPGAR202606+000000000000000+000000000000000+000000004000000+000000000000000\r\n"));
    EXPECT_TRUE(texto.contains("06ConRESTOANOPS202606+000000000000000+000000000000000+000000000300000+000000000000000\r\n"
                               "06ConRESTPGARPS202606+000000000000000+000000000000000+000000000300000+000000000000000\r\n"));
    EXPECT_EQ(texto.count("06ConPASSPERMPS"), 3);
}

// The zero goal is announced once per run, after the annex is computed; a run that has
// to create the goal store says nothing. An unreadable goal store stops the run before
// the preview with its name, and stays as it was.
TEST_F(Anexo06Teste, TheGoalWarningAndAnUnreadableGoalStore)
{
    anexo->FormCreate();
    anexo->FormShow();
    roda(2);
    EXPECT_EQ(avisosMeta(), QStringList{QStringLiteral(
                                "Atenção : Meta de Resultado Nominal ainda não definida ou igual a Zero. Verifique!!!")});

    dialogos.mostrados.clear();
    ASSERT_TRUE(QFile::remove(arquivoDados(Anexo06::ArquivoMeta)));
    ASSERT_TRUE(anexo->Executa());
    EXPECT_TRUE(avisosMeta().isEmpty());
    EXPECT_TRUE(QFile::exists(arquivoDados(Anexo06::ArquivoMeta)));

    const QByteArray estragado = "<?xml version=\"1.0\"?><DATAPACKET><METADATA>";
    {
        QFile f(arquivoDados(Anexo06::ArquivoMeta));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(estragado);
    }
    const QString pdf = QDir(RetornaCaminho(QStringLiteral("AP"))).filePath(QStringLiteral("PAGINA/2026/STN_RREO_ANX065.PDF"));
    anexo->combomesChange(4);
    try {
        anexo->Executa();
        ADD_FAILURE() << "no error";
    } catch (const ErroAplicacao &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("ANX6_METAFISCAL.XML"))) << qPrintable(e.mensagem());
    }
    EXPECT_FALSE(QFile::exists(pdf));
    QFile f(arquivoDados(Anexo06::ArquivoMeta));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), estragado);
}

// The state MA workbook, written and read back: the unit in G10, each sheet row once (row
// 35 takes the pension debt's total, never a part of it), the result in row 27 and the
// goal in E31, in the run's unit; the other sheet untouched.
TEST_F(Anexo06Teste, FillsTheStateMAWorkbook)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    const QString planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
    teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo VI - Nominal"));
    std::unique_ptr<TFrmImprime> dialogo(new TFrmImprime(*dm));  // read for the workbook path
    dialogo->Edit1->setText(planilha);
    teste::AbridorRegistro abridor;
    anexo->FormCreate();
    anexo->FormShow();
    defineMeta(QStringLiteral("250000.00"));
    dialogos.responde(BotaoSim);  // export to the workbook
    dialogos.responde(BotaoNao);  // do not open it now
    roda(1, 1);

    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("Anexo VI - Nominal"));
    const auto celula = [&](const char *endereco) { return lida.le(QString::fromLatin1(endereco)).conteudo(); };
    const std::map<QString, QString> esperadas = {
        {"G10", "R$ 1.000,00"}, {"B12", "1062"}, {"D12", "1062"}, {"F12", "1062"}, {"B20", "780"}, {"D20", "780"},
        {"F20", "815"},         {"B27", "35"},   {"E27", "35"},   {"E31", "250"},  {"B35", "506"}, {"D35", "506"},
        {"F35", "506"},         {"B43", "353"},  {"C25", "No Bimestre"}, {"F25", "JAN A FEV 2026"}};
    for (const auto &[endereco, valor] : esperadas) EXPECT_EQ(celula(qPrintable(endereco)), valor) << qPrintable(endereco);
    EXPECT_TRUE(celula("B21").isEmpty());
    EXPECT_TRUE(celula("B29").isEmpty());
    EXPECT_EQ(celula("A48"), QStringLiteral("FONTE: ") + anexo->textoEntidade());
    lida.selecionaAba(QStringLiteral("Outra"));
    EXPECT_EQ(lida.le(QStringLiteral("A1")).conteudo(), QStringLiteral("7"));
    EXPECT_EQ(anexo->relatorio.Relatorio.component(QStringLiteral("ppLabel3")).caption, QStringLiteral("Bim Anterior"));
}

// State MA with no workbook path typed: the run tells the user (no export question)
// and goes on to the report.
TEST_F(Anexo06Teste, AnEmptyWorkbookPathIsToldAndTheRunGoesOn)
{
    executa("UPDATE CADCLI SET EST = 'MA'");
    std::unique_ptr<TFrmImprime> dialogo(new TFrmImprime(*dm));
    dialogo->Edit1->setText(QString());
    anexo->FormCreate();
    anexo->FormShow();
    defineMeta(QStringLiteral("250000.00"));
    dialogos.mostrados.clear();
    roda(1, 1);
    const auto &m = dialogos.mostrados;
    const auto aviso = std::find_if(m.begin(), m.end(), [](const PedidoDialogo &p) {
        return p.texto == QStringLiteral("O Caminho da Planilha informado não existe !");
    });
    ASSERT_NE(aviso, m.end());
    EXPECT_EQ(aviso->tipo, TipoDialogo::Erro);
    EXPECT_EQ(aviso->titulo, QStringLiteral("Atenção"));
    EXPECT_TRUE(std::none_of(m.begin(), m.end(), [](const PedidoDialogo &p) { return p.botoes != BotaoOk; }));
    EXPECT_GT(anexo->relatorio.Relatorio.component(QStringLiteral("PERI")).caption.size(), 0);
}

// Report captions follow the bimester; the deductions line prints "-" where it is not
// above zero; the pension part prints its lines.
TEST_F(Anexo06Teste, TheReportCaptionsAndTheDeductionsDash)
{
    db::ScriptRunner(dm->Conexao)
        .run(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, EMPRESA, BALCO, DATAE, IE, DEBIT, CREDI) "
                            "VALUES (50, 1, '321101', '01.01.2026', 2, 0, 1000000.00);\n"),
             QStringLiteral("restos"));
    roda(3);
    report::Report &r = anexo->relatorio.Relatorio;
    EXPECT_EQ(r.component(QStringLiteral("ppLabel46")).caption, QStringLiteral("Em 31 Dez 2025"));
    EXPECT_EQ(r.component(QStringLiteral("ppLabel3")).caption, QStringLiteral("Em 30 Abr 2026"));
    EXPECT_EQ(r.component(QStringLiteral("ppLabel17")).caption, QStringLiteral("Em 30 Jun 2026"));
    EXPECT_EQ(r.component(QStringLiteral("ppLabel7")).caption, QStringLiteral("JAN A JUN 2026"));
    // The pension table's column (c) is a balance at the bimester's end, headed as one.
    EXPECT_EQ(r.component(QStringLiteral("ppLabel21")).caption, QStringLiteral("Em 30 Jun 2026"));
    EXPECT_EQ(r.component(QStringLiteral("PERI")).caption, QStringLiteral("PERIODO: Janeiro a Junho 2026/BIMESTRE  Maio - Junho"));
    EXPECT_TRUE(r.component(QStringLiteral("SUBNOMINALPR")).visible);
    EXPECT_FALSE(r.component(QStringLiteral("ppAudesp")).visible);

    report::LayoutOptions opcoes;
    opcoes.printTime = Agora;
    QStringList deducoes, nomes;
    for (const report::Page &p : report::layoutReport(r, opcoes).pages)
        for (const report::PageItem &it : p.items) {
            if (it.component == QStringLiteral("ppDBNOME") || it.component == QStringLiteral("ppPrevNOME")) nomes << it.text;
            const bool valor = it.component == QStringLiteral("ppDBEXER_ANT") || it.component == QStringLiteral("ppDBBIM_ANT") ||
                               it.component == QStringLiteral("ppDBBIM_ATUAL");
            if (valor && !nomes.isEmpty() && nomes.last() == QStringLiteral("DEDUÇÕES (II)")) deducoes << it.text;
        }
    EXPECT_EQ(deducoes, (QStringList{"-", "-", "-"}));
    EXPECT_TRUE(nomes.contains(QStringLiteral("DÍVIDA FISCAL LÍQUIDA PREVIDENCIÁRIA (XI)=(IX-X)")));
    EXPECT_TRUE(nomes.contains(QStringLiteral("DÍVIDA CONSOLIDADA (I)")));
}

// The audit-court batch run: period and unit fixed, the export mark checked but never
// shown, and the export flag left set.
TEST_F(Anexo06Teste, TheAuditCourtBatchRunSetsTheExportFlag)
{
    anexo->Tag = 2;
    anexo->varMes = 5;
    anexo->FormCreate();
    anexo->FormShow();
    EXPECT_FALSE(anexo->combomesHabilitado);
    EXPECT_FALSE(anexo->grunidHabilitado);
    EXPECT_TRUE(anexo->ckmsMarcado);
    EXPECT_FALSE(anexo->ckmsVisivel);
    ASSERT_TRUE(anexo->Executa());
    EXPECT_TRUE(tdmms.FazAnexoVI);
    EXPECT_EQ(anexo->parametros().DATAF, QDate(2026, 12, 31));
    EXPECT_TRUE(anexo->arquivoPdf().endsWith(QStringLiteral("/STN_RREO_ANX066.PDF")));
}

// The dialog: the link fields feed the builder's pension link, "Parâmetros" shows the
// goal panel; the registered form opens from the print dialog's way in.
TEST_F(Anexo06Teste, TheDialogPassesTheLinkAndShowsTheGoalPanel)
{
    {  // the opener looks for an open "Form06" first: this one closes before it opens
        TForm06 janela(*dm);
        janela.show();
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Anexo VI - ") + dm->Estado().TEXTO_PORTARIA);
        EXPECT_TRUE(janela.PAINELVINCULO->isVisibleTo(&janela));
        EXPECT_FALSE(janela.Panel4->isVisibleTo(&janela));
        janela.BitBtn1->click();
        EXPECT_TRUE(janela.Panel4->isVisibleTo(&janela));
        janela.BitBtn3->click();
        EXPECT_FALSE(janela.Panel4->isVisibleTo(&janela));
        // The goal typed as amounts are shown; a text that is no amount is refused, quoted.
        janela.BitBtn1->click();
        const QModelIndex meta = janela.DBGrid1->model()->index(0, 0);
        ASSERT_TRUE(teste::digitaNaCelula(*janela.DBGrid1, meta, QStringLiteral("1,234,56")));
        ASSERT_FALSE(dialogos.mostrados.empty());
        EXPECT_EQ(dialogos.mostrados.back().texto, MensagemMoedaInvalida(QStringLiteral("1,234,56")));
        ASSERT_TRUE(teste::digitaNaCelula(*janela.DBGrid1, meta, QStringLiteral("-2.400.000,50")));
        janela.BitBtn2->click();
        {
            ClientDataSet gravada;
            gravada.LoadFromFile(arquivoDados(Anexo06::ArquivoMeta));
            EXPECT_EQ(gravada.FieldByName("VALOR").AsCurrency(), Currency::fromRaw(-24000005000));
        }

        // Enter moves from the group to the code, Up back.
        const auto tecla = [](QWidget *w, int k) {
            QKeyEvent evento(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(w, &evento);
        };
        janela.VINGRUPO->setFocus();
        tecla(janela.VINGRUPO, Qt::Key_Return);
        EXPECT_EQ(janela.focusWidget(), janela.VINCODIGO);
        tecla(janela.VINCODIGO, Qt::Key_Up);
        EXPECT_EQ(janela.focusWidget(), janela.VINGRUPO);

        janela.VINGRUPO->setText(QStringLiteral("003"));
        janela.combomes->setCurrentIndex(2);
        janela.BtnImprimir->click();
        EXPECT_EQ(janela.anexo().parametros().VINCULO_RPPS, QStringLiteral("003%"));
        ASSERT_TRUE(janela.anexo().cdsNominalPR.Active());
        ASSERT_TRUE(janela.anexo().cdsNominalPR.Locate(QStringLiteral("SEQ"), 22));
        EXPECT_EQ(janela.anexo().cdsNominalPR.FieldByName("BIM_ANT").AsCurrency(), *Currency::parse(QStringLiteral("19000.00")));
    }
    RegistraJanelasRREO(*dm);
    bool achou = false;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&achou] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *form = qobject_cast<TForm06 *>(w);
            if (!form || !form->isVisible()) continue;
            achou = form->combomes->currentIndex() == 3 && !form->combomes->isEnabled() && !form->grunid->isEnabled();
            form->reject();
        }
    });
    espera.start(10);
    AbreJanelaRelatorio(QStringLiteral("Form06"), 2, 3);
    EXPECT_TRUE(achou);
    RegistroJanelas::registra(QStringLiteral("Form06"), {});
}

namespace {

// The demo municipality as it stands: the year-end report, previewed and saved as PDF.
class Anexo06Demo : public teste::ExecucaoAnexoTeste {};

}  // namespace

TEST_F(Anexo06Demo, TheYearEndReportOfTheDemoMunicipalityShowsItsFigures)
{
    executa("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    estado.USA_PLANO_TCE = QStringLiteral("N");
    Anexo06 anexo(*dm);
    anexo.FormCreate();
    anexo.FormShow();
    anexo.combomesChange(5);
    ASSERT_TRUE(anexo.Executa());

    const auto valor = [&](ClientDataSet &cds, int seq, const char *coluna) {
        EXPECT_TRUE(cds.Locate(QStringLiteral("SEQ"), seq)) << seq;
        return cds.FieldByName(coluna).AsCurrency();
    };
    const Currency divida = valor(anexo.cdsNominal, 1, "BIM_ATUAL");
    const Currency atuarial = valor(anexo.cdsNominalPR, 21, "BIM_ATUAL");
    const Currency haveres = valor(anexo.cdsNominal, 4, "BIM_ATUAL");
    EXPECT_GT(divida, Currency());
    EXPECT_GT(atuarial, Currency());
    EXPECT_GT(haveres, Currency());

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-layout"), anexo.arquivoPdf(), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString primeira = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString &esperado :
         {QStringLiteral("PREFEITURA MUNICIPAL DE VILA QUIMERA"), QStringLiteral("DEMONSTRATIVO DO RESULTADO NOMINAL"),
          QStringLiteral("DÍVIDA CONSOLIDADA (I)"), QStringLiteral("RESULTADO NOMINAL"), QStringLiteral("Em 31 Dez 2025"),
          QStringLiteral("DISCRIMINAÇÃO DA META FISCAL"), QStringLiteral("REGIME PREVIDENCIÁRIO"), FormataMoeda(divida),
          FormataMoeda(atuarial)})
        EXPECT_TRUE(primeira.contains(esperado)) << qPrintable(esperado) << "\n" << qPrintable(primeira);
}
