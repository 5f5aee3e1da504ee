// Annex II on the large demo database (bimester 6, in reais), two figures:
//   - the full builder run (the suite's procedure DESPESA_NIVEL read once, grouped by
//     section, function and subfunction; the rows and their arithmetic; the data file);
//   - its SQL alone: the statements one run sends (recorded once), each prepared and run
//     straight on a connection with the same parameters and the same switch of the
//     client record.
// At the end, on the error output, the mean of each (over every repetition) and the full
// run as a multiple of its SQL.
#include "BancoGrande.h"
#include "Medicao.h"
#include "PrincipalQt.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "rreo/ChaveDespesaNivel.h"
#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"
#include "shell/BaseDados.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace q582;

ParametrosConstrutor bimestre6()
{
    ParametrosConstrutor p;
    p.DATAI = QDate(bench::Ano, 11, 1);
    p.DATAF = QDate(bench::Ano, 12, 31);
    p.DIVISOR = 1;
    return p;
}

db::ConnectionParams banco() { return bench::parametrosBancoGrande(); }

// A data module bound to the large database and the annex window's dataset.
struct Anexo2 {
    EstadoExecucao estado;
    Tdm dm{estado};
    ClientDataSet cds{QStringLiteral("cdsRREO_ANX2_DES")};
    ProgressoNulo progresso;

    Anexo2()
    {
        dm.Conexao.open(banco());
        dm.LigaCadeiaClasse(dm.Conexao);
    }
    void gera(const ParametrosConstrutor &p) { TRREO_ANX2_DESPESA::GeraQuadro(cds, progresso, p, dm); }
};

// The statements of one run, in the order sent.
const QStringList &consultas()
{
    static const QStringList gravadas = [] {
        Anexo2 anexo;
        GravadorConsultas gravador;
        anexo.gera(bimestre6());
        return gravador.consultas();
    }();
    return gravadas;
}

void Anexo2Completo(benchmark::State &state)
{
    consultas();
    Anexo2 anexo;
    const ParametrosConstrutor p = bimestre6();
    bench::mede(state, "completo", [&] { anexo.gera(p); });
    anexo.cds.Locate(QStringLiteral("GRUPO"), TRREO_ANX2_DESPESA::GrupoTotal);
    state.SetLabel(QStringLiteral("%1 linhas, total liquidado %2")
                       .arg(anexo.cds.RecordCount())
                       .arg(anexo.cds.FieldByName(QStringLiteral("DLIQ_ACUM")).AsCurrency().toString())
                       .toStdString());
}
BENCHMARK(Anexo2Completo)->Unit(benchmark::kMillisecond);

void Anexo2SoSql(benchmark::State &state)
{
    const QStringList &sql = consultas();
    db::Connection conexao(banco());
    const ParametrosConstrutor p = bimestre6();
    bench::mede(state, "sql", [&] {
        const ChaveDespesaNivel chave(conexao);
        for (const QString &texto : sql) {
            db::Query q(conexao, texto);
            ConstrutorAnexo::LigaParametros(q, p);
            for (q.open(); !q.eof(); q.next())
                for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
            q.close();
        }
    });
    state.SetLabel(QStringLiteral("%1 consulta(s)").arg(sql.size()).toStdString());
}
BENCHMARK(Anexo2SoSql)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) q582::bench::imprimeRazaoSql("Anexo II");
    return resultado;
}
