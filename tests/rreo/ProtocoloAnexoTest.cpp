// A whole print run of a tiny annex (one builder, three lines) over the demo
// installation: data file, PDF, portal row, staging file, MA workbook cells, publication
// text file and the export flag.
#include "shell/ProtocoloAnexo.h"

#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/PastaTrabalhoTeste.h"
#include "platform/ArquivoTexto.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/IniFile.h"
#include "platform/TextoXml.h"
#include "platform/Progresso.h"
#include "platform/planilha/AbridorPlanilha.h"
#include "platform/planilha/ArquivoZip.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "anexos/ConstrutorAnexo.h"
#include "anexos/RegistrosTexto.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/DMMS.h"
#include "shell/InicioExecucaoSigap.h"
#include "shell/MarcaSigap.h"
#include "shell/SomasDaExecucao.h"
#include "shell/UAnexoimprime.h"
#include "support/AbridorRegistro.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include <functional>

#include <gtest/gtest.h>

using namespace q582;

namespace {

const QString kPrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE VILA QUIMERA");

// The annex's one builder: three lines, the second one proving the period it was given.
struct LinhaTeste {
    int ordem;
    const char *nome;
    int linhaMA;
    const char *sqlPrevisto;
    const char *sqlRealizado;
};

const std::vector<PassoAnexo<LinhaTeste>> kPassos{
    {LinhaTeste{1, "RECEITA A", 12, "SELECT 1234.56 FROM RDB$DATABASE", "SELECT 1000 FROM RDB$DATABASE"}},
    {LinhaTeste{2, "RECEITA B", 13, "SELECT 0 FROM RDB$DATABASE",
                "SELECT CASE WHEN CAST(:DATAI AS DATE) = DATE '2026-05-01' AND CAST(:DATAF AS DATE) = "
                "DATE '2026-06-30' THEN 250.5 ELSE -1 END FROM RDB$DATABASE"}},
    {LinhaTeste{3, "SEM LINHA", 0, "SELECT 10 FROM RDB$DATABASE", "SELECT 20 FROM RDB$DATABASE"}},
};

DescricaoAnexo descricaoTeste()
{
    DescricaoAnexo d;
    d.numero = 1;
    d.codigoPortal = QStringLiteral("RREO_ANX1");
    d.tituloPortal = QStringLiteral("Anexo 01 - Teste");
    d.arquivoEstagio = QStringLiteral("Q780AXTESTEMA.XML");
    d.planilha = QStringLiteral("Anexo Teste");
    d.celulaRodape = QStringLiteral("A40");
    d.geraTexto = true;
    d.sinalizador = &TDMMS::FazAnexoI;
    return d;
}

class AnexoTeste : public ProtocoloAnexo {
public:
    explicit AnexoTeste(Tdm &dm, DescricaoAnexo descricao = descricaoTeste()) : ProtocoloAnexo(dm, std::move(descricao))
    {
        m_relatorio.bind(m_pipeline);
        auto &cab = m_relatorio.pageHeader.withHeight(20).components;
        cab.label(QStringLiteral("cli1"), {0, 0, 190, 6}, {});
        cab.label(QStringLiteral("PERI"), {0, 7, 150, 6}, {});
        cab.label(QStringLiteral("ppunid"), {150, 7, 40, 6}, {});
        m_relatorio.pageHeader.components.region(QStringLiteral("ppR1"), {0, 14, 190, 5});
        m_relatorio.pageHeader.components.label(QStringLiteral("PERI1"), {0, 14, 190, 5}, {});
        m_relatorio.summary.withHeight(6).components.memo(QStringLiteral("obs"), {0, 0, 190, 5}, QStringLiteral("nota"));
        m_relatorio.detail.withHeight(6);
        m_relatorio.detail.dbText(QStringLiteral("NOME"), {0, 0, 100, 5}, QStringLiteral("NOME"));
        m_relatorio.detail.dbText(QStringLiteral("REALIZADO"), {100, 0, 40, 5}, QStringLiteral("REALIZADO"))
            .format(QStringLiteral("#,0.00;-#,0.00"));
    }

