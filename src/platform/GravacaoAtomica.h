#pragma once
// Whole-file saves that never leave a half-written file: the bytes go to a temporary file
// in the same folder, which is renamed over the target only when every byte was written.
// The temporary file is written unbuffered and each write's count is checked, because a
// buffered save can report success after a short write when the disk fills up.

#include <QByteArray>
#include <QString>

namespace q582 {

// Saves `conteudo` as `caminho`. Returns an empty text on success, otherwise the
// system's reason (the old file, if any, is untouched and no temporary file is left).
QString GravaArquivoAtomico(const QString &caminho, const QByteArray &conteudo);

}  // namespace q582
