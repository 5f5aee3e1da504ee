#pragma once
// The module's two report outputs: the preview every annex window shows, and the file
// (the PDF, as the annex windows write it when the preview closes) written without a
// dialog.

#include "platform/report/ReportModel.h"

#include <QString>

namespace q582 {

// Lays the report out and shows its preview, modal and maximised, at 100 % with the
// pages one below the other, captioned with the report's documentTitle; its save button proposes the
// report's suggestedFile. Returns only when the preview has closed and the report's
// preview-close handler has run. While the preview is open the data-aware controls
// over the report's data are disabled (only when the data holds records).
void ImprimeRelatorio(report::Report &relatorio);

// Writes the report to `arquivo` without any dialog. `tipo` is the device: "PDF"
// (fonts embedded, titled with the report's documentTitle, the author from the module's
// PDF settings), "HTML", "XHTML",
// or a spreadsheet device ("XLSX", "XLS", "Excel", "Lotus"), which writes an .xlsx
// workbook (see report::exportFormat). Throws ErroAplicacao for another device or
// when the file cannot be written, naming the file; a file that fails is never left
// half written and an earlier file of that name stays as it was.
void ExportaRelatorio(report::Report &relatorio, const QString &tipo, const QString &arquivo);

}  // namespace q582
