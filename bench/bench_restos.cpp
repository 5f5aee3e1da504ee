// The year-end computation of unpaid commitments on the large demo database, in the
// current-year mode (both connections on this year's database):
//   - RestosCalculo, the computation alone (the rebuild of FRESPA from the procedure and
//     the marking by financial sufficiency in one unit of work, as "Apurar Restos à
//     Pagar" runs them), for a measure of its memory (--benchmark_filter=RestosCalculo
//     under /usr/bin/time -v);
//   - RestosIntercalado, four figures measured interleaved: the computation; its SQL
//     alone (the same statements sent straight to a connection in one transaction: the
//     delete, the rebuild's block, the marking's reads and its updates with the keys a
//     run marked); and the hand-written reference (ReferenciaRestos.h), which rebuilds
//     and marks FRESPA itself, in one transaction, by statements of its own; and the
//     suite's CALCULA_APAGAR alone at 31 December, which the rebuild reads every row of
//     (the computation's floor). The first three leave the rows they deleted for the next
//     one's first read to collect. Before
//     anything is timed, the rebuilt table's totals by status and year are checked
//     against the tables' (TotaisPelasTabelas), and the marked table each leaves is
//     compared row by row, every stored column, with the rows they count by status and
//     leave out; a difference ends the run.
#include "BancoGrande.h"
#include "PrincipalQt.h"
#include "Medicao.h"
#include "ReferenciaRestos.h"

#include "figures/restos/ApuracaoRestos.h"
#include "figures/restos/SuficienciaRestos.h"
#include "platform/Progresso.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <algorithm>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace q582;

db::ConnectionParams banco()
{
    db::ConnectionParams params;
    params.database = bench::bancoGrande();
    return params;
}

using bench::mede;

void RestosCalculo(benchmark::State &state)
{
    db::Connection atual(banco()), calculo(banco());
    ProgressoNulo progresso;
    ResultadoApuracao r;
    mede(state, "calculo", [&] { r = ApuracaoRestos(atual, calculo, bench::Ano, {}).Apura(progresso, false); });
    int linhas = 0;
    for (const auto &[insc, n] : r.linhas) linhas += n;
    state.SetLabel(QStringLiteral("%1 empenhos, %2 fora").arg(linhas).arg(r.deixadas).toStdString());
}
BENCHMARK(RestosCalculo)->Unit(benchmark::kMillisecond);

// FRESPA's rows by key, every stored column (CATEC is computed from the others).
std::vector<QString> linhasFRESPA(db::Connection &conexao)
{
    db::Query q(conexao, QStringLiteral("SELECT * FROM FRESPA ORDER BY PKEMP"));
    std::vector<QString> linhas;
    for (q.open(); !q.eof(); q.next()) {
        QStringList campos;
        for (int i = 0; i < q.fieldCount(); ++i)
            campos << (q.isNull(i) ? QStringLiteral("<nulo>") : q.value(i).toString());
        linhas.push_back(campos.join(u'|'));
    }
    return linhas;
}

// FRESPA's totals by status and year, as TotaisPelasTabelas gives them.
bench::TotaisRestos totaisFRESPA(db::Connection &conexao, const ResultadoApuracao &r)
{
    bench::TotaisRestos t;
    db::Query q(conexao, QStringLiteral("SELECT INSC, ANO_RESTO, COUNT(*), SUM(APAGAR), SUM(PROCESSADO), "
                                        "SUM(NPROCESSADO) FROM FRESPA GROUP BY 1, 2"));
    for (q.open(); !q.eof(); q.next())
        t.porInscricaoEAno[{q.value(0).toString(), q.value(1).toString()}] = {
            q.value(2).toInt(), q.value(3).value<Currency>(), q.value(4).value<Currency>(),
            q.value(5).value<Currency>()};
    t.deixadas.linhas = r.deixadas;
    t.deixadas.APAGAR = r.totalDeixado;
    return t;
}

QString resumo(const ResultadoApuracao &r)
{
    QStringList l;
    for (const auto &[insc, n] : r.linhas) l << QStringLiteral("%1 %2").arg(insc).arg(n);
    return l.join(u", ") + QStringLiteral("; fora %1 (%2)").arg(r.deixadas).arg(r.totalDeixado.toString());
}

