#pragma once
// The printed report of annex XVI of the budget execution summary (tax revenue and the
// entity's own spending on public health): `Relatorio`, landscape A4, over the annex
// lines the window leaves filtered to the printed natures. Pages follow PAGINA; each
// NATU section heads itself with its own titles, column heads and letters; the lines of
// GRUPO 6 (the unpaid commitments of earlier years) are the block "CONTROLE DE RESTOS A
// PAGAR ..." with its own head and closing rule. The summary holds the minimum-share
// history with the applied percentage `ppPorc`, the spending by subfunction, the note
// and the signatures.
//
// The window reaches by name: cli1, PERI, ppunid, ppPorc; ppR1 / PERI1 (the TCE-PI
// header "ANEXO XIX", hidden); ppRegAss1 (signatures, hidden).
//
//   RelatorioAnexo16 rel(ppDBPipeline1, ppDBIndice, ppDBSub);
//   rel.opcoes = {...};
//   ImprimeRelatorio(rel.Relatorio);

#include "platform/report/ReportModel.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace q582 {

namespace report {
class ReportPipeline;
}

class RelatorioAnexo16 {
public:
    // What the print rules read of the run.
    struct Opcoes {
        int item = 0;             // the index of the chosen period item
        QDate fim;                // the period's last day
        QString ano;              // the exercise year
        QString formatoValor = QStringLiteral("#,0.00;-#,0.00");
        bool nota = false;        // the note on commitments taken as liquidated prints
    };

    // The section head of nature `natu`.
    struct Cabeca {
        QString titulo;
        QString subtitulo;
        QString previsao;         // over the two forecast columns
        QString realizadas;       // over the realised column
        QStringList letras;       // under the updated forecast, the realised and the ratio
        bool colunaNaoProcessada = false;  // "Inscritas em / Restos a Pagar não / processados (e)"
    };

    // The pipelines must outlive the report: the annex lines, the minimum-share history,
    // the subfunction lines.
    RelatorioAnexo16(report::ReportPipeline &ppDBPipeline1, report::ReportPipeline &ppDBIndice,
                     report::ReportPipeline &ppDBSub);
    RelatorioAnexo16(const RelatorioAnexo16 &) = delete;
    RelatorioAnexo16 &operator=(const RelatorioAnexo16 &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    Opcoes opcoes;

    static Cabeca CabecaDe(const QString &natu, const Opcoes &o);
    // The realised column's period: "Jan a " + the first three letters of the month the
    // period ends in + " " + its year.
    static QString AteBimestre(const QDate &fim);
    // The unprocessed column prints on this line.
    static bool MostraNaoProcessado(const QString &natu, int ordem, const Opcoes &o);
    // The forecast columns print on this line.
    static bool MostraPrevisao(int grupo, int ordem);
    // The history table's years and rows print (not in 2005).
    static bool MostraHistorico(const QString &ano) { return ano.trimmed() != u"2005"; }
};

}  // namespace q582
