#pragma once
// The printed simplified summary of the budget execution report: `Relatorio`, portrait
// A4. The main part lists sections A, B, C, R and P of the summary file grouped on NATU
// (its title and the column heads "No Bimestre" / "Até Bimestre") and on GRUPO (closed by
// a rule); the summary band stacks seven sub-reports: the nominal and primary results,
// the unpaid commitments by power (grouped on GRUPO with the group's sums), education
// (the minimums file of annex X), credit operations and capital expenditure (annex XI),
// the actuarial projection, the sale of assets and health, the last one closing with the
// source, the regulation and the signatures.
//
// The window reaches by name: cli1, PERI, Ano1 (header); ppR1 / PERI1 (the TCE-PI header
// "ANEXO XXXVI", hidden); ppRegAss1 (signatures, hidden).

#include "platform/report/ReportModel.h"

#include <QString>

namespace q582 {

namespace report {
class ReportPipeline;
}

// The report's data: the main part and the seven sub-reports.
struct DadosRelatorioAnexo18 {
    report::ReportPipeline &principal;  // sections A, B, C, R, P
    report::ReportPipeline &nominalPrimario;
    report::ReportPipeline &restos;
    report::ReportPipeline &mde;
    report::ReportPipeline &anexo11;
    report::ReportPipeline &atuarial;
    report::ReportPipeline &ativos;
    report::ReportPipeline &saude;
};

class RelatorioAnexo18 {
public:
    // The pipelines must outlive the report.
    explicit RelatorioAnexo18(const DadosRelatorioAnexo18 &dados);
    RelatorioAnexo18(const RelatorioAnexo18 &) = delete;
    RelatorioAnexo18 &operator=(const RelatorioAnexo18 &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};

    // The section title of NATU `natu` (empty for the sections of the sub-reports).
    static QString TituloSecao(const QString &natu);
    // The legal basis under the title: annex XVII of the regulation up to 2006.
    static QString BaseLegal(int ano);
    // What the main part's PERIODO and ACUMULADA print for a line of section `natu`:
    // `texto`, or nothing where the section has no such figure.
    static QString TextoPeriodo(const QString &natu, int ordem, bool zero, const QString &texto);
    static QString TextoAcumulada(const QString &natu, int ordem, const QString &texto);
};

}  // namespace q582
