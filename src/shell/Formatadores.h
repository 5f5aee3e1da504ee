#pragma once
// Field formatters of the fixed-width publication text files: every record of those
// files is a concatenation of fields made by these routines. Widths count characters.

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace q582 {

// "DDMMYYYY". An invalid date, or a year outside 1 to 9999, cannot fill the field:
// ErroAplicacao.
QString FormataData(const QDate &data);
// "HHMM", 24-hour. An invalid time: ErroAplicacao.
QString FormataHora(const QTime &hora);

// A signed amount field of 16 characters: "+" for zero and positive amounts, "-" for
// negative ones, then the amount in cents (two implied decimals, rounded half away
// from zero) zero-filled to 15 digits: 1234.5 -> "+000000000123450",
// -0.5 -> "-000000000000050". An amount that rounds to zero is "+" and fifteen zeros.
// An amount of 10^13 or more does not fit: ErroAplicacao.
QString FormataValor(Currency valor);
// A floating amount is first rounded to cents as ArredondaValor does.
QString FormataValor(double valor);

// `texto` with "0" put in front until `largura` is reached; never cut.
QString ZerosEsquerda(const QString &texto, int largura);
// `texto` cut to `largura` and filled with blanks on the right to exactly `largura`.
QString EspacosDireita(int largura, const QString &texto);
// Only the characters "0" to "9", in order.
QString SoNumeros(const QString &texto);
// Accented Latin letters become plain ones ("ç" -> "c", "Ñ" -> "N"); the rest stays.
QString TiraAcentos(const QString &texto);
// Free text made safe for a field: quotes, backslash, "/" and line breaks become
// blanks, "-" is removed, then accents are taken off, the text upper-cased and
// trimmed: " d'água-viva " -> "D AGUAVIVA".
QString LimpaTexto(const QString &texto);

namespace texto {
// Number of characters of `s` (a character outside the basic plane counts once).
int contaCaracteres(const QString &s);
// The first `n` characters of `s`, never splitting a character in two.
QString primeirosCaracteres(const QString &s, int n);
// Every character of `s` found in `de` replaced by the one at the same place in `para`.
QString troca(const QString &s, QStringView de, QStringView para);
}  // namespace texto

}  // namespace q582
