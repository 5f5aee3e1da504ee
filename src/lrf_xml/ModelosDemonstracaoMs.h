#pragma once
// Stand-ins for the MS audit court's code templates, for the demonstration installation:
// the court's own templates come with the suite and are not ours to write. Each stand-in
// numbers its grupos and linhas as the export's builders expect, and says in every title
// that it is a demonstration.

#include <QString>

namespace q582 {

// Writes "ID_ANX<n>_RREO.XML" / "ID_ANX<n>_RGF.XML" for the annexes this version
// exports into `pastaTabdef`, replacing files of those names.
void EscreveModelosDemonstracaoMs(const QString &pastaTabdef);

}  // namespace q582
