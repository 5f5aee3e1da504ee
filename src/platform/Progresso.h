#pragma once
// Progress of a long computation. Every builder steps a gauge while it appends its
// lines: it may set the maximum, and raises the position by one after each line. The
// builders know only this interface; a window hands them the gauge it shows, a batch
// run or a test hands them ProgressoNulo.
//
// The builders run on the GUI thread, so nothing would be painted until they return.
// ProgressoBarra therefore paints its bar at once on every change, and lets the
// application process its pending events (paint requests, timers; never the user's
// keys and clicks) at most once per interval, which keeps the whole window painted
// without slowing the builders down.

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QString>

namespace q582 {

class Progresso {
public:
    virtual ~Progresso() = default;
    Progresso(const Progresso &) = delete;
    Progresso &operator=(const Progresso &) = delete;

    int maximo() const { return m_maximo; }
    // A negative maximum counts as 0; the position is clamped to the new maximum.
    void setMaximo(int maximo);

    int posicao() const { return m_posicao; }
    // Clamped to 0..maximo: once the steps exceed the maximum the gauge stays full.
    void setPosicao(int posicao);
    // The position raised by `passos` (the builders' "one more line").
    void avanca(int passos = 1) { setPosicao(m_posicao + passos); }

    // A short text on what is being done (shown beside the gauge where there is room).
    const QString &texto() const { return m_texto; }
    void setTexto(const QString &texto);

protected:
    explicit Progresso(int maximo = 100);
    // Called after each change of maximum, position or text.
    virtual void mostra() = 0;

private:
    int m_maximo;
    int m_posicao = 0;
    QString m_texto;
};

// Progress nobody sees: batch runs, checks, tests of the builders.
class ProgressoNulo final : public Progresso {
public:
    explicit ProgressoNulo(int maximo = 100) : Progresso(maximo) {}

protected:
    void mostra() override {}
};

// Progress drawn by a progress bar (and its text by a label, when given). Neither
// widget is owned; either may be destroyed first, the progress then only counts.
class ProgressoBarra : public Progresso {
public:
    explicit ProgressoBarra(QProgressBar *barra, QLabel *legenda = nullptr, int maximo = 100);

    // Least time between two rounds of event processing; 0 processes on every change.
    void setIntervaloMs(int ms) { m_intervaloMs = ms; }

protected:
    void mostra() override;

    QProgressBar *barra() const { return m_barra; }

private:
    QPointer<QProgressBar> m_barra;
    QPointer<QLabel> m_legenda;
    QElapsedTimer m_ultimaVez;
    int m_intervaloMs = 50;
};

}  // namespace q582
