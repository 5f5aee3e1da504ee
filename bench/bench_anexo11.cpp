// Annex XI on the large demo database (bimester 6, in reais, so the year-end unliquidated
// commitments count), three figures:
//   - the full computation of the six lines into the three datasets;
//   - its SQL alone: the statements one run sends (recorded once), each prepared and run
//     straight on a connection with the same parameters;
//   - the reference: hand-written statements computing the same figures
//     (ReferenciaAnexo11.h; the annex XI tests prove them equal to the builder's).
// At the end, on the error output, the mean of each and the ratios. Before the timings
// the builder's figures are checked against the reference's on this database: a
// difference ends the run.
#include "BancoGrande.h"
#include "Medicao.h"
#include "PrincipalQt.h"
#include "ReferenciaAnexo11.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "rreo_more/anexo11/QuadroAnexo11.h"
#include "shell/BaseDados.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace q582;

ParametrosConstrutor sextoBimestre()
{
    ParametrosConstrutor p;
    p.DATAI = QDate(bench::Ano, 11, 1);
    p.DATAF = QDate(bench::Ano, 12, 31);
    p.DIVISOR = 1;
    return p;
}

db::ConnectionParams banco()
{
    db::ConnectionParams params;
    params.database = bench::bancoGrande();
    return params;
}

struct Anexo11 {
    EstadoExecucao estado;
    Tdm dm{estado};
    ClientDataSet receitas, despesas, apuracao;
    ProgressoNulo progresso;

    Anexo11()
    {
        dm.Conexao.open(banco());
        dm.LigaCadeiaClasse(dm.Conexao);
    }
    void gera(const ParametrosConstrutor &p)
    {
        QuadroAnexo11::GeraQuadro(dm, p, receitas, despesas, apuracao, progresso);
    }
};

// The statements of one run, in the order sent; on first use the builder's figures are
// compared with the reference's.
const QStringList &consultas()
{
    static const QStringList gravadas = [] {
        Anexo11 anexo;
        const ParametrosConstrutor p = sextoBimestre();
        {
            ClientDataSet cds;
            ConstrutorAnexo c(anexo.dm, p, cds, anexo.progresso, {});
            db::Connection conexao(banco());
            if (!(QuadroAnexo11::LeSomas(c) == bench::ReferenciaAnexo11(conexao, p)))
                throw std::runtime_error("o construtor e a referência não dão os mesmos valores neste banco");
        }
        GravadorConsultas gravador;
        anexo.gera(p);
        return gravador.consultas();
    }();
    return gravadas;
}

void Anexo11Completo(benchmark::State &state)
{
    consultas();  // the check of the figures, outside the timing
    Anexo11 anexo;
    const ParametrosConstrutor p = sextoBimestre();
    bench::mede(state, "completo", [&] { anexo.gera(p); });
    anexo.apuracao.First();
    state.SetLabel(QStringLiteral("resultado %1")
                       .arg(anexo.apuracao.FieldByName(QStringLiteral("SALDO")).AsCurrency().toString())
                       .toStdString());
}
BENCHMARK(Anexo11Completo)->Unit(benchmark::kMillisecond);

void Anexo11SoSql(benchmark::State &state)
{
    const QStringList &sql = consultas();
    db::Connection conexao(banco());
    const ParametrosConstrutor p = sextoBimestre();
    bench::mede(state, "sql", [&] {
        for (const QString &texto : sql) {
            db::Query q(conexao, texto);
            ConstrutorAnexo::LigaParametros(q, p);
            q.open();
            for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
            q.close();
        }
    });
    state.SetLabel(QStringLiteral("%1 consultas").arg(sql.size()).toStdString());
}
BENCHMARK(Anexo11SoSql)->Unit(benchmark::kMillisecond);

void Anexo11Referencia(benchmark::State &state)
{
    consultas();
    db::Connection conexao(banco());
    const ParametrosConstrutor p = sextoBimestre();
    bench::mede(state, "referencia", [&] { benchmark::DoNotOptimize(bench::ReferenciaAnexo11(conexao, p)); });
    state.SetLabel("3 consultas");
}
BENCHMARK(Anexo11Referencia)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) {
        q582::bench::imprimeRazoes("Anexo XI");
        q582::bench::imprimeRazaoSql("Anexo XI");
    }
    return resultado;
}
