/*
 * Keeps a process-wide count in one atomic integer, so increments from different threads are not
 * lost.
 */
#include "shell/InicioExecucaoSigap.h"

#include <atomic>

namespace q582 {

namespace {
std::atomic<int> execucoesSigapIniciadas{0};
}  // namespace

int ExecucoesSigapIniciadas() { return execucoesSigapIniciadas.load(); }

void ContaExecucaoSigapIniciada() { ++execucoesSigapIniciadas; }

}  // namespace q582
