#pragma once
// Whole-file saves that never leave a half-written file: the bytes go to a temporary file
// in the same folder, which is renamed over the target only when every byte was written.
// The temporary file is written unbuffered and each write's count is checked, because a
// buffered save can report success after a short write when the disk fills up.

#include <QByteArray>
#include <QString>

namespace q582 {

// Saves `conteudo` as `caminho`. Returns an empty text on success, otherwise the reason
// for the message ("disco cheio", "o arquivo é somente leitura", "sem permissão de
// gravação", or the system's own text): the old file, if any, is untouched and no
// temporary file is left. A file that no one may write (no write permission bit) is
// read-only and never replaced, whoever runs the module.
QString GravaArquivoAtomico(const QString &caminho, const QByteArray &conteudo);

}  // namespace q582
