#pragma once
// The printed report of RGF annex IV, credit operations: the main table (the lines of
// GRUPO 1: caption, "NO QUADRIMESTRE"/"NO SEMESTRE" de referência and "ATÉ O ..." columns)
// and, in its summary, the apuração block ("APURAÇÃO DO CUMPRIMENTO DOS LIMITES": VALOR,
// % SOBRE A RCL) from its own pipeline.
//
// The window reaches by name: cli1, PERI, ppunid; ppAnx4TitPeriodo; ppAudesp and ppAudesp1
// (the audit court's chart marks).

#include "platform/report/ReportModel.h"

#include <QString>

#include <memory>

namespace q582 {

namespace report {
class ReportPipeline;
}

class RelatorioAnexo4RGF {
public:
    // The pipelines must outlive the report.
    RelatorioAnexo4RGF(report::ReportPipeline &ppDBPipeline1, report::ReportPipeline &ppDBApuracao);
    RelatorioAnexo4RGF(const RelatorioAnexo4RGF &) = delete;
    RelatorioAnexo4RGF &operator=(const RelatorioAnexo4RGF &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    QString formatoValor = QStringLiteral("#,0.00;-#,0.00");  // the unit's amount format

    // The period column's title: "No Quadrimestre" or "No Semestre" / "de Referência".
    void MostraPeriodo(bool semestre);

private:
    std::shared_ptr<report::Report> m_apuracao;
};

}  // namespace q582