    ClientDataSet cds;
    std::function<void()> trabalhoEspecifico;  // the annex's own work after its builders
    std::function<void(ConstrutorAnexo &)> depoisDasLinhas;  // more of the builder's work
    report::Report &relatorio() { return m_relatorio; }
    PeriodoAnexo ultimoPeriodo;
    QString rodapeNaVisualizacao;  // the footer's regulation text while previewing
    QStringList armazensSigap;     // the stores a SIGAP run leaves

protected:
    report::Report &Relatorio() override { return m_relatorio; }
    QStringList ArmazensSigap() const override { return armazensSigap; }

    void ExecutaConstrutores(const PeriodoAnexo &periodo) override
    {
        ultimoPeriodo = periodo;
        ParametrosConstrutor par;
        par.DATAI = periodo.inicio;
        par.DATAF = periodo.fim;
        par.DIVISOR = periodo.DIVISOR;
        par.NUM_BIMESTRE = periodo.bimestre;
        par.ANO_REF = anoRelatorio();
        ProgressoNulo progresso;
        DefinicaoAnexo def{{{QStringLiteral("ORDEM"), FieldType::Integer},
                            {QStringLiteral("NOME"), FieldType::String, 40},
                            {QStringLiteral("LINHAMA"), FieldType::Integer},
                            {QStringLiteral("PREVISTO"), FieldType::Currency},
                            {QStringLiteral("REALIZADO"), FieldType::Currency}},
                           QStringLiteral("ORDEM"),
                           {QStringLiteral("PREVISTO"), QStringLiteral("REALIZADO")},
                           QStringLiteral("ORDEM"),
                           int(kPassos.size())};
        ConstrutorAnexo c(dm(), par, cds, progresso, def);
        c.Prepara();
        c.ExecutaPassos(kPassos, [&](const LinhaTeste &l) {
            c.AcrescentaLinha({{QStringLiteral("ORDEM"), l.ordem},
                               {QStringLiteral("NOME"), QString::fromUtf8(l.nome)},
                               {QStringLiteral("LINHAMA"), l.linhaMA}},
                              {c.NaUnidade(c.Soma(QString::fromUtf8(l.sqlPrevisto))),
                               c.NaUnidade(c.Soma(QString::fromUtf8(l.sqlRealizado)))});
        });
        if (depoisDasLinhas) depoisDasLinhas(c);
        c.Conclui();
        SalvaArquivoDados(cds, QStringLiteral("RREO_ANXTESTE.XML"));
    }

    void TrabalhoEspecifico(const PeriodoAnexo &) override
    {
        if (trabalhoEspecifico) trabalhoEspecifico();
    }

    void Visualiza(report::Report &r) override
    {
        rodapeNaVisualizacao = dm().cdsCabRel.FieldByName(QStringLiteral("PORTARIA_REL")).AsString();
        ProtocoloAnexo::Visualiza(r);
    }

    void PreencheEstagio(ClientDataSet &xml) override
    {
        for (cds.First(); !cds.Eof(); cds.Next()) {
            xml.Append();
            xml.FieldByName(QStringLiteral("LINHA")).SetAsInteger(cds.FieldByName(QStringLiteral("LINHAMA")).AsInteger());
            xml.FieldByName(QStringLiteral("B")).SetAsCurrency(valor("PREVISTO"));
            xml.FieldByName(QStringLiteral("C")).SetAsCurrency(valor("REALIZADO"));
            xml.Post();
        }
    }

    QList<CelulaPlanilha> CelulasPlanilha() override
    {
        QList<CelulaPlanilha> celulas;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const int linha = cds.FieldByName(QStringLiteral("LINHAMA")).AsInteger();
            if (linha == 0) continue;
            celulas.append({QStringLiteral("B%1").arg(linha), ValorCelula::numero(valor("PREVISTO"))});
            celulas.append({QStringLiteral("C%1").arg(linha), ValorCelula::numero(valor("REALIZADO"))});
        }
        return celulas;
    }