// The computation's table and counts against the reference's; a difference ends the run.
void confere(db::Connection &atual, db::Connection &calculo, db::Connection &conexao)
{
    ProgressoNulo progresso;
    ApuracaoRestos a(atual, calculo, bench::Ano, {});
    const ResultadoApuracao construtor = a.Gera_FRESPA(progresso);
    // The procedure's amounts against the tables' (of the rows left out, the computation
    // keeps their number and amount payable).
    bench::TotaisRestos pelasTabelas = bench::TotaisPelasTabelas(conexao, bench::Ano);
    pelasTabelas.deixadas.PROCESSADO = pelasTabelas.deixadas.NPROCESSADO = Currency();
    if (!(totaisFRESPA(calculo, construtor) == pelasTabelas))
        throw std::runtime_error("totais pelas tabelas diferem do cálculo dos restos a pagar");
    a.Processa_Restos(progresso);
    const std::vector<QString> doConstrutor = linhasFRESPA(calculo);
    const ResultadoApuracao referencia = bench::ReferenciaRestos(conexao, bench::Ano);
    const std::vector<QString> daReferencia = linhasFRESPA(conexao);
    bool difere = resumo(construtor) != resumo(referencia) || doConstrutor.size() != daReferencia.size();
    if (difere)
        std::fprintf(stderr, "cálculo: %zu linhas, %s\nreferência: %zu linhas, %s\n", doConstrutor.size(),
                     qPrintable(resumo(construtor)), daReferencia.size(), qPrintable(resumo(referencia)));
    int mostradas = 0;
    for (std::size_t i = 0; i < std::min(doConstrutor.size(), daReferencia.size()); ++i) {
        if (doConstrutor[i] == daReferencia[i]) continue;
        difere = true;
        if (++mostradas <= 5)
            std::fprintf(stderr, "cálculo:    %s\nreferência: %s\n", qPrintable(doConstrutor[i]),
                         qPrintable(daReferencia[i]));
    }
    if (difere) throw std::runtime_error("referência difere do cálculo dos restos a pagar");
    std::fprintf(stderr, "Referência = cálculo: %zu linhas iguais (%s)\n", doConstrutor.size(),
                 qPrintable(resumo(construtor)));
}

// The keys a run marks, by resource in the marking's order.
std::vector<std::vector<int>> marcadas(db::Connection &conexao)
{
    std::vector<std::vector<int>> porRecurso;
    db::Query q(conexao, QStringLiteral("SELECT VINGRUPO, VINCODIGO, PKEMP FROM FRESPA WHERE INSC = 'S' "
                                        "ORDER BY 1, 2, CASE WHEN PROCESSADO > 0 THEN 1 ELSE 2 END, DATAE, PKEMP"));
    QString anterior;
    for (q.open(); !q.eof(); q.next()) {
        const QString recurso = q.value(0).toString() + u'|' + q.value(1).toString();
        if (porRecurso.empty() || recurso != anterior) porRecurso.emplace_back();
        anterior = recurso;
        porRecurso.back().push_back(q.value(2).toInt());
    }
    return porRecurso;
}

void RestosIntercalado(benchmark::State &state)
{
    db::Connection atual(banco()), calculo(banco()), conexao(banco());
    confere(atual, calculo, conexao);
    const std::vector<std::vector<int>> chaves = marcadas(conexao);
    ProgressoNulo progresso;
    ResultadoApuracao r;
    bench::medeIntercalado(
        state, "Restos a pagar",
        {{"completo", [&] { r = ApuracaoRestos(atual, calculo, bench::Ano, {}).Apura(progresso, false); }},
         {"sql",
          [&] {
              EmTransacao(conexao, [&] {
                  db::Query(conexao, QStringLiteral("DELETE FROM FRESPA")).execute();
                  db::Query bloco(conexao, ApuracaoRestos::SqlGeracao());
                  bloco.setParam(QStringLiteral("DATA"), QStringLiteral("31.12.%1").arg(bench::Ano));
                  for (const char *regra : {"MT2014", "PROCESSADOS", "AUDESP"}) bloco.setParam(QLatin1String(regra), 0);
                  for (bloco.open(); !bloco.eof(); bloco.next()) benchmark::DoNotOptimize(bloco.value(0));
                  bloco.close();
                  SuficienciaRestos s(conexao);
                  benchmark::DoNotOptimize(s.AInscrever());
                  for (const std::vector<int> &k : chaves) s.MarcaInscritos(k);
              });
          }},
         {"referencia", [&] { benchmark::DoNotOptimize(bench::ReferenciaRestos(conexao, bench::Ano)); }},
         {"procedimento", [&] {
              db::Query q(conexao, QStringLiteral("SELECT COUNT(*), SUM(A.APAGAR) FROM CALCULA_APAGAR(:DATA) A"));
              q.setParam(QStringLiteral("DATA"), QStringLiteral("31.12.%1").arg(bench::Ano));
              q.open();
              benchmark::DoNotOptimize(q.value(0));
              q.close();
          }}});
    int linhas = 0;
    for (const auto &[insc, n] : r.linhas) linhas += n;
    state.SetLabel(QStringLiteral("%1 linhas").arg(linhas).toStdString());
}
BENCHMARK(RestosIntercalado)->Iterations(bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return q582::bench::executaNaAplicacao(argc, argv); }
