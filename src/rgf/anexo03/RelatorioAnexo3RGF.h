#pragma once
// The printed report of RGF annex III, guarantees and counter-guarantees: the annex lines
// grouped on NATU ("GARANTIAS CONCEDIDAS", "CONTRAGARANTIAS RECEBIDAS"), each with its
// caption, the balance at the previous exercise's close and the columns "Até o nº
// Quadrimestre" / "Até o nº Semestre" up to the chosen period (the others hidden); the
// Senate limit line carries the typed percentage (`PERC`).
//
// The window reaches by name: cli1, PERI, ppunid (entity, period line, unit); PERC; the
// period columns' headings ppAnx3TitQUADR1..3 and fields ppAnx3QUADR1..3; ppAnx3TitAno
// ("SALDO DO EXERCÍCIO " + year); ppR1 / PERI1 (the state PI header, hidden).

#include "platform/report/ReportModel.h"

#include <QString>

namespace q582 {

namespace report {
class ReportPipeline;
}

struct PeriodoRGF;

class RelatorioAnexo3RGF {
public:
    // The pipeline must outlive the report.
    explicit RelatorioAnexo3RGF(report::ReportPipeline &ppDBPipeline1);
    RelatorioAnexo3RGF(const RelatorioAnexo3RGF &) = delete;
    RelatorioAnexo3RGF &operator=(const RelatorioAnexo3RGF &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    QString formatoValor = QStringLiteral("#,0.00;-#,0.00");  // the unit's amount format

    // The period columns of `periodo` shown under their captions ("Até o 2º
    // Quadrimestre"), the others hidden; the year's title over them.
    void MostraColunas(const PeriodoRGF &periodo, const QString &ano);

    // The group title of NATU "A" and of the others.
    static QString TituloGrupo(const QString &natu);
};

}  // namespace q582
