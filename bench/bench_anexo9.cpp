// Annex IX (unpaid commitments carried over, by power and organ) on the large demo
// database, bimester 6 in R$1: the whole computation beside the statements it sends
// alone, each run to its last row (see MedicaoConstrutor.h), and the time of each
// statement. Eight statements whatever the number of rows: the row list, the organ kinds
// and one per value.
#include "MedicaoConstrutor.h"
#include "PrincipalQt.h"
#include "rreo/anexo09/RestosPoderOrgao.h"

#include <vector>

namespace {

using namespace q582;

const PeriodoAnexo09 Periodo = PeriodoAnexo09::Do(bench::Ano, 6);

// The parameters the computation binds: the period from 31.12 of the year before.
ParametrosConstrutor parametros()
{
    ParametrosConstrutor p = bench::fimDoExercicio();
    p.DATAI = Periodo.inicio;
    p.DATAF = Periodo.fim;
    return p;
}

void gera(bench::ExecucaoConstrutor &e)
{
    RestosPoderOrgao::RESTOS_NRP_RP(e.cds, e.progresso, Periodo, 0, e.dm);
}

const QStringList &consultas()
{
    static const QStringList gravadas = [] {
        bench::ExecucaoConstrutor e;
        GravadorConsultas gravador;
        gera(e);
        return gravador.consultas();
    }();
    return gravadas;
}

void Anexo9Completo(benchmark::State &state)
{
    consultas();
    bench::ExecucaoConstrutor e;
    bench::mede(state, "completo", [&] { gera(e); });
    e.cds.Locate(QStringLiteral("ORDEM"), 99);
    state.SetLabel(QStringLiteral("%1 linhas, a pagar %2")
                       .arg(e.cds.RecordCount())
                       .arg(e.cds.FieldByName(QStringLiteral("RP_APAGAR")).AsFloat() +
                                e.cds.FieldByName(QStringLiteral("RPN_APAGAR")).AsFloat(),
                            0, 'f', 2)
                       .toStdString());
}
BENCHMARK(Anexo9Completo)->Unit(benchmark::kMillisecond);

// The time of each statement, summed over the repetitions.
std::vector<double> &porConsulta()
{
    static std::vector<double> t;
    return t;
}

// Every row of every statement fetched, as the computation reads them.
void Anexo9SoSql(benchmark::State &state)
{
    const QStringList &sql = consultas();
    db::Connection conexao(bench::parametrosBancoGrande());
    const ParametrosConstrutor p = parametros();
    if (porConsulta().size() != std::size_t(sql.size())) porConsulta().assign(sql.size(), 0.0);
    bench::mede(state, "sql", [&] {
        for (int i = 0; i < sql.size(); ++i) {
            const QString &texto = sql[i];
            QElapsedTimer relogio;
            relogio.start();
            db::Query q(conexao, texto);
            ConstrutorAnexo::LigaParametros(q, p);
            for (q.open(); !q.eof(); q.next())
                for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
            q.close();
            porConsulta()[i] += double(relogio.nsecsElapsed()) / 1e6;
        }
    });
    state.SetLabel(QStringLiteral("%1 consultas").arg(sql.size()).toStdString());
}
BENCHMARK(Anexo9SoSql)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) {
        q582::bench::imprimeRazaoSql("Anexo IX");
        const auto &t = porConsulta();
        const double iteracoes = q582::bench::tempos()["sql"].iteracoes;
        for (std::size_t i = 0; i < t.size() && iteracoes > 0; ++i)
            std::fprintf(stderr, "  consulta %zu: %.1f ms\n", i + 1, t[i] / iteracoes);
    }
    return resultado;
}