    void RegistrosTexto(ArquivoTexto &arquivo, const PeriodoAnexo &periodo) override
    {
        using namespace registro;
        static const LeiauteTexto leiaute{
            QStringLiteral("TESTE"), QStringLiteral("AN01-560.TXT"),
            {grupo(0, {}, {constante("01"), constante("Rec"), textoDe({QStringLiteral("NOME")}, 15), ano(), mes(),
                           primeiro("PREVISTO"), registro::valor({QStringLiteral("REALIZADO")})})}};
        EscreveRegistros(leiaute, arquivo, {&cds}, periodo.inicio, periodo.fim);
    }

private:
    Currency valor(const char *campo) { return cds.FieldByName(QString::fromUtf8(campo)).AsCurrency(); }

    report::Report m_relatorio;
    report::ClientDataSetPipeline m_pipeline{QStringLiteral("Anexo"), cds};
};

class ProtocoloAnexoTeste : public teste::ExecucaoAnexoTeste {
protected:
    void SetUp() override
    {
        ExecucaoAnexoTeste::SetUp();
        dm->PermissaoPublicar = [](db::Connection &) { return true; };
        executa("UPDATE CADCLI SET TRANSP_WEB = 'S', EST = 'MA'");
        planilha = pasta.filePath(QStringLiteral("tcema.xlsx"));
        teste::GravaPastaTrabalho(planilha, QStringLiteral("Anexo Teste"));
    }
    QStringList linhasPortal()
    {
        QStringList linhas;
        db::Query q(dm->Conexao, QStringLiteral("SELECT CODIGOREL, PERIODO, SUBGRUPO FROM TAB_TRANSP_WEB ORDER BY CODIGO"));
        for (q.open(); !q.eof(); q.next())
            linhas << q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString();
        return linhas;
    }

    teste::AbridorRegistro abridor;
    QString planilha;
};

}  // namespace

