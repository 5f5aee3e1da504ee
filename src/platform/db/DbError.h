#pragma once
// The one exception type of the database layer. A Firebird failure keeps the whole
// status vector (the GDS codes, the SQLCODE and the SQLSTATE) and the engine's own text,
// so that the shell can pick its user message by error code or by message fragment.
// Failures of the layer itself (unknown parameter, closed query...) carry a Portuguese
// text and no GDS code.

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace Firebird { class IStatus; }

namespace q582::db {

// Firebird GDS codes the module looks for (the values of iberror.h).
namespace gds {
inline constexpr long ArithExcept = 335544321;          // arithmetic / string truncation
inline constexpr long BadDbFormat = 335544323;          // file is not a valid database
inline constexpr long BadDbHandle = 335544324;
inline constexpr long DeadLock = 335544336;
inline constexpr long IoError = 335544344;              // I/O error (e.g. file not found)
inline constexpr long LockConflict = 335544345;         // lock conflict on no wait transaction
inline constexpr long LockTimeout = 335544510;
inline constexpr long NetworkError = 335544721;
inline constexpr long ForeignKey = 335544466;           // foreign key violation
inline constexpr long NotValid = 335544347;             // validation error (NOT NULL, CHECK)
inline constexpr long UpdateConflict = 335544451;       // update conflicts with concurrent update
inline constexpr long UniqueKeyViolation = 335544665;   // primary / unique key
inline constexpr long NoDupIndex = 335544349;           // attempt to store duplicate value (unique index)
inline constexpr long LoginFailed = 335544472;
inline constexpr long DsqlError = 335544569;            // dynamic SQL error (unknown table/column...)
inline constexpr long ExceptionRaised = 335544517;      // user exception from PSQL
inline constexpr long ShutDown = 335544528;
inline constexpr long RelationUnknown = 335544580;      // isc_dsql_relation_err: "Table unknown"
inline constexpr long ColumnUnknown = 335544578;        // isc_dsql_field_err: "Column unknown"
inline constexpr long ProcedureUnknown = 335544581;     // isc_dsql_procedure_err: "Procedure unknown"
inline constexpr long ProcedureMismatch = 335544512;    // isc_prcmismat: "Input parameter mismatch for procedure"
inline constexpr long Random = 335544382;               // isc_random: carries the name of the object above
}  // namespace gds

// A statement named a table, view, column or procedure the database does not have, or
// called a procedure with arguments it does not take.
struct MissingObject {
    enum class Kind { Relation, Column, Procedure, ProcedureArguments };
    Kind kind = Kind::Relation;
    // The table, view or procedure; for a column, the relation (or procedure) its alias
    // stands for in the statement, empty when the statement does not tell.
    QString object;
    QString column;  // a column's name, without the alias
};

class DbError : public std::runtime_error {
public:
    // An error of our own layer: no GDS code.
    explicit DbError(const QString &message);
    // A failure reported by the client library; `context` (optional) is put before the
    // engine's text, e.g. the script and line that failed.
    static DbError fromStatus(const Firebird::IStatus *status, const QString &context = {});

    // Engine text (every line of the status vector, joined by "\n"), with the context
    // first when there is one.
    const QString &message() const { return m_message; }
    // GDS codes of the status vector in order; empty for errors of our own layer.
    const std::vector<long> &codes() const { return m_codes; }
    // First (main) GDS code, 0 when none.
    long code() const { return m_codes.empty() ? 0 : m_codes.front(); }
    bool hasCode(long gdsCode) const;
    // SQLCODE derived from the status vector (0 for errors of our own layer).
    int sqlCode() const { return m_sqlCode; }
    // Five-character SQLSTATE, empty when the engine gave none.
    const QString &sqlState() const { return m_sqlState; }
    bool isEngineError() const { return !m_codes.empty(); }

    // The same error with `context` put before its text (codes kept).
    DbError withContext(const QString &context) const;

    // The text of the statement that failed and the database it ran on, when the layer
    // knows them (a statement refused when it was prepared).
    const QString &statement() const { return m_statement; }
    const QString &database() const { return m_database; }
    DbError withStatement(const QString &statement, const QString &database) const;

    // What the statement named that the database lacks; nothing for any other failure.
    std::optional<MissingObject> missingObject() const;

private:
    // A GDS code with the texts the status vector gives for it (the object's name...).
    struct Cluster {
        long code = 0;
        QStringList texts;
    };

    DbError(const QString &message, std::vector<Cluster> clusters, int sqlCode, QString sqlState);

    QString m_message;
    std::vector<Cluster> m_clusters;
    std::vector<long> m_codes;
    int m_sqlCode = 0;
    QString m_sqlState;
    QString m_statement;
    QString m_database;
};

}  // namespace q582::db
