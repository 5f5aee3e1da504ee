#pragma once
// Annex X's publication text layout ("AN10-560.TXT") and its rows in the state MA
// workbook, as data.

#include "anexos/MapasPlanilha.h"
#include "anexos/RegistrosTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo10();
const MapaPlanilha &MapaPlanilhaAnexo10();

}  // namespace q582
