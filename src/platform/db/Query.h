#pragma once
// One SQL statement with named parameters on a Connection, in place of the suite's
// scratch queries: set the text, set the parameters, open and walk the rows (or execute),
// close.
//
//   Query q(conn);
//   q.setSql("SELECT NOME, VALOR FROM DESPES WHERE FICHA = :FICHA");
//   q.setParam("FICHA", 12);
//   for (q.open(); !q.eof(); q.next())
//       total += q.value("VALOR").value<Currency>();
//
// Cursor: open() stands on the first row (eof() at once when there is none); next()
// moves on and sets eof() after the last row. A statement that returns one row without
// a cursor (EXECUTE PROCEDURE with outputs, INSERT ... RETURNING) is read the same way
// after open() or execute().
//
// Named parameters: ":NAME" (letters, digits, _ and $; case-insensitive). The same name may
// occur several times and takes one value. Text inside '...', "...", -- comments and
// /* */ comments is left alone. Values never enter the SQL text: each is bound with a
// description of its own type and the engine converts it to the parameter's declared type
// (so a Currency reaches a NUMERIC(15,2) exactly, never through a double).
//
// Transactions: the query runs in the transaction it was given, or in the connection's
// shared transaction. When that transaction is active the query just works in it and never
// ends it. When it is not active the query runs in a short transaction of its own:
// execute() commits it right after the statement (rollback on failure), open() keeps it
// while the cursor is open and commits it on close(), on reaching the end of the rows or
// on destruction.
//
// Values (QVariant): NULL is an invalid QVariant() (never 0 nor ""). CHAR/VARCHAR ->
// QString (CHAR keeps the blanks the engine pads with); SMALLINT/INTEGER -> int; BIGINT ->
// qint64; NUMERIC/DECIMAL scale 0 -> int or qint64 by storage, scale 1..4 -> Currency,
// scale > 4 -> Decimal; FLOAT/DOUBLE PRECISION -> double; DATE -> QDate; TIME -> QTime;
// TIMESTAMP -> QDateTime (local time, no zone; a wall-clock time that a daylight-saving
// change skips comes marked as UTC so that it stays valid and unchanged); BOOLEAN ->
// bool; BLOB SUB_TYPE TEXT -> QString; other blobs and CHARACTER SET OCTETS -> QByteArray.
// COUNT(*) is a BIGINT (qint64). Blobs are read when value() asks for them.
// Parameters accept the same types (plus QString for any type the engine can parse)
// and an invalid QVariant for NULL; a QDateTime is stored as its own date and time.

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Firebird { class ITransaction; }

namespace q582::db {

enum class FieldType {
    Unknown,
    Char,
    VarChar,
    SmallInt,
    Integer,
    BigInt,
    Numeric,    // SMALLINT/INTEGER/BIGINT storage with a scale > 0
    Float,
    Double,
    Date,
    Time,
    Timestamp,
    Boolean,
    TextBlob,
    BinaryBlob,
};

struct FieldInfo {
    QString name;      // alias as the select list gives it (upper case unless quoted)
    QString field;     // column of the table, empty for expressions
    QString relation;  // table, empty for expressions
    FieldType type = FieldType::Unknown;
    int length = 0;    // characters for CHAR/VARCHAR, bytes for the others
    int scale = 0;     // decimals (2 for NUMERIC(15,2)), 0 when not numeric
    bool nullable = true;
};

class Query {
public:
    // Runs in `connection.transaction()` (see the header comment). A transaction given
    // here must outlive the query.
    explicit Query(Connection &connection, const QString &sql = {});
    Query(Connection &connection, Transaction &transaction, const QString &sql = {});
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    // New text: closes the query, drops its prepared statement and its parameter values.
    // Setting the same text again keeps both.
    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }

    // Off: the text goes to the engine as it is, ":NAME" included (an EXECUTE BLOCK
    // whose body reads its own variables). On by default.
    void setParamCheck(bool on);
    bool paramCheck() const { return m_paramCheck; }

    // Names in order of first occurrence, upper case.
    QStringList paramNames() const;
    bool hasParam(const QString &name) const;
    // Throws DbError("Parâmetro não encontrado: NAME") for a name not in the text.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    // Every parameter back to NULL.
    void clearParams();

    // Prepares now (otherwise open() and execute() prepare on first use). Throws DbError.
    void prepare();
    bool isPrepared() const;

    // Runs a statement that returns rows and stands on the first one. Throws DbError.
    void open();
    bool isOpen() const;
    bool eof() const;
    void next();
    // Ends the cursor (committing the query's own short transaction); the statement stays
    // prepared for the next open(). Never throws.
    void close();

    // Runs a statement that returns no cursor; returns the rows inserted, updated or
    // deleted. Throws DbError (also for a SELECT: use open()).
    qint64 execute();

    // Columns of the result (available once prepared).
    int fieldCount() const;
    FieldInfo field(int index) const;
    // Index of a column by name, case-insensitive; -1 when absent.
    int fieldIndex(const QString &name) const;
    QStringList fieldNames() const;

    // Values of the current row; throws DbError when there is no current row or the
    // column does not exist.
    QVariant value(int index) const;
    QVariant value(const QString &name) const;
    bool isNull(int index) const;
    bool isNull(const QString &name) const;

    Connection &connection() const { return *m_connection; }

private:
    friend class Connection;
    struct Impl;
    Firebird::ITransaction *beginRun();
    void fetch();
    void connectionClosing();  // the connection releases every handle we hold
    void connectionGone();

    Connection *m_connection;
    Transaction *m_transaction;  // null: the connection's shared transaction
    QString m_sql;
    bool m_paramCheck = true;
    std::unique_ptr<Impl> d;
};

}  // namespace q582::db
