/*
 * Sets up the application's language, F1 help, window titles and icon, then guards event delivery.
 * The constructor runs the set-up once; afterwards events pass through notify, which hands an
 * escaped exception to the current error handler.
 */
#include "shell/AplicacaoQ582.h"

#include "shell/AjudaContexto.h"
#include "shell/DMImg.h"
#include "shell/TituloJanela.h"
#include "shell/TratadorErros.h"

#include <QLibraryInfo>
#include <QLocale>

#include <cstdio>

namespace q582 {

AplicacaoQ582::AplicacaoQ582(int &argc, char **argv) : QApplication(argc, argv)
{
    carregaTraducoes();
    FiltroTeclaAjuda::Instala();
    FiltroTituloJanela::Instala();
    setWindowIcon(TDMImg::IconeDoModulo());  // every window of the module shows it
}

void AplicacaoQ582::carregaTraducoes()
{
    // The module is Brazilian whatever the machine's language.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const std::array<QString, 2> catalogos{QStringLiteral("qtbase"), QStringLiteral("qt_help")};
    for (size_t i = 0; i < catalogos.size(); ++i) {
        // A catalogue is listed only if it both loads and installs. The translators are members
        // because Qt keeps pointers to them.
        if (m_traducoes[i].load(brasil, catalogos[i], QStringLiteral("_"), pasta) &&
            installTranslator(&m_traducoes[i]))
            m_carregadas << catalogos[i];
    }
    if (!m_carregadas.contains(QStringLiteral("qtbase")))
        std::fprintf(stderr, "Traduções do Qt para o português não encontradas em %s: os diálogos do Qt "
                             "aparecerão em inglês.\n", qUtf8Printable(pasta));
}

bool AplicacaoQ582::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // current_exception must be taken inside the catch block; the event is then reported as
        // not handled and the loop continues.
        TratadorErros::atual().AppException(std::current_exception());
        return false;
    }
}

}  // namespace q582
