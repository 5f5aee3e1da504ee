#pragma once
// Annex V's publication text layout ("AN05-560.TXT") and its rows in the state MA
// workbook, as data.

#include "anexos/MapasPlanilha.h"
#include "anexos/RegistrosTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo5();
const MapaPlanilha &MapaPlanilhaAnexo5();

}  // namespace q582
