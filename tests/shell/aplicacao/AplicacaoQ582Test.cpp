// Exceptions thrown by event handlers reach the application-wide handler through the
// application object, and the event loop goes on.
#include "shell/AplicacaoQ582.h"
#include "shell/TratadorErros.h"

#include "platform/ErroAplicacao.h"
#include "platform/db/DbError.h"
#include "support/DialogoRoteiro.h"
#include "support/QtPrinters.h"

#include <QTimer>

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
