// Annex XI on the large demo database (bimester 6, in reais, so the year-end unliquidated
// commitments count), three figures:
//   - the full computation of the six lines into the three datasets;
//   - its SQL alone: the statements one run sends (recorded once), each prepared and run
//     straight on a connection with the same parameters;
//   - the reference: hand-written statements computing the same figures
//     (ReferenciaAnexo11.h; the annex XI tests prove them equal to the builder's).
// At the end, on the error output, the mean of each and the ratios. Before the timings
// the builder's figures are checked against the reference's on this database: a
// difference ends the run (see MedicaoConstrutor.h).
#include "MedicaoConstrutor.h"
#include "PrincipalQt.h"
#include "ReferenciaAnexo11.h"

#include "rreo/anexo11/QuadroAnexo11.h"

#include <stdexcept>

namespace {

using namespace q582;

// The run of the builder, with the annex's two other datasets.
struct Anexo11 : bench::ExecucaoConstrutor {
    ClientDataSet despesas, apuracao;
};

void gera(Anexo11 &e, const ParametrosConstrutor &p)
{
    QuadroAnexo11::GeraQuadro(e.dm, p, e.cds, e.despesas, e.apuracao, e.progresso);
}

void confere(Anexo11 &e, const ParametrosConstrutor &p)
{
    ClientDataSet cds;
    ConstrutorAnexo c(e.dm, p, cds, e.progresso, {});
    db::Connection conexao(bench::parametrosBancoGrande());
    if (!(QuadroAnexo11::LeSomas(c) == bench::ReferenciaAnexo11(conexao, p)))
        throw std::runtime_error("o construtor e a referência não dão os mesmos valores neste banco");
}

const QStringList &consultas() { return bench::consultasDe<Anexo11>(gera, bench::fimDoExercicio(), confere); }

void Anexo11Completo(benchmark::State &state)
{
    consultas();  // the check of the figures, outside the timing
    bench::medeCompleto<Anexo11>(state, gera, [](Anexo11 &e) {
        e.apuracao.First();
        return QStringLiteral("resultado %1").arg(e.apuracao.FieldByName(QStringLiteral("SALDO")).AsCurrency().toString());
    });
}
BENCHMARK(Anexo11Completo)->Unit(benchmark::kMillisecond);

void Anexo11SoSql(benchmark::State &state) { bench::executaSql(state, consultas(), bench::fimDoExercicio()); }
BENCHMARK(Anexo11SoSql)->Unit(benchmark::kMillisecond);

void Anexo11Referencia(benchmark::State &state)
{
    consultas();
    bench::medeReferencia(
        state, [](db::Connection &c) { return bench::ReferenciaAnexo11(c, bench::fimDoExercicio()); }, "3 consultas");
}
BENCHMARK(Anexo11Referencia)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(argc, argv, [] {
        q582::bench::imprimeRazoes("Anexo XI");
        q582::bench::imprimeRazaoSql("Anexo XI");
    });
}
