// Annex XIV on the large demo database (the whole exercise, in thousands), four figures
// interleaved repetition by repetition (Medicao.h):
//   - the full builder run;
//   - its SQL alone: the statements one run sends (recorded once), each prepared and run
//     straight on a connection with the same parameters;
//   - the reference: hand-written grouped statements computing the same figures
//     (ReferenciaAnexo14.h; the annex XIV tests prove them equal to the builder's);
//   - the suite's payment procedure alone over the period, which the payment lines
//     cannot go below.
// Before the timings the builder's figures are checked against the reference's on this
// database: a difference ends the run (see MedicaoConstrutor.h). At the end, each
// statement's time alone.
#include "MedicaoConstrutor.h"
#include "PrincipalQt.h"
#include "ReferenciaAnexo14.h"

#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"

#include <cstdio>
#include <stdexcept>

namespace {

using namespace q582;

ParametrosConstrutor exercicio()
{
    ParametrosConstrutor p;
    p.DATAI = QDate(bench::Ano, 1, 1);
    p.DATAF = QDate(bench::Ano, 12, 31);
    p.DIVISOR = 1000;
    return p;
}

void gera(bench::ExecucaoConstrutor &e, const ParametrosConstrutor &p)
{
    e.progresso.setPosicao(0);
    TRREO_ANX14_REC_DES::GeraQuadro(e.cds, e.progresso, p, e.dm);
}

void confere(bench::ExecucaoConstrutor &e, const ParametrosConstrutor &p)
{
    ConstrutorAnexo c(e.dm, p, e.cds, e.progresso, {});
    db::Connection conexao(bench::parametrosBancoGrande());
    const auto referencia = bench::ReferenciaAnexo14(conexao, p);
    if (TRREO_ANX14_REC_DES::Somas(c) != referencia)
        throw std::runtime_error("o construtor e a referência não dão os mesmos valores neste banco");
    Currency pagamentos;
    for (const int ordem : {8, 9, 10, 12}) pagamentos += referencia.at(ordem).at(2);
    // The cache is named after the database structure only: one made by an older
    // generator may lack the payments from the asset-sale account.
    if (pagamentos.isZero())
        std::fprintf(stderr, "Aviso: o banco %s não tem pagamentos das contas 'AA'; apague a pasta em cache "
                             "para gerá-lo de novo.\n",
                     qPrintable(bench::bancoGrande()));
}

// The floor: the suite's payment procedure alone, every payment of the period walked
// (the builder cannot look its rows up by key).
const QString PisoPagamentos =
    QStringLiteral("SELECT COUNT(*), SUM(A.VAPAG) FROM VIEWVAPAG_ORDPG(:DATAI_TXT, :DATAF_TXT) A");

void Anexo14Intercalado(benchmark::State &state)
{
    const ParametrosConstrutor p = exercicio();
    const QStringList &sql = bench::consultasDe(gera, p, confere);
    bench::ExecucaoConstrutor e;
    bench::medeConstrutorComReferencia(state, "Anexo XIV", [&] { gera(e, p); }, sql, p,
                                       [&](db::Connection &c) { return bench::ReferenciaAnexo14(c, p); },
                                       {PisoPagamentos});
    e.cds.Locate(QStringLiteral("ORDEM"), TRREO_ANX14_REC_DES::LinhaAplicacao);
    state.SetLabel(QStringLiteral("aplicação %1, %2 consultas")
                       .arg(e.cds.FieldByName(QStringLiteral("ACUMULADA")).AsCurrency().toString())
                       .arg(sql.size())
                       .toStdString());
}
BENCHMARK(Anexo14Intercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(
        argc, argv, [] { q582::bench::imprimeTempos(q582::bench::gravacaoDe(gera, exercicio(), confere), exercicio()); });
}
