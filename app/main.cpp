// Q582: start-up. The application gets its title; the data modules are created (the
// shared one first: it installs the error handler of the whole process), then the main
// window, whose creation proves the module to the suite and connects the databases. When
// that fails, or showing the window cannot settle the run (a table or column missing),
// the module ends with a non-zero exit code; otherwise the window is shown until it
// closes.
//
// Options: --verificar shows the main window and ends as soon as it has settled the run
// (used by the demo script on machines without a display, and as a smoke check); its
// dialogs go to the standard error. --captura ARQUIVO does the same and saves a picture
// of the main window to ARQUIVO first.

#include "figures/Udigita.h"
#include "figures/restos/JanelasRestos.h"
#include "lrf_xml/ULRFTransparenciaMS.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/Dialogo.h"
#include "rreo/RegistroRREO.h"
#include "rgf/RegistroRGF.h"
#include "shell/AplicacaoQ582.h"
#include "shell/EstadoExecucao.h"
#include "shell/ModulosDados.h"
#include "shell/RegistroParametros.h"
#include "shell/UAnexoimprime.h"
#include "shell/VR384.h"
#include "sigap/Registro109P.h"
#include "sigap/USIGAP_RO.h"
#include "web/WebStn.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace q582;

int main(int argc, char **argv)
{
    // SIGTERM or SIGINT (the session ending, a kill) ends the module as closing it does,
    // its connections closed by their owners, even from a modal window's own loop. First:
    // every thread started after this keeps the signals for it.
    db::AoSinalDeTermino([] {
        if (QCoreApplication *a = QCoreApplication::instance())
            QMetaObject::invokeMethod(a, &QCoreApplication::quit, Qt::QueuedConnection);
        else
            std::_Exit(143);  // before the application exists there is nothing to close
    });
    // The web view ("Paginas") draws through OpenGL contexts shared with the application's
    // windows: the shared context exists only when asked for before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    AplicacaoQ582 app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Q582 - Lei de Responsabilidade Fiscal"));

    const QStringList args = QApplication::arguments();
    const qsizetype iCaptura = args.indexOf(QStringLiteral("--captura"));
    const QString captura = iCaptura > 0 && iCaptura + 1 < args.size() ? args.at(iCaptura + 1) : QString();
    const bool verificar = args.contains(QStringLiteral("--verificar")) || !captura.isEmpty();
    DialogoConsole console;
    if (verificar) ServicoDialogo::instala(&console);

    // Tdm, TDMMS, TDMImg and TdmRelatorios, in this order.
    ModulosDados modulos(&app);
    Tdm &dm = modulos.dm;
    RegistraFrmImprime(dm);
    RegistraFrmDigita(dm);
    RegistraJanelasRREO(dm);
    RegistraJanelasRGF(dm);
    RegistraJanelasRestos(dm);
    RegistraForm1();
    RegistraFrmImprime109P(dm);
    RegistraJanelasParametros(dm);
    RegistraJanelaLrfMs(dm);
    RegistraJanelaSigapRO(dm);

    TFrmPrincipalQ582 janela(dm);
    if (janela.Finalizar() || dm.FinalizarAplicacao()) return 1;
    QObject::connect(&janela, &TFrmPrincipalQ582::encerrada, &app, &QApplication::quit, Qt::QueuedConnection);
    janela.showMaximized();  // FormShow settles the run
    if (janela.Finalizar()) return 1;  // it could not; the user has been told why

    if (verificar) {
        // A picture waits a moment for the window manager to give the window its size.
        QTimer::singleShot(captura.isEmpty() ? 0 : 700, &app, [&] {
            const EstadoExecucao &e = dm.Estado();
            std::printf("Q582 iniciado: exercício %s, entidade %s%s\n", qUtf8Printable(e.ANO_EXERCICIO),
                        qUtf8Printable(janela.Painel(2)),
                        e.EXISTE_BASE_ANTERIOR ? " (com a base do ano anterior)" : "");
            if (!captura.isEmpty() && !janela.grab().save(captura))
                std::fprintf(stderr, "Não foi possível gravar %s\n", qUtf8Printable(captura));
            QApplication::quit();
        });
    }
    return app.exec();
}