TEST_F(ProtocoloAnexoTeste, AnInteractiveRunLeavesEveryOutputAndClearsTheExportFlag)
{
    std::unique_ptr<TFrmImprime> dialogo(new TFrmImprime(*dm));  // read for the workbook path
    dialogo->Edit1->setText(planilha);
    tdmms.FazAnexoI = true;  // left by an earlier batch run

    AnexoTeste anexo(*dm);
    anexo.FormCreate();
    anexo.FormShow();
    anexo.combomesChange(2);
    dialogos.responde(BotaoSim);  // publish on the portal
    dialogos.responde(BotaoSim);  // export to the workbook
    dialogos.responde(BotaoNao);  // do not open it now
    ASSERT_TRUE(anexo.Executa());

    // The builder ran on the third bimester and its data file is in the data folder.
    ClientDataSet dados;
    dados.LoadFromFile(QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QStringLiteral("RREO_ANXTESTE.XML")));
    ASSERT_EQ(dados.RecordCount(), 3);
    ASSERT_TRUE(dados.Locate(QStringLiteral("ORDEM"), 2));
    EXPECT_EQ(dados.FieldByName(QStringLiteral("REALIZADO")).AsCurrency(), Currency::fromScaled(2505, 1));

    // The PDF, named with the annex and the bimester, shows the header and the lines.
    const QString pdf = QDir(RetornaCaminho(QStringLiteral("AP"))).filePath(QStringLiteral("PAGINA/2026/STN_RREO_ANX013.PDF"));
    EXPECT_EQ(anexo.arquivoPdf(), pdf);
    // The preview was captioned with the annex's title and proposed that same PDF.
    EXPECT_EQ(anexo.relatorio().documentTitle, QStringLiteral("RREO - Anexo I - Balanço Orçamentário"));
    EXPECT_EQ(anexo.relatorio().suggestedFile, pdf);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(kPrefeitura)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("PERIODO: Janeiro a Junho 2026/BIMESTRE"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 1"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("250,50"))) << texto.toStdString();

    EXPECT_EQ(linhasPortal(), QStringList{QStringLiteral("RREO_ANX1|3 - Maio - Junho|RREO")});

    // Staging rows keep the sheet line of every annex row (0 for none).
    ClientDataSet estagio;
    estagio.LoadFromFile(QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QStringLiteral("Q780AXTESTEMA.XML")));
    QStringList linhasEstagio;
    for (estagio.First(); !estagio.Eof(); estagio.Next())
        linhasEstagio << estagio.FieldByName(QStringLiteral("LINHA")).AsString() + '=' +
                             estagio.FieldByName(QStringLiteral("C")).AsCurrency().toString();
    EXPECT_EQ(linhasEstagio, (QStringList{QStringLiteral("12=1000.00"), QStringLiteral("13=250.50"), QStringLiteral("0=20.00")}));

    // The workbook, read back from disk: header, unit, mapped cells, footer; the other
    // sheet untouched; offered and not opened.
    Planilha lida(planilha);
    lida.selecionaAba(QStringLiteral("Anexo Teste"));
    EXPECT_EQ(lida.le(QStringLiteral("A4")).conteudo(), kPrefeitura);
    EXPECT_EQ(lida.le(QStringLiteral("A8")).conteudo(), QStringLiteral("PERIODO: Janeiro a Junho 2026/BIMESTRE  Maio - Junho"));
    EXPECT_EQ(lida.le(QStringLiteral("J10")).conteudo(), QStringLiteral("R$ 1,00"));
    EXPECT_EQ(lida.le(QStringLiteral("B12")).numero(), Currency::fromScaled(123456, 2));
    EXPECT_EQ(lida.le(QStringLiteral("C13")).numero(), Currency::fromScaled(2505, 1));
    EXPECT_EQ(lida.le(QStringLiteral("A40")).conteudo(), QStringLiteral("FONTE: ") + kPrefeitura);
    lida.selecionaAba(QStringLiteral("Outra"));
    EXPECT_EQ(lida.le(QStringLiteral("A1")).conteudo(), QStringLiteral("7"));
    EXPECT_TRUE(abridor.abertos.isEmpty());

    // The publication text file, byte for byte: the header and one record per line (the
    // forecast zero outside January); closing records are the annex's own.
    QFile arquivo(QDir(pastaPublica).filePath(QStringLiteral("AN01-560.TXT")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray esperado =
        dm->CABECALHO_PUBLICA_RREO({}, QDate(2026, 6, 30)).toLatin1() + "\r\n" +
        "01RecRECEITA A      202606+000000000000000+000000000100000\r\n"
        "01RecRECEITA B      202606+000000000000000+000000000025050\r\n"
        "01RecSEM LINHA      202606+000000000000000+000000000002000\r\n";
    EXPECT_EQ(arquivo.readAll(), esperado);
    EXPECT_EQ(dialogos.mostrados.back().texto,
              QStringLiteral("Arquivo Gerado Com Sucesso!\r\n") + QDir::toNativeSeparators(arquivo.fileName()));

    EXPECT_FALSE(tdmms.FazAnexoI);
    dialogo->close();
}

TEST_F(ProtocoloAnexoTeste, ABatchRunTakesThePresetPeriodAndSetsTheExportFlag)
{
    executa("UPDATE CADCLI SET EST = 'GO'");
    executa("UPDATE PARAMORC SET EXPORTLRF = 'N'");
    AnexoTeste anexo(*dm);
    anexo.Tag = 1;
    anexo.varMes = 0;
    anexo.FormShow();
    EXPECT_FALSE(anexo.combomesHabilitado);
    EXPECT_TRUE(anexo.ckmsVisivel && anexo.ckmsMarcado && !anexo.ckmsHabilitado);
    dialogos.responde(BotaoNao);  // not on the portal
    ASSERT_TRUE(anexo.Executa());

    EXPECT_TRUE(anexo.arquivoPdf().endsWith(QStringLiteral("STN_RREO_ANX011.PDF")));
    EXPECT_TRUE(linhasPortal().isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(pastaPublica).filePath(QStringLiteral("AN01-560.TXT"))));
    EXPECT_TRUE(tdmms.FazAnexoI);
    ASSERT_FALSE(dialogos.mostrados.empty());  // the portal question, and no workbook or file message
    EXPECT_EQ(dialogos.mostrados.back().titulo, QStringLiteral("PUBLICAR WEB ?"));
}

