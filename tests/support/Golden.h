#pragma once
// Golden files: a produced text (a dataset dump, a page dump, a publication file, a
// workbook's cells) compared with the reference kept beside the test, in the folder
// "golden" of the test file's own folder.
//
//   EXPECT_GOLDEN("anexo01-bimestre6.dump", texto);
//
// A difference fails the test with a unified diff (reference first). A missing reference
// fails too: references are written only on purpose, by running the test binary with
// Q582_GRAVA_GOLDEN=1, and then read and checked by hand before they are committed.
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace q582::teste {

// The folder "golden" beside the source file `arquivoFonte` (a __FILE__).
QString PastaGolden(const char *arquivoFonte);

// Compares `obtido` with the reference `nome`; with Q582_GRAVA_GOLDEN=1 writes it instead.
::testing::AssertionResult ConfereGolden(const char *arquivoFonte, const QString &nome, const QByteArray &obtido);
::testing::AssertionResult ConfereGolden(const char *arquivoFonte, const QString &nome, const QString &obtido);

}  // namespace q582::teste

#define EXPECT_GOLDEN(nome, texto) EXPECT_TRUE(::q582::teste::ConfereGolden(__FILE__, (nome), (texto)))
