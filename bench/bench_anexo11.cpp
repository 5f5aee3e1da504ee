// Annex XI on the large demo database (bimester 6, in reais, so the year-end unliquidated
// commitments count), four figures interleaved repetition by repetition (Medicao.h):
//   - the full computation of the six lines into the three datasets;
//   - its SQL alone: the statements one run sends (recorded once), each prepared and run
//     straight on a connection with the same parameters;
//   - the reference: hand-written statements computing the same figures
//     (ReferenciaAnexo11.h; the annex XI tests prove them equal to the builder's);
//   - the suite's CALCULA_APAGAR alone at the year's end, which the unliquidated
//     commitments are read from: the floor of the run.
// Before the timings the builder's figures are checked against the reference's on this
// database: a difference ends the run (see MedicaoConstrutor.h). At the end, each
// statement's time alone.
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

void Anexo11Intercalado(benchmark::State &state)
{
    const ParametrosConstrutor p = bench::fimDoExercicio();
    const QStringList &sql = bench::consultasDe<Anexo11>(gera, p, confere);
    Anexo11 e;
    bench::medeConstrutorComReferencia(state, "Anexo XI", [&] { gera(e, p); }, sql, p,
                                       [&](db::Connection &c) { return bench::ReferenciaAnexo11(c, p); },
                                       {bench::PisoCalculaApagar});
    e.apuracao.First();
    state.SetLabel(QStringLiteral("resultado %1, %2 consultas")
                       .arg(e.apuracao.FieldByName(QStringLiteral("SALDO")).AsCurrency().toString())
                       .arg(sql.size())
                       .toStdString());
}
BENCHMARK(Anexo11Intercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(argc, argv, [] {
        const q582::ParametrosConstrutor p = q582::bench::fimDoExercicio();
        q582::bench::imprimeTempos(q582::bench::gravacaoDe<Anexo11>(gera, p, confere), p);
    });
}
