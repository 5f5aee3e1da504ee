/*
 * Blocks SIGTERM and SIGINT in the calling thread and starts one detached thread that takes them
 * with sigwait and calls the stored function, which the mutex guards together with the started
 * flag.
 */
#include "platform/db/TerminoPorSinal.h"

#include "platform/db/DbError.h"

#include <csignal>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace q582::db {

namespace {

std::mutex g_mutexTermino;
std::function<void()> g_encerraTermino;
bool g_esperandoTermino = false;

sigset_t sinaisDeTermino()
{
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    return sinais;
}

// Waits for the signals for the whole life of the process and hands each one over.
void atendeSinaisTermino()
{
    const sigset_t sinais = sinaisDeTermino();
    for (;;) {
        int sinal = 0;
        if (sigwait(&sinais, &sinal) != 0) continue;
        std::function<void()> encerra;
        {
            // Copied under the lock and called after its release, so `encerra` may itself call
            // AoSinalDeTermino without deadlock.
            std::lock_guard trava(g_mutexTermino);
            encerra = g_encerraTermino;
        }
        if (encerra) encerra();
    }
}

}  // namespace

void AoSinalDeTermino(std::function<void()> encerra)
{
    std::lock_guard trava(g_mutexTermino);
    g_encerraTermino = std::move(encerra);
    if (g_esperandoTermino) return;
    const sigset_t sinais = sinaisDeTermino();
    // Blocked before the thread starts, so that it inherits the mask sigwait needs. On failure the
    // flag stays false and a later call tries again.
    if (pthread_sigmask(SIG_BLOCK, &sinais, nullptr) != 0)
        throw DbError(QStringLiteral("Não foi possível preparar o término do módulo por sinal."));
    std::thread(atendeSinaisTermino).detach();
    g_esperandoTermino = true;
}

}  // namespace q582::db
