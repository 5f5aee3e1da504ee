#pragma once
// Every document the tests write goes through here: `xmllint --schema` against the
// court's element model as written by hand beside the tests (lrf-ms.xsd).

#include "support/EsquemaXml.h"

namespace q582::teste {

inline ::testing::AssertionResult PassaNoEsquemaLrf(const QByteArray &documento)
{
    return PassaNoEsquema(documento, "tests/lrf_xml/lrf-ms.xsd");
}

}  // namespace q582::teste

#define EXPECT_ESQUEMA_LRF(bytes) EXPECT_TRUE(::q582::teste::PassaNoEsquemaLrf(bytes))
