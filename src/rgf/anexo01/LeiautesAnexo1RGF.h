#pragma once
// RGF annex I's publication text layout ("AN01-559.TXT") and its rows in the state MA
// workbook, as data.

#include "anexos/MapasPlanilha.h"
#include "anexos/RegistrosTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo1RGF();
const MapaPlanilha &MapaPlanilhaAnexo1RGF();

}  // namespace q582
