#pragma once
// A new .xlsx workbook with nothing in it, for the module's own spreadsheets (a report
// exported from its preview): the bytes of the file, which Planilha then opens and fills.

#include <QByteArray>
#include <QString>

namespace q582 {

// An empty workbook with one sheet named `aba` (at most 31 characters, none of
// []:*?/\ ; others are replaced by "_"), the plain style every spreadsheet program
// starts from.
QByteArray PastaTrabalhoVazia(const QString &aba);

}  // namespace q582
