#pragma once
// Annex VII of the budget execution summary: the primary result. One dataset holds both
// natures of line, revenue ("C", GRUPO 1) and expenditure ("D", GRUPO 3 to 7): the
// primary revenues and expenditures with their forecast or appropriation, what was
// realised or liquidated in the period and from January, the primary result, the
// balance of previous exercises and a place for the fiscal goal (printed from the
// typed-in store, never computed here). Indexed "NATU;GRUPO;ORDEM".
//
// The revenue chart registers its deductions in one of two ways, detected at each run:
// separate accounts (codes beginning '97', summed with the revenues they reduce) or
// linked deductions (an entry carries the record it reduces in FICHADEDUZ / FICHA_DEDUZ,
// initial deduction forecasts in RECORC_DEDUCOES); lines 32 to 38 have a variant for
// each, the linked one counting an entry when its own record or the one it deducts from
// matches.
//
// When the period ends in November or December the dataset carries the two year-end
// fields RP_NAO_PROCESSADO and RP_NAO_PROCESSADO_ANTER; in December expenditure lines
// get their commitments left unliquidated, unless EMPENHADOSTN is 'S': then commitments
// stand for liquidations, already hold what is unliquidated, and the column is 0 (as in
// annex I). A dataset defined by an earlier run of the other layout is redefined.
// Unless EXPORTA_MS is set, totals 170 and 180 count the unliquidated commitments as
// executed.
//
// One statement per kind of sum serves every line: forecasts, deduction forecasts,
// changes, receipts (period and to date), appropriations (with the reserves), credits
// (with the reserves and the balance of previous exercises), liquidations or
// commitments (period and to date), and the suite's CALCULA_APAGAR once in December (not
// when commitments stand for liquidations).
//
//   ParametrosConstrutor p;
//   p.DATAI = QDate(ano, 11, 1); p.DATAF = QDate(ano, 12, 31); p.DIVISOR = 1000;
//   p.NUM_BIMESTRE = 6;
//   dm.LigaCadeiaClasse(dm.Conexao);
//   TRREO_ANX7_REC_DES::GeraQuadro(cds, progresso, p, dm);

#include "anexos/ConstrutorAnexo.h"

#include <QString>

#include <map>
#include <vector>

namespace q582 {

class TRREO_ANX7_REC_DES {
public:
    TRREO_ANX7_REC_DES() = delete;

    // Fills `CDS` with the 56 annex lines of the period, unit and options of
    // `parametros` (DATAI, DATAF, DIVISOR, NUM_BIMESTRE, EXPORTA_MS); the dataset starts
    // empty on every run and, once finished, is saved as "RREO_ANX7_REC_DES.XML" in the
    // year's data folder (the lines of the last finished run). Tdm's query chain must be
    // bound to the exercise's database. Database errors propagate with the lines
    // appended so far, and the file is left as it was.
    static void GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO,
                           const ParametrosConstrutor &parametros, Tdm &dm);

    // The period's layout carries the year-end fields (it ends in November or December).
    static bool CamposFimDeAno(const ParametrosConstrutor &parametros);

    // The deduction scheme of the exercise: linked deductions when no revenue record has
    // a code beginning '97'.
    static bool DeducoesVinculadas(ConstrutorAnexo &c);

    // The raw sums in reais of a run's queried lines, by ORDEM: initial forecast or
    // appropriation, its changes, the period's figure, the figure to date and (December,
    // unless `empenho`) the commitments left unliquidated; lines 163, 165 and 190 hold their own figures
    // (the reserves' appropriation and credits, the balance). The statements above, once
    // each; `vinculadas` and `empenho` are the run's scheme and year-end rule.
    using SomasLinhas = std::map<int, std::vector<Currency>>;
    static SomasLinhas Somas(ConstrutorAnexo &c, bool vinculadas, bool empenho);

    // Lines (ORDEM) picked out by number.
    static constexpr int LinhaReceitaCorrente = 1;       // RECEITAS PRIMÁRIAS CORRENTES ( I )
    static constexpr int LinhaReceitaPrimaria = 90;      // RECEITA PRIMÁRIA TOTAL
    static constexpr int LinhaReservaContingencia = 163; // RESERVA DE CONTINGÊNCIA (XVI)
    static constexpr int LinhaReservaRpps = 165;         // RESERVA DO RPPS(XVII)
    static constexpr int LinhaDespesaPrimaria = 170;     // DESPESAS PRIMÁRIAS TOTAL
    static constexpr int LinhaResultado = 180;           // RESULTADO PRIMÁRIO
    static constexpr int LinhaSaldoAnterior = 190;       // SALDOS DE EXERCÍCIOS ANTERIORES
    static constexpr int LinhaMeta = 200;                // META DE RESULTADO PRIMÁRIO

    // The deduction scheme a line of the table belongs to.
    enum class Esquema { Ambos, Separadas, Vinculadas };

    // A line of the table. `condicao` tests {R}.CODRE (revenue record) or {D}.CATEC
    // (expenditure); empty: a zero line that a total fills, or a special line.
    struct Linha {
        int ordem;
        int grupo;
        int linhama;
        int linharn;
        QString natu;  // "C", "R" (revenue net of linked deductions, stored "C"), "D"
        QString codigo;
        QString titulo;
        QString exportar;
        QString condicao;
        Esquema esquema = Esquema::Ambos;
    };
    static const std::vector<PassoAnexo<Linha>> &Passos();
};

}  // namespace q582
