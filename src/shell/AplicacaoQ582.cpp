#include "shell/AplicacaoQ582.h"

#include "shell/TratadorErros.h"

namespace q582 {

AplicacaoQ582::AplicacaoQ582(int &argc, char **argv) : QApplication(argc, argv) {}

bool AplicacaoQ582::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TratadorErros::atual().AppException(std::current_exception());
        return false;
    }
}

}  // namespace q582
