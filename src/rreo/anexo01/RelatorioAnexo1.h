#pragma once
// The printed report of annex I of the budget execution summary (the budget balance):
// `Relatorio1`, landscape A4, whose detail band holds two section subreports, the
// revenue part over `ppDBPipRec` and then the expenditure part over `ppDBPipDes`. Each
// part starts on a page of its own and repeats its title lines and column headings on
// every page; the page numbers ("Página 1 de 5") run through both parts. Null amounts
// print "-".
//
// The annex I window owns one RelatorioAnexo1, sets `legendas` before each preview and
// reaches the components it changes by name on `Relatorio1` (find, setCaption,
// setVisible finds them inside both parts):
//   cli1, PERI, ppunid (revenue) and ppLabel1, ppLabel10, ppunid (expenditure): the
//     entity, the period line and the unit ("R$ 1", "R$ Milhares");
//   ppR1 / ppR2: the TCE-PI header, hidden; shown, it takes the place of the national
//     treasury's title lines; PERI1 / PERI2 are its period lines;
//   ppRegAss1 / ppRegAss2: the signatures (NOME1..3, CARGO1..3 of "DBPARAM"), hidden;
//   obs: the year-end note in the expenditure part's page footer (band "ppFooterBand1"),
//     hidden. The footer makes room for it when it is visible as the report starts to
//     print.
// Lines without an SQL filter (FILTRO empty: headings, totals, special lines) print
// in bold.
//
//   report::ClientDataSetPipeline rec(QStringLiteral("ppDBPipRec"), cdsRREO_ANX1_REC);
//   report::ClientDataSetPipeline des(QStringLiteral("ppDBPipDes"), cdsRREO_ANX1_DES);
//   RelatorioAnexo1 rel(rec, des);
//   rel.legendas = {.fimDoExercicio = true, .mesFinal = "Dezembro", .ano = "2026"};
//   rel.Relatorio1.setCaption("cli1", entidade);
//   ImprimeRelatorio(rel.Relatorio1);

#include "platform/report/ReportModel.h"

#include <QString>

namespace q582 {

namespace report {
class ReportPipeline;
class PrintContext;
}

// What the print handlers read; the window sets it before each preview.
struct LegendasAnexo1 {
    bool mensal = false;          // monthly mode (state MS): period columns read "NO MÊS"
    bool fimDoExercicio = false;  // the period ends in December
    QString mesFinal;             // full name of the period's last month, e.g. "Abril"
    QString ano;                  // report year
    QString formatoValor = QStringLiteral("#,0.00;-#,0.00");  // amount format of the unit
};

class RelatorioAnexo1 {
public:
    // Both pipelines must outlive the report; they are reached by their own names.
    RelatorioAnexo1(report::ReportPipeline &ppDBPipRec, report::ReportPipeline &ppDBPipDes);
    RelatorioAnexo1(const RelatorioAnexo1 &) = delete;
    RelatorioAnexo1 &operator=(const RelatorioAnexo1 &) = delete;

    report::Report Relatorio1{QStringLiteral("Relatorio1")};
    LegendasAnexo1 legendas;

    // Print handlers: each replaces its label's caption when the label prints.
    // ppLabel17 (revenue), ppLabel28 (commitments), ppLabel54 (liquidations) in the
    // period: "NO MÊS" in the monthly mode, else "BIMESTRE".
    void ppLabel17Print(report::Component &self, report::PrintContext &ctx);
    void ppLabel28Print(report::Component &self, report::PrintContext &ctx);
    void ppLabel54Print(report::Component &self, report::PrintContext &ctx);
    // ppLabel21, ppLabel29 and ppLabel55 (bound to ppLabel60Print), the same to date:
    // "JAN A ABR 2026".
    void ppLabel21Print(report::Component &self, report::PrintContext &ctx);
    void ppLabel29Print(report::Component &self, report::PrintContext &ctx);
    void ppLabel60Print(report::Component &self, report::PrintContext &ctx);
    // The balance, percentage and "SALDO" headings: with or without the unpaid
    // commitments (h) depending on whether the period ends in December.
    void ppLabel40Print(report::Component &self, report::PrintContext &ctx);
    void ppLabel42Print(report::Component &self, report::PrintContext &ctx);
    void ppLabel58Print(report::Component &self, report::PrintContext &ctx);
    // Display format of every amount field of both parts: the unit's format
    // (percentages keep "#,0.00;-#,0.00").
    void ppDBText4Print(report::Component &self, report::PrintContext &ctx);

private:
    QString legendaNoPeriodo() const;
    QString legendaAteOPeriodo() const;
    void ajustaRodapeDespesa();

    report::Report *m_despesa = nullptr;
};

}  // namespace q582
