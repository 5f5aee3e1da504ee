#pragma once
// SQL's LIKE for the references that classify grouped rows in C++: '%' any run of
// characters, '_' one, the rest itself; the whole text must match.
//
//   ComoSql(QStringLiteral("323101"), QStringLiteral("323%"))   // true
#include <QString>

namespace q582::bench {

inline bool ComoSql(const QString &texto, const QString &padrao, qsizetype t = 0, qsizetype p = 0)
{
    while (p < padrao.size()) {
        if (padrao[p] == u'%') {
            for (qsizetype k = t; k <= texto.size(); ++k)
                if (ComoSql(texto, padrao, k, p + 1)) return true;
            return false;
        }
        if (t >= texto.size() || (padrao[p] != u'_' && padrao[p] != texto[t])) return false;
        ++t;
        ++p;
    }
    return t == texto.size();
}

}  // namespace q582::bench
