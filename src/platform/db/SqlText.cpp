#include "platform/db/SqlText.h"

namespace q582::db {
namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

}  // namespace

qsizetype skipQuotedOrComment(const QString &sql, qsizetype pos)
{
    const qsizetype n = sql.size();
    if (pos >= n) return pos;
    const QChar c = sql[pos];
    if (c == u'\'' || c == u'"') {
        // A doubled quote inside the text stands for the quote itself.
        qsizetype i = pos + 1;
        while (i < n) {
            if (sql[i] == c) {
                if (i + 1 < n && sql[i + 1] == c) { i += 2; continue; }
                return i + 1;
            }
            ++i;
        }
        return n;
    }
    if (c == u'-' && pos + 1 < n && sql[pos + 1] == u'-') {
        const qsizetype eol = sql.indexOf(u'\n', pos + 2);
        return eol < 0 ? n : eol + 1;
    }
    if (c == u'/' && pos + 1 < n && sql[pos + 1] == u'*') {
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), pos + 2);
        return end < 0 ? n : end + 2;
    }
    return pos;
}

NamedSql parseNamedParams(const QString &sql)
{
    NamedSql out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skipQuotedOrComment(sql, i);
        if (skipped != i) {
            out.sql += QStringView(sql).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        const bool colonStartsName = c == u':' && i + 1 < n && isIdentStart(sql[i + 1])
                                     && (i == 0 || (!isIdentPart(sql[i - 1]) && sql[i - 1] != u':'));
        if (!colonStartsName) {
            out.sql += c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && isIdentPart(sql[end])) ++end;
        const QString name = sql.mid(i + 1, end - i - 1).toUpper();
        out.occurrences << name;
        if (!out.names.contains(name)) out.names << name;
        out.sql += u'?';
        i = end;
    }
    return out;
}

}  // namespace q582::db
