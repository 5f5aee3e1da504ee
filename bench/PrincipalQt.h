#pragma once
// The main of every benchmark program: the benchmarks live inside a
// Qt application, as in the program.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace q582::bench {

// Runs the registered benchmarks inside a Qt application (offscreen unless the
// environment says otherwise). A builder or statement that fails ends the run with its
// message and exit code 1.
inline int executaNaAplicacao(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}

// The same, then `depois` (the figures on the error output) when the run succeeded.
template <class Depois>
int executaNaAplicacao(int argc, char **argv, Depois depois)
{
    const int resultado = executaNaAplicacao(argc, argv);
    if (resultado == 0) depois();
    return resultado;
}

}  // namespace q582::bench
