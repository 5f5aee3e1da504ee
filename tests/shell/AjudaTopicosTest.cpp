// The pages of the built help file against what asks for them: every topic a window
// names in the sources and every page of the F1 table exists; every link of a page leads
// to a page and anchor of the file; the first page reaches every page. And F1: the page
// of the window in use.
#include "shell/AjudaContexto.h"

#include "fixture/InstalacaoTeste.h"
#include "shell/Ajuda.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/JanelaAnexo.h"
#include "shell/ProtocoloAnexo.h"
#include "shell/RotinasJanela.h"
#include "shell/UParametros.h"
#include "support/DialogoRoteiro.h"
#include "support/PedidosAjuda.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHelpEngine>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

using namespace q582;

namespace {

const QString PastaAjudaConstruida = QStringLiteral(Q582_PASTA_AJUDA);

// The module's sources under src/, by path relative to it.
std::map<QString, QString> fontesDoModulo()
{
    std::map<QString, QString> fontes;
    const QDir raiz(QStringLiteral(Q582_SOURCE_DIR "/src"));
    QDirIterator it(raiz.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) fontes[raiz.relativeFilePath(f.fileName())] = QString::fromUtf8(f.readAll());
    }
    return fontes;
}

// The topics the sources pass to the help: the "::/PAGE.htm" literals of every window
// and of the annex windows' table, with the files that name them.
std::map<QString, QStringList> topicosDasFontes(const std::map<QString, QString> &fontes)
{
    static const QRegularExpression literal(QStringLiteral(R"re("(::/[^"]+\.htm(?:#[^"]*)?)")re"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::map<QString, QStringList> topicos;
    for (const auto &[caminho, texto] : fontes)
        for (const QRegularExpressionMatch &m : literal.globalMatch(texto)) topicos[m.captured(1)] << caminho;
    return topicos;
}

// A page of the file as its links see it: its file name and the anchors it defines.
struct PaginaAjuda {
    QString html;
    QSet<QString> ancoras;
};

std::map<QString, PaginaAjuda> paginasDoArquivo(const ArquivoAjuda &arquivo)
{
    static const QRegularExpression ancora(QStringLiteral(R"re(\b(?:name|id)\s*=\s*"([^"]+)")re"));
    std::map<QString, PaginaAjuda> paginas;
    for (const QString &documento : arquivo.Motor().registeredDocumentations())
        for (const QUrl &url : arquivo.Motor().files(documento, QString())) {
            if (!url.fileName().endsWith(QLatin1String(".htm"))) continue;
            PaginaAjuda p;
            p.html = QString::fromUtf8(arquivo.Conteudo(url));
            for (const QRegularExpressionMatch &m : ancora.globalMatch(p.html)) p.ancoras.insert(m.captured(1));
            paginas[url.fileName()] = p;
        }
    return paginas;
}

QStringList linksDe(const QString &html)
{
    static const QRegularExpression href(QStringLiteral(R"re(\bhref\s*=\s*"([^"]*)")re"));
    QStringList links;
    for (const QRegularExpressionMatch &m : href.globalMatch(html)) links << m.captured(1);
    return links;
}

class AjudaTopicos : public ::testing::Test {
protected:
    void SetUp() override
    {
        arquivo = std::make_unique<ArquivoAjuda>(QDir(PastaAjudaConstruida).filePath(NomeArquivoAjuda()));
        ASSERT_TRUE(arquivo->valido());
        paginas = paginasDoArquivo(*arquivo);
    }

    // Empty when `topico` (a page, maybe with "#anchor") is in the file; else what is wrong.
    QString falta(const QString &topico) const
    {
        const QUrl url = arquivo->Pagina(topico);
        if (url.isEmpty()) return QStringLiteral("página inexistente");
        const auto p = paginas.find(url.fileName());
        if (p == paginas.end()) return QStringLiteral("página fora do índice de arquivos");
        if (!url.fragment().isEmpty() && !p->second.ancoras.contains(url.fragment()))
            return QStringLiteral("âncora inexistente");
        return {};
    }

    std::unique_ptr<ArquivoAjuda> arquivo;
    std::map<QString, PaginaAjuda> paginas;
};

}  // namespace

TEST_F(AjudaTopicos, EveryTopicTheWindowsNameHasItsPage)
{
    const std::map<QString, QString> fontes = fontesDoModulo();
    const std::map<QString, QStringList> topicos = topicosDasFontes(fontes);
    // The scan must see the windows' literals at all (a moved source folder would make it vacuous).
    ASSERT_TRUE(topicos.count(QStringLiteral("::/VR384.htm"))) << "fontes não lidas";
    ASSERT_TRUE(topicos.count(QStringLiteral("::/RGF_577_ANEXO_II_AUDESP.htm"))) << "tabela das janelas não lida";
    for (const auto &[topico, arquivos] : topicos)
        EXPECT_EQ(falta(topico), QString()) << topico.toStdString() << " em " << arquivos.join(u", ").toStdString();
    for (const TopicoFormulario &t : TopicosFormularios()) {
        EXPECT_EQ(falta(QString::fromLatin1(t.topico)), QString()) << t.formulario << " -> " << t.topico;
        // A form name no window carries any more would leave its window without F1.
        const QString nome = QLatin1Char('"') + QString::fromLatin1(t.formulario) + QLatin1Char('"');
        const bool usado = std::any_of(fontes.begin(), fontes.end(), [&](const auto &f) {
            return f.first != QLatin1String("shell/AjudaContexto.cpp") && f.second.contains(nome);
        });
        EXPECT_TRUE(usado) << t.formulario << " não é o nome de nenhuma janela";
    }
}

TEST_F(AjudaTopicos, LinksLeadToPagesAndAnchorsAndTheFirstPageReachesEveryPage)
{
    QSet<QString> alcancadas;
    QStringList fila{QStringLiteral("index.htm")};
    while (!fila.isEmpty()) {
        const QString atual = fila.takeFirst();
        if (alcancadas.contains(atual)) continue;
        alcancadas.insert(atual);
        const auto p = paginas.find(atual);
        if (p == paginas.end()) continue;  // reported where the link stands
        for (const QString &link : linksDe(p->second.html)) {
            SCOPED_TRACE((atual + QStringLiteral(" -> ") + link).toStdString());
            EXPECT_FALSE(link.contains(u':')) << "link para fora do arquivo de ajuda";
            const qsizetype cerquilha = link.indexOf(u'#');
            const QString destino = cerquilha < 0 ? link : link.left(cerquilha);
            const QString ancora = cerquilha < 0 ? QString() : link.mid(cerquilha + 1);
            const QString pagina = destino.isEmpty() ? atual : destino;
            const auto d = paginas.find(pagina);
            if (d == paginas.end()) {
                ADD_FAILURE() << "página inexistente";
                continue;
            }
            if (!ancora.isEmpty()) {
                EXPECT_TRUE(d->second.ancoras.contains(ancora)) << "âncora inexistente";
            }
            fila << pagina;
        }
    }
    for (const auto &[nome, pagina] : paginas)
        EXPECT_TRUE(alcancadas.contains(nome)) << nome.toStdString() << " não é alcançada a partir do índice";
    // A page written under help/ but left out of the project's file list never reaches the file.
    const QDir fontes(QStringLiteral(Q582_SOURCE_DIR "/help"));
    for (const QString &nome : fontes.entryList({QStringLiteral("*.htm")}, QDir::Files))
        EXPECT_TRUE(paginas.count(nome)) << nome.toStdString() << " fora do arquivo de ajuda";
}

namespace {

// F1 as the user presses it: the key goes to the control with the focus and up to its window.
void pressionaF1(QWidget &controle)
{
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&controle, &tecla);
}

// A real window of the module (without a help button), with the requests to the help recorded.
class AjudaF1 : public teste::InstalacaoTeste {
protected:
    void SetUp() override
    {
        teste::InstalacaoTeste::SetUp();
        ajuda = std::make_unique<teste::PedidosAjuda>(pastaPrograma());
        ASSERT_TRUE(ajuda->arquivoCriado);
        dm = std::make_unique<Tdm>(estado);
        ASSERT_TRUE(dm->ConectaConexao());
    }
    void TearDown() override
    {
        ajuda.reset();
        dm.reset();
        teste::InstalacaoTeste::TearDown();
    }

    EstadoExecucao estado;
    teste::DialogoRoteiro dialogos;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<teste::PedidosAjuda> ajuda;
};

}  // namespace

TEST_F(AjudaF1, F1OpensThePageOfTheWindowInUse)
{
    TfrmParamentros assinaturas(*dm);
    assinaturas.show();
    auto *nome = assinaturas.findChild<QLineEdit *>(QStringLiteral("EditNome1"));
    ASSERT_NE(nome, nullptr);
    nome->setFocus();

    // A dialog the table does not know, opened by the signatures window: the page of its opener.
    QDialog aberto(&assinaturas);
    aberto.setObjectName(QStringLiteral("frmOpenDiretorio_qualquer"));
    auto *campoAberto = new QLineEdit(&aberto);

    // A window with a help button of its own: F1 does what the button does.
    QWidget comBotao;
    comBotao.setObjectName(QStringLiteral("FormComBotao"));
    auto *campoComBotao = new QLineEdit(&comBotao);
    auto *botao = new QToolButton(&comBotao);
    botao->setObjectName(QStringLiteral("spHelp"));
    QObject::connect(botao, &QToolButton::clicked, [] { ChamaAjuda(QStringLiteral("::/RGF_577_ANEXO_IV.htm")); });

    // A window nobody knows: the help's first page.
    QWidget desconhecida;
    auto *campoDesconhecida = new QLineEdit(&desconhecida);

    struct Caso {
        const char *nome;
        QWidget *controle;
        QString topico;
    };
    const Caso casos[] = {
        {"focused edit of a window without a help button", nome, QStringLiteral("::/ASSINATURAS.htm")},
        {"the window itself", &assinaturas, QStringLiteral("::/ASSINATURAS.htm")},
        {"a dialog the table lacks, through its opener", campoAberto, QStringLiteral("::/ASSINATURAS.htm")},
        {"a window with a help button", campoComBotao, QStringLiteral("::/RGF_577_ANEXO_IV.htm")},
        {"a window nobody knows", campoDesconhecida, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ajuda->pedidos.clear();
        pressionaF1(*c.controle);
        EXPECT_EQ(ajuda->pedidos, QStringList{c.topico});
    }
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST_F(AjudaF1, AControlThatUsesF1ItselfKeepsIt)
{
    // As the classification grid of the unpaid-commitment upkeep does: F1 is its lookup.
    struct ConsultaF1 : QLineEdit {
        int consultas = 0;
        void keyPressEvent(QKeyEvent *e) override
        {
            if (e->key() == Qt::Key_F1) {
                ++consultas;
                e->accept();
                return;
            }
            QLineEdit::keyPressEvent(e);
        }
    };
    TfrmParamentros assinaturas(*dm);
    auto *consulta = new ConsultaF1;
    assinaturas.layout()->addWidget(consulta);
    assinaturas.show();
    pressionaF1(*consulta);
    EXPECT_EQ(consulta->consultas, 1);
    EXPECT_TRUE(ajuda->pedidos.isEmpty());
    // Any other control of the window still opens its page.
    pressionaF1(*assinaturas.findChild<QLineEdit *>(QStringLiteral("EditCargo1")));
    EXPECT_EQ(ajuda->pedidos, QStringList{QStringLiteral("::/ASSINATURAS.htm")});
}

namespace {

// An annex window on the frame every annex uses, computing nothing.
class ProtocoloSemCalculo : public ProtocoloAnexo {
public:
    explicit ProtocoloSemCalculo(Tdm &dm) : ProtocoloAnexo(dm, {}) {}
    report::Report &Relatorio() override { return relatorio; }
    void ExecutaConstrutores(const PeriodoAnexo &) override {}
    report::Report relatorio;
};

}  // namespace

TEST_F(AjudaF1, AnnexWindowsOpenTheirTopicByButtonAndByF1)
{
    struct Caso {
        const char *formulario;
        const char *topicoJanela;  // what the window's constants name; empty: none
        const char *pagina;
    };
    const Caso casos[] = {
        {"FGF_Anx04", "::/RGF_577_ANEXO_IV_AUDESP.htm", "::/RGF_577_ANEXO_IV_AUDESP.htm"},
        // A window whose constants name no page gets its page from the F1 table, by button too.
        {"FGF_Anx07", "", "::/RGF_577_ANEXO_VII.htm"},
        {"Form17", "", "::/RREO_577_ANEXO_XVII.htm"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.formulario);
        ProtocoloSemCalculo protocolo(*dm);
        JanelaAnexo janela(*dm, protocolo, QStringLiteral("Anexo"), QString::fromLatin1(c.topicoJanela), {});
        janela.setObjectName(QString::fromLatin1(c.formulario));
        janela.show();
        ajuda->pedidos.clear();
        janela.spHelp->click();
        pressionaF1(*janela.combomes);
        EXPECT_EQ(ajuda->pedidos, (QStringList{QString::fromLatin1(c.pagina), QString::fromLatin1(c.pagina)}));
    }
}
