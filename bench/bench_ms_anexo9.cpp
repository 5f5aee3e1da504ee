// Annex IX of the MS court's bimonthly file (unpaid commitments of earlier years by power,
// administration and group), computed from the large demo database at the 6th bimester:
// the whole computation into its dataset beside its one statement alone (see
// MedicaoCaixaRGF.h).
#include "MedicaoCaixaRGF.h"

#include "lrf_xml/ConstrutorRREO9.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

using namespace q582;

std::size_t gera(db::Connection &conexao)
{
    ClientDataSet CDSANX9(QStringLiteral("CDSANX9"));
    CalculaAnexo9(conexao, 6, CDSANX9);
    return std::size_t(CDSANX9.RecordCount());
}

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaCompletoESql(argc, argv, "Anexo9MS", gera, "Anexo IX do TCE-MS, 6º bimestre");
}
