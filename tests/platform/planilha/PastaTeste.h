#pragma once
// A small .xlsx workbook written part by part into a temporary folder: two sheets, a
// style, shared strings (one of them rich text), a formula with its calculation chain,
// a shared formula and an array formula. The zip is written and read here directly
// with libzip, apart from the layer under test.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace q582::teste {

using PartesZip = std::vector<std::pair<QString, QByteArray>>;

PartesZip partesPadrao();
void gravaZip(const QString &caminho, const PartesZip &partes);
PartesZip leZip(const QString &caminho);
QByteArray parte(const PartesZip &partes, const QString &nome);
void trocaParte(PartesZip &partes, const QString &nome, const QByteArray &dados);

QByteArray leArquivo(const QString &caminho);
void gravaArquivo(const QString &caminho, const QByteArray &dados);

}  // namespace q582::teste
