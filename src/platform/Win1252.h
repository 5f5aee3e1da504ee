#pragma once
// Windows-1252, the character set of the suite's databases and of the text files that
// other programs read. Our own table, so the result never depends on the codecs that
// happen to be installed on the machine.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace q582 {

// Characters that Windows-1252 cannot represent become '?'. The five bytes that
// Windows leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to and from the
// control characters U+0081, U+008D, U+008F, U+0090, U+009D, as Windows does.
QByteArray toWin1252(const QString &text);
QString fromWin1252(const QByteArray &bytes);
QString fromWin1252(const char *bytes, qsizetype length);

// True when every character of `text` has a Windows-1252 byte.
bool isWin1252(const QString &text);
// Position of the first character of `text` that Windows-1252 cannot write, or -1.
qsizetype firstNonWin1252(const QString &text);

// True when `bytes` is valid UTF-8 (plain 7-bit ASCII is). Windows-1252 Portuguese text
// is never valid UTF-8 once it has an accented letter, so this tells the two apart in a
// file that does not say which it is.
bool isValidUtf8(QByteArrayView bytes);

}  // namespace q582
