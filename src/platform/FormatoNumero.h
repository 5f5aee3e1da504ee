#pragma once
// Numbers written through a display format as the suite's reports and grids use them
// ("#,##0.00", "0.##", "#,0.00;(#,0.00);-"): "," groups thousands, "." marks the decimals,
// "0" is a digit always shown, "#" one shown when needed; up to three sections for
// positive, negative and zero values; quoted text and other characters are kept. The
// output is Brazilian whatever the machine's locale: "." groups and "," separates decimals.

#include "platform/Currency.h"

#include <QString>

#include <vector>

namespace q582 {

// Exact for money; an empty format gives "#,0.00".
QString FormataNumero(const QString &formato, Currency valor);
// An empty format gives up to ten decimals; infinities and NaN give an empty text.
QString FormataNumero(const QString &formato, double valor);

// A format taken apart once, for the many values of a report column: the same texts as
// FormataNumero with that format, without reading the format again for every value.
class FormatoNumerico {
public:
    explicit FormatoNumerico(const QString &formato = {});
    const QString &texto() const { return m_texto; }
    QString formata(Currency valor) const;
    QString formata(double valor) const;

    // One section ("positive;negative;zero") of a format.
    struct Secao {
        QString prefixo, sufixo;
        int digitosInteiros = 0;   // "0"s before the point: digits always shown
        bool agrupa = false;
        int minDecimais = 0;       // "0"s after the point
        int maxDecimais = 0;       // "0"s and "#"s after the point
        bool escrita = false;      // the section's text is not empty
    };

private:
    QString m_texto;
    std::vector<Secao> m_moeda;   // for Currency
    std::vector<Secao> m_real;    // for double: the same, but for an empty format
};

}  // namespace q582
