#pragma once
// Annex XVI's publication text layout ("AN16-560.TXT") and its rows in the state MA
// workbook, as data.

#include "anexos/MapasPlanilha.h"
#include "anexos/RegistrosTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo16();
const MapaPlanilha &MapaPlanilhaAnexo16();

}  // namespace q582
