#pragma once
// The definition of RREO annex V (the own pension regime, RPPS): its 86 lines and the
// order in which a run computes them. The line number `SEQ` is the key of the annex
// data file that the summary annex and the MS export read, so it never changes.
//
// Filters are conditions on the line's own column, written with the placeholders of
// the builder engine (see anexos/ConstrutorAnexo.h):
//   {R}.CODRE  the revenue record's classification (tables 1, 5 and 7);
//   {C}.CATEC  the expense classification: the appropriation's in the appropriation
//              statements, the commitment's in the execution statements (tables 2, 8).
// A formula line is computed as a data line first (its filter, usually empty) and then
// recomputed by its formula, at the place the block order gives.

#include <QString>

#include <vector>

namespace q582 {

struct LinhaAnexo5 {
    int seq;
    int quadro;        // 1 revenues, 2 expenses, 3 result, 4 contributions, 5 reserve,
                       // 6 assets, 7 intra-budget revenues, 8 intra-budget expenses
    QString nome;      // leading blanks: three per indentation level
    QString tipo;      // "IN": an intra-budget total line (26, 46); "PR" or empty alike
    QString exportar;  // code in the publication text file; empty: not exported
    int linhama;       // row of the MA workbook; 0: not exported
    QString filtro;    // " and (...)" with placeholders; empty: none
    QString formula;   // empty: a data line
};

// One block of the run: its lines in line order, then its formula lines in this order.
struct BlocoAnexo5 {
    std::vector<int> linhas;
    std::vector<int> formulas;
};

// The line table in line order.
const std::vector<LinhaAnexo5> &LinhasAnexo5();
// The line numbered `seq`; null when the table has none.
const LinhaAnexo5 *LinhaAnexo5PorSeq(int seq);
// The run's blocks in call order.
const std::vector<BlocoAnexo5> &BlocosAnexo5();

// Lines read by code outside the table.
namespace anexo5 {
inline constexpr int LinhaReserva = 70;             // budget reserve: its own rule
inline constexpr int LinhaCaixa = 75;               // first asset line
inline constexpr int LinhaOutrosBens = 78;          // last asset line
inline constexpr int LinhaTotalReceitas = 27;       // read by the summary annex
inline constexpr int LinhaTotalDespesas = 47;       // idem
inline constexpr int LinhaResultado = 50;           // idem
inline constexpr int PrimeiraDeducaoReceita = 13;   // lines 13 to 16: the deduction form
inline constexpr int UltimaDeducaoReceita = 16;
}  // namespace anexo5

}  // namespace q582
