#pragma once
// Every SIGAP file the tests write passes the court's layouts as written by hand beside
// the tests (sigap-ro.xsd).

#include "support/EsquemaXml.h"

#include <QFile>

#define EXPECT_ESQUEMA_SIGAP(bytes) EXPECT_TRUE(::q582::teste::PassaNoEsquema(bytes, "tests/sigap/sigap-ro.xsd"))

namespace q582::teste {

inline QByteArray LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace q582::teste
