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
    rollbackQuietly();
    if (m_connection) m_connection->detachChild(this);
}

void Transaction::start()
{
    if (m_handle) throw DbError(QStringLiteral("Já existe uma transação ativa nesta conexão."));
    if (!m_connection) throw DbError(QStringLiteral("A transação não tem conexão."));
    m_handle = fb::startTransaction(m_connection->checkedHandle());
}

bool Transaction::startIfNeeded()
{
    if (m_handle) return false;
    start();
    return true;
}

void Transaction::commit()
{
    if (!m_handle) throw DbError(QStringLiteral("Não há transação ativa para confirmar."));
    fb::Status st;
    m_handle->commit(&st);
    st.check();
    m_handle = nullptr;  // a successful commit releases the handle
}

void Transaction::commitRetaining()
{
    if (!m_handle) throw DbError(QStringLiteral("Não há transação ativa para confirmar."));
    fb::Status st;
    m_handle->commitRetaining(&st);
    st.check();
}

void Transaction::rollback()
{
    if (!m_handle) throw DbError(QStringLiteral("Não há transação ativa para desfazer."));
    fb::Status st;
    m_handle->rollback(&st);
    if (st.failed()) {
        // The engine keeps nothing of a transaction whose rollback failed on a lost
        // connection; drop our handle so that the next start() is not refused.
        m_handle->release();
        m_handle = nullptr;
        st.check();
    }
    m_handle = nullptr;  // a successful rollback releases the handle
}

void Transaction::rollbackQuietly() { fb::rollbackQuietly(m_handle); }

void Transaction::connectionGone()
{
    rollbackQuietly();
    m_connection = nullptr;
}

}  // namespace q582::db
