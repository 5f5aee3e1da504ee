#pragma once
// The module's application object. Qt cannot carry an exception through its event loop,
// so every event is delivered inside a guard: whatever escapes an event handler (a click,
// a timer, a queued slot) goes to AppException of the installed TratadorErros, its
// message is shown, and the loop goes on.

#include <QApplication>

namespace q582 {

class AplicacaoQ582 : public QApplication {
    Q_OBJECT
public:
    AplicacaoQ582(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

}  // namespace q582
