#pragma once
// Annex XI's publication text layout ("AN11-560.TXT") and its rows in the state MA
// workbook, as data.

#include "anexos/MapasPlanilha.h"
#include "anexos/RegistrosTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo11();
const MapaPlanilha &MapaPlanilhaAnexo11();

}  // namespace q582
