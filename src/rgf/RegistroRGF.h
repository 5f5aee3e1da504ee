#pragma once
// Registers the RGF annex windows by their form names, for the RGF print dialog and the
// batch openers.

namespace q582 {

class Tdm;

void RegistraJanelasRGF(Tdm &dm);

}  // namespace q582
