#pragma once
// The unpaid-commitment windows, registered by their form names for their openers: the
// RGF annex I window opens "FrmRestosVinc" in its current-year mode (Tag 2) and the RREO
// annex IX window's "Restos" button opens "frmrestosManu".

namespace q582 {

class Tdm;

void RegistraJanelasRestos(Tdm &dm);

}  // namespace q582
