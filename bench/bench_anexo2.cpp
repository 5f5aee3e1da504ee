// Annex II on the large demo database (bimester 6, in reais), four figures interleaved
// repetition by repetition (Medicao.h):
//   - the full builder run (its statements, the rows and their arithmetic, the data file);
//   - its SQL alone: the statements one run sends (recorded once), each prepared and run
//     straight on a connection with the same parameters, to its last row;
//   - the hand-written reference (ReferenciaAnexo2.h);
//   - the suite's DESPESA_NIVEL alone for the period, which the annex's figures are read
//     from: the floor of the run.
// Before the timings every row of the builder is checked against the reference's
// figures on this database: a difference ends the run.
#include "MedicaoConstrutor.h"
#include "PrincipalQt.h"
#include "ReferenciaAnexo2.h"

#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"

#include <cstdio>
#include <stdexcept>

namespace {

using namespace q582;
using T = TRREO_ANX2_DESPESA;

const auto gera = [](bench::ExecucaoConstrutor &e, const ParametrosConstrutor &p) {
    T::GeraQuadro(e.cds, e.progresso, p, e.dm);
};

// The reference's figures of a builder row: a subfunction's, a function's (its code in
// CODIGO), a section's total or the grand total.
bench::ValoresReferencia2 valoresDaLinha(const bench::GruposReferencia2 &grupos, int grupo, int funcao, int codigo)
{
    bench::ValoresReferencia2 v{};
    for (const auto &[chave, s] : grupos) {
        const auto &[intra, f, subfuncao] = chave;
        const bool naLinha = grupo == T::GrupoTotal ||
                             (grupo == T::GrupoTotalDespesas && intra == 0) || (grupo == T::GrupoTotalIntra && intra == 1) ||
                             ((grupo == T::GrupoDespesas) == (intra == 0) && (grupo == T::GrupoDespesas || grupo == T::GrupoIntra) &&
                              f == funcao && (codigo == funcao || codigo == subfuncao));
        if (!naLinha) continue;
        for (std::size_t k = 0; k < v.size(); ++k) v[k] += s[k];
    }
    return v;
}

void confere(bench::ExecucaoConstrutor &e, const ParametrosConstrutor &p)
{
    gera(e, p);
    db::Connection conexao(bench::parametrosBancoGrande());
    const bench::GruposReferencia2 grupos = bench::ReferenciaAnexo2(conexao, p);
    static const char *const colunas[] = {"DOT_INICIAL", "CRED_ADD", "DEMP_PER", "DEMP_ACUM", "DLIQ_PER", "DLIQ_ACUM"};
    QStringList diferencas;
    int linhas = 0;
    for (e.cds.First(); !e.cds.Eof(); e.cds.Next(), ++linhas) {
        const int grupo = e.cds.FieldByName(QStringLiteral("GRUPO")).AsInteger();
        const int funcao = e.cds.FieldByName(QStringLiteral("FUNCAO")).AsString().toInt();
        const int codigo = e.cds.FieldByName(QStringLiteral("CODIGO")).AsString().toInt();
        const bench::ValoresReferencia2 v = valoresDaLinha(grupos, grupo, funcao, codigo);
        for (std::size_t k = 0; k < v.size(); ++k) {
            const Currency construtor = e.cds.FieldByName(QString::fromLatin1(colunas[k])).AsCurrency();
            if (construtor != v[k])
                diferencas << QStringLiteral("grupo %1 função %2 código %3 %4: construtor %5, referência %6")
                                  .arg(grupo)
                                  .arg(funcao)
                                  .arg(codigo)
                                  .arg(QString::fromLatin1(colunas[k]), construtor.toString(), v[k].toString());
        }
    }
    if (!diferencas.isEmpty()) throw std::runtime_error(diferencas.join(u'\n').toStdString());
    std::fprintf(stderr, "Anexo II: a referência dá as %d linhas iguais ao construtor\n", linhas);
}

void Anexo2Intercalado(benchmark::State &state)
{
    const ParametrosConstrutor p = bench::fimDoExercicio();
    const QStringList &sql = bench::consultasDe(gera, p, confere);
    bench::ExecucaoConstrutor e;
    db::Connection conexao(bench::parametrosBancoGrande());
    bench::medeIntercalado(state, "Anexo II",
                           {{"completo", [&] { gera(e, p); }},
                            {"sql", [&] { bench::executaConsultasAteOFim(conexao, sql, p); }},
                            {"referencia", [&] { benchmark::DoNotOptimize(bench::ReferenciaAnexo2(conexao, p)); }},
                            {"procedimento", [&] { bench::executaConsultas(conexao, {bench::PisoDespesaNivel}, p); }}});
    e.cds.Locate(QStringLiteral("GRUPO"), T::GrupoTotal);
    state.SetLabel(QStringLiteral("%1 linhas, total liquidado %2, %3 consulta(s)")
                       .arg(e.cds.RecordCount())
                       .arg(e.cds.FieldByName(QStringLiteral("DLIQ_ACUM")).AsCurrency().toString())
                       .arg(sql.size())
                       .toStdString());
}
BENCHMARK(Anexo2Intercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(argc, argv);
}
