/*
 * Asks the user whether to open a saved workbook and passes its path to the installed opener, or
 * to the desktop's when none is installed.
 */
#include "platform/planilha/AbridorPlanilha.h"

#include "platform/Dialogo.h"
#include "platform/ErroAplicacao.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace q582 {
namespace {
AbridorPlanilha *g_abridor = nullptr;
}

AbridorPlanilha &AbridorPlanilha::atual()
{
    static AbridorPlanilhaDesktop desktop;
    return g_abridor ? *g_abridor : desktop;
}

// Only the pointer is kept, without a lock: the object must stay alive until another one or
// nullptr replaces it.
void AbridorPlanilha::instala(AbridorPlanilha *abridor) { g_abridor = abridor; }

bool AbridorPlanilhaDesktop::abre(const QString &caminho)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

bool OfereceAbrirPlanilha(const QString &caminho)
{
    const QString nome = QDir::toNativeSeparators(caminho);
    // An answer other than Yes returns false. A failed opening throws instead, so false means the
    // user declined.
    if (MensagemDlg(QStringLiteral("Os dados foram gravados na planilha\n%1\n\nDeseja abri-la agora?").arg(nome),
                    TipoDialogo::Confirmacao, BotaoSim | BotaoNao, QStringLiteral("Atenção"), {}, BotaoSim) != BotaoSim)
        return false;
    if (!AbridorPlanilha::atual().abre(caminho))
        throw ErroAplicacao(QStringLiteral("Não foi possível abrir a planilha %1 no programa de planilhas "
                                           "do computador.").arg(nome));
    return true;
}

}  // namespace q582
