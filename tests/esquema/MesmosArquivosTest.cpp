// The module on a suite database it did not build: every annex run, the unpaid-commitment
// computation and the two audit courts' exports, done once on the demo installation and
// once on the alternative suite's (fixture/EsquemaAlternativo.h: the same rows, the views
// and procedures built another way over other tables), write the same files, tell the
// user the same things and leave the same rows in the tables the module writes.
//
// Each case is what an accountant does at the year's end, through the report windows as
// the print dialog or the export windows open them: the last period of the year (the
// sixth bimester, the third quadrimester, the year), the consolidated figures where a
// window asks, "Não" to every question. What is compared, after the run:
//   - every file the run wrote or changed under the installation, the publication text
//     folder and the export folder, byte for byte; only the temporary folders' names are
//     put in common (they appear in the messages and the export's paths), and in a PDF its
//     creation time and document identifier, which every writing draws anew;
//   - the text of every dialog shown, in order;
//   - FRESPA of both exercises row by row, the client record (CADCLI) and the portal rows
//     (TAB_TRANSP_WEB but its PDF, which is compared as the file it was made from).
#include "fixture/InstalacaoTeste.h"
#include "rreo/FechaVisualizacoes.h"

#include "figures/restos/ApuracaoRestos.h"
#include "generator/GeradorDemo.h"
#include "lrf_xml/ModelosDemonstracaoMs.h"
#include "lrf_xml/TransparenciaMS.h"
#include "lrf_xml/UDmMs.h"
#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"
#include "platform/IniFile.h"
#include "platform/Progresso.h"
#include "platform/db/Query.h"
#include "platform/report/ReportPreview.h"
#include "rgf/RegistroRGF.h"
#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "rreo/RegistroRREO.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/DMMS.h"
#include "shell/JanelaAnexo.h"
#include "shell/JanelaRelatorio.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"
#include "sigap/ArquivoSigap.h"
#include "sigap/SigapRO.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace q582;
using namespace Qt::StringLiterals;

namespace {

// Records every dialog and answers as a careful user would: "Não" where it is offered,
// else the dialog's default button, else the first it offers.
class DialogoRegistrado : public ServicoDialogo {
public:
    DialogoRegistrado() { ServicoDialogo::instala(this); }
    ~DialogoRegistrado() override { ServicoDialogo::instala(nullptr); }
    DialogoRegistrado(const DialogoRegistrado &) = delete;
    DialogoRegistrado &operator=(const DialogoRegistrado &) = delete;

    Botao mostra(const PedidoDialogo &pedido) override
    {
        textos << pedido.titulo + u": "_s + pedido.texto;
        if (pedido.botoes & BotaoNao) return BotaoNao;
        if (pedido.padrao != BotaoNenhum) return pedido.padrao;
        for (unsigned b = 1; b != 0; b <<= 1)
            if (pedido.botoes & b) return static_cast<Botao>(b);
        return BotaoNenhum;
    }

    QStringList textos;
};

// Does in every annex window, as soon as it shows, what the user does at the year's end:
// the last period when the opener chose none, the consolidated figures where a panel
// asks, "&Imprimir"; then closes it.
class UsuarioDasJanelas {
public:
    UsuarioDasJanelas()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *janela = qobject_cast<JanelaAnexo *>(w);
                    janela && janela->isVisible() && !janela->property("atendida").toBool()) {
                    janela->setProperty("atendida", true);
                    imprime(*janela);
                    janela->close();
                }
        });
        m_timer.start(10);
    }

private:
    static void imprime(JanelaAnexo &janela)
    {
        const ProtocoloAnexo &p = janela.protocolo();
        if (!p.periodoRGF && janela.combomes->currentIndex() < 0)
            janela.combomes->setCurrentIndex(janela.combomes->count() - 1);
        if (p.periodoRGF && janela.comboQ->currentIndex() < 0 && janela.comboS->currentIndex() < 0) {
            janela.OPItens.at(0)->click();
            janela.comboQ->setCurrentIndex(janela.comboQ->count() - 1);
        }
        if (auto *consolidado = janela.findChild<QPushButton *>(u"btnConsolidado"_s);
            consolidado && consolidado->isVisible()) {
            consolidado->click();
            // Annex I of the RGF prints from its panel.
            if (dynamic_cast<const AnexoIRGF *>(&p)) return;
        }
        janela.BtnImprimirClick();
    }

    QTimer m_timer;
};

