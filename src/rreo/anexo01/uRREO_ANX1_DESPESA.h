#pragma once
// Expenditure side of annex I of the budget execution summary (the budget balance).
// For every expenditure group of the economic classification: the initial
// appropriation, the additional credits up to the period end, the updated
// appropriation, the commitments and the liquidations of the period and to date, the
// commitments left unliquidated at year end, the executed percentage and the balance.
// Then the intra-budget expenditure (one line, or detailed when DETALHA_INTRA is "S"),
// the subtotal, the debt refinancing block, the subtotal with refinancing, the surplus
// and the grand total. Sections by GRUPO (1 to 7); indexed "GRUPO;ORDEM".
//
//   ParametrosConstrutor p;
//   p.DATAI = QDate(ano, 11, 1); p.DATAF = QDate(ano, 12, 31); p.DIVISOR = 1000;
//   dm.LigaCadeiaClasse(dm.Conexao);
//   TRREO_ANX1_DESPESA::GeraQuadro(cds, progresso, p, dm);

#include "anexos/ConstrutorAnexo.h"

#include <QString>

#include <variant>

namespace q582 {

class TRREO_ANX1_DESPESA {
public:
    TRREO_ANX1_DESPESA() = delete;

    // Fills `CDS` with the annex lines of the period, unit and options of `parametros`;
    // the dataset starts empty on every run. Tdm's query chain must be bound to the
    // exercise's database. Database errors propagate with the lines appended so far.
    static void GeraQuadro(ClientDataSet &CDS, Progresso &BARRAPROGRESSO,
                           const ParametrosConstrutor &parametros, Tdm &dm);

    // Whether reservation commitments ('RD' and their movements) count: the module's
    // parameter RD, read anew.
    static bool ContaReserva(Tdm &dm);
    // What annex I's deficit (revenue side) sets against the revenue: the liquidations to
    // date of the budget appropriations and, at year end, their commitments left
    // unliquidated, under this side's rule for reservations. It comes from the statements
    // that give this side's lines, so a run inside a SomasDaExecucao sends them once.
    static Currency DespesaDoDeficit(ConstrutorAnexo &c, bool contaReserva);

    // Lines (ORDEM) picked out by number outside the table.
    static constexpr int LinhaDespesas = 1;                 // DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (VIII)
    static constexpr int LinhaReservaRpps = 30;             // RESERVA DO RPPS
    static constexpr int LinhaIntra = 40;                   // DESPESAS (INTRA-ORÇAMENTÁRIAS) (IX), plain form
    static constexpr int LinhaSubtotal = 50;                // SUBTOTAL DAS DESPESAS (X)
    static constexpr int LinhaRefinanciamento = 60;         // AMORTIZAÇÃO DA DÍVIDA - REFINANCIAMENTO (XI)
    static constexpr int LinhaRefinanciamentoInterno = 61;  // Amortização da Dívida Interna
    static constexpr int LinhaRefinanciamentoExterno = 70;  // Amortização da Dívida Externa
    static constexpr int LinhaComRefinanciamento = 80;      // SUBTOTAL COM REFINANCIAMENTO (XII)
    static constexpr int LinhaSuperavit = 90;               // SUPERÁVIT (XIII)
    static constexpr int LinhaTotal = 100;                  // TOTAL (XIV)

private:
    // A line of the table. `condicao` is the line's classification condition, {D} for
    // the table holding the classification (CATEC, ELEMENTO) and {T} for the one whose
    // resource type TIPO is tested; empty: a heading or total line.
    struct Linha {
        int ordem;
        int grupo;
        int linhama;
        QString codigo;
        QString nome;
        QString condicao;
    };
    // The line keyed `alvo` := `formula`, followed by this annex's own rules for a total.
    struct Total {
        int alvo;
        QString formula;
    };
    using Passo = std::variant<Linha, Total>;

    struct Execucao;
    static const std::vector<PassoAnexo<Passo>> &Passos();
};

}  // namespace q582
