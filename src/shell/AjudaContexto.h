#pragma once
// F1: the help page of the window the user is working in. The module's windows keep
// their form names as object names ("FrmParamObrigacoes", "FGF_Anx07"); a table gives
// the page of each window that has no help button of its own (or whose button names no
// page). A window with a help button ("spHelp", "BitHelp") answers F1 as if its button
// were clicked. A window the table does not know is looked up through the window that
// opened it; when none is known, F1 opens the help's first page.
//
// The key is taken only when no control of the window used it: the classification
// grid of the unpaid-commitment upkeep keeps its own F1 (the account lookup).

#include <QObject>
#include <QString>
#include <QStringView>

#include <span>

class QWidget;

namespace q582 {

struct TopicoFormulario {
    const char *formulario;  // the window's object name
    const char *topico;      // the page as the windows name it: "::/" and its file name
};

// The table of form names and their pages.
std::span<const TopicoFormulario> TopicosFormularios();

// The page of the form `formulario` (compared without regard to case); empty when the
// table does not list it.
QString TopicoDoFormulario(QStringView formulario);

// Does for `foco` (the control with the focus, or the active window) what F1 does:
// opens the page of the nearest window around it that the table lists or that has a
// help button; the help's first page when there is none.
void AjudaDoContexto(QWidget *foco);

// The process's F1 handler, installed on the application once (further calls do
// nothing).
class FiltroTeclaAjuda : public QObject {
    Q_OBJECT
public:
    static void Instala();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    using QObject::QObject;
};

}  // namespace q582
