// q582-suite: plays the suite's main module for the module q582. It listens on the main
// module's socket, answers the hand-shake as a main module where one user is logged in,
// starts q582 with that user's code as its second argument (the first names the
// starter), and ends with q582's exit code.
//
//   q582-suite [--usuario CODIGO] [--pasta-programa PASTA] [--q582 EXECUTAVEL] [ARGS...]
//
// --usuario         the logged-in user (default MASTER); "" means nobody is logged in
// --pasta-programa  the installation's program folder (QORA.INI); also given to q582
// --q582            the module's executable (default: q582 beside this program, or in
//                   the folder above it)
// ARGS              further arguments, passed to q582 after the user's code
#include "platform/ErroAplicacao.h"
#include "shell/Caminhos.h"
#include "shell/ChavesSuite.h"
#include "shell/ProtocoloSuite.h"
#include "shell/ServidorSuite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

using namespace q582;

namespace {

int falha(const QString &texto)
{
    std::fprintf(stderr, "q582-suite: %s\n", texto.toLocal8Bit().constData());
    return 1;
}

QString moduloPadrao()
{
    const QDir aqui(QCoreApplication::applicationDirPath());
    for (const QString &c : {aqui.filePath(QStringLiteral("q582")), aqui.filePath(QStringLiteral("../q582"))})
        if (QFileInfo(c).isExecutable()) return QFileInfo(c).absoluteFilePath();
    return QStringLiteral("q582");
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    QString usuario = QStringLiteral("MASTER");
    QString modulo = moduloPadrao();
    QStringList extras;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool comValor = i + 1 < args.size();
        if (a == QLatin1String("--usuario") && comValor) {
            usuario = args[++i];
        } else if (a == QLatin1String("--pasta-programa") && comValor) {
            const QString pasta = QDir(args[++i]).absolutePath();
            definePastaPrograma(pasta);
            qputenv("Q582_PASTA_PROGRAMA", QFile::encodeName(pasta));
        } else if (a == QLatin1String("--q582") && comValor) {
            modulo = args[++i];
        } else {
            extras << a;
        }
    }

    try {
        ServidorSuite servidor(RespostaSuite(ChavesSuite::ler(), usuario));
        servidor.escuta(NomeCanalSuite());

        QProcess processo;
        processo.setProcessChannelMode(QProcess::ForwardedChannels);
        QObject::connect(&processo, &QProcess::finished, &app,
                         [&](int codigo, QProcess::ExitStatus estado) {
                             app.exit(estado == QProcess::NormalExit ? codigo : 1);
                         });
        processo.start(modulo, QStringList{QStringLiteral("QORA8"), usuario} + extras);
        if (!processo.waitForStarted())
            return falha(QStringLiteral("não foi possível iniciar ") + modulo + ": " + processo.errorString());
        return app.exec();
    } catch (const ErroAplicacao &e) {
        return falha(e.mensagem());
    }
}
