#pragma once
// Annex XIV's publication text layout ("AN14-560.TXT") and its rows in the state MA
// workbook, as data.

#include "anexos/MapasPlanilha.h"
#include "anexos/RegistrosTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo14();
const MapaPlanilha &MapaPlanilhaAnexo14();

}  // namespace q582
