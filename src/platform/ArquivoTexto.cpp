#include "platform/ArquivoTexto.h"

#include "platform/Dialogo.h"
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
    qsizetype primeiraPerda = -1;  // the first line with characters Windows-1252 lacks
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        if (primeiraPerda < 0 && !isWin1252(m_linhas[i])) primeiraPerda = i;
        conteudo += toWin1252(m_linhas[i]) + "\r\n";
    }

    const QString erro = GravaArquivoAtomico(m_caminho, conteudo);
    if (!erro.isEmpty())
        throw ErroAplicacao(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                .arg(QDir::toNativeSeparators(m_caminho), erro));
    // The programs that read the file know no other character set: the file is written
    // as they expect, and the user is told once which text lost characters.
    if (primeiraPerda >= 0)
        MensagemDlg(QStringLiteral("O arquivo %1 foi gravado com \"?\" no lugar de caracteres que o padrão "
                                   "Windows-1252 não tem. Primeiro texto afetado (linha %2): \"%3\".")
                        .arg(QDir::toNativeSeparators(m_caminho), QString::number(primeiraPerda + 1),
                             m_linhas[primeiraPerda]),
                    TipoDialogo::Aviso, BotaoOk);
}

}  // namespace q582
