#pragma once
// The line formulas of a typed-in store, evaluated over the store's file after the user
// pressed OK: first the value pass (`CAMPOS_CALCULADOS_FORMULA`: formula lines whose
// `TPEM` is not "TI"), then the title pass (`CAMPOS_CALCULADOS_TITULOS`: the "TI" lines,
// which see the fresh results of the value lines).
//
// Each pass reads its operands as the file holds them when the pass begins, through the
// filter of the window's dataset (a line hidden by it is not found). So that totals of
// totals come out right after one press of OK, a pass is repeated until its results stop
// changing (at most once per formula line more, which also ends a circular formula).
//
// Both take the window's dataset D (its file name and filter text; D is closed first,
// writing what was typed, and left closed) and the number of value columns (6 for the
// bimester store of annex V, else 24). An operand that is not a line number stops the
// pass with DataSetError(Conversion) after saving the lines evaluated so far.

namespace q582 {

class ClientDataSet;

void CAMPOS_CALCULADOS_FORMULA(ClientDataSet &D, int colunas);
void CAMPOS_CALCULADOS_TITULOS(ClientDataSet &D, int colunas);

}  // namespace q582
