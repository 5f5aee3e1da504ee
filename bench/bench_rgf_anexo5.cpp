// RGF annex V's cash builder on the large demo database, the consolidated year-end run:
// the whole table beside the statements it sends alone (one for the cash of every link,
// one for the year's unpaid commitments, one for the ledger's obligations, whatever the
// number of links).
#include "MedicaoCaixaRGF.h"

namespace {

using namespace q582;

std::size_t gera(db::Connection &conexao) { return TRGF462DispCaixa::GeraQuadro(conexao, bench::opcoesCaixa()).size(); }

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaCompletoESql(argc, argv, "AnexoVRGF", gera, "RGF Anexo V");
}
