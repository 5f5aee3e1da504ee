/*
 * Enciphers and deciphers text with a key and keeps the plain, binary and hexadecimal forms of one
 * value in step. Both directions go through combina, which undoes itself when applied twice; the
 * text is reversed before it when enciphering and after it when deciphering. The free functions at
 * the end run the same conversions on Windows-1252 bytes, held one per character.
 */
#include "shell/ECripto.h"

#include "platform/ErroAplicacao.h"
#include "platform/Win1252.h"

#include <algorithm>

namespace q582 {
namespace {

// The cipher takes positions modulo the key's length, so an empty key would divide by zero; the
// constructor and setKey check before they store.
void exigeChave(const QString &key)
{
    if (key.isEmpty()) throw ErroAplicacao(QStringLiteral("A chave de criptografia não pode ser vazia."));
}

int digitoHex(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

QString invertido(QString s)
{
    std::reverse(s.begin(), s.end());
    return s;
}

}  // namespace

TEvCriptografa::TEvCriptografa(const QString &key)
{
    exigeChave(key);
    m_key = key;
}

void TEvCriptografa::setKey(const QString &key)
{
    exigeChave(key);
    if (key == m_key) return;
    m_key = key;
    // Forms made under the old key do not match the new one, so none of them may stay.
    m_text.clear();
    m_bin.clear();
    m_hex.clear();
}

void TEvCriptografa::setText(const QString &text)
{
    if (text == m_text) return;
    m_text = text;
    m_bin = TextToCriptoBin(text);
    m_hex = TextToCriptoHex(text);
}

void TEvCriptografa::setCriptoBin(const QString &bin)
{
    if (bin == m_bin) return;
    m_bin = bin;
    m_text = CriptoBinToText(bin);
    m_hex = TextToCriptoHex(m_text);
}

void TEvCriptografa::setCriptoHex(const QString &hex)
{
    if (hex == m_hex) return;
    m_hex = hex;
    // m_hex keeps the digits as given, even in lower case; if a pair holds a character that is no
    // digit, the text and the binary form become empty.
    m_text = CriptoHexToText(hex);
    m_bin = TextToCriptoBin(m_text);
}

QString TEvCriptografa::combina(const QString &s) const
{
    const qsizetype k = m_key.size();
    QString out(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Key "AB", text "Hi" reversed to "iH": p = 1 takes B, 66 + 1 = 67, and 105 xor 67 = 42; p
        // = 2 takes A, 65 + 2 = 67, and 72 xor 67 = 11. The hexadecimal form is 2A0B.
        const qsizetype p = i + 1;
        const char16_t chave = m_key[p % k].unicode();  // position (p mod k) + 1, counted from 1
        const char16_t valor = char16_t((chave + p) % 256);
        out[i] = QChar(char16_t(s[i].unicode() ^ valor));
    }
    return out;
}

QString TEvCriptografa::TextToCriptoBin(const QString &SText) const
{
    return combina(invertido(SText));
}

QString TEvCriptografa::CriptoBinToText(const QString &SText) const
{
    return invertido(combina(SText));
}

QString TEvCriptografa::TextToCriptoHex(const QString &SText) const
{
    static const char Digitos[] = "0123456789ABCDEF";
    const QString bin = TextToCriptoBin(SText);
    QString hex;
    hex.reserve(bin.size() * 2);
    for (const QChar c : bin) {
        // A character above 255 loses its high byte here, and the digits cannot give it back.
        const int b = c.unicode() & 0xFF;
        hex.append(QLatin1Char(Digitos[b >> 4]));
        hex.append(QLatin1Char(Digitos[b & 0x0F]));
    }
    return hex;
}

QString TEvCriptografa::CriptoHexToText(const QString &SText) const
{
    QString bin;
    bin.reserve(SText.size() / 2);
    for (qsizetype i = 0; i + 1 < SText.size(); i += 2) {
        const int alto = digitoHex(SText[i]);
        const int baixo = digitoHex(SText[i + 1]);
        if (alto < 0 || baixo < 0) return {};
        bin.append(QChar(char16_t(alto * 16 + baixo)));
    }
    return CriptoBinToText(bin);
}

// Each byte of the Windows-1252 form is one character of code 0..255 to the cipher, and
// what it gives back stays in that range (only low bytes change).
QString TextoParaHex(const TEvCriptografa &cripto, const QString &texto)
{
    return cripto.TextToCriptoHex(QString::fromLatin1(toWin1252(texto)));
}

QString HexParaTexto(const TEvCriptografa &cripto, const QString &hex)
{
    return fromWin1252(cripto.CriptoHexToText(hex).toLatin1());
}

QByteArray TextoParaBin(const TEvCriptografa &cripto, const QString &texto)
{
    return cripto.TextToCriptoBin(QString::fromLatin1(toWin1252(texto))).toLatin1();
}

QString BinParaTexto(const TEvCriptografa &cripto, const QByteArray &bin)
{
    // Latin-1 maps bytes to characters one to one; only the deciphered bytes are read as
    // Windows-1252.
    return fromWin1252(cripto.CriptoBinToText(QString::fromLatin1(bin)).toLatin1());
}

}  // namespace q582
