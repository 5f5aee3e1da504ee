#pragma once
// The RREO report windows, registered by their form names ("Form01", ...) for the print
// dialog's rows and the audit-court export windows. A new annex adds its folder and one
// line in RegistroRREO.cpp; nothing else outside its folder changes.

namespace q582 {

class Tdm;

void RegistraJanelasRREO(Tdm &dm);

}  // namespace q582
