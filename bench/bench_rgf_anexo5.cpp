// RGF annex V's cash builder on the large demo database, the consolidated year-end run:
// the whole table beside the statements it sends alone (one for the cash of every link,
// one for the year's unpaid commitments, one for the ledger's obligations, whatever the
// number of links).
#include "MedicaoCaixaRGF.h"
#include "PrincipalQt.h"

namespace {

using namespace q582;

std::size_t gera(db::Connection &conexao) { return TRGF462DispCaixa::GeraQuadro(conexao, bench::opcoesCaixa()).size(); }

void AnexoVRGFCompleto(benchmark::State &state) { bench::medeCompletoRGF(state, gera); }
BENCHMARK(AnexoVRGFCompleto)->Unit(benchmark::kMillisecond);

void AnexoVRGFSoSql(benchmark::State &state) { bench::medeSqlRGF(state, bench::consultasRGF(gera)); }
BENCHMARK(AnexoVRGFSoSql)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) q582::bench::imprimeRazaoSql("RGF Anexo V");
    return resultado;
}
