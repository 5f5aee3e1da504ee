#pragma once
// A second, independent writing of the suite's cipher over plain bytes, used by the
// tests to state expected records and table rows without asking the code under test.

#include <QByteArray>
#include <QString>

#include <string>

namespace q582::teste {

// Enciphered bytes of `texto` (bytes) under `chave` (bytes).
inline QByteArray cifraRef(const std::string &chave, const std::string &texto)
{
    const std::string invertido(texto.rbegin(), texto.rend());
    QByteArray out;
    for (std::size_t i = 0; i < invertido.size(); ++i) {
        const std::size_t p = i + 1;
        const unsigned k = static_cast<unsigned char>(chave.at(p % chave.size()));
        out.append(char(static_cast<unsigned char>(invertido[i]) ^ ((k + p) & 0xFF)));
    }
    return out;
}

inline QString hexRef(const std::string &chave, const std::string &texto)
{
    return QString::fromLatin1(cifraRef(chave, texto).toHex().toUpper());
}

}  // namespace q582::teste
