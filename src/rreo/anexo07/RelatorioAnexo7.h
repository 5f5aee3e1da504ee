#pragma once
// The printed report of annex VII (the primary result): `Relatorio`, landscape A4. The
// revenue lines run over `ppDBPipRec`; in the summary band follow the expenditure lines
// (`ppDBPipDes`), the fiscal goal (`ppDBPipMeta`: NOCAT and VALOR01 of the goal rows),
// the year-end note `obs` and the signatures `ppRegAss1`. Both sections head their
// columns in a NATU group header and close every GRUPO with a rule; a group is not split
// across pages.
//
// The annex VII window sets `legendas` before each preview and reaches by name: CLI, PERI,
// ppunid (entity, period line, unit), ppR1 / PERI1 (the TCE-PI header, hidden), obs and
// ppRegAss1 (hidden), and the column heads ppLabel27 / ppLabel38 (the year's accumulated
// months) and ppLabel28 / ppLabel39 (the previous year's), whose captions the print
// handlers set and the state MA workbook copies.
//
// Expenditure lines print "-" where a figure does not apply: line 163 in its period and
// accumulated columns, line 190 in its forecast and period columns; lines 170 and 180
// leave both unprocessed-commitment columns blank. Those columns print only when the
// period ends in November or December.

#include "platform/report/ReportModel.h"

#include <QString>

namespace q582 {

namespace report {
class ReportPipeline;
class PrintContext;
}

// What the print handlers read; the window sets it before each preview.
struct LegendasAnexo7 {
    QString mesFinal;  // full name of the period's last month
    QString ano;       // report year
    bool fimDeAno = false;  // the year-end columns print (MostraFimDeAno)
    QString formatoValor = QStringLiteral("#,0.00;-#,0.00");
};

class RelatorioAnexo7 {
public:
    // The pipelines must outlive the report.
    RelatorioAnexo7(report::ReportPipeline &ppDBPipRec, report::ReportPipeline &ppDBPipDes,
                    report::ReportPipeline &ppDBPipMeta);
    RelatorioAnexo7(const RelatorioAnexo7 &) = delete;
    RelatorioAnexo7 &operator=(const RelatorioAnexo7 &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    LegendasAnexo7 legendas;

    // The year-end columns (unprocessed commitments) print or not.
    void MostraFimDeAno(bool fimDeAno);

    // The section title: "RECEITAS PRIMÁRIAS" / "DESPESAS PRIMÁRIAS" for nature "C" / "D"
    // ("... FISCAIS" before 2006).
    QString ppLabel22Print(const QString &natu) const;
    // A second-level revenue line (two blanks, then its caption) prints shaded.
    static bool ppDetalhe1Sombreado(const QString &titulo);

    // "Jan a Dez 2026": the year's accumulated heads; ppLabel8Print the year before.
    QString ppLabel7Print() const;
    QString ppLabel8Print() const;
    // The text an expenditure amount prints for line `ordem` in `campo` ("-" or blank
    // where the figure does not apply; `texto` otherwise).
    static QString ppDetailBand1Texto(int ordem, const QString &campo, const QString &texto);
};

}  // namespace q582
