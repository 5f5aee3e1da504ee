#pragma once
// The printed report of RGF annex II: the consolidated debt table over `cdsDCL` (NOME,
// EXER_ANT, QUADR1..QUADR3) and, below it, the pension regime's table over `CdsPrevTemp`
// (DESCRICAO, EXERC_ANT, QUAD1..QUAD3). Only the columns up to the run's period show,
// titled by `MostraColunas`.
//
// Band rules (`TextoValor`): the deductions row 20 shows a column only when it is above 0,
// else "-"; the title rows 79 and 110 show no amounts; `PERC` (the Senate limit's
// percentage) prints beside row 70 only.
//
// The window reaches by name: cli1, PERI, ppunid, ppLabel48 ("SALDO DO EXERCÍCIO " +
// year, over the period columns; the opening column is "SALDO EXERCÍCIO ANTERIOR"),
// ppquadro1..3, Q1..Q3 / Q11..Q31 (the pension heads), PERC, ppAudesp and ppAudesp1 (the
// audit court's chart), ppR1 / PERI1 (state PI), ppRegAss1 (signatures).

#include "platform/report/ReportModel.h"

#include <QString>
#include <QStringList>

namespace q582 {

namespace report {
class ReportPipeline;
}

struct PeriodoRGF;

class RelatorioAnexo2RGF {
public:
    // The pipelines must outlive the report.
    RelatorioAnexo2RGF(report::ReportPipeline &ppDCL, report::ReportPipeline &ppPrevidencia);
    RelatorioAnexo2RGF(const RelatorioAnexo2RGF &) = delete;
    RelatorioAnexo2RGF &operator=(const RelatorioAnexo2RGF &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    QString formatoValor = QStringLiteral("#,0.00;-#,0.00");  // the unit's amount format
    QString percentualLimite;                                  // PERC's caption ("<120% >")

    // The heads of the main table's period columns up to `periodo` ("Até o 2º
    // Quadrimestre"); the columns after them are hidden, in both tables.
    void MostraColunas(const PeriodoRGF &periodo);
    static QStringList TitulosColunas(const PeriodoRGF &periodo);

    // What an amount of row `ordem` prints, given its formatted `texto`.
    static QString TextoValor(int ordem, double valor, const QString &texto);
};

}  // namespace q582
