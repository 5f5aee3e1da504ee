#pragma once
// What the builders' benchmarks share: the time of each figure over every repetition
// (for the ratios printed at the end) and the timing of one step per iteration.
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

// On the error output: the mean of "completo" and "sql", and the first as a multiple of
// the second (the benchmarks without a hand-written reference).
inline void imprimeRazaoSql(const char *titulo)
{
    const double completo = tempoMedio("completo"), sql = tempoMedio("sql");
    std::fprintf(stderr, "\n%s (ms): completo %.1f, só o SQL %.1f\n", titulo, completo, sql);
    if (sql > 0) std::fprintf(stderr, "  completo / SQL: %.2fx\n", completo / sql);
}

// Interleaved timing, for a machine whose load changes while it measures: every
// repetition runs each figure once, in turn (the first one rotating from repetition to
// repetition), so that a busy moment falls on all of them alike and a figure's ratio to
// the reference is taken within one repetition. After a first unmeasured round (caches),
// prints on the error output each figure's minimum, median and maximum, and those of its
// ratio to the figure named "referencia".
//
//   bench::medeIntercalado(state, "Anexo V", {{"completo", [&] { ... }},
//                                             {"sql", [&] { ... }},
//                                             {"referencia", [&] { ... }}});
//   BENCHMARK(...)->Iterations(bench::repeticoes())->Unit(benchmark::kMillisecond);
struct FiguraIntercalada {
    const char *nome;
    std::function<void()> passo;
};

// Repetitions of an interleaved measurement: Q582_BENCH_REPETICOES, 7 by default.
inline int repeticoes()
{
    const char *valor = std::getenv("Q582_BENCH_REPETICOES");
    const int n = valor ? std::atoi(valor) : 0;
    return n > 0 ? n : 7;
}

// The minimum, median and maximum of `v` (not empty).
inline std::vector<double> extremosEMediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double mediana = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {v.front(), mediana, v.back()};
}

inline void medeIntercalado(benchmark::State &state, const char *titulo, const std::vector<FiguraIntercalada> &figuras)
{
    for (const FiguraIntercalada &f : figuras) f.passo();
    std::vector<std::vector<double>> ms(figuras.size());
    std::size_t inicio = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < figuras.size(); ++k) {
            const std::size_t i = (inicio + k) % figuras.size();
            QElapsedTimer relogio;
            relogio.start();
            figuras[i].passo();
            ms[i].push_back(double(relogio.nsecsElapsed()) / 1e6);
        }
        inicio = (inicio + 1) % figuras.size();
    }
    if (ms.empty() || ms[0].empty()) return;
    std::size_t referencia = figuras.size();
    for (std::size_t i = 0; i < figuras.size(); ++i)
        if (std::string(figuras[i].nome) == "referencia") referencia = i;
    std::fprintf(stderr, "\n%s, %zu repetições intercaladas (ms: mín / mediana / máx)\n", titulo, ms[0].size());
    for (std::size_t i = 0; i < figuras.size(); ++i) {
        const std::vector<double> t = extremosEMediana(ms[i]);
        std::fprintf(stderr, "  %-12s %9.1f / %9.1f / %9.1f", figuras[i].nome, t[0], t[1], t[2]);
        if (referencia < figuras.size() && i != referencia) {
            std::vector<double> razoes;
            for (std::size_t r = 0; r < ms[i].size(); ++r) razoes.push_back(ms[i][r] / ms[referencia][r]);
            const std::vector<double> q = extremosEMediana(razoes);
            std::fprintf(stderr, "   / referência: %.2fx / %.2fx / %.2fx", q[0], q[1], q[2]);
        }
        std::fprintf(stderr, "\n");
    }
}

}  // namespace q582::bench
