#pragma once
// The balance sheet of the consolidated accounting tables (store "a3_101Re.XML", tables
// "310" assets and "311" liabilities), from one of two sources:
//
//   - the municipality's own chart (USA_PLANO_TCE "N"): 115 fixed lines; the lines with
//     a condition take the balance of the accounts of CONPLA that satisfy it, and the
//     lines with a formula total other lines;
//   - the audit court's chart ("S"): the month-14 trial balance, one line per account of
//     class 1 (assets, SEQ k) or 2 (liabilities, SEQ k + 200, sign turned), where k counts
//     every account of the trial balance; no condition, no formula.
//
// Formulas follow the stores' policy (a missing operand is skipped, a zero divisor zeroes
// the column, four decimals rounded half to even) and are evaluated, highest SEQ first,
// until no line changes, so totals of totals (line 1 from 58, 58 from 2 and 13) settle
// whatever their order. A line with a condition keeps the condition's value.

#include "sigap/Armazens109P.h"

namespace q582 {

namespace db { class Connection; }

namespace anexo109p {

// The fixed lines, in order, values 0 (VALOR3 empty).
Quadro LinhasFixasBalanco();

// The trial-balance lines of the audit court's chart.
Quadro BalancoPlanoTCE(db::Connection &conexao);

// Sets VALOR of every line with a condition from CONPLA.SALDO. A condition outside the
// grammar of LeCondicao stops with ErroCondicao naming the line and its condition; a
// condition that no account satisfies gives 0.
void AplicaCondicoes(db::Connection &conexao, Quadro &linhas);

// Evaluates the formulas of the lines without a condition over the given value columns
// (0 VALOR, 1 VALOR1, 2 VALOR2) until nothing changes.
void AplicaFormulas(Quadro &linhas, int colunas);

}  // namespace anexo109p
}  // namespace q582
