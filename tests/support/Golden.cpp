/*
 * Compares bytes a test produced with a reference file in the golden folder beside that test's
 * source. With Q582_GRAVA_GOLDEN set to 1, the same call writes the reference and succeeds without
 * comparing anything. Otherwise a missing reference or a single differing byte fails the test, and
 * the system's diff is run only then, to explain the mismatch.
 */
#include "support/Golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

namespace q582::teste {

namespace {

bool gravaReferencias() { return qEnvironmentVariable("Q582_GRAVA_GOLDEN") == QLatin1String("1"); }

// The unified diff of the reference and the produced text, from the system's diff.
QString diferenca(const QString &referencia, const QByteArray &obtido)
{
    QTemporaryDir pasta;
    const QString produzido = pasta.filePath(QStringLiteral("obtido"));
    QFile f(produzido);
    if (!f.open(QIODevice::WriteOnly) || f.write(obtido) != obtido.size()) return QStringLiteral("(diff indisponível)");
    // Closing flushes the buffered bytes to disk; diff, a separate process, could otherwise read a
    // short file.
    f.close();
    QProcess diff;
    diff.start(QStringLiteral("diff"), {QStringLiteral("-u"), QStringLiteral("--strip-trailing-cr"),
                                        QStringLiteral("--label"), QStringLiteral("referência"), QStringLiteral("--label"),
                                        QStringLiteral("obtido"), referencia, produzido});
    // The exit code is not checked because diff returns 1 when the files merely differ.
    if (!diff.waitForFinished(30000)) return QStringLiteral("(diff indisponível)");
    QString saida = QString::fromUtf8(diff.readAllStandardOutput());
    // Line endings may be the only difference (publication files are CRLF).
    if (saida.isEmpty()) saida = QStringLiteral("(mesmas linhas; difere nos fins de linha ou no fim do arquivo)");
    return saida;
}

}  // namespace

// An absolute arquivoFonte ignores the build folder; only a relative one is resolved against it.
QString PastaGolden(const char *arquivoFonte)
{
    // A compiler cache sharing its objects between checkouts writes __FILE__ relative to
    // the folder the compiler ran in, not to the one the test runs in.
    const QFileInfo fonte(QDir(QStringLiteral(Q582_BUILD_DIR)), QString::fromLocal8Bit(arquivoFonte));
    return fonte.absoluteDir().filePath(QStringLiteral("golden"));
}

::testing::AssertionResult ConfereGolden(const char *arquivoFonte, const QString &nome, const QByteArray &obtido)
{
    const QString referencia = QDir(PastaGolden(arquivoFonte)).filePath(nome);
    if (gravaReferencias()) {
        // QSaveFile does not create folders, and nome may carry a subfolder of its own.
        QDir().mkpath(QFileInfo(referencia).absolutePath());
        QSaveFile f(referencia);
        // The old reference is replaced only at commit, so a failed open or write leaves it
        // intact.
        if (!f.open(QIODevice::WriteOnly) || f.write(obtido) != obtido.size() || !f.commit())
            return ::testing::AssertionFailure() << "não foi possível gravar " << referencia.toStdString();
        return ::testing::AssertionSuccess() << "gravado " << referencia.toStdString();
    }
    QFile f(referencia);
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure()
               << "referência ausente: " << referencia.toStdString()
               << "\nPara criá-la de propósito, rode o teste com Q582_GRAVA_GOLDEN=1 e confira o arquivo antes de "
                  "guardá-lo.";
    const QByteArray esperado = f.readAll();
    // Exact bytes count: "a\r\n" against "a\n" fails here, although the diff, which strips the CR,
    // prints nothing for it.
    if (esperado == obtido) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "difere de " << referencia.toStdString() << ":\n"
                                         << diferenca(referencia, obtido).toStdString();
}

::testing::AssertionResult ConfereGolden(const char *arquivoFonte, const QString &nome, const QString &obtido)
{
    return ConfereGolden(arquivoFonte, nome, obtido.toUtf8());
}

}  // namespace q582::teste
