#pragma once
// One attachment to a Firebird database through the client library, in place of the
// suite's driver-based connection components.
//
// A database string without a server part ("/dados/QORA2024.FDB") attaches the embedded
// engine; any of Firebird's server forms ("servidor:/caminho", "servidor/3050:/caminho",
// "inet://servidor:3050//caminho"...) goes through a server (isRemoteDatabase). The
// connection always speaks the database's own character set (WIN1252 by default) and
// SQL dialect 3; texts are converted with our Windows-1252 table.

#include "platform/db/FbHandle.h"

#include <QString>

#include <memory>
#include <vector>

namespace q582::db {

class Transaction;
class Query;

struct ConnectionParams {
    QString database;  // a file path = embedded; "server:path" or "server/port:path" = server
    QString user = QStringLiteral("GJJFFJW3");
    QString password;
    QString role;
    QString charset = QStringLiteral("WIN1252");
    int dialect = 3;
};

// Whether `database` names a database behind a Firebird server, in any of the client
// library's forms: "host:path", "host/port:path" (or "host/service:path"), "[ipv6]:path",
// "[ipv6]/port:path", a URL "inet://host[:port]/path" (also inet4, inet6, wnet, xnet) or
// "\\host\path". Only a plain path (absolute, or relative without a server part)
// attaches the embedded engine.
bool isRemoteDatabase(const QString &database);

// The database string for `path` on the server an installation names: "host" or
// "host/port" give "host:path" or "host/port:path"; a URL "inet://host[:port]" gives
// "inet://host[:port]/path" (so an absolute path on a Unix server starts after "//").
// An empty `server` gives `path` itself.
QString serverDatabase(const QString &server, const QString &path);

class Connection {
public:
    Connection();
    explicit Connection(const ConnectionParams &params);  // opens at once
    ~Connection();  // closes (rolling back whatever is still active)
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Attaches; a connection already open is closed first. Throws DbError.
    void open(const ConnectionParams &params);
    // Reattaches with the last parameters.
    void open();
    // Rolls back every active transaction of this connection, releases the prepared
    // statements of its queries (they prepare again on their next use) and detaches.
    // Never throws.
    void close();
    bool isOpen() const;
    const ConnectionParams &params() const { return m_params; }

    // The connection's shared transaction (the module's writers begin it only when it is
    // not active, then commit or roll back). Queries without an explicit transaction run
    // in it while it is active.
    Transaction &transaction();

    // Creates a new database (default character set WIN1252, dialect 3) and leaves it
    // detached. Throws DbError (e.g. when the file exists). Forced writes off suits only
    // throw-away data (tests, demo): a crash may then lose committed work.
    static void create(const ConnectionParams &params, int pageSize = 8192, bool forcedWrites = true);
    // Whether the database can be attached with these parameters: a throw-away
    // attachment, closed at once. Never throws, never shows anything.
    static bool canAttach(const ConnectionParams &params);

    // Ends a transaction of this database left in limbo (prepared, its owner gone) by its
    // number: commits it or rolls it back. Throws DbError.
    void endLimboTransaction(long long id, bool commit);

    // The client library's handle, for the layer's own classes.
    Firebird::IAttachment *handle() const { return m_attachment.get(); }
    // Throws DbError("... conexão não está aberta") when closed.
    Firebird::IAttachment *checkedHandle() const;

private:
    friend class Transaction;
    friend class Query;
    void attachChild(Transaction *t);
    void detachChild(Transaction *t);
    void attachChild(Query *q);
    void detachChild(Query *q);

    ConnectionParams m_params;
    fb::Handle<Firebird::IAttachment> m_attachment;
    std::unique_ptr<Transaction> m_default;
    std::vector<Transaction *> m_transactions;
    std::vector<Query *> m_queries;
};

}  // namespace q582::db
