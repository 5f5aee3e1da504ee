#pragma once
// Types a text into a grid cell or a box as a user does: the cell's editor opened, emptied,
// the text typed key by key (so whatever the editor does while the user types runs), Enter
// pressed, and the view left to commit it.
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace q582::teste {

// Empties `caixa` and types `texto` into it one key at a time.
inline void digitaNaCaixa(QLineEdit &caixa, const QString &texto)
{
    caixa.clear();
    for (const QChar c : texto) {
        const int tecla = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&caixa, &press);
        QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&caixa, &release);
    }
}

// False when the cell opens no text editor.
inline bool digitaNaCelula(QAbstractItemView &grade, const QModelIndex &celula, const QString &texto)
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last cell's editor is gone
    grade.setCurrentIndex(celula);
    grade.edit(celula);
    auto *editor = grade.viewport()->findChild<QLineEdit *>();
    if (!editor) return false;
    digitaNaCaixa(*editor, texto);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();  // the view commits the editor's text when it gets back to it
    return true;
}

}  // namespace q582::teste
