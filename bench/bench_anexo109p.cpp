// The consolidated accounting tables on the large demo database, two figures:
//   - the full computation (each of the suite's procedures read once, the groups summed
//     and numbered, the balance sheet's conditions and formulas, the three stores
//     written);
//   - its SQL alone: the same statements with the same parameters, every row fetched.
// At the end, on the error output, the mean of each and the full run as a multiple of
// its SQL.
#include "BancoGrande.h"
#include "Medicao.h"
#include "PrincipalQt.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "sigap/Balanco109P.h"
#include "sigap/Calculo109P.h"
#include "sigap/CondicaoConta.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace q582;
using namespace q582::anexo109p;

void lerTudo(db::Query &q)
{
    for (q.open(); !q.eof(); q.next())
        for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
    q.close();
}

void Consolidado109PCompleto(benchmark::State &state)
{
    db::Connection conexao(bench::parametrosBancoGrande());
    QTemporaryDir pasta;
    Calculo109P calculo(conexao, pasta.path(), QStringLiteral("N"));
    bench::mede(state, "completo", [&] { calculo.Recalcula(); });
}
BENCHMARK(Consolidado109PCompleto)->Unit(benchmark::kMillisecond);

void Consolidado109PSoSql(benchmark::State &state)
{
    db::Connection conexao(bench::parametrosBancoGrande());
    const QString ano = QString::number(bench::Ano);
    bench::mede(state, "sql", [&] {
        for (const QString *sql : {&Calculo109P::SqlReceitas, &Calculo109P::SqlDespesas}) {
            db::Query q(conexao, *sql);
            q.setParam(QStringLiteral("DATAI"), QStringLiteral("01.01.") + ano);
            q.setParam(QStringLiteral("DATAF"), QStringLiteral("31.12.") + ano);
            lerTudo(q);
        }
        db::Query restos(conexao, Calculo109P::SqlRestos);
        restos.setParam(QStringLiteral("DATA"), QStringLiteral("31.12.") + ano);
        restos.setParam(QStringLiteral("RESTOS"), QStringLiteral("3211%"));
        lerTudo(restos);
        for (const LinhaQuadro &l : LinhasFixasBalanco()) {
            if (l.FILTRO.trimmed().isEmpty()) continue;
            const CondicaoConta c = LeCondicao(l.FILTRO);
            db::Query q(conexao, QStringLiteral("SELECT SUM(SALDO) AS VALOR FROM CONPLA WHERE ") + c.sql);
            for (int i = 0; i < c.valores.size(); ++i) q.setParam(QStringLiteral("C%1").arg(i + 1), c.valores[i]);
            lerTudo(q);
        }
    });
}
BENCHMARK(Consolidado109PSoSql)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) q582::bench::imprimeRazaoSql("Quadros consolidados");
    return resultado;
}
