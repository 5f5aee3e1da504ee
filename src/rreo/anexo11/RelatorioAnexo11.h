#pragma once
// The printed report of annex XI of the budget execution summary (credit-operation
// revenue against capital expenditure), landscape A4: the revenue line in the main band
// (`ppReceitas`), then the sub-report of the capital expenditure (`ppDespesas`) and the
// sub-report of the result (`ppApuracao`, with the signatures under it).
//
// Components the window reaches by name: cli1, PERI, ppunid (entity, period line,
// unit); ppR1 / PERI1 (the TCE-PI header "ANEXO XXXII", hidden); ppRegAss1 (signatures,
// hidden).
//
//   RelatorioAnexo11 rel(ppReceitas, ppDespesas, ppApuracao);
//   rel.formatoValor = "#,0;-#,0";
//   ImprimeRelatorio(rel.Relatorio);

#include "platform/report/ReportModel.h"

#include <QString>

namespace q582 {

namespace report {
class ReportPipeline;
}

class RelatorioAnexo11 {
public:
    // The pipelines must outlive the report.
    RelatorioAnexo11(report::ReportPipeline &ppReceitas, report::ReportPipeline &ppDespesas,
                     report::ReportPipeline &ppApuracao);
    RelatorioAnexo11(const RelatorioAnexo11 &) = delete;
    RelatorioAnexo11 &operator=(const RelatorioAnexo11 &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    QString formatoValor = QStringLiteral("#,0.00;-#,0.00");  // the unit's amount format
};

}  // namespace q582
