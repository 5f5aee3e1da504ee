#pragma once
// The printed report of annex II of the budget execution summary (expenditure by
// function and subfunction): `Relatorio`, landscape A4, one detail line per row of the
// annex dataset in ORDEM order, grouped on GRUPO with a rule under each group. A grey
// bar (`ppShape2`) lies behind the function and total rows; the function and
// subfunction codes print at the right end of the caption column.
//
// The annex II window owns one RelatorioAnexo2, sets `legendas` before each preview and
// reaches the components it changes by name on `Relatorio`:
//   cli1, peri, ppunid: the entity, the period line and the unit;
//   ppR1 / PERI1: the TCE-PI header ("ANEXO XXVI"), hidden;
//   ppRegAss1: the signatures, hidden;
//   obs: the year-end note in the summary band, printed when `legendas.nota` is set.
//
//   report::ClientDataSetPipeline pip(QStringLiteral("ppDBPipDES"), cdsRREO_ANX2_DES);
//   RelatorioAnexo2 rel(pip);
//   rel.legendas.formatoValor = "#,0;-#,0";
//   ImprimeRelatorio(rel.Relatorio);

#include "platform/report/ReportModel.h"

#include <QString>

namespace q582 {

namespace report {
class ReportPipeline;
class PrintContext;
}

// What the print handlers read; the window sets it before each preview.
struct LegendasAnexo2 {
    bool nota = false;  // the year-end note prints (sixth bimester taken as liquidated)
    QString formatoValor = QStringLiteral("#,0.00;-#,0.00");  // amount format of the unit
};

class RelatorioAnexo2 {
public:
    // The pipeline must outlive the report.
    explicit RelatorioAnexo2(report::ReportPipeline &ppDBPipDES);
    RelatorioAnexo2(const RelatorioAnexo2 &) = delete;
    RelatorioAnexo2 &operator=(const RelatorioAnexo2 &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    LegendasAnexo2 legendas;

    // The bar behind function and total rows (a caption that does not begin with blanks).
    void ppDetailBand1BeforePrint(report::Band &band, report::PrintContext &ctx);
    // The year-end note and, under it, the signatures.
    void ppSummaryBand2BeforePrint(report::Band &band, report::PrintContext &ctx);
    // Display format of the eight amount fields: the unit's format.
    void DOTACAOPrint(report::Component &self, report::PrintContext &ctx);
};

}  // namespace q582
