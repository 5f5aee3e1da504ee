// Annex XVI (health spending) on the large demo database, bimester 6 in R$1: the whole
// builder run beside the statements it sends alone (see MedicaoConstrutor.h). One
// statement per kind of sum serves every line; the unpaid-commitment procedure runs once.
#include "MedicaoConstrutor.h"
#include "PrincipalQt.h"

#include "rreo/anexo16/uRREO_ANX16.h"

namespace {

using namespace q582;

const auto gera = [](bench::ExecucaoConstrutor &e, const ParametrosConstrutor &p) {
    e.progresso.setPosicao(0);
    TRREO_ANX16::GeraQuadro(e.cds, e.progresso, QStringLiteral("6"), p.DIVISOR, p, e.dm);
};

void Anexo16Completo(benchmark::State &state)
{
    bench::medeCompleto(state, gera, [](bench::ExecucaoConstrutor &e) {
        e.cds.Locate(QStringLiteral("ORDEM"), TRREO_ANX16::LinhaDespesasProprias);
        return QStringLiteral("despesas próprias %1").arg(e.cds.FieldByName(QStringLiteral("ACUMULADA")).AsCurrency().toString());
    });
}
BENCHMARK(Anexo16Completo)->Unit(benchmark::kMillisecond);

void Anexo16SoSql(benchmark::State &state)
{
    bench::executaSql(state, bench::consultasDe(gera), bench::fimDoExercicio());
}
BENCHMARK(Anexo16SoSql)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) q582::bench::imprimeRazaoSql("Anexo XVI");
    return resultado;
}
