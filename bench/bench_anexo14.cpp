// Annex XIV on the large demo database (the whole exercise, in thousands), three figures:
//   - the full builder run;
//   - its SQL alone: the statements one run sends (recorded once), each prepared and run
//     straight on a connection with the same parameters;
//   - the reference: hand-written grouped statements computing the same figures
//     (ReferenciaAnexo14.h; the annex XIV tests prove them equal to the builder's).
// At the end, on the error output, the mean of each (over every repetition) and the SQL
// alone and the full run as multiples of the reference. Before the timings the builder's figures are checked against the
// reference's on this database: a difference ends the run.
#include "BancoGrande.h"
#include "Medicao.h"
#include "PrincipalQt.h"
#include "ReferenciaAnexo14.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"
#include "shell/BaseDados.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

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

// A data module bound to the large database and the annex window's dataset.
struct Anexo14 {
    EstadoExecucao estado;
    Tdm dm{estado};
    ClientDataSet cds{QStringLiteral("cdsAnexo14")};
    ProgressoNulo progresso;

    Anexo14()
    {
        dm.Conexao.open(banco());
        dm.LigaCadeiaClasse(dm.Conexao);
    }
    void gera(const ParametrosConstrutor &p)
    {
        progresso.setPosicao(0);
        TRREO_ANX14_REC_DES::GeraQuadro(cds, progresso, p, dm);
    }
};

// The statements of one run, in the order sent; on first use the builder's figures are
// compared with the reference's.
const QStringList &consultas()
{
    static const QStringList gravadas = [] {
        Anexo14 anexo;
        const ParametrosConstrutor p = exercicio();
        {
            ConstrutorAnexo c(anexo.dm, p, anexo.cds, anexo.progresso, {});
            db::Connection conexao(banco());
            const auto referencia = bench::ReferenciaAnexo14(conexao, p);
            if (TRREO_ANX14_REC_DES::Somas(c) != referencia)
                throw std::runtime_error("o construtor e a referência não dão os mesmos valores neste banco");
            Currency pagamentos;
            for (const int ordem : {8, 9, 10, 12}) pagamentos += referencia.at(ordem).at(2);
            // The cache is named after the database structure only: one made by an
            // older generator may lack the payments from the asset-sale account.
            if (pagamentos.isZero())
                std::fprintf(stderr, "Aviso: o banco %s não tem pagamentos das contas 'AA'; apague a pasta em cache "
                                     "para gerá-lo de novo.\n",
                             qPrintable(bench::bancoGrande()));
        }
        GravadorConsultas gravador;
        anexo.gera(p);
        return gravador.consultas();
    }();
    return gravadas;
}

void Anexo14Completo(benchmark::State &state)
{
    consultas();  // the check of the figures, outside the timing
    Anexo14 anexo;
    const ParametrosConstrutor p = exercicio();
    bench::mede(state, "completo", [&] { anexo.gera(p); });
    anexo.cds.Locate(QStringLiteral("ORDEM"), TRREO_ANX14_REC_DES::LinhaAplicacao);
    state.SetLabel(QStringLiteral("aplicação %1")
                       .arg(anexo.cds.FieldByName(QStringLiteral("ACUMULADA")).AsCurrency().toString())
                       .toStdString());
}
BENCHMARK(Anexo14Completo)->Unit(benchmark::kMillisecond);

void Anexo14SoSql(benchmark::State &state)
{
    const QStringList &sql = consultas();
    db::Connection conexao(banco());
    const ParametrosConstrutor p = exercicio();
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
BENCHMARK(Anexo14SoSql)->Unit(benchmark::kMillisecond);

void Anexo14Referencia(benchmark::State &state)
{
    consultas();
    db::Connection conexao(banco());
    const ParametrosConstrutor p = exercicio();
    bench::mede(state, "referencia", [&] { benchmark::DoNotOptimize(bench::ReferenciaAnexo14(conexao, p)); });
    state.SetLabel("6 consultas agrupadas");
}
BENCHMARK(Anexo14Referencia)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) q582::bench::imprimeRazoes("Anexo XIV");
    return resultado;
}
