/*
 * Scans SQL text for quoted text, comments and named parameters. skipQuotedOrComment is the shared
 * step: the scanners here, like the script splitter, call it at their current position and jump
 * ahead when it returns a later one. parseNamedParams first asks where an EXECUTE BLOCK header
 * ends, then rewrites only the text before that point and copies the rest as it is.
 */
#include "platform/db/SqlText.h"

namespace q582::db {
namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Where the header of an EXECUTE BLOCK ends (the position of the AS that opens its body),
// or -1 when `sql` is not a block. Only the header may carry parameters: a ":NAME" in the
// body is one of the block's own variables.
qsizetype fimCabecalhoBloco(const QString &sql)
{
    const qsizetype n = sql.size();
    int palavras = 0;  // words seen outside parentheses
    int profundidade = 0;
    for (qsizetype i = 0; i < n;) {
        const qsizetype pulado = skipQuotedOrComment(sql, i);
        if (pulado != i) {
            i = pulado;
            continue;
        }
        const QChar c = sql[i];
        // The look-back keeps letters after a digit from counting as a word: in "1AS" no word
        // begins at "A".
        if (!isIdentStart(c) || (i > 0 && isIdentPart(sql[i - 1]))) {
            if (c == u'(') ++profundidade;
            if (c == u')') --profundidade;
            ++i;
            continue;
        }
        qsizetype fim = i + 1;
        while (fim < n && isIdentPart(sql[fim])) ++fim;
        // Words in parentheses are ignored, so the AS of a CAST among the parameters does not end
        // the header. Other statements leave at their first or second word: "EXECUTE PROCEDURE"
        // returns -1 at "PROCEDURE".
        if (profundidade == 0) {
            const QString palavra = sql.mid(i, fim - i).toUpper();
            const char *const esperada = palavras == 0 ? "EXECUTE" : palavras == 1 ? "BLOCK" : nullptr;
            if (esperada && palavra != QLatin1String(esperada)) return -1;
            if (!esperada && palavra == u"AS") return i;
            ++palavras;
        }
        i = fim;
    }
    return -1;
}

}  // namespace

qsizetype skipQuotedOrComment(const QString &sql, qsizetype pos)
{
    const qsizetype n = sql.size();
    if (pos >= n) return pos;
    const QChar c = sql[pos];
    if (c == u'\'' || c == u'"') {
        // A doubled quote inside the text stands for the quote itself.
        qsizetype i = pos + 1;
        // For 'a''b' from position 0, the pair at 2 and 3 is stepped over and the quote at 5
        // closes the text, giving 6.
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
    const qsizetype cabecalho = fimCabecalhoBloco(sql);
    const qsizetype n = cabecalho < 0 ? sql.size() : cabecalho;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skipQuotedOrComment(sql, i);
        if (skipped != i) {
            out.sql += QStringView(sql).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        // In "a::b" the first colon fails because a colon follows it, the second because one
        // precedes it.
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
        // "A = :X OR B = :x" gives "A = ? OR B = ?", with occurrences X, X and names X.
        out.occurrences << name;
        if (!out.names.contains(name)) out.names << name;
        out.sql += u'?';
        i = end;
    }
    out.sql += QStringView(sql).mid(n);
    return out;
}

}  // namespace q582::db
