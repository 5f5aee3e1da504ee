#pragma once
// Annex I of the budget execution summary, revenue side (the budget balance): for each
// revenue line the initial and updated forecasts, the revenue realised in the period and
// from the start of the exercise, both realisation percentages and what is still to be
// realised; then the subtotals, the refinancing block, the deficit, the grand total and
// the balances of earlier exercises used for additional credits.
//
// Two options shape the line set: DETALHA_INTRA = "S" details the taxes and the
// intra-budget revenue (lines 4001-4004 and 1001-1123; finished order GRUPO;LINHAMS),
// and UF_ENTE = "PR" adds a zero deduction line to every revenue group.
//
//   ParametrosConstrutor p;
//   p.DATAI = QDate(ano, 1, 1); p.DATAF = QDate(ano, 2, 28); p.DIVISOR = 1000;
//   dm.LigaCadeiaClasse(dm.Conexao);
//   TRREO_ANX1_RECEITA::GeraQuadro(cds, progresso, p, dm);

#include "anexos/ConstrutorAnexo.h"

#include <QString>

#include <map>
#include <vector>

namespace q582 {

class TRREO_ANX1_RECEITA {
public:
    TRREO_ANX1_RECEITA() = delete;

    // Fills `CDS` with the annex lines of the period, unit and options of `parametros`;
    // the dataset starts empty on every run and, once finished, is saved as
    // "RREO_ANX1_RECEITA.XML" in the year's data folder (a failed run leaves the file as
    // it was). Tdm's query chain must be bound to the exercise's database.
    static void GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO,
                           const ParametrosConstrutor &parametros, Tdm &dm);

    // Budget revenue realised up to the period end (the expenditure side's surplus sets it
    // against the expenditure). A run of this side inside a SomasDaExecucao leaves it there,
    // from the statement that gives its lines, so the receipts are read once.
    static Currency ReceitaAteOPeriodo(ConstrutorAnexo &c);

    // Lines (ORDEM) picked out by number outside the table.
    static constexpr int LinhaReceitas = 1;                 // RECEITAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)
    static constexpr int LinhaIntra = 130;                  // RECEITAS INTRA-ORÇAMENTÁRIAS (II), plain form
    static constexpr int LinhaSubtotal = 140;               // SUBTOTAL DAS RECEITAS (III)
    static constexpr int LinhaComRefinanciamento = 170;     // SUBTOTAL COM REFINANCIAMENTO (V)
    static constexpr int LinhaDeficit = 180;                // DÉFICIT (VI)
    static constexpr int LinhaTotal = 190;                  // TOTAL (VII)
    static constexpr int LinhaSaldosAnteriores = 200;       // SALDOS DE EXERCÍCIOS ANTERIORES
    static constexpr int LinhaSuperavitFinanceiro = 201;    // its financial surplus
    static constexpr int LinhaIntraDetalhada = 1001;        // RECEITAS INTRA-ORÇAMENTÁRIAS (II), detailed form
    // Lines above this one are details (the detailed taxes and intra-budget block),
    // LinhaIntraDetalhada excepted.
    static constexpr int UltimaLinhaComum = 1000;

private:
    // A fixed line. GRUPO 6 is the deficit line and GRUPO 8 the balance lines; any other
    // line without a condition is a heading or total that a formula fills.
    struct Linha {
        int pagina;
        int grupo;
        int ordem;
        int linhams;
        int linhama;
        QString codigo;
        QString nome;
        QString condicao = {};          // on {R}.CODRE, the revenue record
        bool pelaDeducao = false;       // also counts movements whose deduction account matches
    };
    // The figures of a run from the statements that serve every line: by data line the
    // forecast, its changes, the revenue realised in the period and to date; and the
    // expenditure the deficit sets against the revenue.
    struct Somas {
        std::map<const Linha *, std::vector<Currency>> porLinha;
        Currency despesaDoDeficit;
    };
    static Somas SomaLinhas(ConstrutorAnexo &c, Tdm &dm);
    static void Inclui_Linha(ConstrutorAnexo &c, const Linha &linha, const Somas &somas);
    static void CompletaTotal(ConstrutorAnexo &c, int ordem);
    static const std::vector<PassoAnexo<Linha>> &Passos();
};

}  // namespace q582
