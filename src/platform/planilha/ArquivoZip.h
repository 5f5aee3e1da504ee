#pragma once
// The entries of a zip archive held in memory: read all at once from the file's bytes
// and written back all at once, in the same order, so that the caller can save the
// result through a temporary file and a rename.

#include <QByteArray>
#include <QString>

#include <ctime>
#include <optional>
#include <vector>

namespace q582 {

struct EntradaZip {
    QString nome;             // path inside the archive, "/" separated; folders end in "/"
    QByteArray dados;         // uncompressed contents
    std::time_t modificado = 0;
};

// nullopt (with the library's reason in `motivo`) when the bytes are not a readable
// zip archive.
std::optional<std::vector<EntradaZip>> LeZip(const QByteArray &bytes, QString *motivo);

// The archive with these entries, deflated. Failure: ErroAplicacao.
QByteArray MontaZip(const std::vector<EntradaZip> &entradas);

}  // namespace q582
