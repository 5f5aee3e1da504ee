#pragma once
// The printed report of annex III (net current revenue): `Relatorio`, portrait A4, in
// two passes over the print file. The main part prints per line the description
// (NOCAT) and the first seven months of the window (CAMPO01 .. CAMPO07 under the
// captions MES01 .. MES07); its summary, a subreport over the same lines, repeats the
// header and prints the other five months (CAMPO08 .. CAMPO12), the line's total over
// the twelve months (ppVariable1) and the updated forecast (PREV_ATUAL).
//
// The window binds the month fields and captions before each preview (Janela), and
// reaches the labels it fills by name: ppcli4 / ppcli5 (entity), pperi4 / PPERI5
// (period), ppunid (unit, in both parts); ppRegAss1 / ppRegAss2 are the signatures, ppR1 /
// ppR2 the TCE-PI header with PERI1 / PERI2.

#include "platform/report/ReportModel.h"

#include <QString>
#include <QStringList>

namespace q582 {

namespace report {
class ReportPipeline;
}

class RelatorioAnexo3 {
public:
    explicit RelatorioAnexo3(report::ReportPipeline &dados);
    RelatorioAnexo3(const RelatorioAnexo3 &) = delete;
    RelatorioAnexo3 &operator=(const RelatorioAnexo3 &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};

    // The twelve data fields of the window (VALOR03 .. VALOR14 for bimester 1) and their
    // captions ("MAR/2025" ..), and the display format of the unit.
    void Janela(const QStringList &campos, const QStringList &meses, const QString &formatoValor);

    // The line's total of the twelve window columns (the "TOTAL" column).
    void ppVariable1Calc(QVariant &valor, report::PrintContext &ctx) const;

private:
    QStringList m_campos;
    QString m_formato = QStringLiteral("#,0.00;-#,0.00");
    report::Report *m_resumo = nullptr;
};

}  // namespace q582
