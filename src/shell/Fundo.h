#pragma once
// Modal display over a background window. Report windows and several dialogs are shown
// modally over a dark translucent window that covers the desktop's work area, so the
// user sees at once which window is waiting for an answer. A window shown this way may
// show another one the same way, five levels deep.
//
// The opener creates the window, sets its public fields, calls ExibeComFundo and frees
// the window afterwards: ExibeComFundo never frees it.
//
//   TFrmFundo fundo(...)            level n taken (its run-wide reference set)
//   fundo.exec()                    the background is shown and painted...
//     Timer1 -> X->exec()           ...then the timer shows X modally over it;
//     fundo.done(result of X)       X closed: its result ends the background's loop
//   ~TFrmFundo                      level n free again
//
// Window results follow the module's codes: 1 OK, 2 cancel. A window closed without a
// result (the close box, Esc, reject) gives 2; other results pass through as they are.

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <exception>

namespace q582 {

class TFrmFundo : public QDialog {
    Q_OBJECT
public:
    static constexpr int Niveis = 5;

    // Takes level `nivel` (1 to 5; it must be free) and covers the work area of the
    // screen that shows `cobre` (the primary screen when null); `cobre` is also the
    // window the background stays in front of.
    TFrmFundo(int nivel, QWidget *cobre);
    ~TFrmFundo() override;

    // The background of a level in use, null while the level is free (1 to 5).
    static TFrmFundo *instancia(int nivel);
    // The first free level, 0 when all five are in use.
    static int nivelLivre();

    int nivel() const { return m_nivel; }

    // The window to show over the background.
    QPointer<QDialog> X;

    // What escaped the shown window, if anything (kept for the caller to report).
    std::exception_ptr erro() const { return m_erro; }

public slots:
    // Only the shown window closes the background: Esc and the like are ignored.
    void reject() override {}

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void Timer1Timer();

    int m_nivel;
    QTimer Timer1;
    std::exception_ptr m_erro;
};

// Shows `janela` modally over the first free background level and returns its result
// (1 OK, 2 cancel or closed, or the window's own code). Returns 0 at once, showing
// nothing, when all five levels are in use. `cobre` is the window put behind the
// background (by default the active window, normally the main window or the window
// that asks for another level). An exception that escapes the window while it is being
// shown closes the background with 2; the level is released in every case and the
// error's message goes to the application's error handler.
int ExibeComFundo(QDialog &janela, QWidget *cobre = nullptr);

}  // namespace q582
