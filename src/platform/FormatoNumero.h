#pragma once
// Numbers written through a display format as the suite's reports and grids use them
// ("#,##0.00", "0.##", "#,0.00;(#,0.00);-"): "," groups thousands, "." marks the decimals,
// "0" is a digit always shown, "#" one shown when needed; up to three sections for
// positive, negative and zero values; quoted text and other characters are kept. The
// output is Brazilian whatever the machine's locale: "." groups and "," separates decimals.

#include "platform/Currency.h"

#include <QString>

namespace q582 {

// Exact for money; an empty format gives "#,0.00".
QString FormataNumero(const QString &formato, Currency valor);
// An empty format gives up to ten decimals; infinities and NaN give an empty text.
QString FormataNumero(const QString &formato, double valor);

}  // namespace q582
