#pragma once
// The publication text layouts of the annex windows of the later RREO annexes and the
// RGF (RREO V, IX, X, XI, XIV, XVI and RGF I to V), as data for the one writer of
// anexos/RegistrosTexto.h.
//
//   EscreveRegistros(LeiauteTextoDe(u"RREO XIV"), texto, {&cdsAnx14}, DATA_INICIAL, DATA_FINAL);

#include "anexos/RegistrosTexto.h"

#include <vector>

namespace q582 {

// The eleven layouts: RREO V, IX, X, XI, XIV, XVI and RGF I to V.
const std::vector<LeiauteTexto> &LeiautesTexto();
// The layout of `anexo`; throws ErroAplicacao when it has none.
const LeiauteTexto &LeiauteTextoDe(QStringView anexo);

}  // namespace q582
