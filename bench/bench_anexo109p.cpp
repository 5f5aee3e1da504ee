// The consolidated accounting tables on the large demo database, four figures measured
// interleaved:
//   - the full computation (each of the suite's procedures read once, the groups summed
//     and numbered, the balance sheet's conditions and formulas, the three stores
//     written);
//   - its SQL alone: the same statements with the same parameters, every row fetched;
//   - the hand-written reference (Referencia109P.h), whose figures are checked equal to
//     the builder's tables before anything is timed;
//   - the suite's procedures the computation reads (RECEITA_NIVEL, DESPESA_NIVEL,
//     CALCULA_SITUACAO_COM_ANULACAO), each alone for the year: the floor of the run.
#include "BancoGrande.h"
#include "Medicao.h"
#include "PrincipalQt.h"
#include "Referencia109P.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "sigap/Balanco109P.h"
#include "sigap/Calculo109P.h"
#include "sigap/CondicaoConta.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

using namespace q582;
using namespace q582::anexo109p;

void lerTudo(db::Query &q)
{
    for (q.open(); !q.eof(); q.next())
        for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
    q.close();
}

// The statements of one run, each with its parameters, every row fetched.
void executaSql(db::Connection &conexao)
{
    const QString ano = QString::number(bench::Ano);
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
}

// The floor: the suite's procedures the computation reads, each called alone for the year,
// every row computed.
void executaProcedimentos(db::Connection &conexao)
{
    const QString ano = QString::number(bench::Ano);
    for (const char *sql : {"SELECT COUNT(*), SUM(A.ATUAL) FROM RECEITA_NIVEL(:DATAI, :DATAF) A",
                            "SELECT COUNT(*), SUM(N.EMPATUAL) FROM DESPESA_NIVEL(:DATAI, :DATAF) N",
                            "SELECT COUNT(*), SUM(A.VAPAG) FROM CALCULA_SITUACAO_COM_ANULACAO(:DATAF) A"}) {
        db::Query q(conexao, QString::fromLatin1(sql));
        q.setParam(QStringLiteral("DATAF"), QStringLiteral("31.12.") + ano);
        if (q.hasParam(QStringLiteral("DATAI"))) q.setParam(QStringLiteral("DATAI"), QStringLiteral("01.01.") + ano);
        lerTudo(q);
    }
}

// The builder's tables against the reference's, table by table; a difference ends the run.
void confere(Calculo109P &calculo, db::Connection &conexao)
{
    const auto [despesaCategoria, despesaFuncao] = calculo.Despesas();
    const auto [restosCategoria, restosFuncao] = calculo.Restos();
    bench::Tabelas109P construtor = bench::TabelasDoConstrutor(
        {calculo.Receitas(), despesaCategoria, despesaFuncao, restosCategoria, restosFuncao, calculo.Balanco()});
    bench::Tabelas109P referencia = bench::Referencia109P(conexao, bench::Ano);
    bench::semZerosNaDespesa(construtor);
    bench::semZerosNaDespesa(referencia);
    for (const auto &[norde, tabela] : construtor)
        if (referencia[norde] != tabela)
            throw std::runtime_error(
                QStringLiteral("referência difere do construtor no quadro %1").arg(norde).toStdString());
    if (referencia.size() != construtor.size()) throw std::runtime_error("referência com quadros a mais");
}

void Consolidado109PIntercalado(benchmark::State &state)
{
    db::Connection conexao(bench::parametrosBancoGrande());
    QTemporaryDir pasta;
    Calculo109P calculo(conexao, pasta.path(), QStringLiteral("N"));
    confere(calculo, conexao);
    bench::medeIntercalado(state, "Quadros consolidados",
                           {{"completo", [&] { calculo.Recalcula(); }},
                            {"sql", [&] { executaSql(conexao); }},
                            {"referencia",
                             [&] { benchmark::DoNotOptimize(bench::Referencia109P(conexao, bench::Ano)); }},
                            {"procedimento", [&] { executaProcedimentos(conexao); }}});
}
BENCHMARK(Consolidado109PIntercalado)->Iterations(bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return q582::bench::executaNaAplicacao(argc, argv); }
