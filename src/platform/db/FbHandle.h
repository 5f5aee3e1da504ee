#pragma once
// Internal to the database layer: owners of the client library's interfaces, so that each
// kind is let go in one place. Only forward declarations here; the public headers hold
// these owners without pulling in the client library's headers.

#include <QByteArray>

#include <utility>

namespace Firebird {
class IAttachment;
class IBlob;
class IResultSet;
class IStatement;
class ITransaction;
}  // namespace Firebird

namespace q582::db::fb {

class Status;

// One reference to an interface of the client library, released with its owner (the
// library then drops what it held: an unfinished blob is cancelled, for instance).
template <typename T>
class Handle {
public:
    Handle() = default;
    explicit Handle(T *p) : m_p(p) {}
    ~Handle() { reset(); }
    Handle(Handle &&other) noexcept : m_p(other.take()) {}
    Handle &operator=(Handle &&other) noexcept
    {
        reset(other.take());
        return *this;
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    void reset(T *p = nullptr)
    {
        if (T *old = std::exchange(m_p, p)) old->release();
    }
    // Gives the interface up without releasing it (a call that released it succeeded).
    T *take() { return std::exchange(m_p, nullptr); }

    // Ends the interface the normal way: a statement is freed, a cursor or blob closed, a
    // transaction rolled back, an attachment detached. That call releases it when it
    // succeeds; when it fails the interface is released here. Empty afterwards either
    // way; `st` holds the failure.
    void end(Status &st);
    void endQuietly();

private:
    T *m_p = nullptr;
};

// The kinds that have a normal end (defined in FbHandle.cpp).
extern template void Handle<Firebird::IAttachment>::end(Status &);
extern template void Handle<Firebird::IBlob>::end(Status &);
extern template void Handle<Firebird::IResultSet>::end(Status &);
extern template void Handle<Firebird::IStatement>::end(Status &);
extern template void Handle<Firebird::ITransaction>::end(Status &);
extern template void Handle<Firebird::IAttachment>::endQuietly();
extern template void Handle<Firebird::IBlob>::endQuietly();
extern template void Handle<Firebird::IResultSet>::endQuietly();
extern template void Handle<Firebird::IStatement>::endQuietly();
extern template void Handle<Firebird::ITransaction>::endQuietly();

// A read committed, record version, wait transaction that is rolled back unless it was
// committed. Once prepared (the first phase of a two-phase commit) only the coordinator's
// decision ends it: released otherwise, it is left in limbo, never rolled back.
class TransactionGuard {
public:
    TransactionGuard() = default;
    ~TransactionGuard();  // rolls back when still active (a prepared one: left in limbo)
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    // Throws DbError (also when one is already active). `noWait`: a lock conflict fails
    // at once instead of waiting for the holder.
    void start(Firebird::IAttachment *attachment, bool noWait = false);
    bool active() const { return bool(m_handle); }
    Firebird::ITransaction *get() const { return m_handle.get(); }

    // Throws DbError; a failed commit leaves the transaction active, for a rollback.
    void commit();
    // Commits the work so far and stays active. Throws DbError.
    void commitRetaining();
    // Inactive afterwards either way; `st` holds the failure (e.g. a lost connection).
    void rollback(Status &st);
    // Rolls back an active transaction; a prepared one is left in limbo instead.
    void rollbackQuietly();

    // The engine's number of the active transaction. Throws DbError.
    long long id() const;
    // The first phase of a two-phase commit: the work is made durable and the
    // transaction waits for commit or rollback; `description` is kept by the database
    // with it (RDB$TRANSACTIONS) until it ends. Throws DbError.
    void prepare(const QByteArray &description);
    bool prepared() const { return m_prepared; }
    // Lets go of a prepared transaction without ending it: it stays in limbo.
    void leaveInLimbo();

private:
    Handle<Firebird::ITransaction> m_handle;
    bool m_prepared = false;
};

}  // namespace q582::db::fb
