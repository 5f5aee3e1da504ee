#pragma once
// What the builders' benchmarks share: the time of each figure over every repetition
// (for the ratios printed at the end) and the timing of one step per iteration.
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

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

// On the error output: the mean of "completo", "sql" and "referencia", and the first two
// as multiples of the reference.
inline void imprimeRazoes(const char *titulo)
{
    const double referencia = tempoMedio("referencia");
    std::fprintf(stderr, "\n%s (ms): completo %.1f, só o SQL %.1f, referência %.1f\n", titulo, tempoMedio("completo"),
                 tempoMedio("sql"), referencia);
    if (referencia > 0)
        std::fprintf(stderr, "  SQL / referência: %.2fx   completo / referência: %.2fx\n",
                     tempoMedio("sql") / referencia, tempoMedio("completo") / referencia);
}

// On the error output: the mean of "completo" and "sql", and the first as a multiple of
// the second (the benchmarks without a hand-written reference).
inline void imprimeRazaoSql(const char *titulo)
{
    const double completo = tempoMedio("completo"), sql = tempoMedio("sql");
    std::fprintf(stderr, "\n%s (ms): completo %.1f, só o SQL %.1f\n", titulo, completo, sql);
    if (sql > 0) std::fprintf(stderr, "  completo / SQL: %.2fx\n", completo / sql);
}

}  // namespace q582::bench
