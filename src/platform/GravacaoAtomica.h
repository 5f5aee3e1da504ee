#pragma once
// Whole-file saves that never leave a half-written file: the bytes go to a temporary file
// in the same folder, which is renamed over the target only when every byte was written.
// The temporary file is written unbuffered and each write's count is checked, because a
// buffered save can report success after a short write when the disk fills up.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace q582 {

// Saves `conteudo` as `caminho`. Returns an empty text on success, otherwise the reason
// for the message ("disco cheio", "o arquivo é somente leitura", "sem permissão de
// gravação", or the system's own text): the old file, if any, is untouched and no
// temporary file is left. A file that no one may write (no write permission bit) is
// read-only and never replaced, whoever runs the module.
QString GravaArquivoAtomico(const QString &caminho, const QByteArray &conteudo);

// What a file held when it was read: enough to tell, when it is saved over, whether
// someone wrote it in between. Its size and a digest of its bytes (not the time it was
// written: a folder shared over the network may keep times in whole seconds, and a save
// that wrote the same bytes again took nothing from anyone).
struct ConteudoLido {
    QString caminho;      // as it was read, absolute
    qint64 tamanho = -1;  // -1: nothing read
    QByteArray resumo;

    static ConteudoLido De(const QString &caminho, QByteArrayView conteudo);
    bool Lido() const { return tamanho >= 0; }
    // Whether `caminho` names this file (the same absolute path).
    bool MesmoArquivo(const QString &caminho) const;
};

struct GravacaoConferida {
    QString motivo;         // why it was not saved (as GravaArquivoAtomico); empty once saved
    bool alterado = false;  // not saved: the file no longer holds what was read
    ConteudoLido gravado;   // once saved: what the file holds now
};

// Saves `conteudo` as `lido.caminho` as GravaArquivoAtomico does, but only while the file
// still holds what `lido` says: two modules that loaded the same file must not both
// write it, the second over the first's change. The check and the save run under an
// exclusive lock file beside it (its name + ".lock", gone once the save ends), so two
// saves at once, from two processes or two machines on a shared folder, cannot both
// pass the check. A file deleted since it was read is written again (nothing of anyone's
// is lost). A lock held longer than `esperaTrava` ms by another save is reported as the
// reason, for the caller's retry.
GravacaoConferida GravaArquivoConferido(const ConteudoLido &lido, const QByteArray &conteudo, int esperaTrava = 10000);

}  // namespace q582
