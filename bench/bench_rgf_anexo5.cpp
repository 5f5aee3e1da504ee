// RGF annex V's cash builder on the large demo database, the consolidated year-end run,
// four figures measured interleaved: the whole table, the statements it sends alone (one
// for the cash of every link, one for the year's unpaid commitments, one for the ledger's
// obligations, whatever the number of links), the hand-written reference
// (ReferenciaRGF5.h), whose rows are checked equal to the builder's before anything is
// timed, and the suite's CALCULA_APAGAR alone at the year's end (the run's floor). Once,
// on the error output, the time of each statement.
#include "MedicaoCaixaRGF.h"
#include "ReferenciaRGF5.h"

#include <stdexcept>

namespace {

using namespace q582;

std::size_t gera(db::Connection &conexao) { return TRGF462DispCaixa::GeraQuadro(conexao, bench::opcoesCaixa()).size(); }

void AnexoVRGFIntercalado(benchmark::State &state)
{
    const TRGF462DispCaixa::Opcoes opcoes = bench::opcoesCaixa();
    {
        db::Connection conexao(bench::parametrosBancoGrande());
        if (bench::FigurasDoConstrutorRGF5(TRGF462DispCaixa::GeraQuadro(conexao, opcoes)) !=
            bench::ReferenciaRGF5(conexao, opcoes))
            throw std::runtime_error("a referência do anexo V do RGF difere do construtor");
    }
    bench::medeComReferencia(
        state, "RGF Anexo V", gera,
        [&opcoes](db::Connection &conexao) { benchmark::DoNotOptimize(bench::ReferenciaRGF5(conexao, opcoes)); },
        {bench::pisoCalculaApagar(opcoes.dataFinal)});
}
BENCHMARK(AnexoVRGFIntercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return q582::bench::executaNaAplicacao(argc, argv); }
