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
// Guarantees (QUADR3 only for a four-monthly file), credit operations, summary.
ConstrutorLrf XML_RGF_ANX3();
ConstrutorLrf XML_RGF_ANX4();
ConstrutorLrf XML_RGF_ANX7();

// A difference of two data fields (a null counts as 0) in the court's decimal form:
// exact when neither field is floating point.
QString DiferencaLrf(const Field &a, const Field &b);

}  // namespace q582
