#pragma once
// The printed report `Rel` of annex XVII of the budget execution summary (public-private
// partnerships), landscape A4, always in R$ 1: the assets and liabilities lines (`ppXML_ESP`) with
// the previous year's balance, the bimester's and the year's entries and the total
// balance, the captions of lines 1, 5, 9, 10, 11 and 15 in bold; then the sub-report of
// the partnership expenses (`ppXML_DES`) over eleven years.
//
// Components the window reaches by name: CLNT1, PERI (entity, period line);
// pptituloAno (the heading over the year's entries); ppCol00 .. ppCol10 (the year
// captions of the sub-report); ppR1 / PERI1 (the TCE-PI header "ANEXO XVII", hidden).

#include "platform/report/ReportModel.h"

namespace q582 {

namespace report {
class ReportPipeline;
}

class RelatorioAnexo17 {
public:
    // The pipelines must outlive the report.
    RelatorioAnexo17(report::ReportPipeline &ppXML_ESP, report::ReportPipeline &ppXML_DES);
    RelatorioAnexo17(const RelatorioAnexo17 &) = delete;
    RelatorioAnexo17 &operator=(const RelatorioAnexo17 &) = delete;

    report::Report Rel{QStringLiteral("Rel")};

    // The assets and liabilities lines whose caption prints in bold.
    static bool LinhaNegrito(int seq);
};

}  // namespace q582
