// Exceptions thrown by event handlers reach the application-wide handler through the
// application object, and the event loop goes on.
#include "shell/AplicacaoQ582.h"
#include "shell/TratadorErros.h"

#include "platform/ErroAplicacao.h"
#include "platform/db/DbError.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QIcon>
#include <QScreen>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace q582;

TEST(AplicacaoQ582, AnExceptionFromASlotReachesAppException)
{
    teste::DialogoRoteiro roteiro;
    int reaberturas = 0;
    TratadorErros tratador({}, {[&] { ++reaberturas; }, {}, {}});
    TratadorErros::instala(&tratador);

    QObject alvo;
    bool seguiu = false;
    // A queued slot and a timer, each throwing; the loop must still run the last slot.
    QMetaObject::invokeMethod(&alvo, [] { throw ErroAplicacao("Arquivo de dados corrompido"); },
                              Qt::QueuedConnection);
    QTimer::singleShot(0, &alvo, [] { throw db::DbError("Unable to complete network request to host \"srv\"."); });
    QTimer::singleShot(0, &alvo, [&] {
        seguiu = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    TratadorErros::instala(nullptr);

    EXPECT_TRUE(seguiu);
    ASSERT_EQ(roteiro.mostrados.size(), 2u);
    EXPECT_EQ(roteiro.mostrados[0].texto, "Arquivo de dados corrompido");
    EXPECT_EQ(roteiro.mostrados[1].texto,
              QString("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\"."));
    EXPECT_EQ(reaberturas, 1);
}

// Every window of the module carries the module's own picture (before, the toolkit's logo
// stood on the windows): a report page on the suite's blue-green, at the sizes a desktop
// asks for.
TEST(AplicacaoQ582, WindowsCarryTheModulesOwnIcon)
{
    QWidget janela;
    const QIcon icone = janela.windowIcon();
    ASSERT_FALSE(icone.isNull());
    for (const int lado : {16, 32, 48}) {
        SCOPED_TRACE(lado);
        const QImage figura = icone.pixmap(lado).toImage();
        ASSERT_EQ(figura.size(), QSize(lado, lado));
        EXPECT_EQ(figura.pixelColor(lado * 6 / 64, lado / 2), QColor(51, 98, 115));  // the border
        EXPECT_EQ(figura.pixelColor(lado / 4, lado * 5 / 16), QColor(Qt::white));     // the page
    }
}

// A window shows its whole title where the screen has room (the title bar draws it in
// bold), also when the title grows while it shows; never wider than the screen, never
// narrower than it was.
TEST(AplicacaoQ582, AWindowIsAsWideAsItsTitleWithinTheScreen)
{
    QFont negrito = QApplication::font();
    negrito.setBold(true);
    const QFontMetrics medida(negrito);
    const int tela = QApplication::primaryScreen()->availableGeometry().width();
    struct Caso {
        QString titulo;
        int largura;   // the window's own
        int esperada;  // at least; -1: the screen's width exactly
    };
    const QString portaria = QStringLiteral("STN - Execução Orçamentária  - Anexo XVIII - Portaria STN nº 637/2012");
    const Caso casos[] = {
        {portaria, 200, medida.horizontalAdvance(portaria)},
        {QString(400, u'M'), 200, -1},
        {QStringLiteral("Anexo"), 500, 500},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        QDialog janela;
        janela.setWindowTitle(c.titulo);
        janela.resize(c.largura, 100);
        janela.show();
        if (c.esperada < 0) {
            EXPECT_EQ(janela.width(), tela);
        } else {
            EXPECT_GE(janela.width(), c.esperada);
            EXPECT_LE(janela.width(), tela);
        }
    }
    // The title grown while the window shows, as an annex window adds the regulation's text.
    QDialog janela;
    janela.setWindowTitle(QStringLiteral("Anexo XVIII"));
    janela.resize(200, 100);
    janela.show();
    janela.setWindowTitle(portaria);
    EXPECT_GE(janela.width(), medida.horizontalAdvance(portaria));
}
