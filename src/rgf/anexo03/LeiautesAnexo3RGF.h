#pragma once
// RGF annex III's publication text layout ("AN03-559.TXT") and its rows in the state MA
// workbook, as data.

#include "anexos/MapasPlanilha.h"
#include "anexos/RegistrosTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo3RGF();
const MapaPlanilha &MapaPlanilhaAnexo3RGF();

}  // namespace q582
