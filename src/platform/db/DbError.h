#pragma once
// The one exception type of the database layer. A Firebird failure keeps the whole
// status vector (the GDS codes, the SQLCODE and the SQLSTATE) and the engine's own text,
// so that the shell can pick its user message by error code or by message fragment.
// Failures of the layer itself (unknown parameter, closed query...) carry a Portuguese
// text and no GDS code.

#include <QString>
#include <QStringList>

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
}  // namespace gds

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

private:
    DbError(const QString &message, std::vector<long> codes, int sqlCode, QString sqlState);

    QString m_message;
    std::vector<long> m_codes;
    int m_sqlCode = 0;
    QString m_sqlState;
};

}  // namespace q582::db
