#pragma once
// The printed report of annex VI of the budget execution summary (the nominal result),
// portrait A4: the fiscal debt lines in the main band (`ppDBNominal`, GRUPO 1), then the
// result subreport (`ppDBResult`, GRUPO 2, with the fiscal goal of `ppDBMetas` under it)
// and the pension subreport `SUBNOMINALPR` (`ppDBNominalPR`, GRUPO 3, "REGIME
// PREVIDENCIÁRIO").
//
// Components the window reaches by name on `Relatorio`:
//   cli1, PERI, ppunid: the entity, the period line and the unit;
//   ppLabel46, ppLabel3, ppLabel17: the debt columns (a), (b), (c); ppLabel8 and
//     ppLabel7 the result's "No Bimestre" and "Jan a ..." columns; ppLabel27, ppLabel22,
//     ppLabel21 the pension columns;
//   ppR1 / PERI1: the TCE-PI header, hidden; ppRegAss1: the signatures, hidden;
//   ppAudesp: the audit-court chart's mark ("audesp"), hidden; SUBNOMINALPR.
// On the deductions line (SEQ 2) an amount prints only when above zero, "-" otherwise.

#include "platform/report/ReportModel.h"

#include <QString>

namespace q582 {

namespace report {
class ReportPipeline;
class PrintContext;
}

class RelatorioAnexo6 {
public:
    // The pipelines must outlive the report; they are reached by their own names.
    RelatorioAnexo6(report::ReportPipeline &ppDBNominal, report::ReportPipeline &ppDBResult,
                    report::ReportPipeline &ppDBMetas, report::ReportPipeline &ppDBNominalPR);
    RelatorioAnexo6(const RelatorioAnexo6 &) = delete;
    RelatorioAnexo6 &operator=(const RelatorioAnexo6 &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    // The amount format of the run's unit ("#,0.00;-#,0.00" or "#,0;-#,0").
    QString formatoValor = QStringLiteral("#,0.00;-#,0.00");

    // Display format of every amount field of the three bands.
    void ppDBEXER_ANTPrint(report::Component &self, report::PrintContext &ctx);
};

}  // namespace q582
