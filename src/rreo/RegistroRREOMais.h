#pragma once
// Registers the annex windows of the later RREO annexes by their form names, for the
// print dialogs and the batch openers.

namespace q582 {

class Tdm;

void RegistraJanelasRREOMais(Tdm &dm);

}  // namespace q582
