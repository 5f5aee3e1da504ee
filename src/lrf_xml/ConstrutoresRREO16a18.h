#pragma once
// The builders of the last annexes of the MS court's bimonthly file: health (XVI),
// public-private partnerships (XVII) and the simplified summary (XVIII). Each reads the
// files its report window left in the year's data folder.

#include "lrf_xml/UDmMs.h"

namespace q582 {

// Health: the court's linhas mapped onto the annex rows; unpaid commitments at year end.
ConstrutorLrf XML_RREO_ANX16();
// PPP: group 1 from the assets and liabilities table, group 2 replaced by the two entity lines,
// group 3 lines 18 to 20 from the expense table by title.
ConstrutorLrf XML_RREO_ANX17();
// Summary: the colunas of each linha chosen by its numero alone, from four files.
ConstrutorLrf XML_RREO_ANX18();

}  // namespace q582
