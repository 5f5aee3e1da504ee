/*
 * Holds the one run-wide state, built on its first use.
 */
#include "shell/EstadoExecucao.h"

namespace q582 {

EstadoExecucao &EstadoExecucao::atual()
{
    static EstadoExecucao estado;
    return estado;
}

}  // namespace q582
