#include "platform/GravacaoAtomica.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace q582 {
namespace {

// The reason of a failed system call in the user's words: the usual ones in Portuguese,
// any other as the system states it.
QString motivoDoSistema(int codigo)
{
    switch (codigo) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("disco cheio");
    case EFBIG: return QStringLiteral("disco cheio (limite de tamanho de arquivo atingido)");
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão de gravação");
    case EROFS: return QStringLiteral("o disco é somente leitura");
    case ENOENT: return QStringLiteral("a pasta não existe");
    case EISDIR: return QStringLiteral("há uma pasta com esse nome");
    case ENOTDIR: return QStringLiteral("uma parte do caminho não é uma pasta");
    case EIO: return QStringLiteral("erro de leitura ou gravação no disco");
    default: return QString::fromLocal8Bit(std::strerror(codigo));
    }
}

// What went wrong with `arquivo`: the errno captured right after the failed call when
// there is one, else Qt's own text when it has one, else `semMotivo`.
QString motivo(int codigo, const QFileDevice &arquivo, const QString &semMotivo)
{
    if (codigo != 0) return motivoDoSistema(codigo);
    if (arquivo.error() != QFileDevice::NoError && !arquivo.errorString().isEmpty()) return arquivo.errorString();
    return semMotivo;
}

}  // namespace

QString GravaArquivoAtomico(const QString &caminho, const QByteArray &conteudo)
{
    // A file marked read-only is never replaced, even by a user the system would let
    // rename over it.
    const QFileInfo existente(caminho);
    if (existente.exists() && existente.isFile()
        && !(existente.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)))
        return QStringLiteral("o arquivo é somente leitura");
    if (existente.exists() && existente.isFile() && !existente.isWritable())
        return QStringLiteral("sem permissão de gravação");

    QSaveFile arquivo(caminho);
    errno = 0;
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return motivo(errno, arquivo, QStringLiteral("o arquivo não pôde ser criado"));
    qint64 gravados = 0;
    while (gravados < conteudo.size()) {
        errno = 0;
        const qint64 n = arquivo.write(conteudo.constData() + gravados, conteudo.size() - gravados);
        if (n <= 0) {
            const QString erro = motivo(errno, arquivo,
                                        QStringLiteral("gravação incompleta (%1 de %2 bytes)")
                                            .arg(gravados)
                                            .arg(conteudo.size()));
            arquivo.cancelWriting();
            return erro;
        }
        gravados += n;
    }
    errno = 0;
    if (!arquivo.commit())
        return motivo(errno, arquivo, QStringLiteral("o arquivo não pôde ser substituído"));
    return {};
}

}  // namespace q582
