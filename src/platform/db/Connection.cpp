/*
 * Opens and closes one Firebird attachment and keeps the transactions and queries that depend on
 * it in step. Login settings are packed into a parameter block, which goes with the encoded
 * database name to the client library; the resulting handle is the open/closed state that the
 * other methods test. Transactions and queries register as raw pointers, and closing walks both
 * lists before detaching. Creating a database or probing one uses a temporary attachment and
 * leaves the object's state alone.
 */
#include "platform/db/Connection.h"

#include "platform/db/FbApi.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QRegularExpression>

#include <ibase.h>

#include <algorithm>

namespace q582::db {
namespace {

// A parameter block builder that is disposed of with its scope.
class Dpb {
public:
    // If the check throws here the destructor does not run, so dispose() is not reached with a
    // null builder.
    Dpb()
    {
        fb::Status st;
        m_builder = fb::util()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        st.check();
    }
    ~Dpb() { m_builder->dispose(); }
    Dpb(const Dpb &) = delete;
    Dpb &operator=(const Dpb &) = delete;

    void add(unsigned char tag, const QByteArray &value)
    {
        fb::Status st;
        m_builder->insertBytes(&st, tag, value.constData(), unsigned(value.size()));
        st.check();
    }
    void add(unsigned char tag, int value)
    {
        fb::Status st;
        m_builder->insertInt(&st, tag, value);
        st.check();
    }
    unsigned length()
    {
        fb::Status st;
        const unsigned n = m_builder->getBufferLength(&st);
        st.check();
        return n;
    }
    // The bytes belong to the builder, so they must be used while this Dpb lives and before
    // another add().
    const unsigned char *buffer()
    {
        fb::Status st;
        const unsigned char *b = m_builder->getBuffer(&st);
        st.check();
        return b;
    }

private:
    Firebird::IXpbBuilder *m_builder = nullptr;
};

// Empty user, password or role adds no entry at all, rather than an empty one; character set and
// dialect are added in every case.
void addLogin(Dpb &dpb, const ConnectionParams &p)
{
    // User, password and role travel as UTF-8; the embedded engine needs no password.
    if (!p.user.isEmpty()) dpb.add(isc_dpb_user_name, p.user.toUtf8());
    if (!p.password.isEmpty()) dpb.add(isc_dpb_password, p.password.toUtf8());
    if (!p.role.isEmpty()) dpb.add(isc_dpb_sql_role_name, p.role.toUtf8());
    dpb.add(isc_dpb_lc_ctype, p.charset.toLatin1());
    dpb.add(isc_dpb_sql_dialect, p.dialect);
}

// The client library takes the file part in the system's own encoding.
QByteArray databaseName(const ConnectionParams &p)
{
    if (p.database.trimmed().isEmpty())
        throw DbError(QStringLiteral("Banco de dados não informado."));
    return QFile::encodeName(p.database);
}

fb::Handle<Firebird::IAttachment> attach(const ConnectionParams &p)
{
    Dpb dpb;
    addLogin(dpb, p);
    const QByteArray name = databaseName(p);
    fb::Status st;
    // The handle takes the result before the status is checked, so ownership is settled before
    // anything can throw.
    fb::Handle<Firebird::IAttachment> att(
        fb::provider()->attachDatabase(&st, name.constData(), dpb.length(), dpb.buffer()));
    st.check();
    return att;
}

// The URL forms of a database behind a server: "inet://", "wnet://"...
bool isUrl(const QString &database)
{
    static const QRegularExpression url(QStringLiteral("^(inet|inet4|inet6|wnet|xnet)://"),
                                        QRegularExpression::CaseInsensitiveOption);
    return url.match(database).hasMatch();
}

// Removes the first match only; a pointer that is not in the list is ignored.
template <typename T>
void eraseOne(std::vector<T *> &v, T *item)
{
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}

}  // namespace

bool isRemoteDatabase(const QString &database)
{
    const QString s = database.trimmed();
    if (isUrl(s) || s.startsWith(QLatin1String("\\\\"))) return true;
    // A path of this machine starts with "/"; a ":" inside it is part of a name.
    if (s.startsWith(u'/')) return false;
    // The server part ends at the first ":" after an IPv6 address in brackets.
    qsizetype start = 0;
    // Searching from the bracket skips the address's own colons: in "[::1]/3050:/x" start is 4 and
    // the colon found is at 10.
    if (s.startsWith(u'[')) {
        start = s.indexOf(u']');
        if (start < 0) return false;
    }
    const qsizetype colon = s.indexOf(u':', start);
    if (colon <= 0) return false;
    // A host alone, or a host, one "/" and its port or service.
    const QString server = s.left(colon);
    const qsizetype slash = server.indexOf(u'/', start);
    if (slash < 0) return true;
    // "servidor/3050:/x" passes, with one slash and text after it; "a/b/c:x" fails on its second
    // slash and counts as a plain path.
    return slash > 0 && slash < server.size() - 1 && server.indexOf(u'/', slash + 1) < 0;
}

QString serverDatabase(const QString &server, const QString &path)
{
    if (server.isEmpty()) return path;
    if (isUrl(server)) return (server.endsWith(u'/') ? server : server + u'/') + path;
    return server + u':' + path;
}

// Created in the body, when the child lists already exist, because the Transaction receives this
// connection.
Connection::Connection() { m_default = std::make_unique<Transaction>(*this); }

// The delegated constructor has finished when open() runs, so if open() throws, the destructor
// still cleans up.
Connection::Connection(const ConnectionParams &params) : Connection() { open(params); }

Connection::~Connection()
{
    close();
    // Reset by hand because the lists are declared after m_default and would otherwise be
    // destroyed before it.
    m_default.reset();
    // Queries and transactions that outlive us must not reach back.
    for (Query *q : m_queries) q->connectionGone();
    for (Transaction *t : m_transactions) t->connectionGone();
}

void Connection::open(const ConnectionParams &params)
{
    close();
    // Stored before attaching: after a failed attach the connection is closed but open() without
    // arguments retries these parameters.
    m_params = params;
    m_attachment = attach(m_params);
}

void Connection::open()
{
    // Passes a copy, so the argument does not alias the member being assigned.
    open(ConnectionParams(m_params));
}

void Connection::close()
{
    if (!m_attachment) return;
    // Queries let go first, then transactions roll back, both while the attachment still exists.
    // Neither callback may attach or detach a child, since that would invalidate the loop's
    // iterator.
    for (Query *q : m_queries) q->connectionClosing();
    for (Transaction *t : m_transactions) t->rollbackQuietly();
    m_attachment.endQuietly();
}

bool Connection::isOpen() const { return bool(m_attachment); }

Transaction &Connection::transaction() { return *m_default; }

Firebird::IAttachment *Connection::checkedHandle() const
{
    if (!m_attachment)
        throw DbError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    return m_attachment.get();
}

void Connection::create(const ConnectionParams &params, int pageSize, bool forcedWrites)
{
    Dpb dpb;
    addLogin(dpb, params);
    dpb.add(isc_dpb_page_size, pageSize);
    dpb.add(isc_dpb_force_write, forcedWrites ? 1 : 0);
    // The database's default character set is fixed here; params.charset only sets that of this
    // creating connection.
    dpb.add(isc_dpb_set_db_charset, QByteArrayLiteral("WIN1252"));
    const QByteArray name = databaseName(params);
    fb::Status st;
    fb::Handle<Firebird::IAttachment> att(
        fb::provider()->createDatabase(&st, name.constData(), dpb.length(), dpb.buffer()));
    st.check();
    att.endQuietly();
}

bool Connection::canAttach(const ConnectionParams &params)
{
    // Every failure gives false, a blank database name included, so the caller cannot tell the
    // causes apart.
    try {
        attach(params).endQuietly();
        return true;
    } catch (...) {
        return false;
    }
}

void Connection::endLimboTransaction(long long id, bool commit)
{
    // The number as the engine takes it: four bytes, or eight beyond them.
    unsigned char numero[8];
    const unsigned tamanho = id > 0xFFFFFFFFLL ? 8 : 4;
    // Lowest byte first, whatever the machine's byte order: 258 becomes 2, 1, 0, 0.
    for (unsigned i = 0; i < tamanho; ++i) numero[i] = (unsigned char)((unsigned long long)id >> (8 * i));
    fb::Status st;
    fb::Handle<Firebird::ITransaction> t(checkedHandle()->reconnectTransaction(&st, tamanho, numero));
    st.check(QStringLiteral("Transação pendente %1").arg(id));
    if (commit) t->commit(&st);
    else t->rollback(&st);
    st.check(QStringLiteral("Transação pendente %1").arg(id));
    // Reached only on success; after a failure the check has thrown and the handle still owns the
    // transaction.
    t.take();  // ended: the call released it
}

// The lists do not own their entries: a child must detach before it dies, or close() would call
// through a dangling pointer.
void Connection::attachChild(Transaction *t) { m_transactions.push_back(t); }
void Connection::detachChild(Transaction *t) { eraseOne(m_transactions, t); }
void Connection::attachChild(Query *q) { m_queries.push_back(q); }
void Connection::detachChild(Query *q) { eraseOne(m_queries, q); }

}  // namespace q582::db
