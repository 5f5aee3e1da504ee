// Annex VI (the nominal result) on the large demo database, bimester 6 in R$1, own ledger:
// the whole builder run beside the statements it sends alone (see MedicaoConstrutor.h).
// Three statements serve every line, each read once: the ledger, the cash book and the
// privatisation receipts.
#include "MedicaoConstrutor.h"
#include "PrincipalQt.h"

#include "rreo/anexo06/uRREO_ANX6.h"

namespace {

using namespace q582;

const auto gera = [](bench::ExecucaoConstrutor &e, const ParametrosConstrutor &p) {
    e.progresso.setPosicao(0);
    TRREO_ANX6::GeraQuadro(e.cds, e.progresso, QStringLiteral("6"), p.DIVISOR, p, e.dm);
};

void Anexo6Completo(benchmark::State &state)
{
    bench::medeCompleto(state, gera, [](bench::ExecucaoConstrutor &e) {
        e.cds.Locate(QStringLiteral("SEQ"), TRREO_ANX6::LinhaDividaFiscalLiquida);
        return QStringLiteral("dívida fiscal líquida %1").arg(e.cds.FieldByName(QStringLiteral("BIM_ATUAL")).AsCurrency().toString());
    });
}
BENCHMARK(Anexo6Completo)->Unit(benchmark::kMillisecond);

void Anexo6SoSql(benchmark::State &state)
{
    bench::executaSql(state, bench::consultasDe(gera), bench::fimDoExercicio());
}
BENCHMARK(Anexo6SoSql)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) q582::bench::imprimeRazaoSql("Anexo VI");
    return resultado;
}
