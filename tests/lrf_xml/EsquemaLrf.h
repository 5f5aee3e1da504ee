#pragma once
// Every document the tests write goes through here: `xmllint --schema` against the
// court's element model as written by hand beside the tests (lrf-ms.xsd).

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

namespace q582::teste {

inline ::testing::AssertionResult PassaNoEsquemaLrf(const QByteArray &documento)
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
                      QStringLiteral(Q582_SOURCE_DIR "/tests/lrf_xml/lrf-ms.xsd"), arquivo});
    p.waitForFinished(60000);
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << p.readAllStandardError().toStdString() << "\n"
                                         << documento.left(4000).toStdString();
}

}  // namespace q582::teste

#define EXPECT_ESQUEMA_LRF(bytes) EXPECT_TRUE(::q582::teste::PassaNoEsquemaLrf(bytes))
