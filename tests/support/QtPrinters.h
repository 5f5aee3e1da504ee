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
    *os << (v.isValid() ? v.typeName() : "NULL") << '(' << v.toString().toStdString() << ')';
}

namespace q582 {
inline void PrintTo(const Currency &c, std::ostream *os) { *os << c.toString(4).toStdString(); }
}
