#pragma once
// What the benchmarks of the RGF cash and unpaid-commitment builders, and of the MS court
// export's computations from the database, share: the large demo database, the builders'
// options for the year-end consolidated run (the state's default obligations file in a
// folder of its own), the statements one run sends with their bound values (recorded
// once), and those statements alone, each prepared and run straight on a connection to
// its last row (Medicao.h prints the means and the ratio).
#include "BancoGrande.h"
#include "Medicao.h"
#include "PrincipalQt.h"
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace q582::bench {

inline TRGF462DispCaixa::Opcoes opcoesCaixa()
{
    static QTemporaryDir pasta;
    TRGF462DispCaixa::Opcoes o;
    o.uf = QStringLiteral("GO");
    o.arquivoObrigacoes = pasta.filePath(QStringLiteral("ANX5_RGF_OBRIGACOES.XML"));
    o.dataFinal = QStringLiteral("31.12.%1").arg(Ano);
    return o;
}

// One recorded statement, prepared and run straight on `conexao` to its last row.
inline void executaConsulta(db::Connection &conexao, const ConsultaGravada &c)
{
    db::Query q(conexao, c.sql);
    for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it) q.setParam(it.key(), it.value());
    for (q.open(); !q.eof(); q.next())
        for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
    q.close();
}

// The statements of one run of `gera` (on a connection), recorded once per program.
template <class Gera>
const std::vector<ConsultaGravada> &consultasRGF(Gera gera)
{
    static const std::vector<ConsultaGravada> gravadas = [&gera] {
        db::Connection conexao(parametrosBancoGrande());
        GravadorConsultasRGF gravador;
        gera(conexao);
        return gravador.consultas();
    }();
    return gravadas;
}

// The whole run of `gera`, labelled with its rows.
template <class Gera>
void medeCompletoRGF(benchmark::State &state, Gera gera)
{
    consultasRGF(gera);
    db::Connection conexao(parametrosBancoGrande());
    std::size_t linhas = 0;
    mede(state, "completo", [&] { linhas = gera(conexao); });
    state.SetLabel(QStringLiteral("%1 linhas").arg(linhas).toStdString());
}

// The recorded statements, each run on `conexao` to its last row.
inline void executaConsultasRGF(db::Connection &conexao, const std::vector<ConsultaGravada> &consultas)
{
    for (const ConsultaGravada &c : consultas) executaConsulta(conexao, c);
}

// The recorded statements alone.
inline void medeSqlRGF(benchmark::State &state, const std::vector<ConsultaGravada> &consultas)
{
    db::Connection conexao(parametrosBancoGrande());
    mede(state, "sql", [&] { executaConsultasRGF(conexao, consultas); });
    state.SetLabel(QStringLiteral("%1 consultas").arg(consultas.size()).toStdString());
}

// The floor of a run that reads the suite's CALCULA_APAGAR at `data` ('dd.mm.yyyy'): the
// call alone, every row computed.
inline ConsultaGravada pisoCalculaApagar(const QString &data)
{
    return {QStringLiteral("SELECT COUNT(*), SUM(A.APAGAR) FROM CALCULA_APAGAR(:DATA) A"),
            {{QStringLiteral("DATA"), data}}};
}

// A benchmark with a reference: once, on the error output, the time of each recorded
// statement; then the whole run of `gera`, its statements alone and `referencia` (the
// caller has checked that it gives the builder's figures) interleaved (Medicao.h); with
// `piso`, a fourth figure: those statements alone (the suite's procedures the run calls,
// the time it cannot go below).
template <class Gera, class Referencia>
void medeComReferencia(benchmark::State &state, const char *titulo, Gera gera, Referencia referencia,
                       const std::vector<ConsultaGravada> &piso = {})
{
    const std::vector<ConsultaGravada> &consultas = consultasRGF(gera);
    db::Connection conexao(parametrosBancoGrande());
    for (const ConsultaGravada &c : consultas) {
        QElapsedTimer relogio;
        relogio.start();
        executaConsulta(conexao, c);
        std::fprintf(stderr, "%7.1f ms  %s\n", double(relogio.nsecsElapsed()) / 1e6, qPrintable(c.sql.left(110)));
    }
    std::size_t linhas = 0;
    std::vector<FiguraIntercalada> figuras = {{"completo", [&] { linhas = gera(conexao); }},
                                              {"sql", [&] { executaConsultasRGF(conexao, consultas); }},
                                              {"referencia", [&] { referencia(conexao); }}};
    if (!piso.empty()) figuras.push_back({"procedimento", [&] { executaConsultasRGF(conexao, piso); }});
    medeIntercalado(state, titulo, figuras);
    state.SetLabel(QStringLiteral("%1 linhas, %2 consultas").arg(linhas).arg(consultas.size()).toStdString());
}

// The main of such a benchmark: figures `<nome>Completo` and `<nome>SoSql` of `gera`, then
// their means and ratio under `titulo`.
inline int executaCompletoESql(int argc, char **argv, const std::string &nome, std::size_t (*gera)(db::Connection &),
                               const char *titulo)
{
    benchmark::RegisterBenchmark((nome + "Completo").c_str(), [gera](benchmark::State &state) {
        medeCompletoRGF(state, gera);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((nome + "SoSql").c_str(), [gera](benchmark::State &state) {
        medeSqlRGF(state, consultasRGF(gera));
    })->Unit(benchmark::kMillisecond);
    return executaNaAplicacao(argc, argv, [titulo] { imprimeRazaoSql(titulo); });
}

}  // namespace q582::bench
