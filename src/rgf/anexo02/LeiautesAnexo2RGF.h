#pragma once
// RGF annex II's publication text layout ("AN02-559.TXT") and its rows in the state MA
// workbook, as data.

#include "anexos/MapasPlanilha.h"
#include "anexos/RegistrosTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo2RGF();
const MapaPlanilha &MapaPlanilhaAnexo2RGF();

}  // namespace q582
