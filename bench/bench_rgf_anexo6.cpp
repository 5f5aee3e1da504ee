// RGF annex VI's unpaid-commitment builder on the large demo database, the consolidated
// year-end run in R$1: the whole table (the cash table included) beside the statements it
// sends alone (two readings of the unpaid commitments, at 31 December and 1 January, and
// the cash builder's three).
#include "MedicaoCaixaRGF.h"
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

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaCompletoESql(argc, argv, "AnexoVIRGF", gera, "RGF Anexo VI");
}
