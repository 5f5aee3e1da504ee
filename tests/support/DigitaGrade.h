#pragma once
// Types a text into a grid cell as a user does: the cell's editor opened, the text put in
// it, Enter pressed, and the view left to commit it.
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace q582::teste {

// False when the cell opens no text editor.
inline bool digitaNaCelula(QAbstractItemView &grade, const QModelIndex &celula, const QString &texto)
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last cell's editor is gone
    grade.setCurrentIndex(celula);
    grade.edit(celula);
    auto *editor = grade.viewport()->findChild<QLineEdit *>();
    if (!editor) return false;
    editor->setText(texto);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();  // the view commits the editor's text when it gets back to it
    return true;
}

}  // namespace q582::teste
