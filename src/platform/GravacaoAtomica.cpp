#include "platform/GravacaoAtomica.h"

#include <QSaveFile>

namespace q582 {

QString GravaArquivoAtomico(const QString &caminho, const QByteArray &conteudo)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return arquivo.errorString();
    qint64 gravados = 0;
    while (gravados < conteudo.size()) {
        const qint64 n = arquivo.write(conteudo.constData() + gravados, conteudo.size() - gravados);
        if (n <= 0) {
            const QString erro = arquivo.errorString();
            arquivo.cancelWriting();
            return erro.isEmpty() ? QStringLiteral("gravação incompleta") : erro;
        }
        gravados += n;
    }
    if (!arquivo.commit()) return arquivo.errorString();
    return {};
}

}  // namespace q582
