#pragma once
// Annex IX's publication text layout ("AN09-560.TXT") and its rows in the state MA
// workbook, as data.

#include "anexos/MapasPlanilha.h"
#include "anexos/RegistrosTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo9();
const MapaPlanilha &MapaPlanilhaAnexo9();

}  // namespace q582
