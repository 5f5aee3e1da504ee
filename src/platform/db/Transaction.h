#pragma once
// A Firebird transaction on one Connection: read committed, record versions, waiting on
// lock conflicts (the suite's isolation level and lock mode).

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
