// Annex XIV on the large demo database (the whole exercise, in thousands): a full
// builder run beside the time of its SQL alone (the same statements with the same
// parameters, each prepared and run straight on the connection). The difference is
// what the engine adds: the client dataset chain, the lines and the formulas.
#include "BancoGrande.h"
#include "PrincipalQt.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"
#include "shell/BaseDados.h"

#include <benchmark/benchmark.h>

namespace {

using namespace q582;

ParametrosConstrutor exercicio()
{
    ParametrosConstrutor p;
    p.DATAI = QDate(bench::Ano, 1, 1);
    p.DATAF = QDate(bench::Ano, 12, 31);
    p.DIVISOR = 1000;
    return p;
}

db::ConnectionParams banco()
{
    db::ConnectionParams params;
    params.database = bench::bancoGrande();
    return params;
}

void Anexo14Completo(benchmark::State &state)
{
    EstadoExecucao estado;
    Tdm dm(estado);
    dm.Conexao.open(banco());
    dm.LigaCadeiaClasse(dm.Conexao);
    const ParametrosConstrutor p = exercicio();
    ClientDataSet cds(QStringLiteral("cdsAnexo14"));
    ProgressoNulo progresso;
    for (auto _ : state) {
        progresso.setPosicao(0);
        TRREO_ANX14_REC_DES::GeraQuadro(cds, progresso, p, dm);
    }
    cds.Locate(QStringLiteral("ORDEM"), 1);
    state.SetLabel(cds.FieldByName(QStringLiteral("ACUMULADA")).AsCurrency().toString().toStdString());
}
BENCHMARK(Anexo14Completo)->Unit(benchmark::kMillisecond);

void Anexo14SoSql(benchmark::State &state)
{
    db::Connection conexao(banco());
    const ParametrosConstrutor p = exercicio();
    const QStringList consultas = TRREO_ANX14_REC_DES::Consultas();
    Currency total;
    for (auto _ : state) {
        total = Currency();
        for (const QString &sql : consultas) {
            db::Query q(conexao, sql);
            ConstrutorAnexo::LigaParametros(q, p);
            q.open();
            if (!q.isNull(0)) total += q.value(0).value<Currency>();
            q.close();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(QStringLiteral("%1 consultas").arg(consultas.size()).toStdString());
}
BENCHMARK(Anexo14SoSql)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(argc, argv);
}