// What one run left behind.
struct Resultado {
    std::map<QString, QByteArray> arquivos;  // by path under its folder ("instalacao/...")
    QStringList dialogos;
    std::map<QString, QStringList> tabelas;  // rows as text, by "table exercise"
    bool mudouTabela = false;                // some of them changed
    int visualizacoes = 0;                   // reports previewed
};

// One installation of either suite with the module's run state over it: the data modules
// connected to both exercises as the main window leaves them, the report windows
// registered, the publication text files and the exports going to a folder of the run.
class Execucao {
    // First: the program folder is the copy's before the data modules read it.
    teste::CopiaInstalacao m_copia;

public:
    explicit Execucao(teste::EsquemaTeste esquema) : m_copia(esquema, true)
    {
        // The run state the main window settles for the demo entity (an executive of a
        // state without the court's chart).
        estado.ANO_EXERCICIO = QString::number(teste::CopiaInstalacao::Ano);
        estado.USA_PLANO_TCE = u"N"_s;
        estado.TEXTO_RESOLUCAO = u"Resolução 905/2009"_s;
        dm.DefineRelogio([] { return QDateTime(QDate(2027, 1, 20), QTime(9, 0)); });
        if (!dm.ConectaConexao()) throw ErroAplicacao(u"Sem conexão com a base do exercício."_s);
        dm.ConectaConexaoAnt();
        RegistraJanelasRREO(dm);
        RegistraJanelasRGF(dm);
        fecha.vista = [this](const report::ReportPreview &) { ++m_visualizacoes; };
        QDir(m_saida.path()).mkpath(u"publica"_s);
        QDir(m_saida.path()).mkpath(u"xml"_s);
        IniFile(ArquivoNaPasta(DiretorioINI(u"QORA.INI"_s, false), u"QORA.INI"_s))
            .writeString(u"EXPORTACAO"_s, u"PUBLICA"_s, pasta(u"publica"_s));
        executa("UPDATE PARAMORC SET EXPORTLRF = 'S'");
        // The carried-over commitment whose category lost its modality, classified as the
        // classification window would (annex IX refuses to run before).
        executa("UPDATE DESPES SET CATEC_ANT = '3.3.90.39.00' "
                "WHERE CATEC_ANT IS NULL OR SUBSTRING(CATEC_ANT FROM 5 FOR 2) = ''");
        m_antes = arquivos();
        m_tabelasAntes = tabelas();
        // The year's end begins with the unpaid commitments: last year's (computed on its
        // database and copied into this one), then this year's, as "Apurar Restos à Pagar"
        // does them.
        ProgressoNulo progresso;
        ApuraRestos(dm, dm.Conexao, dm.ConexaoAnt, 0, progresso);
        ApuraRestos(dm, dm.Conexao, dm.Conexao, 2, progresso);
    }

    QString pasta(const QString &nome) const { return m_saida.path() + u'/' + nome + u'/'; }
    QString pastaDados() const { return m_copia.instalacao().pastaExercicio(teste::CopiaInstalacao::Ano); }

    void executa(const char *sql) { db::Query(dm.Conexao, QString::fromLatin1(sql)).execute(); }

    // The entity's state as the generator gives the demo of it: the court code of state RO,
    // the MS court's templates, the SIGAP publication records.
    void estadoDoEnte(const QString &uf)
    {
        gerador::GeradorDemo::aplicarEstado(dm.Conexao, uf);
        if (uf == u"MS") EscreveModelosDemonstracaoMs(RetornaCaminho(u"TD"_s));
        if (uf == u"RO") gerador::GeradorDemo::escreverPublicacaoSigap(pastaDados(), teste::CopiaInstalacao::Ano);
        dm.cdsCabRel.Close();
    }

    Resultado resultado()
    {
        Resultado r;
        const std::map<QString, QByteArray> depois = arquivos();
        for (const auto &[nome, bytes] : depois)
            if (auto antes = m_antes.find(nome); antes == m_antes.end() || antes->second != bytes)
                r.arquivos[nome] = comum(bytes, nome.endsWith(u".PDF"_s, Qt::CaseInsensitive));
        for (const QString &t : dialogos.textos) r.dialogos << QString::fromUtf8(comum(t.toUtf8(), false));
        r.tabelas = tabelas();
        r.mudouTabela = r.tabelas != m_tabelasAntes;
        r.visualizacoes = m_visualizacoes;
        return r;
    }

