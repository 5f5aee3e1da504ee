// RGF annex VI's unpaid-commitment builder on the large demo database, the consolidated
// year-end run in R$1: the whole table (the cash table included) beside the statements it
// sends alone (two readings of the unpaid commitments, at 31 December and 1 January, and
// the cash builder's three).
#include "MedicaoCaixaRGF.h"
#include "PrincipalQt.h"
#include "rgf/anexo06/UClasseRGF462RestosPagar.h"

namespace {

using namespace q582;

std::size_t gera(db::Connection &conexao)
{
    TRGF462RestosPagar::Opcoes o;
    o.caixa = bench::opcoesCaixa();
    o.dataInicial = QStringLiteral("01.01.%1").arg(bench::Ano);
    o.exercicio = bench::Ano;
    return TRGF462RestosPagar::GeraQuadro(conexao, o).size();
}

void AnexoVIRGFCompleto(benchmark::State &state) { bench::medeCompletoRGF(state, gera); }
BENCHMARK(AnexoVIRGFCompleto)->Unit(benchmark::kMillisecond);

void AnexoVIRGFSoSql(benchmark::State &state) { bench::medeSqlRGF(state, bench::consultasRGF(gera)); }
BENCHMARK(AnexoVIRGFSoSql)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) q582::bench::imprimeRazaoSql("RGF Anexo VI");
    return resultado;
}
