#pragma once
// The heading the quadrimester annex reports of the fiscal management report share: the
// landscape page, the national treasury's title lines (the state PI layout's in their
// place when shown: `anexoPiaui`), and the legal reference line with the unit label
// `ppunid` on its right. Component names start with `prefixo`.
//
//   MontaCabecalhoRGF(r, "ppAnx3", "DEMONSTRATIVO DAS GARANTIAS ...", "ANEXO XXXIX", "RGF - ANEXO III (...)");

#include <QString>

namespace q582 {

namespace report {
class Report;
}

struct PeriodoRGF;

void MontaCabecalhoRGF(report::Report &r, const QString &prefixo, const QString &titulo, const QString &anexoPiaui,
                       const QString &linhaLegal);

// The period line "PERIODO: JANEIRO A AGOSTO/2026": January to the period's last month.
QString PeriodoJaneiroA(const PeriodoRGF &periodo, const QString &ano);

// The state PI layout's reference lines: "Referência: JANEIRO A AGOSTO/2026" (January to
// the period's last month) and "Referência: MAIO/2026 A AGOSTO/2026" (the period's own months).
QString ReferenciaJaneiroA(const PeriodoRGF &periodo, const QString &ano);
QString ReferenciaDoPeriodo(const PeriodoRGF &periodo, const QString &ano);

}  // namespace q582