    EstadoExecucao estado;
    Tdm dm{estado};
    TDMMS dmms;
    DialogoRegistrado dialogos;
    teste::FechaVisualizacoes fecha;
    UsuarioDasJanelas usuario;

private:
    // The rows of the tables the module writes: FRESPA of both exercises, the client
    // record, the portal.
    std::map<QString, QStringList> tabelas()
    {
        std::map<QString, QStringList> t;
        for (const int ano : {teste::CopiaInstalacao::Ano, teste::CopiaInstalacao::Ano - 1})
            t[u"FRESPA %1"_s.arg(ano)] =
                linhas(ano == teste::CopiaInstalacao::Ano ? dm.Conexao : dm.ConexaoAnt, u"FRESPA"_s, u"PKEMP"_s);
        t[u"CADCLI"_s] = linhas(dm.Conexao, u"CADCLI"_s, u"EMPRESA"_s);
        t[u"TAB_TRANSP_WEB"_s] = linhas(dm.Conexao, u"TAB_TRANSP_WEB"_s, u"CODIGO"_s, {u"PDF"_s});
        return t;
    }

    // Every file of the installation (but the databases) and of the run's folders.
    std::map<QString, QByteArray> arquivos() const
    {
        std::map<QString, QByteArray> lista;
        const std::pair<QString, QString> raizes[] = {{u"instalacao"_s, m_copia.instalacao().raiz},
                                                      {u"saida"_s, m_saida.path()}};
        for (const auto &[nome, raiz] : raizes) {
            QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString arquivo = it.next();
                if (arquivo.endsWith(u".FDB"_s, Qt::CaseInsensitive)) continue;
                QFile f(arquivo);
                if (f.open(QIODevice::ReadOnly)) lista[nome + u'/' + QDir(raiz).relativeFilePath(arquivo)] = f.readAll();
            }
        }
        return lista;
    }

    // `bytes` with the run's temporary folders named alike; in a PDF, its creation time
    // and identifier left out.
    QByteArray comum(QByteArray bytes, bool pdf) const
    {
        const auto troca = [&](QString pasta, const char *nome) {
            if (pasta.endsWith(u'/')) pasta.chop(1);
            bytes.replace(pasta.toUtf8(), QByteArray(nome));
        };
        troca(m_copia.instalacao().raiz, "<instalacao>");
        troca(m_saida.path(), "<saida>");
        if (pdf) {
            static const QRegularExpression data(u"/CreationDate \\([^)]*\\)"_s);
            static const QRegularExpression id(u"/ID \\[[^\\]]*\\]"_s);
            QString texto = QString::fromLatin1(bytes);
            texto.replace(data, u"/CreationDate ()"_s).replace(id, u"/ID []"_s);
            bytes = texto.toLatin1();
        }
        return bytes;
    }

    // The rows of `tabela` in the order of `chave`, each as "COLUNA=valor|...".
    static QStringList linhas(db::Connection &c, const QString &tabela, const QString &chave,
                              const QStringList &semColunas = {})
    {
        if (!c.isOpen()) return {u"(sem conexão)"_s};
        db::Query q(c, u"SELECT * FROM %1 ORDER BY %2"_s.arg(tabela, chave));
        QStringList r;
        for (q.open(); !q.eof(); q.next()) {
            QStringList campos;
            for (int i = 0; i < q.fieldCount(); ++i)
                if (!semColunas.contains(q.field(i).name))
                    campos << q.field(i).name + u'=' + (q.isNull(i) ? u"<nulo>"_s : q.value(i).toString());
            r << campos.join(u'|');
        }
        q.close();
        return r;
    }

    QTemporaryDir m_saida;
    std::map<QString, QByteArray> m_antes;
    std::map<QString, QStringList> m_tabelasAntes;
    int m_visualizacoes = 0;
};

// The RREO annex windows by the print dialog's form names.
const char *const FormulariosRREO[] = {"Form01", "Form02", "Form03", "FQuadroV_577", "Form06", "Form07",
                                       "Form09", "FQuadroX_577", "Form11", "Form13", "Form14", "Form16",
                                       "Form17"};

