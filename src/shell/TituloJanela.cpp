#include "shell/TituloJanela.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace q582 {

namespace {

// The title bar's own room: the window's icon on the left and its three buttons on the right.
constexpr int FolgaBarraTitulo = 160;

}  // namespace

int LarguraParaTitulo(const QWidget &janela)
{
    // Title bars draw their text in a bold face of the desktop's font.
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    const int titulo = QFontMetrics(fonte).horizontalAdvance(janela.windowTitle()) + FolgaBarraTitulo;
    const QScreen *tela = janela.screen();
    return tela ? std::min(titulo, tela->availableGeometry().width()) : titulo;
}

void FiltroTituloJanela::Instala()
{
    static FiltroTituloJanela *instalado = nullptr;
    if (instalado || !qApp) return;
    instalado = new FiltroTituloJanela(qApp);
    qApp->installEventFilter(instalado);
}

bool FiltroTituloJanela::eventFilter(QObject *objeto, QEvent *evento)
{
    // On showing, and when a shown window's title grows (an annex window adds the
    // regulation's text as it shows).
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::Show && tipo != QEvent::WindowTitleChange) return false;
    auto *janela = qobject_cast<QWidget *>(objeto);
    if (!janela || !janela->isWindow() || !janela->isVisible() || janela->windowTitle().isEmpty() ||
        (janela->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) ||
        janela->windowFlags().testFlag(Qt::FramelessWindowHint) || janela->windowType() == Qt::Popup ||
        janela->windowType() == Qt::ToolTip)
        return false;
    const int largura = LarguraParaTitulo(*janela);
    if (janela->width() >= largura || largura > janela->maximumWidth()) return false;
    janela->resize(largura, janela->height());
    // Wider to the right: back within the screen.
    if (const QScreen *tela = janela->screen()) {
        const QRect area = tela->availableGeometry();
        if (janela->x() + largura > area.right() + 1)
            janela->move(std::max(area.left(), area.right() + 1 - largura), janela->y());
    }
    return false;
}

}  // namespace q582