// Every annex's preview opens maximised, whether or not its window asks for 95 %, and is
// titled with the report the user clicked in the print dialog, not with the portal's
// numbering (annex III is the portal's "Anexo 04").
TEST_F(ProtocoloAnexoTeste, ThePreviewOpensMaximisedAndNamesTheReportAskedFor)
{
    executa("UPDATE CADCLI SET EST = 'GO'");
    executa("UPDATE PARAMORC SET EXPORTLRF = 'N'");
    struct Caso {
        const char *familia;
        int numero;
        const char *tituloPortal;
        bool zoom95;
        const char *titulo;
    };
    const Caso casos[] = {
        {"RREO", 3, "Anexo 04 - Receita Corrente Líquida", true, "RREO - Anexo III - Receita Corrente Líquida"},
        {"RREO", 5, "Anexo 05 - Receita e Despesa Previdenciária", false,
         "RREO - Anexo V - Receitas e Despesas Previdenciárias do Regime Próprio dos Servidores Públicos"},
        {"RGF", 1, "Anexo 01 - Despesa com Pessoal", true, "RGF - Anexo I - Despesa com Pessoal"},
        {"RGF", 3, "Anexo 03 - Garantias e Contragarantia de Valores", false,
         "RGF - Anexo III - Garantias e Contragarantias de Valores"},
    };
    // What each preview showed as it appeared.
    struct Vista : QObject {
        QStringList titulos;
        QList<bool> maximizadas;
        bool eventFilter(QObject *objeto, QEvent *evento) override
        {
            if (auto *p = qobject_cast<report::ReportPreview *>(objeto); p && evento->type() == QEvent::Show) {
                titulos << p->windowTitle();
                maximizadas << p->isMaximized();
            }
            return false;
        }
    } vista;
    qApp->installEventFilter(&vista);
    for (const Caso &c : casos) {
        DescricaoAnexo d;
        d.familia = QString::fromLatin1(c.familia);
        d.numero = c.numero;
        d.codigoPortal = QStringLiteral("TESTE");
        d.tituloPortal = QString::fromUtf8(c.tituloPortal);
        d.visualizacaoMaximizada = c.zoom95;
        AnexoTeste anexo(*dm, d);
        anexo.Tag = 1;
        anexo.varMes = 0;
        anexo.FormShow();
        dialogos.responde(BotaoNao);  // not on the portal
        ASSERT_TRUE(anexo.Executa()) << c.titulo;
    }
    qApp->removeEventFilter(&vista);
    QStringList esperados;
    for (const Caso &c : casos) esperados << QString::fromUtf8(c.titulo);
    EXPECT_EQ(vista.titulos, esperados);
    EXPECT_EQ(vista.maximizadas, QList<bool>(esperados.size(), true));
}

