/*
 * Handles a grid's Insert and Ctrl+Delete on an open dataset. An empty `insere` means a plain
 * Append. False leaves the key to the caller, as for Ctrl+Delete on an empty dataset; a declined
 * deletion still counts as handled.
 */
#include "platform/dataset/TeclasGrade.h"

#include "platform/Dialogo.h"
#include "platform/dataset/ClientDataSet.h"

#include <QKeyEvent>

namespace q582 {

bool TeclaEdicaoGrade(const QKeyEvent &tecla, ClientDataSet &ds, const std::function<void()> &insere)
{
    if (tecla.key() == Qt::Key_Insert && ds.Active()) {
        insere ? insere() : ds.Append();
        return true;
    }
    if (tecla.key() == Qt::Key_Delete && (tecla.modifiers() & Qt::ControlModifier) && ds.Active() && !ds.IsEmpty()) {
        if (MensagemDlg(QStringLiteral("Excluir o registro?"), TipoDialogo::Confirmacao, BotaoSim | BotaoNao) == BotaoSim)
            ds.Delete();
        return true;
    }
    return false;
}

}  // namespace q582
