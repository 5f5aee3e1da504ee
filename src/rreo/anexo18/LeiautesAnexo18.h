#pragma once
// The simplified summary's rows in the state MA workbook, as data (it writes no
// publication text file).

#include "anexos/MapasPlanilha.h"

namespace q582 {

const MapaPlanilha &MapaPlanilhaAnexo18();

}  // namespace q582
