// Annex VI (the nominal result) on the large demo database, bimester 6 in R$1, own ledger,
// three figures interleaved repetition by repetition (Medicao.h): the whole builder run,
// the statements it sends alone (see MedicaoConstrutor.h), and the hand-written reference
// (ReferenciaAnexo6.h). Before the timings the builder's lines that read the database are
// checked against the reference's on this database: a difference ends the run. Three
// statements serve every line, each read once: the ledger, the cash book and the
// privatisation receipts.
#include "MedicaoConstrutor.h"
#include "PrincipalQt.h"
#include "ReferenciaAnexo6.h"

#include "rreo/anexo06/uRREO_ANX6.h"

#include <QElapsedTimer>

#include <cstdio>
#include <stdexcept>

namespace {

using namespace q582;

const auto gera = [](bench::ExecucaoConstrutor &e, const ParametrosConstrutor &p) {
    e.progresso.setPosicao(0);
    TRREO_ANX6::GeraQuadro(e.cds, e.progresso, QStringLiteral("6"), p.DIVISOR, p, e.dm);
};

// The builder's rows against the reference's lines (R$1: the rows hold reais).
void confere(bench::ExecucaoConstrutor &e, const ParametrosConstrutor &p)
{
    gera(e, p);
    db::Connection conexao(bench::parametrosBancoGrande());
    static const char *const colunas[] = {"EXER_ANT", "BIM_ANT", "BIM_ATUAL"};
    QStringList diferencas;
    const auto referencia = bench::ReferenciaAnexo6(conexao, p);
    bench::comparaLinhas(e.cds, QStringLiteral("SEQ"), colunas, referencia, diferencas);
    if (!diferencas.isEmpty()) throw std::runtime_error(diferencas.join(u'\n').toStdString());
    std::fprintf(stderr, "Anexo VI: a referência dá as %zu linhas que leem o banco iguais ao construtor\n",
                 referencia.size());
}

void Anexo6Intercalado(benchmark::State &state)
{
    const ParametrosConstrutor p = bench::fimDoExercicio();
    const QStringList &sql = bench::consultasDe(gera, p, confere);
    bench::ExecucaoConstrutor e;
    bench::medeConstrutorComReferencia(state, "Anexo VI", [&] { gera(e, p); }, sql, p,
                                       [&](db::Connection &c) { return bench::ReferenciaAnexo6(c, p); });
    e.cds.Locate(QStringLiteral("SEQ"), TRREO_ANX6::LinhaDividaFiscalLiquida);
    state.SetLabel(QStringLiteral("dívida fiscal líquida %1, %2 consultas")
                       .arg(e.cds.FieldByName(QStringLiteral("BIM_ATUAL")).AsCurrency().toString())
                       .arg(sql.size())
                       .toStdString());
}
BENCHMARK(Anexo6Intercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

// Each recorded statement once more, alone: where the time goes.
void imprimeConsultas()
{
    db::Connection conexao(bench::parametrosBancoGrande());
    const ParametrosConstrutor p = bench::fimDoExercicio();
    for (const QString &texto : bench::consultasDe(gera, p, confere)) {
        QElapsedTimer relogio;
        relogio.start();
        bench::executaConsulta(conexao, texto, p);
        std::fprintf(stderr, "  %8.1f ms  %s\n", double(relogio.nsecsElapsed()) / 1e6,
                     qPrintable(texto.left(60) + QStringLiteral(" ... ") + texto.right(120)));
    }
}

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(argc, argv, imprimeConsultas);
}
