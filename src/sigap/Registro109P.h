#pragma once
// Registers the consolidated-tables window "FrmImprime109P" (created by the main
// window's "ANEXO 101").

namespace q582 {

class Tdm;

void RegistraFrmImprime109P(Tdm &dm);

}  // namespace q582
