#pragma once
// Reading SQL text the way the engine does, for the layer's own needs: finding named
// parameters and splitting scripts. Quoted text ('...' and "...") and comments (-- to
// the end of the line, /* ... */) are never taken apart.

#include <QString>
#include <QStringList>

namespace q582::db {

// When a quoted text or a comment starts at `pos`, the position just after it (the end of
// the text when it is not closed); otherwise `pos` itself.
qsizetype skipQuotedOrComment(const QString &sql, qsizetype pos);

struct NamedSql {
    QString sql;              // the text with every ":NAME" replaced by "?"
    QStringList occurrences;  // upper-case name of each "?" in order
    QStringList names;        // distinct names in order of first occurrence
};

// ":NAME" is a parameter when NAME starts with a letter or "_" and the colon does not
// follow a letter, digit, "_" or "$" (so "ARR[1:2]" and "a::b" are left alone). In an
// EXECUTE BLOCK only the header (up to the AS that opens the body) has parameters, as the
// engine allows them nowhere else; the body's ":NAME" are the block's own variables.
NamedSql parseNamedParams(const QString &sql);

}  // namespace q582::db
