#pragma once
// What the fuzz targets share: the input as bytes or text, and how a broken property
// is reported (libFuzzer keeps the input that aborted).

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace q582::fuzz {

inline QByteArray Bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Arbitrary bytes as text (invalid UTF-8 becomes replacement characters, as a file read
// by the module would).
inline QString Texto(const std::uint8_t *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A property of the reader does not hold for this input: stop so the input is kept.
[[noreturn]] inline void Falha(const char *oque, const QString &detalhe = {})
{
    std::fprintf(stderr, "FALHA: %s\n%s\n", oque, detalhe.toLocal8Bit().constData());
    std::abort();
}

}  // namespace q582::fuzz
