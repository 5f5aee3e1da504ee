#pragma once
// Checks a document the tests wrote with `xmllint --schema` against a schema written by
// hand beside the tests.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace q582::teste {

// `esquema`: the schema's path from the source folder ("tests/lrf_xml/lrf-ms.xsd").
inline ::testing::AssertionResult PassaNoEsquema(const QByteArray &documento, const char *esquema)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        return ::testing::AssertionFailure() << "xmllint não encontrado (pacote libxml2-utils)";
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("doc.xml"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(documento) != documento.size())
        return ::testing::AssertionFailure() << "não gravou " << arquivo.toStdString();
    f.close();
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"),
                      QStringLiteral(Q582_SOURCE_DIR "/") + QString::fromUtf8(esquema), arquivo});
    p.waitForFinished(60000);
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << p.readAllStandardError().toStdString() << "\n"
                                         << documento.left(4000).toStdString();
}

}  // namespace q582::teste
