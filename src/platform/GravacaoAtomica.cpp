#include "platform/GravacaoAtomica.h"

#include <QFileInfo>
#include <QHash>
#include <QLockFile>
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

namespace {

// 128 bits of the bytes, to tell a file someone changed from the one read: no one forges
// a data file against this check, so a fast hash serves (a packet of tens of megabytes is
// digested in milliseconds, where a cryptographic one would cost more than reading it).
QByteArray resumoDe(QByteArrayView conteudo)
{
    QByteArray r(2 * sizeof(size_t), Qt::Uninitialized);
    const size_t a = qHashBits(conteudo.data(), std::size_t(conteudo.size()), size_t(0x9E3779B97F4A7C15ull));
    const size_t b = qHashBits(conteudo.data(), std::size_t(conteudo.size()), size_t(0xC2B2AE3D27D4EB4Full));
    std::memcpy(r.data(), &a, sizeof a);
    std::memcpy(r.data() + sizeof a, &b, sizeof b);
    return r;
}

}  // namespace

ConteudoLido ConteudoLido::De(const QString &caminho, QByteArrayView conteudo)
{
    ConteudoLido c;
    c.caminho = QFileInfo(caminho).absoluteFilePath();
    c.tamanho = conteudo.size();
    c.resumo = resumoDe(conteudo);
    return c;
}

bool ConteudoLido::MesmoArquivo(const QString &outro) const
{
    return Lido() && QFileInfo(outro).absoluteFilePath() == caminho;
}

GravacaoConferida GravaArquivoConferido(const ConteudoLido &lido, const QByteArray &conteudo, int esperaTrava)
{
    GravacaoConferida r;
    QLockFile trava(lido.caminho + QStringLiteral(".lock"));
    // A save takes far less than this; a lock this old was left by a module that died.
    trava.setStaleLockTime(60000);
    if (!trava.tryLock(esperaTrava)) {
        if (trava.error() == QLockFile::LockFailedError) {
            r.motivo = QStringLiteral("outro usuário está gravando este arquivo agora");
            return r;
        }
        // No lock file can be made there (a folder without permission): the save itself
        // says why it cannot be written.
    }
    QFile atual(lido.caminho);
    if (atual.exists()) {
        if (!atual.open(QIODevice::ReadOnly)) {
            r.motivo = motivo(0, atual, QStringLiteral("o arquivo não pôde ser lido para conferência"));
            return r;
        }
        const QByteArray agora = atual.readAll();
        atual.close();
        if (agora.size() != lido.tamanho || resumoDe(agora) != lido.resumo) {
            r.alterado = true;
            return r;
        }
    }
    r.motivo = GravaArquivoAtomico(lido.caminho, conteudo);
    if (r.motivo.isEmpty()) r.gravado = ConteudoLido::De(lido.caminho, conteudo);
    return r;
}

}  // namespace q582
