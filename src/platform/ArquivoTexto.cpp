#include "platform/ArquivoTexto.h"

#include "platform/ErroAplicacao.h"
#include "platform/GravacaoAtomica.h"
#include "platform/Win1252.h"

#include <QDir>

namespace q582 {

void ArquivoTexto::adicionaLinha(const QString &linha)
{
    if (linha.contains(u'\r') || linha.contains(u'\n'))
        throw ErroAplicacao(QStringLiteral("Linha %1 do arquivo %2 contém quebra de linha e não "
                                           "pode ser gravada.")
                                .arg(m_linhas.size() + 1)
                                .arg(QDir::toNativeSeparators(m_caminho)));
    m_linhas.append(linha);
}

void ArquivoTexto::grava() const
{
    QByteArray conteudo;
    for (const QString &linha : m_linhas) conteudo += toWin1252(linha) + "\r\n";

    const QString erro = GravaArquivoAtomico(m_caminho, conteudo);
    if (!erro.isEmpty())
        throw ErroAplicacao(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                .arg(QDir::toNativeSeparators(m_caminho), erro));
}

}  // namespace q582
