#pragma once
// The time of each figure of a benchmark, kept over every repetition for the ratios that
// the benchmarks print at the end.
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace q582::bench {

struct Tempo {
    double ms = 0;
    double iteracoes = 0;
};

inline std::map<std::string, Tempo> &tempos()
{
    static std::map<std::string, Tempo> t;
    return t;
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

// The mean milliseconds of one iteration of `nome`; 0 when it never ran.
inline double tempoMedio(const char *nome)
{
    const auto &t = tempos();
    return t.count(nome) ? t.at(nome).ms / t.at(nome).iteracoes : 0.0;
}

}  // namespace q582::bench
