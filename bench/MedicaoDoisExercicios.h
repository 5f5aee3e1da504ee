#pragma once
// What the benchmarks of the builders that run on both exercises' databases share (the
// previous exercise and the current one, as the window makes them: RGF annex I, RREO
// annex III): the two databases of the large demo installation, the statements both runs
// send by database (recorded once; before, each run's figures are checked against the
// hand-written reference and the number of statements a run sends is checked: a
// difference ends the run), and the timing of both runs, of those statements alone (each
// prepared and run straight on its database's connection) and of the reference on both,
// interleaved repetition by repetition (Medicao.h prints min / median / max and ratios).
//
// `Anexo` derives from DoisExercicios and gives:
//   static ParametrosConstrutor parametros(int ano);   // what the run of `ano` binds
//   void gera(int ano);           // the builder's run of `ano`, the chain bound to its base
//   void confere(int ano);        // that run's figures against the reference's; throws
//   QString rotulo();             // what the figures' label shows after a run
//   static auto referencia(db::Connection &);          // the reference on one base
//   static constexpr int consultasPorBanco;            // statements a run sends
//   static constexpr const char *rotuloReferencia;
#include "BancoGrande.h"
#include "Medicao.h"
#include "MedicaoConstrutor.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

namespace q582::bench {

inline constexpr std::array<int, 2> Exercicios{Ano - 1, Ano};

// The database of exercise `ano` of the large installation; the builders' data folder is
// the installation's (two levels above a database).
inline db::ConnectionParams bancoDoExercicio(int ano)
{
    QDir dados = QFileInfo(parametrosBancoGrande().database).absoluteDir();
    dados.cdUp();
    db::ConnectionParams p;
    p.database = dados.filePath(QStringLiteral("ARQ%1/QORA%1.FDB").arg(ano));
    return p;
}

// The period from the first of `mesInicial` to 31 December, in reais, for the run of `ano`.
inline ParametrosConstrutor periodoEmReais(int mesInicial, int ano)
{
    ParametrosConstrutor p;
    p.DATAI = QDate(Ano, mesInicial, 1);
    p.DATAF = QDate(Ano, 12, 31);
    p.DIVISOR = 1;
    p.ANO_REF = QString::number(ano);
    return p;
}

// A data module on both databases; gera binds the class chain to the run's own.
struct DoisExercicios {
    EstadoExecucao estado;
    Tdm dm{estado};

    DoisExercicios()
    {
        dm.ConexaoAnt.open(bancoDoExercicio(Ano - 1));
        dm.Conexao.open(bancoDoExercicio(Ano));
    }
    db::Connection &conexao(int ano) { return ano == Ano ? dm.Conexao : dm.ConexaoAnt; }
};

// The statements of both runs, by database, in the order sent.
template <class Anexo>
const std::map<int, ConsultasGravadas> &consultasDosExercicios()
{
    static const std::map<int, ConsultasGravadas> gravadas = [] {
        Anexo anexo;
        std::map<int, ConsultasGravadas> porAno;
        for (const int ano : Exercicios) {
            GravadorConsultas gravador;
            anexo.dm.LigaCadeiaClasse(anexo.conexao(ano));
            anexo.gera(ano);
            porAno[ano] = ConsultasGravadas{gravador.consultas(), gravador.extras()};
            if (porAno[ano].sql.size() != Anexo::consultasPorBanco)
                throw std::runtime_error(QStringLiteral("%1 consultas em %2, esperadas %3")
                                             .arg(porAno[ano].sql.size())
                                             .arg(ano)
                                             .arg(Anexo::consultasPorBanco)
                                             .toStdString());
            anexo.confere(ano);
        }
        return porAno;
    }();
    return gravadas;
}

// Three figures interleaved (Medicao.h): both builder runs, the statements of both alone
// (each run to its last row on its database's connection) and the reference on both.
template <class Anexo>
void medeIntercaladoExercicios(benchmark::State &state, const char *titulo)
{
    const auto &gravadas = consultasDosExercicios<Anexo>();  // the checks, outside the timing
    Anexo anexo;
    std::map<int, std::unique_ptr<db::Connection>> conexoes;
    for (const int ano : Exercicios) conexoes[ano] = std::make_unique<db::Connection>(bancoDoExercicio(ano));
    medeIntercalado(state, titulo,
                    {{"completo",
                      [&] {
                          for (const int ano : Exercicios) {
                              anexo.dm.LigaCadeiaClasse(anexo.conexao(ano));
                              anexo.gera(ano);
                          }
                      }},
                     {"sql",
                      [&] {
                          for (const auto &[ano, g] : gravadas)
                              executaConsultasAteOFim(*conexoes[ano], g.sql, Anexo::parametros(ano), g.extras);
                      }},
                     {"referencia", [&] {
                          for (const int ano : Exercicios) benchmark::DoNotOptimize(Anexo::referencia(*conexoes[ano]));
                      }}});
    state.SetLabel(QStringLiteral("%1, %2 consultas por banco; referência: %3")
                       .arg(anexo.rotulo())
                       .arg(Anexo::consultasPorBanco)
                       .arg(QString::fromUtf8(Anexo::rotuloReferencia))
                       .toStdString());
}

// Each recorded statement of both runs once more, alone, with its time (MedicaoConstrutor.h).
template <class Anexo>
void imprimeTemposExercicios()
{
    for (const auto &[ano, g] : consultasDosExercicios<Anexo>()) {
        std::fprintf(stderr, "Exercício %d:\n", ano);
        imprimeTempos(g, Anexo::parametros(ano), bancoDoExercicio(ano));
    }
}

}  // namespace q582::bench
