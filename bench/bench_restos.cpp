// The year-end computation of unpaid commitments on the large demo database, in the
// current-year mode (both connections on this year's database), two figures:
//   - the computation: the rebuild of FRESPA from the procedure and the marking by
//     financial sufficiency, as "Apurar Restos à Pagar" runs them;
//   - its SQL alone: the same statements sent straight to a connection, with values
//     recorded from a run: the one read of the procedure, the delete and the inserts in
//     one transaction, and the marking's reads and updates.
// At the end, on the error output, the mean of each and the computation as a multiple
// of its SQL.
#include "BancoGrande.h"
#include "PrincipalQt.h"
#include "Medicao.h"

#include "figures/restos/ApuracaoRestos.h"
#include "figures/restos/SuficienciaRestos.h"
#include "platform/Progresso.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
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

void RestosSoSql(benchmark::State &state)
{
    const Gravacao &g = gravacao();
    db::Connection conexao(banco());
    const QString insercao = QStringLiteral("INSERT INTO FRESPA (") + g.colunas.join(u',') + QStringLiteral(") VALUES (:") +
                             g.colunas.join(QStringLiteral(", :")) + QStringLiteral(")");
    mede(state, "sql", [&] {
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
        for (const Recurso &r : g.recursos) {
            benchmark::DoNotOptimize(s.Saldo(r));
            benchmark::DoNotOptimize(s.Totais(r));
            benchmark::DoNotOptimize(s.NaoInscritos(r));
        }
    });
    state.SetLabel(QStringLiteral("%1 linhas").arg(g.linhas.size()).toStdString());
}
BENCHMARK(RestosSoSql)->Unit(benchmark::kMillisecond);

void imprimeRazoes()
{
    const auto tempo = bench::tempoMedio;
    const double sql = tempo("sql");
    std::fprintf(stderr, "\nRestos a pagar (ms): cálculo %.1f, só o SQL %.1f\n", tempo("calculo"), sql);
    if (sql > 0) std::fprintf(stderr, "  cálculo / SQL: %.2fx\n", tempo("calculo") / sql);
}

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) imprimeRazoes();
    return resultado;
}
