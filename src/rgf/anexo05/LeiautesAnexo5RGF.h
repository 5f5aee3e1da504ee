#pragma once
// RGF annex V's publication text layout ("AN05-559.TXT"), as data.

#include "anexos/RegistrosTexto.h"

namespace q582 {

const LeiauteTexto &LeiauteTextoAnexo5RGF();

}  // namespace q582
