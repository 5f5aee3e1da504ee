#pragma once
// The printed statement of RGF annex I, "DEMONSTRATIVO DA DESPESAS COM PESSOAL": one line
// per print row (caption `NOCAT`, column ( a ) `TOTAL`), column ( b ) the unprocessed
// unpaid commitments by SEQ (shown at the year's last period), and below the statement
// the trajectory of return to the limit (`SubNota`, hidden unless a trajectory is found).
//
// The window reaches by name: cli1, PERI, ppunid, PPPODER, Meses, ppRGF1Tit2 and ppRGF1PiTit3 (the statement's title),
// pplblColunaValor, n1..n4 and valor (column ( b )), ppR1 / PERI1 (state PI header),
// ppRegAss1, SubNota and the note's labels (NAno1..3, Qd1..3, N_LMTMAX, TDP, Calc1..6,
// TDP2).

#include "platform/Currency.h"
#include "platform/report/ReportModel.h"

#include <QString>

#include <map>

namespace q582 {

namespace report {
class ReportPipeline;
}

class RelatorioAnexo1RGF {
public:
    explicit RelatorioAnexo1RGF(report::ReportPipeline &ppDBPipeline1);
    RelatorioAnexo1RGF(const RelatorioAnexo1RGF &) = delete;
    RelatorioAnexo1RGF &operator=(const RelatorioAnexo1RGF &) = delete;

    report::Report Relatorio{QStringLiteral("Relatorio")};
    QString formatoValor = QStringLiteral("#,0.00;-#,0.00");  // columns ( a ) and ( b )
    std::map<int, Currency> colunaB;                          // column ( b ) by SEQ
};

}  // namespace q582
