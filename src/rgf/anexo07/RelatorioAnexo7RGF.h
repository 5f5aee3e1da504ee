#pragma once
// The printed report of RGF annex VII, the simplified summary: the summary rows grouped
// on GRUPO, each group headed by its subject ("DESPESA COM PESSOAL" .. "RESTOS A PAGAR")
// and its column titles ("V A L O R", "% SOBRE A RCL"; the unpaid-commitment group its
// own two, `R1` and `R2`); the unpaid-commitment group prints only in a run that closes
// the year (`grupo5Visivel`).
//
// The window reaches by name: cli1, PERI, ppunid (entity, period line, unit); ppLabel13
// and ppLabel1 (the title, national and state PI); ppR1 / PERI1 (the state PI header,
// hidden); ppRegAss1 (signatures, hidden).

#include "platform/report/ReportModel.h"

#include <QString>

namespace q582 {

namespace report {
class ReportPipeline;
}

class RelatorioAnexo7RGF {
public:
    // The pipeline must outlive the report.
    explicit RelatorioAnexo7RGF(report::ReportPipeline &ppDBPipeline1);
    RelatorioAnexo7RGF(const RelatorioAnexo7RGF &) = delete;
    RelatorioAnexo7RGF &operator=(const RelatorioAnexo7RGF &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    QString formatoValor = QStringLiteral("#,0.00;-#,0.00");  // the unit's amount format
    bool grupo5Visivel = true;

    // `Tit` of a group: 1 "DESPESA COM PESSOAL" .. 5 "RESTOS A PAGAR".
    static QString TituloGrupo(int grupo);
};

}  // namespace q582