// The state MS court's file of one period: every annex the court asks for printed in the
// export's mode, then "Gerar &XML" (the demo's population band below 50,000).
void exportaMS(Execucao &e, int periodo, int referencia)
{
    e.estadoDoEnte(u"MS"_s);
    TransparenciaMS::Servicos s;
    s.abreJanela = [](const QString &form, const PreparoJanela &p) { return AbreJanelaRelatorio(form, p); };
    s.disponivel = [](const QString &form) { return RegistroJanelas::registrada(form); };
    s.imprimeAviso = [](const AnexoImpressao &) {};
    s.geraXml = [&e](TDMMS &dms) {
        dms.CaminhoXML = e.pasta(u"xml"_s);
        return GeraArquivoLrf(dms, {RetornaCaminho(u"TD"_s), RetornaCaminho(u"D"_s)});
    };
    s.aguarde = [](const std::function<void()> &trabalho) { trabalho(); };
    TransparenciaMS ms(e.dmms, e.estado, s);
    ms.FormShow();
    ms.ComboPERChange(periodo);
    ms.ComboREFChange(referencia);
    ms.btnImprimirTodosClick();
    ms.btnGerarClick(e.pasta(u"xml"_s));
}

// The state RO court's files in December: every annex button of both pages pressed for
// the year's last periods (the yearly ones too), then "Gerar &XML" on each page.
void exportaSigap(Execucao &e)
{
    e.estadoDoEnte(u"RO"_s);
    sigap::SigapRO::Servicos s;
    s.abreJanela = [](const QString &form, const PreparoJanela &p) { return AbreJanelaRelatorio(form, p); };
    s.disponivel = [](const QString &form) { return RegistroJanelas::registrada(form); };
    s.mensagem = [](const QString &texto) { MensagemDlg(texto, TipoDialogo::Informacao, BotaoOk); };
    s.aviso = [](const QString &texto) { MensagemDlg(texto, TipoDialogo::Aviso, BotaoOk, u"Atenção"_s); };
    sigap::SigapRO sigap(e.estado, s);
    sigap.FormShow(u"12"_s, e.estado.ANO_EXERCICIO, sigap::PastaComSeparador(e.pastaDados()),
                   QDate(teste::CopiaInstalacao::Ano, 12, 28));
    sigap.RbRefClick(0);
    sigap.ComboBox2Change(int(sigap.ItensPeriodoRGF().size()) - 1);
    sigap.combomesChange(int(sigap::SigapRO::Bimestres.size()) - 1);
    for (int i = 0; i < sigap::BotoesSigap().size(); ++i) sigap.BotaoClick(i);
    sigap.BtnGerarRGFClick(e.pasta(u"xml"_s));
    sigap.BtnGerarRREOClick(e.pasta(u"xml"_s));
}

struct Caso {
    const char *nome;
    std::function<void(Execucao &)> executa;
};

void PrintTo(const Caso &caso, std::ostream *os) { *os << caso.nome; }

// Opens each window as the print dialogs do (UsuarioDasJanelas prints it).
void imprime(std::initializer_list<const char *> formularios)
{
    for (const char *f : formularios) AbreJanelaRelatorio(QString::fromLatin1(f), PreparoJanela{});
}

