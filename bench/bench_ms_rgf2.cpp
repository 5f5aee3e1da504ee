// Line 28 of RGF annex II in the MS court's four-monthly file, when the report left no row
// for it: the entity's non-processed unpaid commitments at the three quadrimester ends,
// from the large demo database, beside its one statement alone (see MedicaoCaixaRGF.h).
#include "MedicaoCaixaRGF.h"

#include "lrf_xml/ConstrutoresRGF.h"

namespace {

using namespace q582;

std::size_t gera(db::Connection &conexao)
{
    const RestosNaoProcessadosLrf r = LeRestosNaoProcessados(conexao, {{30, 4}, {31, 8}, {31, 12}});
    benchmark::DoNotOptimize(r.saldo);
    return std::size_t(r.aPagar.size());
}

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaCompletoESql(argc, argv, "RGF2Linha28", gera, "RGF Anexo II do TCE-MS, linha 28");
}
