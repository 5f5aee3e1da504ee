/*
 * Supplies PrintTo overloads that GoogleTest finds by argument-dependent lookup, so each has to
 * stay in its argument type's own namespace.
 */
#pragma once
// Readable gtest failure messages for Qt and module value types.
#include "platform/Currency.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << '"' << b.toStdString() << '"'; }
inline void PrintTo(const QVariant &v, std::ostream *os)
{
    // Empty for a type QVariant cannot convert to text, hence the explicit branches for the
    // module's types. An invalid variant prints NULL(), a null QString held in one prints
    // QString().
    QString text = v.toString();
    if (v.metaType() == QMetaType::fromType<q582::Currency>())
        text = v.value<q582::Currency>().toString(4);
    else if (v.metaType() == QMetaType::fromType<q582::Decimal>())
        text = v.value<q582::Decimal>().toString();
    *os << (v.isValid() ? v.typeName() : "NULL") << '(' << text.toStdString() << ')';
}

namespace q582 {
inline void PrintTo(const Currency &c, std::ostream *os) { *os << c.toString(4).toStdString(); }
}
