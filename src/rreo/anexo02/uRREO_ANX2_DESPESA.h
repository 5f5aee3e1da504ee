#pragma once
// Annex II of the budget execution summary: the expenditure by function and subfunction
// of government. Its rows come from the data, in this order:
//   GRUPO 0  "DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)"          (sheet row 14)
//   GRUPO 1  per function: the function row (sheet row by the function's code), then
//            one row per subfunction, its caption three blanks + the subfunction's name
//   GRUPO 2  "DESPESAS INTRA-ORÇAMENTÁRIAS (II)"                  (sheet row 76)
//   GRUPO 3  the same for the intra-budget expenditure (modality 91; no sheet row)
//   GRUPO 4  "TOTAL (III)=(I+II)"                                 (sheet row 77)
// The three totals are always there, with zeros when their section has nothing.
// Extra-budget lines (the unpaid commitments of earlier exercises) are in no section.
//
// One statement reads the suite's procedure DESPESA_NIVEL once, for the period, grouped
// by section, function and subfunction; the function rows and the totals are sums of
// those groups. The procedure runs with the client record's switch RD_DESPESANIVEL set to
// PARAMEDU.RD inside the run's own transaction (ChaveDespesaNivel), so reservation
// commitments count as the module's parameter says without touching anyone else's runs.
//
// Year end (the period ends in December): u, the commitments not liquidated, is shown
// as unpaid commitments not processed (f) and executes on the liquidation side:
// liquidations + u against the updated appropriation, against the section's total and
// in the balance. The commitment side (its percentage, its share of the total, the
// balance after commitments) takes the commitments alone, which hold u already.
// Percentages come from the amounts in reais, so both units show the same ones.
//
// The finished dataset is indexed by ORDEM and saved, whole, as the annex data file
// "RREO_ANX2_DESPESA.XML" in the year's data folder; a failed run leaves the previous
// file as it was.
//
//   ParametrosConstrutor p;
//   p.DATAI = QDate(ano, 11, 1); p.DATAF = QDate(ano, 12, 31); p.DIVISOR = 1;
//   dm.LigaCadeiaClasse(dm.Conexao);
//   TRREO_ANX2_DESPESA::GeraQuadro(cds, progresso, p, dm);

#include "anexos/ConstrutorAnexo.h"

namespace q582 {

class TRREO_ANX2_DESPESA {
public:
    TRREO_ANX2_DESPESA() = delete;

    static constexpr const char *Arquivo = "RREO_ANX2_DESPESA.XML";

    // Row kinds (GRUPO).
    static constexpr int GrupoTotalDespesas = 0;
    static constexpr int GrupoDespesas = 1;
    static constexpr int GrupoTotalIntra = 2;
    static constexpr int GrupoIntra = 3;
    static constexpr int GrupoTotal = 4;

    // Sheet rows of the state MA workbook.
    static constexpr int LinhaMATotalDespesas = 14;
    static constexpr int LinhaMATotalIntra = 76;
    static constexpr int LinhaMATotal = 77;
    // The sheet row of function `funcao` (1 to 28: 14 + 2 x code; 99: 72), 0 when the
    // sheet has none.
    static int LinhaMAFuncao(int funcao);

    // Fills `CDS` with the annex rows of the period, unit and options of `parametros`
    // (DATAI, DATAF, DIVISOR, EMPENHADO_LIQUIDADO) and saves the data file. Tdm's query
    // chain must be bound to the exercise's database.
    static void GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO, const ParametrosConstrutor &parametros,
                           Tdm &dm);
};

}  // namespace q582