// The export flags speak of the window's last run only: a run that fails after a good
// one lowers both the MS flag and the SIGAP mark, and leaves the data file of the good
// run as it was.
TEST_F(ProtocoloAnexoTeste, AFailedRunLowersTheExportFlagsAnEarlierRunRaised)
{
    executa("UPDATE CADCLI SET EST = 'GO'");
    executa("UPDATE PARAMORC SET EXPORTLRF = 'N'");
    DescricaoAnexo descricao = descricaoTeste();
    descricao.sinalizadorSigap = &EstadoExecucao::GEROU_RREO_ANX16;
    dm->Estado().MODO_SIGAP = true;
    AnexoTeste anexo(*dm, descricao);
    anexo.Tag = 1;
    anexo.varMes = 0;
    anexo.FormShow();
    dialogos.responde(BotaoNao);  // not on the portal
    const int execucoesAntes = ExecucoesSigapIniciadas();
    ASSERT_TRUE(anexo.Executa());
    EXPECT_TRUE(tdmms.FazAnexoI);
    EXPECT_TRUE(dm->Estado().GEROU_RREO_ANX16);
    QFile dados(QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QStringLiteral("RREO_ANXTESTE.XML")));
    ASSERT_TRUE(dados.open(QIODevice::ReadOnly));
    const QByteArray antes = dados.readAll();
    dados.close();

    dialogos.mostrados.clear();
    anexo.depoisDasLinhas = [](ConstrutorAnexo &) { throw ErroAplicacao(QStringLiteral("falha simulada")); };
    anexo.BtnImprimirClick();
    EXPECT_FALSE(tdmms.FazAnexoI);
    EXPECT_FALSE(dm->Estado().GEROU_RREO_ANX16);
    EXPECT_EQ(ExecucoesSigapIniciadas(), execucoesAntes + 2);  // how the SIGAP window tells it from a closed window
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados.front().texto.contains(QStringLiteral("falha simulada")));
    ASSERT_TRUE(dados.open(QIODevice::ReadOnly));
    EXPECT_EQ(dados.readAll(), antes);
}

// A window the SIGAP export opens prints in reais for the period the export set, whatever
// the unit last chosen and even where its mode locks nothing (annex VI's), and marks its
// SIGAP stores with the period asked for and the unit; the same window printed by the
// user keeps both choices and marks nothing.
TEST_F(ProtocoloAnexoTeste, ASigapRunPrintsInReaisAndMarksItsStores)
{
    executa("UPDATE CADCLI SET EST = 'GO'");
    executa("UPDATE PARAMORC SET EXPORTLRF = 'N'");
    const QString armazem = QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QStringLiteral("RREO_ANXTESTE.XML"));
    for (const bool sigap : {true, false}) {
        SCOPED_TRACE(sigap ? "SIGAP" : "interativo");
        QFile::remove(armazem);
        DescricaoAnexo descricao = descricaoTeste();
        descricao.sinalizadorSigap = &EstadoExecucao::GEROU_RREO_ANX6;
        descricao.efeitosTag[1] = {};  // as annex VI: its SIGAP mode locks nothing by itself
        dm->Estado().MODO_SIGAP = sigap;
        dm->Estado().PERIODO_PEDIDO_SIGAP = sigap ? QStringLiteral("3º bimestre") : QString();
        AnexoTeste anexo(*dm, descricao);
        anexo.armazensSigap = {QStringLiteral("RREO_ANXTESTE.XML")};
        anexo.Tag = sigap ? 1 : 0;
        anexo.combomesIndice = 2;  // the period the opener set
        anexo.grunidIndice = 1;    // R$1000, as chosen last
        anexo.FormShow();
        EXPECT_EQ(anexo.grunidIndice, sigap ? 0 : 1);
        EXPECT_EQ(anexo.grunidHabilitado, !sigap);
        EXPECT_EQ(anexo.combomesHabilitado, !sigap);
        dialogos.responde(BotaoNao);  // not on the portal
        ASSERT_TRUE(anexo.Executa());
        dm->Estado().MODO_SIGAP = false;

        ClientDataSet ds;
        ds.LoadFromFile(armazem);
        ASSERT_TRUE(ds.Locate(QStringLiteral("ORDEM"), 1));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("REALIZADO")).AsCurrency(), Currency(sigap ? 1000 : 1));
        EXPECT_EQ(ds.FindField(CampoPeriodoSigap) != nullptr, sigap);
        EXPECT_EQ(ds.FindField(CampoUnidadeSigap) != nullptr, sigap);
        for (ds.First(); sigap && !ds.Eof(); ds.Next()) {
            EXPECT_EQ(ds.FieldByName(CampoPeriodoSigap).AsString(), QStringLiteral("3º bimestre"));
            EXPECT_EQ(ds.FieldByName(CampoUnidadeSigap).AsInteger(), 1);
        }
    }
}

