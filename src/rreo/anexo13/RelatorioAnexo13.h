#pragma once
// The printed report of annex XIII of the budget execution summary (the actuarial
// projection of the own pension regime), landscape A4: one line per exercise, EXERCÍCIO,
// revenue (a), expenditure (b), result (c) = (a-b) and the exercise's financial balance,
// with the two notes under the table.
//
// Components the window reaches by name: cli1, PERI, ppunid (entity, period line, unit);
// ppLabel12 (the first note: the valuation date); ppR1 / PERI1 (the TCE-PI header
// "ANEXO XXXIII", hidden); ppRegAss1 (signatures, hidden).

#include "platform/report/ReportModel.h"

#include <QString>

namespace q582 {

namespace report {
class ReportPipeline;
}

class RelatorioAnexo13 {
public:
    // The pipeline must outlive the report.
    explicit RelatorioAnexo13(report::ReportPipeline &ppDBPipeline1);
    RelatorioAnexo13(const RelatorioAnexo13 &) = delete;
    RelatorioAnexo13 &operator=(const RelatorioAnexo13 &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    QString formatoValor = QStringLiteral("#,0.00;-#,0.00");  // the unit's amount format
};

}  // namespace q582
