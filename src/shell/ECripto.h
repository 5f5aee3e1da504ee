#pragma once
// The suite's text cipher. The module enciphers the hand-shake fields with it (as
// hexadecimal text) and reads the users' rights from table SENHA with it (as enciphered
// characters). Both sides of the suite must produce the same characters, so the rule is
// fixed:
//  - enciphering reverses the text, then combines the character at position p (from 1)
//    by exclusive or with (code of the key character at position (p mod k) + 1, plus p)
//    modulo 256, k being the key's length; only the low byte of a character changes;
//  - deciphering combines with the same values and reverses the result;
//  - the hexadecimal form writes each enciphered character's low byte as two upper-case
//    digits; reading it back takes the digits in pairs (either case) as byte values and
//    ignores an odd last digit.
// The key never travels with the text and is never shown: callers get it from the
// installation's settings (ChavesSuite).

#include <QByteArray>
#include <QString>

namespace q582 {

class TEvCriptografa {
public:
    // Throws ErroAplicacao for an empty key.
    explicit TEvCriptografa(const QString &key);

    // The three forms of one value: setting any of them to a different value recomputes
    // the other two; a different key empties all three.
    const QString &Key() const { return m_key; }
    void setKey(const QString &key);
    const QString &Text() const { return m_text; }
    void setText(const QString &text);
    const QString &CriptoBin() const { return m_bin; }
    void setCriptoBin(const QString &bin);
    const QString &CriptoHex() const { return m_hex; }
    void setCriptoHex(const QString &hex);

    QString TextToCriptoBin(const QString &SText) const;
    QString CriptoBinToText(const QString &SText) const;
    QString TextToCriptoHex(const QString &SText) const;
    // A text holding anything but hexadecimal digits is not an enciphered value: it
    // gives the empty text rather than noise.
    QString CriptoHexToText(const QString &SText) const;

private:
    // Exclusive or of every character with its key value; the same step both ways.
    QString combina(const QString &s) const;

    QString m_key;
    QString m_text;
    QString m_bin;
    QString m_hex;
};

// The suite's other programs are single-byte (Windows-1252): what they encipher is the
// text's bytes. These forms take and give texts as such bytes, so that any accented
// character travels and is stored as the rest of the suite expects.
QString TextoParaHex(const TEvCriptografa &cripto, const QString &texto);
QString HexParaTexto(const TEvCriptografa &cripto, const QString &hex);
// Enciphered bytes, as table SENHA holds them.
QByteArray TextoParaBin(const TEvCriptografa &cripto, const QString &texto);
QString BinParaTexto(const TEvCriptografa &cripto, const QByteArray &bin);

}  // namespace q582
