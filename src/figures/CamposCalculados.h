#pragma once
// The line formulas of a typed-in store, evaluated over the store's file after the user
// pressed OK: first the value pass (`CAMPOS_CALCULADOS_FORMULA`: formula lines whose
// `TPEM` is not "TI"), then the title pass (`CAMPOS_CALCULADOS_TITULOS`: the "TI" lines,
// which see the fresh results of the value lines).
//
// Each pass reads its operands from the file through the filter of the window's dataset
// (a line hidden by it is not found). So that totals of totals come out right after one
// press of OK, a pass evaluates its lines in dependency order: a line after every line
// of the same pass that its formula reads. A circular line (one that reads itself,
// directly or through other lines) is computed once, from the values the file held when
// the pass began; the value pass tells the user, in one message, which lines of both
// passes are circular.
//
// Both take the window's dataset D (its file name and filter text; D is closed first,
// writing what was typed, and left closed) and the number of value columns (6 for the
// bimester store of annex V, else 24). An operand that is not a line number stops the
// pass with DataSetError(Conversion) after saving the lines evaluated so far.

//
// A table with other value columns names them: `colunas` in formula order, and
// `soSomaNosTitulos` those of them on which the title pass applies "+" and "-" only
// ("*" and "/" leave their accumulator unchanged).

#include <QStringList>

namespace q582 {

class ClientDataSet;

void CAMPOS_CALCULADOS_FORMULA(ClientDataSet &D, int colunas);
void CAMPOS_CALCULADOS_TITULOS(ClientDataSet &D, int colunas);
void CAMPOS_CALCULADOS_FORMULA(ClientDataSet &D, const QStringList &colunas, const QStringList &soSomaNosTitulos = {});
void CAMPOS_CALCULADOS_TITULOS(ClientDataSet &D, const QStringList &colunas, const QStringList &soSomaNosTitulos = {});

}  // namespace q582
