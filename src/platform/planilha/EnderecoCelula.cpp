/*
 * Scans a cell reference in one pass from left to right, and spells a column number back into
 * letters.
 */
#include "platform/planilha/EnderecoCelula.h"

namespace q582 {

std::optional<EnderecoCelula> EnderecoCelula::interpreta(QStringView texto)
{
    qsizetype i = 0;
    const qsizetype n = texto.size();
    auto pulaCifrao = [&] { if (i < n && texto[i] == u'$') ++i; };

    EnderecoCelula e;
    pulaCifrao();
    const qsizetype inicioLetras = i;
    while (i < n && i - inicioLetras < 3) {
        const char16_t c = QChar::toUpper(texto[i].unicode());
        if (c < u'A' || c > u'Z') break;
        // Letters count in base 26 without a zero: "XFD" gives 24, then 24*26+6 = 630, then
        // 630*26+4 = 16384, the last column.
        e.coluna = e.coluna * 26 + (c - u'A' + 1);
        ++i;
    }
    if (i == inicioLetras) return std::nullopt;
    pulaCifrao();
    const qsizetype inicioNumero = i;
    while (i < n && i - inicioNumero < 8 && texto[i] >= u'0' && texto[i] <= u'9') {
        e.linha = e.linha * 10 + (texto[i].unicode() - u'0');
        ++i;
    }
    if (i == inicioNumero || i != n || !e.valido()) return std::nullopt;
    return e;
}

QString EnderecoCelula::letras(int coluna)
{
    QString s;
    while (coluna > 0) {
        // Subtracting 1 makes Z a digit: 52 gives 'Z', then 51/26 = 1 gives 'A', so "AZ".
        const int resto = (coluna - 1) % 26;
        s.prepend(QChar(u'A' + resto));
        coluna = (coluna - 1) / 26;
    }
    return s;
}

}  // namespace q582
