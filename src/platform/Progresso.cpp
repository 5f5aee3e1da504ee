#include "platform/Progresso.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace q582 {

Progresso::Progresso(int maximo) : m_maximo(std::max(0, maximo)) {}

void Progresso::setMaximo(int maximo)
{
    maximo = std::max(0, maximo);
    if (maximo == m_maximo) return;
    m_maximo = maximo;
    m_posicao = std::min(m_posicao, m_maximo);
    mostra();
}

void Progresso::setPosicao(int posicao)
{
    posicao = std::clamp(posicao, 0, m_maximo);
    if (posicao == m_posicao) return;
    m_posicao = posicao;
    mostra();
}

void Progresso::setTexto(const QString &texto)
{
    if (texto == m_texto) return;
    m_texto = texto;
    mostra();
}

ProgressoBarra::ProgressoBarra(QProgressBar *barra, QLabel *legenda, int maximo)
    : Progresso(maximo), m_barra(barra), m_legenda(legenda)
{
    if (m_barra) {
        // A range of 0..0 would turn the bar into a "busy" animation.
        m_barra->setRange(0, std::max(1, this->maximo()));
        m_barra->setValue(0);
    }
}

void ProgressoBarra::mostra()
{
    if (m_barra) {
        m_barra->setRange(0, std::max(1, maximo()));
        m_barra->setValue(posicao());
    }
    if (m_legenda) m_legenda->setText(texto());

    QWidget *janela = m_barra ? m_barra->window() : m_legenda ? m_legenda->window() : nullptr;
    if (!janela || !janela->isVisible()) return;
    // The gauge itself is painted at once on every step...
    if (m_barra && m_barra->isVisible()) m_barra->repaint();
    if (m_legenda && m_legenda->isVisible()) m_legenda->repaint();
    // ...and now and then the application catches up with everything else it has to
    // paint (a window uncovered, moved or resized meanwhile).
    if (m_ultimaVez.isValid() && m_ultimaVez.elapsed() < m_intervaloMs) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_ultimaVez.start();
}

}  // namespace q582
