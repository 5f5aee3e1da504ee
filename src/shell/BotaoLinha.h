#pragma once
// A button of a dialog's button row: named for the tests that find it, and never the
// default button, so that Enter stays with the field being typed in.
#include <QBoxLayout>
#include <QPushButton>

namespace q582 {

inline QPushButton *BotaoLinha(QWidget *dono, QBoxLayout *linha, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    linha->addWidget(b);
    return b;
}

}  // namespace q582
