// The liquidations of a year by their commitment's appropriation, classification and
// period, on the large demo database, in the ways a statement can bring each liquidation
// to its commitment, measured interleaved (same figures checked first):
//   - "hash": the liquidations grouped by commitment first, meeting the commitments on an
//     expression (C.PKEMP + 0 = L.PKEMP), which the engine answers with a hash join;
//   - "indice": the commitments met on their primary key (C.PKEMP = L.PKEMP), a nested
//     loop of index lookups, the period a grouping key;
//   - "segunda_soma": the same join, the period a second sum instead of a key (half the
//     groups to sort);
//   - "referencia": the commitments read in turn, each reaching its liquidations through
//     the liquidations' index on the commitment.
// Run at scale 500 and 2000 (Q582_BENCH_ESCALA) to see how each grows.
#include "BancoGrande.h"
#include "Medicao.h"
#include "PrincipalQt.h"

#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace {

using namespace q582;

const QString Agrupado = QStringLiteral(
    "SELECT C.FICHA, C.CATEC, L.NO_PERIODO, SUM(L.VALOR) "
    "FROM (SELECT PKEMP, CASE WHEN DATAE >= :DATAI THEN 1 ELSE 0 END AS NO_PERIODO, SUM(VADEM) AS VALOR "
    "FROM VIEWLIQ WHERE DATAE <= :DATAF GROUP BY 1, 2) L INNER JOIN DESPES C ON %1 = L.PKEMP GROUP BY 1, 2, 3");
const QString PelosEmpenhos = QStringLiteral(
    "SELECT C.FICHA, C.CATEC, CASE WHEN L.DATAE >= :DATAI THEN 1 ELSE 0 END, SUM(L.VADEM) "
    "FROM DESPES C INNER JOIN VIEWLIQ L ON L.PKEMP = C.PKEMP WHERE L.DATAE <= :DATAF GROUP BY 1, 2, 3");
// The period as a second sum: in the period, then up to the end.
const QString SegundaSoma = QStringLiteral(
    "SELECT C.FICHA, C.CATEC, SUM(IIF(L.DATAE >= :DATAI, L.VADEM, 0)), SUM(L.VADEM) "
    "FROM VIEWLIQ L INNER JOIN DESPES C ON C.PKEMP = L.PKEMP WHERE L.DATAE <= :DATAF GROUP BY 1, 2");

// By appropriation and classification: in the period, and up to its end.
using Somas = std::map<std::tuple<int, QString>, std::pair<Currency, Currency>>;

// The sums of `sql`: rows of (appropriation, classification, in the period (1) or not,
// amount), or with `segundaSoma` (appropriation, classification, in the period, to the end).
Somas le(db::Connection &conexao, const QString &sql, bool segundaSoma = false)
{
    Somas s;
    db::Query q(conexao, sql);
    q.setParam(QStringLiteral("DATAI"), QDate(bench::Ano, 11, 1));
    q.setParam(QStringLiteral("DATAF"), QDate(bench::Ano, 12, 31));
    for (q.open(); !q.eof(); q.next()) {
        auto &[periodo, total] = s[{q.value(0).toInt(), q.value(1).toString()}];
        const Currency valor = q.value(3).value<Currency>();
        if (segundaSoma) {
            periodo += q.value(2).value<Currency>();
            total += valor;
        } else {
            if (q.value(2).toInt() == 1) periodo += valor;
            total += valor;
        }
    }
    q.close();
    return s;
}

void Liquidacoes(benchmark::State &state)
{
    db::Connection conexao(bench::parametrosBancoGrande());
    const QString hash = Agrupado.arg(QStringLiteral("C.PKEMP + 0")), indice = Agrupado.arg(QStringLiteral("C.PKEMP"));
    const Somas esperadas = le(conexao, PelosEmpenhos);
    if (le(conexao, hash) != esperadas || le(conexao, indice) != esperadas || le(conexao, SegundaSoma, true) != esperadas)
        throw std::runtime_error("as formas da junção das liquidações dão somas diferentes");
    bench::medeIntercalado(state, "Liquidações por empenho",
                           {{"hash", [&] { benchmark::DoNotOptimize(le(conexao, hash)); }},
                            {"indice", [&] { benchmark::DoNotOptimize(le(conexao, indice)); }},
                            {"segunda_soma", [&] { benchmark::DoNotOptimize(le(conexao, SegundaSoma, true)); }},
                            {"referencia", [&] { benchmark::DoNotOptimize(le(conexao, PelosEmpenhos)); }}});
    state.SetLabel(QStringLiteral("%1 grupos, escala %2").arg(esperadas.size()).arg(bench::escala()).toStdString());
}
BENCHMARK(Liquidacoes)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return q582::bench::executaNaAplicacao(argc, argv); }
