#pragma once
// An update conflict as the engine really gives it: a statement of one attachment waits
// on a record that another transaction changed; that transaction commits while it waits,
// and the engine refuses the waiting statement with "deadlock / update conflicts with
// concurrent update".

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QThread>
#include <QVariant>

#include <functional>
#include <thread>

namespace q582::teste {

// The attachment id of `conexao` (MON$ATTACHMENT_ID).
inline QVariant IdConexao(db::Connection &conexao)
{
    db::Query id(conexao, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    id.open();
    const QVariant valor = id.value(0);
    id.close();
    return valor;
}

// Runs `espera` here: a statement of attachment `idQueEspera` that blocks on a record
// another transaction holds. A second thread watches that attachment through its own
// connection to `params` and, once the statement is running, calls `libera` (the commit
// of the other transaction), which makes the engine refuse the waiting statement.
inline void ConflitoDeAtualizacao(const db::ConnectionParams &params, const QVariant &idQueEspera,
                                  const std::function<void()> &espera, const std::function<void()> &libera)
{
    db::Connection monitor(params);
    std::thread vigia([&] {
        db::Query ativo(monitor, QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = :ID "
                                                "AND MON$STATE = 1"));
        ativo.setParam(QStringLiteral("ID"), idQueEspera);
        for (int i = 0; i < 3000; ++i) {
            ativo.open();
            const bool executando = ativo.value(0).toLongLong() > 0;
            ativo.close();
            if (executando) break;
            QThread::msleep(10);
        }
        QThread::msleep(100);  // from running to waiting on the record
        libera();
    });
    espera();
    vigia.join();
}

}  // namespace q582::teste
