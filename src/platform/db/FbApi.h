#pragma once
// Internal to the database layer: the client library's master interface and a status
// object that turns every failure into a DbError.

#include "platform/db/DbError.h"

#include <firebird/Interface.h>

namespace q582::db::fb {

Firebird::IMaster *master();
Firebird::IUtil *util();
Firebird::IProvider *provider();

// Texts the engine produces itself (messages, object names): UTF-8 when the bytes are
// valid UTF-8, Windows-1252 otherwise.
QString decodeEngineText(const QByteArray &bytes);

// A status for one call sequence: `check()` throws DbError when the last call failed.
class Status {
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::CheckStatusWrapper *operator&() { return &m_wrapper; }
    Firebird::CheckStatusWrapper *get() { return &m_wrapper; }
    bool failed() const;
    // Throws DbError::fromStatus when the last call failed, then clears.
    void check(const QString &context = {});
    void clear() { m_wrapper.clearException(); }

private:
    Firebird::IStatus *m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

}  // namespace q582::db::fb
