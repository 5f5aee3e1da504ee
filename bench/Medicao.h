#pragma once
// What the builders' benchmarks share: the time of each figure over every repetition
// (for the ratios printed at the end) and the timing of one step per iteration.
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace q582::bench {

// Of each figure, the milliseconds and iterations of every repetition.
struct Tempo {
    double ms = 0;
    double iteracoes = 0;
};

inline std::map<std::string, Tempo> &tempos()
{
    static std::map<std::string, Tempo> t;
    return t;
}

// The mean milliseconds of figure `nome` per iteration; 0 when it did not run.
inline double tempoMedio(const char *nome)
{
    const auto &t = tempos();
    return t.count(nome) ? t.at(nome).ms / t.at(nome).iteracoes : 0.0;
}

// Times `passo` per iteration and adds the time to `nome`'s.
template <class Passo>
void mede(benchmark::State &state, const char *nome, Passo &&passo)
{
    Tempo &t = tempos()[nome];
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        passo();
        t.ms += double(relogio.nsecsElapsed()) / 1e6;
    }
    t.iteracoes += double(state.iterations());
}

}  // namespace q582::bench
