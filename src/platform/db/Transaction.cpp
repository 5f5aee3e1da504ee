#include "platform/db/Transaction.h"

#include "platform/db/Connection.h"
#include "platform/db/FbApi.h"

namespace q582::db {

Transaction::Transaction(Connection &connection) : m_connection(&connection)
{
    m_connection->attachChild(this);
}

Transaction::~Transaction()
{
    // `m_handle` rolls back what is still active.
    if (m_connection) m_connection->detachChild(this);
}

void Transaction::start(Espera espera)
{
    if (!m_connection) throw DbError(QStringLiteral("A transação não tem conexão."));
    m_handle.start(m_connection->checkedHandle(), espera == Espera::NaoAguarda);
}

bool Transaction::startIfNeeded()
{
    if (m_handle.active()) return false;
    start();
    return true;
}

void Transaction::commit() { m_handle.commit(); }

void Transaction::commitRetaining() { m_handle.commitRetaining(); }

void Transaction::rollback()
{
    if (!m_handle.active()) throw DbError(QStringLiteral("Não há transação ativa para desfazer."));
    // Ended either way: the engine keeps nothing of a transaction whose rollback failed on
    // a lost connection, so the next start() is not refused.
    fb::Status st;
    m_handle.rollback(st);
    st.check();
}

void Transaction::rollbackQuietly() { m_handle.rollbackQuietly(); }

void Transaction::connectionGone()
{
    rollbackQuietly();
    m_connection = nullptr;
}

}  // namespace q582::db
