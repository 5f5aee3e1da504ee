#pragma once
// Runs an SQL script of the kind isql reads (the suite's table definitions, procedures
// and views) through a Connection.
//
// Statements end with the current terminator, ";" at first; "SET TERM <x> ;" (ended by the
// terminator in force) changes it, so procedure bodies can hold ";". Quoted text and
// comments never end a statement. The script runs in one transaction of its own: every
// definition (CREATE, ALTER, DROP...) is committed as soon as it runs, so later statements
// see the tables and procedures of earlier ones; other work is committed by "COMMIT"
// (or "COMMIT WORK"), undone by "ROLLBACK", and committed at the end of the script. isql
// settings that change nothing here ("SET SQL DIALECT 3", "SET NAMES WIN1252",
// "SET AUTODDL ON") are skipped. "CREATE DATABASE" and "CONNECT" are refused: the caller creates the database
// with Connection::create. There are no named parameters in scripts: ":VAR" in PSQL
// goes to the engine untouched.
//
// A failing statement stops the run with a DbError (engine codes kept) whose message
// names the script and the line where the statement begins; work not yet committed is
// rolled back, what was committed before stays.

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace q582::db {

struct ScriptStatement {
    QString sql;     // without the terminator, trimmed
    int line = 0;    // 1-based line where the statement begins
};

class ScriptRunner {
public:
    explicit ScriptRunner(Connection &connection);

    // `name` identifies the script in error messages (a file name, for instance).
    void run(const QString &script, const QString &name = QStringLiteral("script"));
    // Reads the file as Windows-1252 (the suite's scripts) or as UTF-8 when it starts with
    // a UTF-8 byte-order mark. Throws DbError when it cannot be read.
    void runFile(const QString &path);

    // Splits a script into its statements (SET TERM already applied and dropped).
    static QList<ScriptStatement> split(const QString &script);

    // Statements run by the last run() (for callers that report progress).
    int executedCount() const { return m_executed; }

private:
    Connection &m_connection;
    int m_executed = 0;
};

}  // namespace q582::db
