#pragma once
// Annex XI of the budget execution summary: revenue from credit operations against
// capital expenditure (the "golden rule"), for a bimester. Six lines in three datasets
// that share one row layout (also the layout of the annex data files):
//   cdsReceitas  line 1: credit-operation revenue (CODRE '21%'): forecast and its updates
//                up to the bimester end, revenue realised up to then, the balance;
//   cdsDespesas  line 2: capital expenditure (CATEC '4%'): appropriation and its
//                changes, liquidated up to the bimester end, at year end (31.12) the
//                commitments left unliquidated, the balance; lines 3 and 4 (tax
//                incentives) are always zero, so line 5 (net) repeats line 2;
//   cdsApuracao  line 6: line 1 less line 5.
// Amounts are divided by the unit's divisor and not rounded (R$ 1,000 keeps every
// decimal the division gives). PREV_INICIAL carries the initial forecast and the initial
// appropriation, which the publication text file's first amount reports.
//
// Seven statements fill every line, one per aggregate, each sent once per run through
// Tdm's query chain with the bimester end as a parameter.
//
//   ParametrosConstrutor p; p.DATAI = ...; p.DATAF = QDate(2026, 12, 31); p.DIVISOR = 1;
//   dm.LigaCadeiaClasse(dm.Conexao);
//   QuadroAnexo11::GeraQuadro(dm, p, cdsReceitas, cdsDespesas, cdsApuracao, progresso);

#include "platform/Currency.h"
#include "anexos/ConstrutorAnexo.h"

#include <QString>

namespace q582 {

class ClientDataSet;
class Progresso;
class Tdm;

class QuadroAnexo11 {
public:
    QuadroAnexo11() = delete;

    // The raw sums in reais of one run.
    struct Somas {
        Currency previsaoInicial;   // RECDIS.TOTOR
        Currency atualizacoes;      // RECALP up to the end
        Currency realizada;         // RECEIT up to the end
        Currency dotacaoInicial;    // DESORC.DOTAC
        Currency alteracoes;        // DESALD up to the end
        Currency liquidada;         // VIEWLIQ up to the end
        Currency naoProcessados;    // CALCULA_APAGAR's NPROCESSADO at the end, only on 31.12
        bool operator==(const Somas &) const = default;
    };

    // The line numbers (ORDEM) the summary annex and the result read.
    static constexpr int LinhaReceitas = 1;
    static constexpr int LinhaDespesasCapital = 2;
    static constexpr int LinhaDespesasLiquida = 5;
    static constexpr int LinhaResultado = 6;

    // The seven statements of a run, in the order they are sent (the benchmark replays
    // them); the unprocessed commitments only when the period ends on 31 December.
    static Somas LeSomas(ConstrutorAnexo &c);

    // Recreates the three datasets with the annex's row layout and fills the six lines.
    // Tdm's query chain must be bound to the exercise's database.
    static void GeraQuadro(Tdm &dm, const ParametrosConstrutor &parametros, ClientDataSet &cdsReceitas,
                           ClientDataSet &cdsDespesas, ClientDataSet &cdsApuracao, Progresso &progresso);

    // The row layout of the three datasets and of their files, in order.
    static void DefineCampos(ClientDataSet &cds);
};

}  // namespace q582
