#pragma once
// The files a laid-out report can be saved as: the PDF, HTML and XHTML pages that show
// every item where it stands on its sheet, and a spreadsheet (.xlsx) whose rows and
// columns follow the places of the texts on the pages. Every file appears whole or not
// at all: it is written beside its final name and renamed at the end, so an earlier
// file of that name stays as it was when anything fails.

#include "platform/report/PageModel.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace q582::report {

enum class ExportFormat { Pdf, Html, Xhtml, Workbook };

// The format of an export device as callers name it: "PDF", "HTML", "XHTML", and for
// the spreadsheet "XLSX", "XLS", "Excel" or "Lotus" (no spreadsheet program in use
// writes the old formats any more; every one opens .xlsx). Case is ignored; nullopt for
// any other device.
std::optional<ExportFormat> exportFormat(const QString &deviceType);

// ".pdf", ".html", ".xhtml" or ".xlsx".
QString exportExtension(ExportFormat format);

// The whole document as one page of HTML, or of XHTML 1.0 (well-formed XML), in UTF-8.
QByteArray htmlDocument(const Document &document, bool xhtml);

// Writes the document to `fileName` in `format`. Throws ErroAplicacao naming the file
// when it cannot be written (a folder without write permission, a file open in
// another program, a full disk).
void writeDocument(const Document &document, ExportFormat format, const QString &fileName);

// Saves `bytes` as `fileName` whole (temporary file, then rename). Throws ErroAplicacao
// naming the file, the earlier file untouched.
void saveWholeFile(const QString &fileName, const QByteArray &bytes);

}  // namespace q582::report
