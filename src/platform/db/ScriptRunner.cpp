/*
 * Cuts an SQL script into statements and executes them one after another on a Connection. runFile
 * decodes the file's bytes and passes the text to run, which walks the list split returns and
 * either deals with a statement here (COMMIT, ROLLBACK, isql settings, refused commands) or has
 * the engine prepare and execute it. One transaction guard serves the whole run: it starts when a
 * statement needs it and is inactive again after a commit or rollback. Errors leave as DbError
 * with the script's name added, and the guard then undoes the open work.
 */
#include "platform/db/ScriptRunner.h"

#include "platform/Win1252.h"
#include "platform/db/DbError.h"
#include "platform/db/FbApi.h"
#include "platform/db/FbHandle.h"
#include "platform/db/SqlText.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <ibase.h>

namespace q582::db {
namespace {

// Upper-case words of the statement's start, blanks collapsed ("COMMIT WORK").
QString leadingWords(const QString &sql, int count)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return sql.section(blanks, 0, count - 1).toUpper();
}

// SET TERM is not listed because split already consumes it. The closing \b makes a keyword match
// whole: for "SET BLOBDISPLAY ON" the BLOB branch fails there and BLOBDISPLAY is tried next.
bool isIsqlSetting(const QString &sql)
{
    // isql's own SET commands; SET GENERATOR, SET STATISTICS and SET TRANSACTION are SQL.
    static const QRegularExpression setting(
        QStringLiteral("^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL|LIST|STATS|PLAN|COUNT|"
                       "HEADING|WARNINGS|WNG|BLOB|BLOBDISPLAY|TIME|ROWCOUNT|WIDTH|TERMINATOR)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return setting.match(sql).hasMatch();
}

int lineAt(const QString &text, qsizetype pos)
{
    return int(QStringView(text).left(pos).count(u'\n')) + 1;
}

}  // namespace

QList<ScriptStatement> ScriptRunner::split(const QString &script)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<ScriptStatement> out;
    QString terminator = QStringLiteral(";");
    const qsizetype n = script.size();
    qsizetype start = -1;  // first character of the current statement, -1 before it begins
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skipQuotedOrComment(script, i);
        const bool comment = skipped != i && script[i] != u'\'' && script[i] != u'"';
        if (skipped != i) {
            // A comment before a statement does not begin it, so it stays out of the text and the
            // line number; one inside a statement is kept in its text.
            if (!comment && start < 0) start = i;
            i = skipped;
            continue;
        }
        if (script.at(i).isSpace()) {
            ++i;
            continue;
        }
        if (start < 0) start = i;
        // Reached only outside quotes and comments. With "SET TERM ^ ;" the text cut at ";" is
        // "SET TERM ^", so "^" becomes the terminator and later ";" pass as ordinary characters
        // until "SET TERM ; ^".
        if (QStringView(script).mid(i).startsWith(terminator)) {
            const QString sql = script.mid(start, i - start).trimmed();
            i += terminator.size();
            const auto m = setTerm.match(sql);
            if (m.hasMatch())
                terminator = m.captured(1);
            else if (!sql.isEmpty())
                out.append({sql, lineAt(script, start)});
            start = -1;
            continue;
        }
        ++i;
    }
    // The last statement may lack a terminator. With only blanks or comments left, `start` is
    // still -1 and nothing is added.
    if (start >= 0) {
        const QString sql = script.mid(start).trimmed();
        if (!sql.isEmpty() && !setTerm.match(sql).hasMatch()) out.append({sql, lineAt(script, start)});
    }
    return out;
}

ScriptRunner::ScriptRunner(Connection &connection) : m_connection(connection) {}

void ScriptRunner::runFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Não foi possível ler o script %1: %2").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
    run(utf8 ? QString::fromUtf8(bytes.mid(3)) : fromWin1252(bytes), QFileInfo(path).fileName());
}

void ScriptRunner::run(const QString &script, const QString &name)
{
    m_executed = 0;
    Firebird::IAttachment *att = m_connection.checkedHandle();
    const unsigned dialect = unsigned(m_connection.params().dialect);
    // What is not committed when an error leaves run() is rolled back with `tx`.
    fb::TransactionGuard tx;
    // Does nothing without an active transaction, as for a COMMIT written right after a definition
    // that was already committed below.
    auto commit = [&] { if (tx.active()) tx.commit(); };

    for (const ScriptStatement &s : split(script)) {
        const QString where = QStringLiteral("Erro no script %1, comando da linha %2:").arg(name).arg(s.line);
        try {
            const QString first = leadingWords(s.sql, 1);
            const QString two = leadingWords(s.sql, 2);
            if (first == u"COMMIT") {
                commit();
                continue;
            }
            if (first == u"ROLLBACK") {
                tx.rollbackQuietly();
                continue;
            }
            if (isIsqlSetting(s.sql)) continue;
            if (first == u"CONNECT" || two == u"CREATE DATABASE" || two == u"CREATE SCHEMA")
                throw DbError(QStringLiteral("O script não pode criar nem conectar banco de dados."));

            // Started only for statements that reach the engine, so a new transaction begins when
            // one of them follows a COMMIT, a ROLLBACK or a definition.
            if (!tx.active()) tx.start(att);
            const QByteArray text = toWin1252(s.sql);
            fb::Status st;
            fb::Handle<Firebird::IStatement> stmt(
                att->prepare(&st, tx.get(), unsigned(text.size()), text.constData(), dialect, 0));
            st.check();
            const unsigned type = stmt->getType(&st);
            // A failure here or in the calls inside this block stays in `st` and is thrown by the
            // check after it.
            if (!st.failed()) {
                if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
                    // A query in a script shows nothing here; run it for its errors only.
                    fb::Handle<Firebird::IResultSet> rs(
                        stmt->openCursor(&st, tx.get(), nullptr, nullptr, nullptr, 0));
                    if (!st.failed()) rs.end(st);
                } else {
                    stmt->execute(&st, tx.get(), nullptr, nullptr, nullptr, nullptr);
                }
            }
            st.check();
            stmt.endQuietly();
            // COMMIT, ROLLBACK and skipped settings left the loop body earlier and are not
            // counted.
            ++m_executed;
            // Table and procedure definitions take effect only when committed: commit
            // them at once so that the next statements can use them.
            if (type == isc_info_sql_stmt_ddl) commit();
        } catch (const DbError &e) {
            throw e.withContext(where);
        }
    }
    // This commit belongs to no single statement, so its error names the script without a line.
    try {
        commit();
    } catch (const DbError &e) {
        throw e.withContext(QStringLiteral("Erro no script %1 ao confirmar a transação:").arg(name));
    }
}

}  // namespace q582::db
