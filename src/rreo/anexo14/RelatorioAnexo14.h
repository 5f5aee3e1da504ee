#pragma once
// The printed report of annex XIV of the budget execution summary (revenue from the sale
// of assets and the application of those resources): `Relatorio`, landscape A4, three
// sections on NATU ("C" revenue, "D" application, "S" balance), each headed by its own
// column titles and letters, the lines of each GRUPO closed by a rule.
//
// The window reaches by name: cli1, PERI, ppunid (entity, period line, unit); ppR1 /
// PERI1 (the TCE-PI header "ANEXO XXXIV", hidden); ppRegAss1 (signatures, hidden).
//
//   report::ClientDataSetPipeline pip(QStringLiteral("ppDBPipeline1"), cdsAnx14);
//   RelatorioAnexo14 rel(pip);
//   rel.formatoValor = "#,0;-#,0";
//   ImprimeRelatorio(rel.Relatorio);

#include "platform/report/ReportModel.h"

#include <QString>
#include <QStringList>

namespace q582 {

namespace report {
class ReportPipeline;
}

class RelatorioAnexo14 {
public:
    // The pipeline must outlive the report.
    explicit RelatorioAnexo14(report::ReportPipeline &ppDBPipeline1);
    RelatorioAnexo14(const RelatorioAnexo14 &) = delete;
    RelatorioAnexo14 &operator=(const RelatorioAnexo14 &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    QString formatoValor = QStringLiteral("#,0.00;-#,0.00");  // the unit's amount format

    // The six column titles of a section of nature `natu`, top to bottom, left to right:
    // first title, the two of the forecast column, the two of the realised column, the
    // balance column's.
    static QStringList TitulosColunas(const QString &natu);
    // The three column letters of a section: revenue "(a)", "(b)", "(a-b)"; application
    // "(c)", "(d)", "(c-d)"; balance "(e)", "(f)=(b-d)", "(e+f)".
    static QStringList LetrasColunas(const QString &natu);
};

}  // namespace q582
