#pragma once
// How the SIGAP window tells a window closed without running from a run that began and
// failed: every annex run in SIGAP mode counts itself here when it lowers its mark. The
// SIGAP window reads the count before and after the window it opened.

namespace q582 {

// Runs in SIGAP mode begun since the program started.
int ExecucoesSigapIniciadas();
// Called by an annex run in SIGAP mode as it lowers its mark.
void ContaExecucaoSigapIniciada();

}  // namespace q582
