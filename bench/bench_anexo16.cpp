// Annex XVI (health spending) on the large demo database, bimester 6 in R$1, four
// figures interleaved repetition by repetition (Medicao.h): the whole builder run, the
// statements it sends alone (see MedicaoConstrutor.h), the hand-written grouped
// reference (ReferenciaAnexo16.h), and the suite's CALCULA_APAGAR alone at the year's end
// (the run's floor). Before the timings the builder's figures are checked
// against the reference's on this database: a difference ends the run. One statement
// per kind of sum serves every line; the unpaid-commitment procedure runs once.
#include "MedicaoConstrutor.h"
#include "PrincipalQt.h"
#include "ReferenciaAnexo16.h"

#include "rreo/anexo16/uRREO_ANX16.h"

#include <cstdio>
#include <stdexcept>

namespace {

using namespace q582;

const auto gera = [](bench::ExecucaoConstrutor &e, const ParametrosConstrutor &p) {
    e.progresso.setPosicao(0);
    TRREO_ANX16::GeraQuadro(e.cds, e.progresso, QStringLiteral("6"), p.DIVISOR, p, e.dm);
};

// The builder's rows against the reference's lines (R$1: the rows hold reais).
void confere(bench::ExecucaoConstrutor &e, const ParametrosConstrutor &p)
{
    gera(e, p);
    db::Connection conexao(bench::parametrosBancoGrande());
    static const char *const colunas[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "NPROCESSADO", "ALTERACAO"};
    QStringList diferencas;
    const auto referencia = bench::ReferenciaAnexo16(conexao, p);
    bench::comparaLinhas(e.cds, QStringLiteral("ORDEM"), colunas, referencia, diferencas);
    if (!diferencas.isEmpty()) throw std::runtime_error(diferencas.join(u'\n').toStdString());
    std::fprintf(stderr, "Anexo XVI: a referência dá as %zu linhas que leem o banco iguais ao construtor\n",
                 referencia.size());
}

void Anexo16Intercalado(benchmark::State &state)
{
    const ParametrosConstrutor p = bench::fimDoExercicio();
    const QStringList &sql = bench::consultasDe(gera, p, confere);
    bench::ExecucaoConstrutor e;
    bench::medeConstrutorComReferencia(state, "Anexo XVI", [&] { gera(e, p); }, sql, p,
                                       [&](db::Connection &c) { return bench::ReferenciaAnexo16(c, p); },
                                       {bench::PisoCalculaApagar});
    e.cds.Locate(QStringLiteral("ORDEM"), TRREO_ANX16::LinhaDespesasProprias);
    state.SetLabel(QStringLiteral("despesas próprias %1, %2 consultas")
                       .arg(e.cds.FieldByName(QStringLiteral("ACUMULADA")).AsCurrency().toString())
                       .arg(sql.size())
                       .toStdString());
}
BENCHMARK(Anexo16Intercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(argc, argv, [] {
        const q582::ParametrosConstrutor p = q582::bench::fimDoExercicio();
        q582::bench::imprimeTempos(q582::bench::gravacaoDe(gera, p, confere), p);
    });
}
