// The year-end computation of unpaid commitments on the large demo database, in the
// current-year mode (both connections on this year's database):
//   - RestosCalculo, the computation alone (the rebuild of FRESPA from the procedure and
//     the marking by financial sufficiency, as "Apurar Restos à Pagar" runs them), for a
//     measure of its memory (--benchmark_filter=RestosCalculo under /usr/bin/time -v);
//   - RestosIntercalado, three figures measured interleaved: the computation; its SQL
//     alone (the same statements sent straight to a connection, with values recorded from
//     a run: the one read of the procedure, the delete and the inserts in one
//     transaction, and the marking's reads and updates); and the hand-written reference
//     (ReferenciaRestos.h), whose totals by status and year are checked equal to FRESPA's
//     after the rebuild before anything is timed.
#include "BancoGrande.h"
#include "PrincipalQt.h"
#include "Medicao.h"
#include "ReferenciaRestos.h"

#include "figures/restos/ApuracaoRestos.h"
#include "figures/restos/SuficienciaRestos.h"
#include "platform/Progresso.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QElapsedTimer>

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
    mede(state, "calculo", [&] {
        ApuracaoRestos a(atual, calculo, bench::Ano, {});
        r = a.Gera_FRESPA(progresso);
        a.Processa_Restos(progresso);
    });
    int linhas = 0;
    for (const auto &[insc, n] : r.linhas) linhas += n;
    state.SetLabel(QStringLiteral("%1 empenhos, %2 fora").arg(linhas).arg(r.deixadas).toStdString());
}
BENCHMARK(RestosCalculo)->Unit(benchmark::kMillisecond);

// The rows and the marking's statements of one run, recorded from FRESPA after it.
struct Gravacao {
    QStringList colunas;
    std::vector<QVariantList> linhas;
    std::vector<Recurso> recursos;
    QString leitura;
};

const Gravacao &gravacao()
{
    static const Gravacao g = [] {
        db::Connection atual(banco()), calculo(banco());
        ProgressoNulo progresso;
        ApuracaoRestos(atual, calculo, bench::Ano, {}).Gera_FRESPA(progresso);
        Gravacao g;
        db::Query q(calculo, QStringLiteral("SELECT * FROM FRESPA"));
        q.prepare();
        for (const QString &c : q.fieldNames())
            if (c != u"CATEC") g.colunas << c;
        q.setSql(QStringLiteral("SELECT ") + g.colunas.join(u',') + QStringLiteral(" FROM FRESPA"));
        for (q.open(); !q.eof(); q.next()) {
            QVariantList l;
            for (int i = 0; i < g.colunas.size(); ++i) l << q.value(i);
            g.linhas.push_back(l);
        }
        db::Query r(calculo, QStringLiteral("SELECT DISTINCT VINGRUPO, VINCODIGO FROM FRESPA WHERE INSC IN ('N', 'F') "
                                            "AND EXTRA = 'N' AND VINGRUPO IS NOT NULL"));
        for (r.open(); !r.eof(); r.next()) g.recursos.push_back({r.value(0).toString(), r.value(1).toString()});
        return g;
    }();
    return g;
}

// FRESPA's totals by status and year, as the reference gives them.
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

// The rebuild's totals against the reference's; a difference ends the run.
void confere(db::Connection &atual, db::Connection &calculo)
{
    ProgressoNulo progresso;
    const ResultadoApuracao r = ApuracaoRestos(atual, calculo, bench::Ano, {}).Gera_FRESPA(progresso);
    const bench::TotaisRestos construtor = totaisFRESPA(calculo, r);
    bench::TotaisRestos referencia = bench::ReferenciaRestos(atual, bench::Ano);
    // Of the rows left out, the computation keeps their number and amount payable.
    referencia.deixadas.PROCESSADO = referencia.deixadas.NPROCESSADO = Currency();
    if (!(construtor == referencia)) throw std::runtime_error("referência difere do cálculo dos restos a pagar");
}

void RestosIntercalado(benchmark::State &state)
{
    const Gravacao &g = gravacao();
    db::Connection atual(banco()), calculo(banco());
    confere(atual, calculo);
    db::Connection conexao(banco());
    const QString insercao = QStringLiteral("INSERT INTO FRESPA (") + g.colunas.join(u',') + QStringLiteral(") VALUES (:") +
                             g.colunas.join(QStringLiteral(", :")) + QStringLiteral(")");
    ProgressoNulo progresso;
    ResultadoApuracao r;
    bench::medeIntercalado(
        state, "Restos a pagar",
        {{"completo",
          [&] {
              ApuracaoRestos a(atual, calculo, bench::Ano, {});
              r = a.Gera_FRESPA(progresso);
              a.Processa_Restos(progresso);
          }},
         {"sql",
          [&] {
              db::Query leitura(conexao, ApuracaoRestos::SqlLeitura());
              leitura.setParam(QStringLiteral("DATA"), QStringLiteral("31.12.%1").arg(bench::Ano));
              for (leitura.open(); !leitura.eof(); leitura.next())
                  for (int k = 0; k < leitura.fieldCount(); ++k) benchmark::DoNotOptimize(leitura.value(k));
              leitura.close();
              EmTransacao(conexao, [&] {
                  db::Query(conexao, QStringLiteral("DELETE FROM FRESPA")).execute();
                  db::Query ins(conexao, insercao);
                  for (const QVariantList &l : g.linhas) {
                      for (int i = 0; i < g.colunas.size(); ++i) ins.setParam(g.colunas[i], l[i]);
                      ins.execute();
                  }
              });
              SuficienciaRestos s(conexao);
              for (const Recurso &rec : g.recursos) {
                  benchmark::DoNotOptimize(s.Saldo(rec));
                  benchmark::DoNotOptimize(s.Totais(rec));
                  benchmark::DoNotOptimize(s.NaoInscritos(rec));
              }
          }},
         {"referencia", [&] { benchmark::DoNotOptimize(bench::ReferenciaRestos(conexao, bench::Ano)); }}});
    state.SetLabel(QStringLiteral("%1 linhas").arg(g.linhas.size()).toStdString());
}
BENCHMARK(RestosIntercalado)->Iterations(bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return q582::bench::executaNaAplicacao(argc, argv); }
