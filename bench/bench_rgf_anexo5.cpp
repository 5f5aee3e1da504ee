// RGF annex V's cash builder on the large demo database, the consolidated year-end run,
// three figures measured interleaved: the whole table, the statements it sends alone (one
// for the cash of every link, one for the year's unpaid commitments, one for the ledger's
// obligations, whatever the number of links), and the hand-written reference
// (ReferenciaRGF5.h), whose rows are checked equal to the builder's before anything is
// timed. Once, on the error output, the time of each statement.
#include "MedicaoCaixaRGF.h"
#include "ReferenciaRGF5.h"

#include <QElapsedTimer>

#include <cstdio>
#include <stdexcept>

namespace {

using namespace q582;

std::size_t gera(db::Connection &conexao) { return TRGF462DispCaixa::GeraQuadro(conexao, bench::opcoesCaixa()).size(); }

void executa(db::Connection &conexao, const ConsultaGravada &c)
{
    db::Query q(conexao, c.sql);
    for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it) q.setParam(it.key(), it.value());
    for (q.open(); !q.eof(); q.next())
        for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
    q.close();
}

void AnexoVRGFIntercalado(benchmark::State &state)
{
    const std::vector<ConsultaGravada> &consultas = bench::consultasRGF(gera);
    db::Connection conexao(bench::parametrosBancoGrande());
    const TRGF462DispCaixa::Opcoes opcoes = bench::opcoesCaixa();
    if (bench::FigurasDoConstrutorRGF5(TRGF462DispCaixa::GeraQuadro(conexao, opcoes)) !=
        bench::ReferenciaRGF5(conexao, opcoes))
        throw std::runtime_error("a referência do anexo V do RGF difere do construtor");
    for (const ConsultaGravada &c : consultas) {
        QElapsedTimer relogio;
        relogio.start();
        executa(conexao, c);
        std::fprintf(stderr, "%7.1f ms  %s\n", double(relogio.nsecsElapsed()) / 1e6, qPrintable(c.sql.left(110)));
    }
    std::size_t linhas = 0;
    bench::medeIntercalado(state, "RGF Anexo V",
                           {{"completo", [&] { linhas = gera(conexao); }},
                            {"sql", [&] {
                                 for (const ConsultaGravada &c : consultas) executa(conexao, c);
                             }},
                            {"referencia", [&] { benchmark::DoNotOptimize(bench::ReferenciaRGF5(conexao, opcoes)); }}});
    state.SetLabel(QStringLiteral("%1 linhas, %2 consultas").arg(linhas).arg(consultas.size()).toStdString());
}
BENCHMARK(AnexoVRGFIntercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return q582::bench::executaNaAplicacao(argc, argv); }
