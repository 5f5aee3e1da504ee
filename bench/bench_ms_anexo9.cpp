// Annex IX of the MS court's bimonthly file (unpaid commitments of earlier years by power,
// administration and group), computed from the large demo database at the 6th bimester,
// three figures measured interleaved:
//   - the whole computation into its dataset;
//   - its SQL alone: the statements one run sends (recorded once), run to their last row;
//   - the hand-written reference (ReferenciaAnexo9MS.h), whose rows are checked equal to
//     the builder's before anything is timed.
#include "MedicaoCaixaRGF.h"
#include "ReferenciaAnexo9MS.h"

#include "lrf_xml/ConstrutorRREO9.h"
#include "platform/dataset/ClientDataSet.h"

#include <cmath>
#include <stdexcept>

namespace {

using namespace q582;

constexpr int Bimestre = 6;

std::size_t gera(db::Connection &conexao, ClientDataSet &CDSANX9)
{
    CalculaAnexo9(conexao, Bimestre, CDSANX9);
    return std::size_t(CDSANX9.RecordCount());
}

std::size_t gera(db::Connection &conexao)
{
    ClientDataSet CDSANX9(QStringLiteral("CDSANX9"));
    return gera(conexao, CDSANX9);
}

// The builder's rows against the reference's, amount by amount; a difference ends the run.
void confere(ClientDataSet &cds, const std::map<int, bench::LinhaAnexo9MS> &referencia)
{
    const QStringList montantes{QStringLiteral("INSCANTERIOR"), QStringLiteral("INSCDEZ"), QStringLiteral("CANC"),
                                QStringLiteral("PAGO"), QStringLiteral("APAGAR")};
    std::size_t linhas = 0;
    for (cds.First(); !cds.Eof(); cds.Next(), ++linhas) {
        const int ordem = cds.FieldByName(QStringLiteral("ORDEM")).AsInteger();
        const auto it = referencia.find(ordem);
        bool igual = it != referencia.end();
        for (int i = 0; igual && i < 5; ++i)
            igual = Currency::fromDouble(cds.FieldByName(QStringLiteral("NP_") + montantes[i]).AsFloat()) ==
                        it->second.np[i] &&
                    Currency::fromDouble(cds.FieldByName(QStringLiteral("PR_") + montantes[i]).AsFloat()) ==
                        it->second.pr[i];
        if (!igual)
            throw std::runtime_error(
                QStringLiteral("referência difere do construtor: linha de ordem %1").arg(ordem).toStdString());
    }
    if (linhas != referencia.size())
        throw std::runtime_error(QStringLiteral("referência com %1 linhas, construtor com %2")
                                     .arg(referencia.size())
                                     .arg(linhas)
                                     .toStdString());
}

void Anexo9MSIntercalado(benchmark::State &state)
{
    const std::vector<ConsultaGravada> &consultas = bench::consultasRGF([](db::Connection &c) { return gera(c); });
    db::Connection conexao(bench::parametrosBancoGrande());
    {
        ClientDataSet CDSANX9(QStringLiteral("CDSANX9"));
        gera(conexao, CDSANX9);
        confere(CDSANX9, bench::ReferenciaAnexo9MS(conexao, bench::Ano, Bimestre));
    }
    std::size_t linhas = 0;
    bench::medeIntercalado(state, "Anexo IX do TCE-MS, 6º bimestre",
                           {{"completo", [&] { linhas = gera(conexao); }},
                            {"sql", [&] { bench::executaConsultasRGF(conexao, consultas); }},
                            {"referencia", [&] {
                                 benchmark::DoNotOptimize(bench::ReferenciaAnexo9MS(conexao, bench::Ano, Bimestre));
                             }}});
    state.SetLabel(QStringLiteral("%1 linhas, %2 consultas").arg(linhas).arg(consultas.size()).toStdString());
}
BENCHMARK(Anexo9MSIntercalado)->Iterations(bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return q582::bench::executaNaAplicacao(argc, argv); }
