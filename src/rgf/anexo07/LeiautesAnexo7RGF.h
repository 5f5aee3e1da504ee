#pragma once
// RGF annex VII's rows in the state MA workbook, as data (it writes no publication text
// file).

#include "anexos/MapasPlanilha.h"

namespace q582 {

const MapaPlanilha &MapaPlanilhaAnexo7RGF();

}  // namespace q582
