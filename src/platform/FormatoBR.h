#pragma once
// Numbers and dates as every window and report shows them: the Brazilian way
// ("1.234,56", "31/12/2024"), whatever the machine's locale says.

#include "platform/Currency.h"

#include <QDate>
#include <QString>

#include <optional>

namespace q582 {

// An amount with `decimais` decimals (0 to 18), rounded half away from zero, "."
// grouping thousands and "," before the decimals: 1234.5 -> "1.234,50",
// -1234.5 -> "-1.234,50". An amount that rounds to zero never shows a minus sign.
QString FormataMoeda(Currency valor, int decimais = 2);
// A floating amount is rounded by TextoDecimal first, as the suite's rounding does.
// Not-a-number and infinities give an empty text (nothing meaningful to show).
QString FormataMoeda(double valor, int decimais = 2);

// A plain number ("-1234567.89", "." before the decimals) grouped the Brazilian way:
// "-1.234.567,89".
QString AgrupaBR(const QString &texto);

// "dd/mm/yyyy"; an invalid date gives an empty text.
QString FormataDataBR(const QDate &data);

// The suite's rounding of a floating value: the value is written with 18 significant
// digits, taken from the exact decimal expansion of the stored binary value, and that
// text is rounded half away from zero to `decimais` (0 to 18) decimals. Plain text
// with "." as the separator, no exponent, no thousands separators, exactly `decimais`
// decimals and no minus sign on a zero result: 2.675 -> "2.67" (the stored value is
// 2.67499999...), 0.005 -> "0.01", -0.125 -> "-0.13". Not-a-number and infinities
// give an empty text.
QString TextoDecimal(double valor, int decimais);

// The one reading of every figure the user types or pastes, in any grid or box: as the
// module shows amounts, "." groups thousands and "," goes before the decimals ("1.234,56",
// "-2.400.000,50", "1234,5"), with an optional leading sign and blanks around. Without a
// comma, points that group the digits in threes read as thousands ("2.400.000", "1.234");
// a single other point is the decimal point of a numeric keypad ("1234.5", "12.5",
// "0.125"). The result is the plain number ("-1234.56": "." before the decimals, every
// typed decimal kept); anything else gives nullopt.
std::optional<QString> LeNumeroDigitado(const QString &texto);

// A typed amount of money (LeNumeroDigitado): more than four decimals round half away from
// zero. Text it cannot read gives nullopt; a number too large for money throws
// EstouroMonetario.
std::optional<Currency> LeMoedaDigitada(const QString &texto);
// The same, refusing what it cannot read with ErroAplicacao(MensagemMoedaInvalida).
Currency MoedaDigitada(const QString &texto);
// A typed figure kept as a floating number (a limit, a share, a partnership's amount),
// read the same way; what it cannot read is refused with
// ErroAplicacao(MensagemMoedaInvalida).
double DecimalDigitado(const QString &texto);
// "\"12,3,4\" não é um valor válido. ..." quoting what the user typed.
QString MensagemMoedaInvalida(const QString &texto);

}  // namespace q582
