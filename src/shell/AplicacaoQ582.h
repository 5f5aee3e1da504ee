#pragma once
// The module's application object. Qt cannot carry an exception through its event loop,
// so every event is delivered inside a guard: whatever escapes an event handler (a click,
// a timer, a queued slot) goes to AppException of the installed TratadorErros, its
// message is shown, and the loop goes on.
//
// F1 opens the help page of the window in use (FiltroTeclaAjuda).
//
// It also speaks Brazilian Portuguese from the start: Qt's own texts (the standard
// buttons of dialogs and message boxes, the file, print and colour dialogs, the edit
// menus) come from Qt's translations, and dates and numbers Qt formats by itself (file
// dialog columns, calendars) follow the Brazilian locale.

#include <QApplication>
#include <QStringList>
#include <QTranslator>

#include <array>

namespace q582 {

class AplicacaoQ582 : public QApplication {
    Q_OBJECT
public:
    AplicacaoQ582(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The catalogues of Qt's translations that were found and installed; Qt's texts
    // stay in English when Qt's translations are not installed on the machine.
    const QStringList &TraducoesCarregadas() const { return m_carregadas; }

private:
    void carregaTraducoes();

    std::array<QTranslator, 2> m_traducoes;  // Qt's base widgets and its help widgets
    QStringList m_carregadas;
};

}  // namespace q582
