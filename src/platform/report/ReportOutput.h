#pragma once
// The module's two report outputs: the preview every annex window shows, and the PDF
// file written without a dialog when the preview closes.

#include "platform/report/ReportModel.h"

#include <QString>

namespace q582 {

// Lays the report out and shows its preview, modal, at 100 % with the pages one below
// the other. Returns only when the preview has closed and the report's preview-close
// handler has run. While the preview is open the data-aware controls over the
// report's data are disabled (only when the data holds records).
void ImprimeRelatorio(report::Report &relatorio);

// Writes the report to `arquivo` without any dialog. `tipo` is the device, "PDF":
// fonts embedded, title and author from the module's PDF settings. Throws
// ErroAplicacao for another device or when the file cannot be written; a file that
// fails is never left half written.
void ExportaRelatorio(report::Report &relatorio, const QString &tipo, const QString &arquivo);

}  // namespace q582
