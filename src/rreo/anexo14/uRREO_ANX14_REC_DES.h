#pragma once
// Annex XIV of the budget execution summary: capital revenue from the sale of assets
// and the application of those proceeds. Fourteen fixed lines in three natures:
//   "C" revenue (GRUPO 1-2): initial forecast, forecast changes up to the period end,
//       updated forecast, revenue realised up to the period end, and the balance;
//   "D" expenditure (GRUPO 3-4): the payments of the period made from the accounts
//       typed 'AA', in PREV_INICIAL, PREV_ATUAL and SALDO;
//   "S" balance (line 14): realised revenue of line 1 less ACUMULADA of line 6.
// The finished dataset is indexed "NATU;GRUPO;ORDEM".
//
//   ParametrosConstrutor p;
//   p.DATAI = QDate(ano, 1, 1); p.DATAF = QDate(ano, 12, 31); p.DIVISOR = 1000;
//   dm.LigaCadeiaClasse(dm.Conexao);
//   TRREO_ANX14_REC_DES::GeraQuadro(cds, progresso, p, dm);

#include "rreo/ConstrutorAnexo.h"

#include <QString>

namespace q582 {

class TRREO_ANX14_REC_DES {
public:
    TRREO_ANX14_REC_DES() = delete;

    // Fills `CDS` with the annex lines of the period and unit of `parametros`; the
    // dataset starts empty on every run. Tdm's query chain must be bound to the
    // exercise's database.
    static void GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO,
                           const ParametrosConstrutor &parametros, Tdm &dm);

    // The SQL of every query the run makes, in run order (parameters :DATAI, :DATAF,
    // :DATAI_TXT, :DATAF_TXT), for measuring the database's share of a run.
    static QStringList Consultas();

private:
    struct Linha {
        int linhama;
        int grupo;
        int ordem;
        QString natu;
        QString codigo;
        QString nome;
        QString exportar;
        // {R}.CODRE for the revenue lines; {D}.CATEC and {T}.TIPO for the payment lines;
        // empty: a heading, total or balance line.
        QString condicao;
    };
    static void Inclui_Linha(ConstrutorAnexo &c, const Linha &linha);
    static const std::vector<PassoAnexo<Linha>> &Passos();
};

}  // namespace q582
