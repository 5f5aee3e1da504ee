#pragma once
// The printed report of RREO annex X (education, MDE): `Relatorio`, landscape A4, the
// annex rows in thirteen sections (by group: the tax revenue, the additional revenue,
// FUNDEB receipts, FUNDEB expense, its deductions, the following year's control, the
// 25 % base, MDE expense, the constitutional deductions, other expense, carried-over
// commitments, the fund's cash flow, the PR adjustments), each headed by its own title
// and column headings, followed by the signatures and the notes.
//
// The window reaches by name: ppCliente, ppPERI, ppunid (entity, period line, unit);
// ppR1 / PERI1 (the TCE-PI header, hidden); ppRegAss1 (signatures, hidden). The title
// over the expense columns of the three expense sections is `tituloDespesas`.
//
//   report::ClientDataSetPipeline pip(QStringLiteral("ppDBPipeline1"), cdsREC_DESP);
//   RelatorioAnexo10 rel(pip);
//   rel.milhares = true; rel.ano = "2026"; rel.tituloDespesas = "DESPESAS LIQUIDADAS";

#include "platform/report/ReportModel.h"

#include <QString>
#include <QStringList>

namespace q582 {

namespace report {
class ReportPipeline;
}

class RelatorioAnexo10 {
public:
    // The pipeline must outlive the report.
    explicit RelatorioAnexo10(report::ReportPipeline &ppDBPipeline1);
    RelatorioAnexo10(const RelatorioAnexo10 &) = delete;
    RelatorioAnexo10 &operator=(const RelatorioAnexo10 &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    bool milhares = false;                                          // the unit is R$1000
    QString ano;                                                    // the exercise, for section 10's heading
    QString tituloDespesas = QStringLiteral("DESPESAS LIQUIDADAS");  // the three expense titles

    // The section of a group (4 and 5 share one): 0 main body, 1 to 12.
    static int Secao(int quadro);
    // The value columns a section prints, as field names (left to right).
    static QStringList CamposDaSecao(int secao);
    // The display format of `campo` in a row of `secao`, line `seq`.
    static QString Formato(int secao, const QString &campo, int seq, bool milhares);
    // The heading lines of a section (its title, then the subtitle when it has one).
    static QStringList TitulosDaSecao(int secao, const QString &ano);
    // The heading of each value column of a section (lines separated by "\n").
    QStringList CabecasDaSecao(int secao) const;
};

}  // namespace q582