const Caso Casos[] = {
    {"RREO_I", [](Execucao &) { imprime({"Form01"}); }},
    {"RREO_II", [](Execucao &) { imprime({"Form02"}); }},
    {"RREO_III", [](Execucao &) { imprime({"Form03"}); }},
    {"RREO_V", [](Execucao &) { imprime({"FQuadroV_577"}); }},
    {"RREO_VI", [](Execucao &) { imprime({"Form06"}); }},
    {"RREO_VII", [](Execucao &) { imprime({"Form07"}); }},
    {"RREO_IX", [](Execucao &) { imprime({"Form09"}); }},
    {"RREO_X", [](Execucao &) { imprime({"FQuadroX_577"}); }},
    {"RREO_XI", [](Execucao &) { imprime({"Form11"}); }},
    {"RREO_XIII", [](Execucao &) { imprime({"Form13"}); }},
    {"RREO_XIV", [](Execucao &) { imprime({"Form14"}); }},
    {"RREO_XVI", [](Execucao &) { imprime({"Form16"}); }},
    {"RREO_XVII", [](Execucao &) { imprime({"Form17"}); }},
    // The summary reads the files the other annexes leave.
    {"RREO_XVIII",
     [](Execucao &) {
         for (const char *f : FormulariosRREO) imprime({f});
         imprime({"Form18"});
     }},
    {"RGF_I", [](Execucao &) { imprime({"FGR_577_Anx01"}); }},
    {"RGF_II", [](Execucao &) { imprime({"FGF_Anx02"}); }},
    {"RGF_III", [](Execucao &) { imprime({"FGF_Anx03"}); }},
    {"RGF_IV", [](Execucao &) { imprime({"FGF_Anx04"}); }},
    {"RGF_V", [](Execucao &) { imprime({"FGF_Anx05"}); }},
    {"RGF_VI", [](Execucao &) { imprime({"FGF_Anx06"}); }},
    // The summary of the limits reads what annexes I to VI leave.
    {"RGF_VII",
     [](Execucao &) {
         imprime({"FGR_577_Anx01", "FGF_Anx02", "FGF_Anx03", "FGF_Anx04", "FGF_Anx05", "FGF_Anx06", "FGF_Anx07"});
     }},
    // Only what every case begins with.
    {"ApurarRestosAPagar", [](Execucao &) {}},
    {"ExportacaoMS_Bimestral", [](Execucao &e) { exportaMS(e, 0, 5); }},
    {"ExportacaoMS_Quadrimestral", [](Execucao &e) { exportaMS(e, 1, 2); }},
    {"ExportacaoSIGAP", exportaSigap},
};

// Where two files part, for the failure message: the line and, in a text, what surrounds
// the first differing byte (a data packet is one long line).
std::string primeiraDiferenca(const QByteArray &demo, const QByteArray &alternativo, bool texto)
{
    qsizetype i = 0;
    while (i < demo.size() && i < alternativo.size() && demo[i] == alternativo[i]) ++i;
    const auto trecho = [i](const QByteArray &b) {
        const qsizetype inicio = std::max<qsizetype>(0, i - 160);
        return b.mid(inicio, i - inicio + 160).replace('\n', ' ').toStdString();
    };
    std::string onde = "line " + std::to_string(demo.left(i).count('\n') + 1) + ", byte " + std::to_string(i);
    if (texto) onde += "\n  demo:        " + trecho(demo) + "\n  alternativo: " + trecho(alternativo);
    return onde;
}

class MesmosArquivos : public ::testing::TestWithParam<Caso> {
protected:
    static Resultado roda(teste::EsquemaTeste esquema)
    {
        Execucao e(esquema);
        GetParam().executa(e);
        return e.resultado();
    }
};

TEST_P(MesmosArquivos, NaSuiteDemoENaAlternativa)
{
    const Resultado demo = roda(teste::EsquemaTeste::Demo);
    const Resultado alternativo = roda(teste::EsquemaTeste::Alternativo);

    // The run did something: a case that leaves nothing compares nothing.
    ASSERT_TRUE(!demo.arquivos.empty() || demo.mudouTabela || demo.visualizacoes > 0);
    EXPECT_EQ(demo.visualizacoes, alternativo.visualizacoes);
    QStringList nomesDemo, nomesAlternativo;
    for (const auto &[nome, bytes] : demo.arquivos) nomesDemo << nome;
    for (const auto &[nome, bytes] : alternativo.arquivos) nomesAlternativo << nome;
    EXPECT_EQ(nomesDemo, nomesAlternativo);
    for (const auto &[nome, bytes] : demo.arquivos) {
        const auto outro = alternativo.arquivos.find(nome);
        if (outro == alternativo.arquivos.end()) continue;
        EXPECT_TRUE(bytes == outro->second) << nome.toStdString() << ": "
            << primeiraDiferenca(bytes, outro->second, !nome.endsWith(u".PDF"_s, Qt::CaseInsensitive));
    }
    EXPECT_EQ(demo.dialogos, alternativo.dialogos);
    for (const auto &[tabela, linhas] : demo.tabelas) {
        const QStringList &outras = alternativo.tabelas.at(tabela);
        EXPECT_EQ(linhas.size(), outras.size()) << tabela.toStdString();
        for (qsizetype i = 0; i < std::min(linhas.size(), outras.size()); ++i)
            EXPECT_EQ(linhas.at(i), outras.at(i)) << tabela.toStdString() << " row " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Execucoes, MesmosArquivos, ::testing::ValuesIn(Casos),
                         [](const ::testing::TestParamInfo<Caso> &info) { return std::string(info.param.nome); });

}  // namespace
