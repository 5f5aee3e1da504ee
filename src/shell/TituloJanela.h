#pragma once
// Window titles read whole. A window narrower than its title ("STN - Execução Orçamentária
// - Anexo XVIII - Portaria ...") would show it cut in its title bar although the screen has
// room: when a window shows, it widens to its title, never past the screen, never
// narrower than it was. Installed on the application once, like the F1 handler.

#include <QObject>

class QWidget;

namespace q582 {

// The width `janela` needs for its title in the title bar (the title's text and room for
// the bar's icon and buttons), capped to the width of its screen.
int LarguraParaTitulo(const QWidget &janela);

class FiltroTituloJanela : public QObject {
    Q_OBJECT
public:
    static void Instala();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    using QObject::QObject;
};

}  // namespace q582
