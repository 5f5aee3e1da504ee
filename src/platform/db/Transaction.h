#pragma once
// A Firebird transaction on one Connection: read committed, record versions, waiting on
// lock conflicts (the suite's isolation level and lock mode). A prepared transaction (the
// first phase of a two-phase commit) is never rolled back on close or destruction: it is
// left in limbo for the coordinator's decision.

#include "platform/db/FbHandle.h"

namespace q582::db {

class Connection;

class Transaction {
public:
    explicit Transaction(Connection &connection);
    ~Transaction();  // rolls back when still active
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Throws DbError when one is already active or the connection is closed. A no-wait
    // transaction meets a record another transaction holds with an immediate lock conflict
    // (gds::LockConflict) instead of waiting for it: for work that must not queue behind
    // another user doing the same.
    enum class Espera { Aguarda, NaoAguarda };
    void start(Espera espera = Espera::Aguarda);
    // Starts one only when none is active; true when it started one.
    bool startIfNeeded();
    // Commit and rollback end the transaction; both throw DbError on failure (a failed
    // commit leaves it active so that the caller can roll back).
    void commit();
    void rollback();
    // Keeps the transaction's context: commits the work done so far and goes on.
    void commitRetaining();
    bool inTransaction() const { return m_handle.active(); }

    // Two-phase commit (see DuasFases.h). The engine's number of the active transaction.
    long long id() const { return m_handle.id(); }
    // Prepares the transaction with `description`; from then on only commit() or
    // rollback() end it, and closing the connection leaves it in limbo.
    void prepare(const QByteArray &description) { m_handle.prepare(description); }
    bool prepared() const { return m_handle.prepared(); }
    // Lets go of a prepared transaction, leaving it in limbo for whoever resolves it.
    void leaveInLimbo() { m_handle.leaveInLimbo(); }

    Connection &connection() const { return *m_connection; }
    // The client library's handle (null when not active), for the layer's own classes.
    Firebird::ITransaction *handle() const { return m_handle.get(); }

private:
    friend class Connection;
    void rollbackQuietly();  // never throws; used on close and destruction
    void connectionGone();

    Connection *m_connection;
    fb::TransactionGuard m_handle;
};

}  // namespace q582::db
