#pragma once
// The three figures of a builder's benchmark (the full run, its SQL alone and the
// hand-written reference), kept over every repetition so that the program can end with
// their means and the ratios to the reference.
//
//   mede(state, "completo", [&] { anexo.gera(p); });   // inside a benchmark
//   imprimeRazoes("Anexo XIV");                         // after RunSpecifiedBenchmarks
#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <cstdio>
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

// On the error output: the mean of "completo", "sql" and "referencia", and the first two
// as multiples of the reference.
inline void imprimeRazoes(const char *titulo)
{
    const auto &t = tempos();
    const auto tempo = [&t](const char *nome) { return t.count(nome) ? t.at(nome).ms / t.at(nome).iteracoes : 0.0; };
    const double referencia = tempo("referencia");
    std::fprintf(stderr, "\n%s (ms): completo %.1f, só o SQL %.1f, referência %.1f\n", titulo, tempo("completo"),
                 tempo("sql"), referencia);
    if (referencia > 0)
        std::fprintf(stderr, "  SQL / referência: %.2fx   completo / referência: %.2fx\n", tempo("sql") / referencia,
                     tempo("completo") / referencia);
}

}  // namespace q582::bench
