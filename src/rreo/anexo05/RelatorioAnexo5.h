#pragma once
// The printed report of annex V of the budget execution summary (the own pension
// regime's revenues and expenses), landscape A4: table 1 (revenues) on the report's own
// pipeline, then six subreports one under the other: expenses (tables 2 and 3, with the
// unpaid-commitment columns of the year's end), contributions (4), the budget reserve
// (5), assets (6), intra-budget revenues (7) and expenses (8, closed by the note and the
// signatures).
//
// Components the window reaches by name:
//   cli1, PERI, ppunid: the entity, the period line, the unit;
//   ppQ1ACUMULADO, ppLabel38, ppLabel62, ppLabel28, ppLabel78 ("Jan a <mês> <ano>") and
//     ppQ1ACUMULADO_ANT, ppLabel39, ppLabel63, ppLabel29, ppLabel79 (the same last year);
//   ppLabel55, ppLabel73 ("Em <ano>"), ppLabel53, ppLabel75 ("Em <ano anterior>"),
//     ppLabel68 (the last month of the bimester before);
//   pplblTituloPRV01, pplblTituloPRV02, pplblTituloRPPS ("LIQUIDADAS" / "EMPENHADAS");
//   obs (the year-end note, hidden); ppR1 / PERI1 (the TCE-PI header, hidden);
//   ppRegAss1 (signatures, hidden).
//
//   RelatorioAnexo5 rel({&pip1, &pip2, ... &pip7});
//   RelatorioAnexo5::DefineLegendas(rel.Relatorio, 2, 2013);

#include "platform/report/ReportModel.h"

#include <QString>
#include <QStringList>

#include <array>

namespace q582 {

namespace report {
class ReportPipeline;
}

class RelatorioAnexo5 {
public:
    // The pipelines of tables 1, 2-3, 4, 5, 6, 7 and 8, in that order; they must outlive
    // the report.
    explicit RelatorioAnexo5(const std::array<report::ReportPipeline *, 7> &tabelas);
    RelatorioAnexo5(const RelatorioAnexo5 &) = delete;
    RelatorioAnexo5 &operator=(const RelatorioAnexo5 &) = delete;

    report::Report Relatorio{QStringLiteral("Rel")};

    // The column captions that follow the period: "Jan a Abr 2013" up to the bimester,
    // the same a year before, "Em 2013", "Em 2012", and the asset table's first month.
    static void DefineLegendas(report::Report &r, int bimestre, int ano);
    // The executed expenses' heading: "EMPENHADAS" when the parameter EMPENHADOSPR says
    // commitments count, else "LIQUIDADAS".
    static void DefineExecutadas(report::Report &r, bool empenhadas);
    // The caption of `ppLabel68`: the last month of the bimester before ("Jan" in the first).
    static QString MesAnterior(int bimestre, int ano);
};

}  // namespace q582
