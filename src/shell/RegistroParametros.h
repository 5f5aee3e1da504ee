#pragma once
// Registers the windows of the module's settings that the main window opens by form
// name: "Frmparamedu" (report options) and "frmParamentros" (report signatures), and
// the obligation filters of the RGF cash-availability annex ("FrmParamObrigacoes").

namespace q582 {

class Tdm;

void RegistraJanelasParametros(Tdm &dm);

}  // namespace q582
