#include "shell/NavegacaoWeb.h"

#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace q582;

namespace {

// A page view with a plain history, as a browser keeps it.
class VistaFalsa : public VistaNavegador {
public:
    void Mostra(const QUrl &url) override
    {
        historico.resize(std::size_t(atual + 1));
        historico.push_back(url);
        atual = int(historico.size()) - 1;
    }
    void AbreExterno(const QUrl &url) override { externos.push_back(url); }
    QUrl Anterior() const override { return atual > 0 ? historico[std::size_t(atual - 1)] : QUrl(); }
    QUrl Posterior() const override
    {
        return atual + 1 < int(historico.size()) ? historico[std::size_t(atual + 1)] : QUrl();
    }
    void Volta() override { --atual; }
    void Avanca() override { ++atual; }
    QUrl pagina() const { return atual >= 0 ? historico[std::size_t(atual)] : QUrl(); }

    std::vector<QUrl> historico;
    std::vector<QUrl> externos;
    int atual = -1;
};

const QString kRaiz = QStringLiteral("/srv/qora/DADOS/");
const QString kIndice = QStringLiteral("/srv/qora/DADOS/PAGINA/STN_INDEX.htm");
const QString kMenuRgf = QStringLiteral("/srv/qora/DADOS/PAGINA/2026/RGF_MENUP.htm");
const QString kMenuRreo = QStringLiteral("/srv/qora/DADOS/PAGINA/2025/RREO_MENUP.htm");

TEST(NavegacaoWeb, RecordsOnlyTheIndexAndTheYearMenusItVisits)
{
    teste::DialogoRoteiro dialogos;
    VistaFalsa vista;
    NavegacaoWeb n(vista, kRaiz);
    n.Principal();
    EXPECT_EQ(vista.pagina(), QUrl::fromLocalFile(kIndice));
    EXPECT_EQ(n.lista, QStringList{kIndice});
    EXPECT_EQ(n.endereco, kIndice);
    EXPECT_EQ(n.status, kIndice);

    // Pages, links and PDFs that are not the index or a year's menu are not recorded.
    const QString pdf = QStringLiteral("/srv/qora/DADOS/PAGINA/2026/STN_RGF_ANX01_1QUAD.PDF");
    for (const QString &outro : {QStringLiteral("/srv/qora/DADOS/PAGINA/STN_ANOS.htm"),
                                 QStringLiteral("/srv/qora/DADOS/PAGINA/2026/RGF_ANX01.htm"), pdf,
                                 QStringLiteral("/srv/qora/DADOS/PAGINA/2026/LEIAME.TXT"),
                                 QStringLiteral("/srv/qora/OUTRO/2026/RGF_MENUP.htm"),
                                 QStringLiteral("/srv/qora/DADOS/PAGINA/RGF_MENUP.htm")})
        n.VaiPara(QUrl::fromLocalFile(outro));
    n.VaiPara(QUrl(QStringLiteral("mailto:ouvidoria@municipio.gov.br")));
    EXPECT_EQ(n.lista, QStringList{kIndice});
    EXPECT_EQ(n.status, kIndice);
    // The annex's PDF is shown in the page view; another kind of file and a mail address go
    // to the system.
    EXPECT_NE(std::find(vista.historico.begin(), vista.historico.end(), QUrl::fromLocalFile(pdf)), vista.historico.end());
    ASSERT_EQ(vista.externos.size(), 2u);
    EXPECT_TRUE(vista.externos[0].path().endsWith(QStringLiteral("LEIAME.TXT")));
    EXPECT_EQ(vista.externos[1].scheme(), QStringLiteral("mailto"));

    // Menus are appended; one visited again is selected, not added twice.
    n.VaiPara(QUrl::fromLocalFile(kMenuRgf));
    n.VaiPara(QStringLiteral("/srv/qora/DADOS/PAGINA/2026/../2025/rreo_menup.htm"));  // typed in the box
    EXPECT_EQ(n.lista, QStringList({kIndice, kMenuRgf, QStringLiteral("/srv/qora/DADOS/PAGINA/2025/rreo_menup.htm")}));
    EXPECT_EQ(n.selecionado, 2);
    n.Principal();
    EXPECT_EQ(n.lista.size(), 3);
    EXPECT_EQ(n.selecionado, 0);
    EXPECT_TRUE(dialogos.mostrados.empty());
}

TEST(NavegacaoWeb, BackAndForwardRecordTheirTargetAndSayWhenThereIsNothingLeft)
{
    teste::DialogoRoteiro dialogos;
    VistaFalsa vista;
    NavegacaoWeb n(vista, kRaiz);
    n.Principal();
    n.Volta();
    n.Avanca();
    ASSERT_EQ(dialogos.mostrados.size(), 2u);
    EXPECT_EQ(dialogos.mostrados[0].texto, QStringLiteral("Fim das páginas anteriores"));
    EXPECT_EQ(dialogos.mostrados[1].texto, QStringLiteral("Fim das páginas posteriores"));
    for (const PedidoDialogo &d : dialogos.mostrados) EXPECT_EQ(d.titulo, QStringLiteral("HomePage"));
    EXPECT_EQ(vista.pagina(), QUrl::fromLocalFile(kIndice));

    n.VaiPara(QUrl::fromLocalFile(kMenuRreo));
    n.VaiPara(QUrl::fromLocalFile(QStringLiteral("/srv/qora/DADOS/PAGINA/2025/RREO_ANX01.htm")));
    n.Volta();
    EXPECT_EQ(vista.pagina(), QUrl::fromLocalFile(kMenuRreo));
    n.Volta();
    EXPECT_EQ(vista.pagina(), QUrl::fromLocalFile(kIndice));
    EXPECT_EQ(n.status, kIndice);
    EXPECT_EQ(n.selecionado, 0);
    n.Avanca();
    EXPECT_EQ(vista.pagina(), QUrl::fromLocalFile(kMenuRreo));
    EXPECT_EQ(n.status, kMenuRreo);
    EXPECT_EQ(dialogos.mostrados.size(), 2u);
}

// A link followed inside a frame of a page: the frame shows it, and it is recorded as any
// navigation; what the view does not show goes to the system and the frame stays.
TEST(NavegacaoWeb, LinksInsideAFrameAreRecordedAndShownThere)
{
    teste::DialogoRoteiro dialogos;
    VistaFalsa vista;
    NavegacaoWeb n(vista, kRaiz);
    n.Principal();
    EXPECT_TRUE(n.NoQuadro(QUrl::fromLocalFile(kMenuRgf)));
    EXPECT_EQ(n.lista, QStringList({kIndice, kMenuRgf}));
    EXPECT_EQ(n.status, kMenuRgf);
    EXPECT_TRUE(n.NoQuadro(QUrl::fromLocalFile(QStringLiteral("/srv/qora/DADOS/PAGINA/2026/STN_RGF_ANX01_1QUAD.PDF"))));
    EXPECT_FALSE(n.NoQuadro(QUrl(QStringLiteral("mailto:ouvidoria@municipio.gov.br"))));
    EXPECT_EQ(n.lista.size(), 2);
    // The frame loads by itself: nothing went through the page view but the index.
    EXPECT_EQ(vista.historico, std::vector<QUrl>{QUrl::fromLocalFile(kIndice)});
    ASSERT_EQ(vista.externos.size(), 1u);
    EXPECT_EQ(vista.externos[0].scheme(), QStringLiteral("mailto"));
}

}  // namespace
