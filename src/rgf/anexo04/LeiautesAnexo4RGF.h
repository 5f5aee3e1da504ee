#pragma once
// RGF annex IV's publication text layout ("AN04-559.TXT") and its rows in the state MA
// workbook, as data.

#include "anexos/MapasPlanilha.h"
#include "anexos/RegistrosTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo4RGF();
const MapaPlanilha &MapaPlanilhaAnexo4RGF();

}  // namespace q582
