#pragma once
// The annex builders of the MS court's LRF file, each a description for the template
// walk (UDmMs.h) plus the hooks where its annex differs from the walk.

#include "lrf_xml/UDmMs.h"

namespace q582 {

// Budget balance: group "1" revenue by LINHAMS, every other group expenditure by a map.
ConstrutorLrf XML_RREO_ANX1();
// Nominal result, with the goal store for line "11".
ConstrutorLrf XML_RREO_ANX6();
// Education: colunas by group.
ConstrutorLrf XML_RREO_ANX10();
// Credit-operation revenue and capital expenses: one of three files by group.
ConstrutorLrf XML_RREO_ANX11();
// Actuarial projection: one linha per projected year under every grupo.
ConstrutorLrf XML_RREO_ANX13();
// Disposal of assets and use of its proceeds.
ConstrutorLrf XML_RREO_ANX14();
// Expenditure by function and subfunction, without a template: one linha per subfunction.
ConstrutorLrf XML_RREO_ANX2();
// Net current revenue: the twelve months that end with the bimester, and their total.
ConstrutorLrf XML_RREO_ANX3();
// Own pension regime: colunas by key, unprocessed commitments at the year's end.
ConstrutorLrf XML_RREO_ANX5();
// Primary result, with the goal typed in the annex's store.
ConstrutorLrf XML_RREO_ANX7();
// Guarantees (QUADR3 only for a four-monthly file), credit operations, summary.
ConstrutorLrf XML_RGF_ANX3();
ConstrutorLrf XML_RGF_ANX4();
ConstrutorLrf XML_RGF_ANX7();

// A difference of two data fields (a null counts as 0) in the court's decimal form:
// exact when neither field is floating point.
QString DiferencaLrf(const Field &a, const Field &b);

}  // namespace q582