// A name from the database with characters XML cannot hold (a word processor's line
// break, a control character) reaches the run's data file replaced, as the courts'
// exports write it, and the run says so once at its end.
TEST_F(ProtocoloAnexoTeste, ControlCharactersOfARunAreReplacedAndToldOnce)
{
    executa("UPDATE CADCLI SET EST = 'GO'");
    executa("UPDATE PARAMORC SET EXPORTLRF = 'N'");
    AnexoTeste anexo(*dm);
    anexo.Tag = 1;
    anexo.varMes = 0;
    anexo.FormShow();
    anexo.depoisDasLinhas = [](ConstrutorAnexo &c) {
        c.AcrescentaLinha({{QStringLiteral("ORDEM"), 9}, {QStringLiteral("NOME"), QStringLiteral("Sec.\u000BSaúde\u0001")}}, {});
    };
    dialogos.responde(BotaoNao);  // not on the portal
    ASSERT_TRUE(anexo.Executa());
    ClientDataSet dados;
    dados.LoadFromFile(QDir(RetornaCaminho(QStringLiteral("D"))).filePath(QStringLiteral("RREO_ANXTESTE.XML")));
    ASSERT_TRUE(dados.Locate(QStringLiteral("ORDEM"), 9));
    EXPECT_EQ(dados.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Sec.\nSaúde "));
    // Every file of the run that holds the name counts its two characters, and the notice
    // names where the name is in the run's data file, with the text to look for.
    const QString onde = QStringLiteral(u"arquivo RREO_ANXTESTE.XML, linha %1, campo NOME: \"Sec. Saúde\"").arg(dados.RecNo());
    int avisos = 0;
    for (const PedidoDialogo &d : dialogos.mostrados) {
        if (!d.texto.startsWith(QStringLiteral("Atenção: "))) continue;
        ++avisos;
        EXPECT_TRUE(d.texto.contains(QStringLiteral(u"caractere(s) de controle nos textos")));
        EXPECT_TRUE(d.texto.contains(QStringLiteral(u"\rCorrija-os onde foram digitados:\r") + onde))
            << d.texto.toStdString();
    }
    EXPECT_EQ(avisos, 1);
}

// The builders of a run share their aggregates: a statement sent again in the run is
// answered from memory, and nothing is kept past the run. The runs of a batch that holds
// a scope around them all compute each statement once.
TEST_F(ProtocoloAnexoTeste, TheBuildersOfARunAndOfABatchShareTheirAggregates)
{
    executa("UPDATE CADCLI SET EST = 'GO'");
    executa("UPDATE PARAMORC SET EXPORTLRF = 'N'");
    const auto imprime = [this](AnexoTeste &anexo) {
        anexo.FormShow();
        anexo.combomesChange(2);
        dialogos.responde(BotaoNao);  // not on the portal
        ASSERT_TRUE(anexo.Executa());
        ASSERT_TRUE(anexo.cds.Locate(QStringLiteral("ORDEM"), 2));
        EXPECT_EQ(anexo.cds.FieldByName(QStringLiteral("REALIZADO")).AsCurrency(), Currency::fromScaled(2505, 1));
    };
    const QString linha2 = QString::fromUtf8(std::get<LinhaTeste>(kPassos[1].passo).sqlRealizado);
    AnexoTeste anexo(*dm), outro(*dm);
    anexo.depoisDasLinhas = [&](ConstrutorAnexo &c) { EXPECT_EQ(c.Soma(linha2), Currency::fromScaled(2505, 1)); };
    {
        GravadorConsultas gravador;
        imprime(anexo);
        EXPECT_EQ(gravador.consultas().size(), 6);  // two per line; line 2's again from memory
        imprime(anexo);
        EXPECT_EQ(gravador.consultas().size(), 12);
    }
    GravadorConsultas gravador;
    const SomasDaExecucao lote;
    imprime(anexo);
    imprime(outro);
    EXPECT_EQ(gravador.consultas().size(), 6);
}

TEST_F(ProtocoloAnexoTeste, ARunWithoutAPeriodAsksForItAndDoesNothingElse)
{
    AnexoTeste anexo(*dm);
    anexo.FormShow();
    EXPECT_FALSE(anexo.Executa());
    ASSERT_FALSE(dialogos.mostrados.empty());
    EXPECT_EQ(dialogos.mostrados.back().texto, QStringLiteral("Especifique o Bimestre!"));
    EXPECT_FALSE(anexo.cds.Active());
}

// A store that failed to seed has shown its own message and aborted silently: the run
// ends there, with no second box; any other failure gets the error box.
TEST_F(ProtocoloAnexoTeste, ASilentAbortEndsTheRunWithNoSecondMessage)
{
    AnexoTeste anexo(*dm);
    anexo.FormShow();
    anexo.combomesChange(2);
    anexo.trabalhoEspecifico = [] {
        MensagemDlg(QStringLiteral("Erro no arquivo do anexo"), TipoDialogo::Erro, BotaoOk);
        throw AbortoSilencioso();
    };
    anexo.BtnImprimirClick();
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_EQ(dialogos.mostrados.front().texto, QStringLiteral("Erro no arquivo do anexo"));
    EXPECT_TRUE(anexo.arquivoPdf().isEmpty());

    dialogos.mostrados.clear();
    anexo.trabalhoEspecifico = [] { throw ErroAplicacao(QStringLiteral("falha qualquer")); };
    anexo.BtnImprimirClick();
    ASSERT_EQ(dialogos.mostrados.size(), 1u);
    EXPECT_TRUE(dialogos.mostrados.front().texto.contains(QStringLiteral("falha qualquer")));
}

TEST_F(ProtocoloAnexoTeste, SixthBimesterInThousandsWithTheStatePiLayout)
{
    executa("UPDATE CADCLI SET EST = 'PI'");
    executa("UPDATE PARAMORC SET EXPORTLRF = 'N', EMPENHADOSTN = 'S'");
    estado.TEXTO_RESOLUCAO = QStringLiteral("Resolução TCE-PI");
    AnexoTeste anexo(*dm);
    anexo.FormCreate();
    EXPECT_TRUE(anexo.rgVisivel);
    anexo.FormShow();
    anexo.combomesChange(5);
    EXPECT_TRUE(anexo.chValorVisivel && anexo.chValorMarcado);
    anexo.rgIndice = 1;
    anexo.grunidIndice = 1;
    dialogos.responde(BotaoNao);
    ASSERT_TRUE(anexo.Executa());

    EXPECT_EQ(anexo.ultimoPeriodo.DIVISOR, 1000);
    EXPECT_EQ(anexo.ultimoPeriodo.EMPENHADO_LIQUIDADO, 1);
    EXPECT_EQ(anexo.ultimoPeriodo.fim, QDate(2026, 12, 31));
    EXPECT_TRUE(anexo.relatorio().component(QStringLiteral("obs")).visible);
    EXPECT_TRUE(anexo.relatorio().component(QStringLiteral("ppR1")).visible);
    EXPECT_EQ(anexo.relatorio().component(QStringLiteral("PERI1")).caption, QStringLiteral("Referência:  Novembro - Dezembro"));
    EXPECT_EQ(anexo.relatorio().component(QStringLiteral("ppunid")).caption, QStringLiteral("R$ Milhares"));
    EXPECT_EQ(anexo.rodapeNaVisualizacao, estado.TEXTO_RESOLUCAO);
    ASSERT_TRUE(anexo.cds.Locate(QStringLiteral("ORDEM"), 1));
    EXPECT_EQ(anexo.cds.FieldByName(QStringLiteral("REALIZADO")).AsCurrency(), Currency(1));

    // Another bimester hides and clears the option again.
    anexo.combomesChange(4);
    EXPECT_FALSE(anexo.chValorVisivel || anexo.chValorMarcado);
}
