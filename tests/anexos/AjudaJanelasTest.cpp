// The help of every annex window: its "?" and F1 open one page, and that page is the
// window's own, the one whose title names the annex of the print dialog's row that opens
// the window ("Anexo XVIII", "RGF Anexo II").
#include "rgf/RegistroRGF.h"
#include "rreo/ExecucaoAnexoTeste.h"
#include "rreo/RegistroRREO.h"
#include "shell/JanelaAnexo.h"
#include "shell/RegistroJanelas.h"
#include "shell/UAnexoimprime.h"
#include "support/PedidosAjuda.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace q582;

namespace {

class AjudaJanelasTeste : public teste::ExecucaoAnexoTeste {
protected:
    void SetUp() override
    {
        teste::ExecucaoAnexoTeste::SetUp();
        ajuda = std::make_unique<teste::PedidosAjuda>(pastaPrograma());
        ASSERT_TRUE(ajuda->arquivoCriado);
    }
    void TearDown() override
    {
        ajuda.reset();
        teste::ExecucaoAnexoTeste::TearDown();
    }

    std::unique_ptr<teste::PedidosAjuda> ajuda;
};

// The title of the help page a topic ("::/RREO_577_ANEXO_XVIII.htm") opens, from the
// page's source; empty when there is no such page.
QString tituloDaPagina(const QString &topico)
{
    QString pagina = topico;
    pagina.remove(QStringLiteral("::/"));
    pagina = pagina.left(pagina.indexOf(u'#') < 0 ? pagina.size() : pagina.indexOf(u'#'));
    QFile f(QStringLiteral(Q582_SOURCE_DIR "/help/") + pagina);
    if (pagina.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression titulo(QStringLiteral("<title>([^<]*)</title>"));
    return titulo.match(QString::fromUtf8(f.readAll())).captured(1).trimmed();
}

}  // namespace

TEST_F(AjudaJanelasTeste, EveryAnnexWindowsHelpButtonAndF1OpenItsOwnPage)
{
    RegistraJanelasRREO(*dm);
    RegistraJanelasRGF(*dm);
    struct Familia {
        const FamiliaImpressao &linhas;
        QString prefixo;  // of the annex's name in its page's title
    };
    for (const Familia &familia : {Familia{FamiliaRREO(), QString()}, Familia{FamiliaRGF(), QStringLiteral("RGF ")}}) {
        for (const AnexoImpressao &linha : familia.linhas.anexos) {
            if (linha.nomeForm.isEmpty()) continue;
            SCOPED_TRACE((familia.linhas.nomeForm + u' ' + linha.nomeForm).toStdString());
            std::unique_ptr<QWidget> criada(RegistroJanelas::cria(linha.nomeForm, nullptr));
            auto *janela = qobject_cast<JanelaAnexo *>(criada.get());
            ASSERT_TRUE(janela);
            janela->show();
            QApplication::processEvents();

            // Each opens exactly one page.
            const auto abre = [this](const std::function<void()> &gesto) {
                QStringList &pedidos = ajuda->pedidos;
                pedidos.clear();
                gesto();
                return pedidos.size() == 1 ? pedidos.front() : QStringLiteral("%1 páginas").arg(pedidos.size());
            };
            const QString peloBotao = abre([janela] { janela->spHelp->click(); });
            const QString porF1 = abre([janela] {
                QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
                QApplication::sendEvent(janela->combomes, &f1);
            });
            EXPECT_EQ(peloBotao, porF1) << "\"?\" e F1 abrem páginas diferentes";

            // "Anexo X - ..." is not "Anexo XVIII - ...": the name ends where the title goes on.
            const QRegularExpression proprio(u'^' + QRegularExpression::escape(familia.prefixo + linha.anexo) +
                                             QStringLiteral("(\\s|$)"));
            EXPECT_TRUE(proprio.match(tituloDaPagina(peloBotao)).hasMatch())
                << peloBotao.toStdString() << ": \"" << tituloDaPagina(peloBotao).toStdString() << '"';
            criada.reset();
        }
    }
    EXPECT_TRUE(dialogos.mostrados.empty());
}
