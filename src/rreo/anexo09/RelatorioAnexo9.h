#pragma once
// The printed report of annex IX of the budget execution summary ("DEMONSTRATIVO DOS
// RESTOS A PAGAR POR PODER E ORGÃO"), landscape A4: one line per power, organ and
// intra-budget row with its eleven amounts (processed: inscribed in earlier exercises and
// on 31 December of the previous year, cancelled, paid, to pay; not processed: the same
// and liquidated), the rows of each GRUPO kept together and closed by a rule.
//
// The window reaches by name: cli1, PERI, ppunid (entity, period line, unit); ppLabel6 and
// ppLabel16 ("Em 31 de Dezembro " + previous year); ppR1 / PERI1 (the TCE-PI header
// "ANEXO XXXI", hidden); ppRegAss1 (signatures, hidden).
//
//   report::ClientDataSetPipeline pip(QStringLiteral("ppDBPipeline1"), CdsTemp);
//   RelatorioAnexo9 rel(pip);
//   rel.formatoValor = "#,0;-#,0";

#include "platform/report/ReportModel.h"

#include <QString>

namespace q582 {

namespace report {
class ReportPipeline;
}

class RelatorioAnexo9 {
public:
    // The pipeline must outlive the report.
    explicit RelatorioAnexo9(report::ReportPipeline &ppDBPipeline1);
    RelatorioAnexo9(const RelatorioAnexo9 &) = delete;
    RelatorioAnexo9 &operator=(const RelatorioAnexo9 &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    QString formatoValor = QStringLiteral("#,0.00;-#,0.00");  // the unit's amount format

    // The eleven amount fields' print handler: the unit's format.
    void ppDBText4Print(report::Component &self, report::PrintContext &ctx);
};

}  // namespace q582
