#include "platform/db/FbHandle.h"

#include "platform/db/FbApi.h"

#include <ibase.h>

namespace q582::db::fb {
namespace {

// The call that ends each kind the normal way and releases it when it succeeds.
void endCall(Firebird::IAttachment *p, Firebird::CheckStatusWrapper *st) { p->detach(st); }
void endCall(Firebird::IBlob *p, Firebird::CheckStatusWrapper *st) { p->close(st); }
void endCall(Firebird::IResultSet *p, Firebird::CheckStatusWrapper *st) { p->close(st); }
void endCall(Firebird::IStatement *p, Firebird::CheckStatusWrapper *st) { p->free(st); }
void endCall(Firebird::ITransaction *p, Firebird::CheckStatusWrapper *st) { p->rollback(st); }

}  // namespace

template <typename T>
void Handle<T>::end(Status &st)
{
    T *p = take();
    if (!p) return;
    endCall(p, st.get());
    // A failed end (lost connection) leaves the interface to us.
    if (st.failed()) p->release();
}

template <typename T>
void Handle<T>::endQuietly()
{
    Status st;
    end(st);
}

template void Handle<Firebird::IAttachment>::end(Status &);
template void Handle<Firebird::IBlob>::end(Status &);
template void Handle<Firebird::IResultSet>::end(Status &);
template void Handle<Firebird::IStatement>::end(Status &);
template void Handle<Firebird::ITransaction>::end(Status &);
template void Handle<Firebird::IAttachment>::endQuietly();
template void Handle<Firebird::IBlob>::endQuietly();
template void Handle<Firebird::IResultSet>::endQuietly();
template void Handle<Firebird::IStatement>::endQuietly();
template void Handle<Firebird::ITransaction>::endQuietly();

TransactionGuard::~TransactionGuard() { rollbackQuietly(); }

void TransactionGuard::start(Firebird::IAttachment *attachment, bool noWait)
{
    if (m_handle) throw DbError(QStringLiteral("Já existe uma transação ativa nesta conexão."));
    // Read committed with record versions, waiting on locks: readers never block on
    // writers and a writer waits for the one holding the record. A no-wait transaction
    // fails at once with a lock conflict instead.
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                 noWait ? (unsigned char)isc_tpb_nowait : (unsigned char)isc_tpb_wait};
    Status st;
    Handle<Firebird::ITransaction> started(attachment->startTransaction(&st, sizeof tpb, tpb));
    st.check();
    m_handle = std::move(started);
}

void TransactionGuard::commit()
{
    if (!m_handle) throw DbError(QStringLiteral("Não há transação ativa para confirmar."));
    Status st;
    m_handle->commit(&st);
    st.check();
    m_handle.take();  // a successful commit releases the interface
    m_prepared = false;
}

void TransactionGuard::commitRetaining()
{
    if (!m_handle) throw DbError(QStringLiteral("Não há transação ativa para confirmar."));
    Status st;
    m_handle->commitRetaining(&st);
    st.check();
}

void TransactionGuard::rollback(Status &st)
{
    m_handle.end(st);
    m_prepared = false;
}

void TransactionGuard::rollbackQuietly()
{
    if (m_prepared) leaveInLimbo();
    else m_handle.endQuietly();
}

long long TransactionGuard::id() const
{
    if (!m_handle) throw DbError(QStringLiteral("Não há transação ativa."));
    const unsigned char itens[] = {isc_info_tra_id, isc_info_end};
    unsigned char resposta[32] = {};
    Status st;
    m_handle->getInfo(&st, sizeof itens, itens, sizeof resposta, resposta);
    st.check();
    if (resposta[0] != isc_info_tra_id) throw DbError(QStringLiteral("O banco não informou o número da transação."));
    const short tamanho = short(isc_portable_integer(resposta + 1, 2));
    return isc_portable_integer(resposta + 3, tamanho);
}

void TransactionGuard::prepare(const QByteArray &description)
{
    if (!m_handle) throw DbError(QStringLiteral("Não há transação ativa para preparar."));
    Status st;
    m_handle->prepare(&st, unsigned(description.size()), reinterpret_cast<const unsigned char *>(description.constData()));
    st.check();
    m_prepared = true;
}

void TransactionGuard::leaveInLimbo()
{
    Firebird::ITransaction *t = m_handle.take();
    m_prepared = false;
    if (!t) return;
    // The engine keeps the prepared transaction until someone commits or rolls it back;
    // a successful call releases the interface.
    Status st;
    t->disconnect(st.get());
    if (st.failed()) t->release();
}

}  // namespace q582::db::fb
