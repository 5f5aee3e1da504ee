// Annex IX (unpaid commitments carried over, by power and organ) on the large demo
// database, bimester 6 in R$1, four figures interleaved repetition by repetition
// (Medicao.h): the whole computation, the statements it sends alone (each run to its last
// row, as the computation reads them), the hand-written reference (ReferenciaAnexo9.h),
// and the suite's CALCULA_APAGAR alone at the period end, which the amounts still to pay
// cannot go below. Before the timings every row of the computation is checked
// against the reference's figures on this database: a difference ends the run. Eight
// statements whatever the number of rows: the row list, the organ kinds and one per value
// (these bind the appropriations the row list found).
#include "MedicaoConstrutor.h"
#include "PrincipalQt.h"
#include "ReferenciaAnexo9.h"

#include "rreo/anexo09/RestosPoderOrgao.h"


#include <cstdio>
#include <stdexcept>

namespace {

using namespace q582;

const PeriodoAnexo09 Periodo = PeriodoAnexo09::Do(bench::Ano, 6);

// The parameters the computation binds: the period from 31.12 of the year before.
ParametrosConstrutor parametros()
{
    ParametrosConstrutor p = bench::fimDoExercicio();
    p.DATAI = Periodo.inicio;
    p.DATAF = Periodo.fim;
    return p;
}

const auto gera = [](bench::ExecucaoConstrutor &e, const ParametrosConstrutor &) {
    RestosPoderOrgao::RESTOS_NRP_RP(e.cds, e.progresso, Periodo, 0, e.dm);
};

// Every row of the computation (R$1) against the reference's figures for its key.
void confere(bench::ExecucaoConstrutor &e, const ParametrosConstrutor &p)
{
    gera(e, p);
    db::Connection conexao(bench::parametrosBancoGrande());
    const bench::SomasReferencia9 somas = bench::ReferenciaAnexo9(conexao, p);
    QStringList diferencas;
    int linhas = 0;
    for (e.cds.First(); !e.cds.Eof(); e.cds.Next(), ++linhas) {
        const int ordem = e.cds.FieldByName(QStringLiteral("ORDEM")).AsInteger();
        const int grupo = e.cds.FieldByName(QStringLiteral("GRUPO")).AsInteger();
        const QString orgao = e.cds.FieldByName(QStringLiteral("ORGAO")).AsString();
        const bench::ValoresReferencia9 v = bench::LinhaReferencia9(somas, ordem, grupo, orgao);
        for (int k = 0; k < RestosPoderOrgao::ColunasValor.size(); ++k) {
            const Currency construtor = e.cds.FieldByName(RestosPoderOrgao::ColunasValor[k]).AsCurrency();
            if (construtor != v[std::size_t(k)])
                diferencas << QStringLiteral("ordem %1 grupo %2 órgão %3 %4: construtor %5, referência %6")
                                  .arg(ordem)
                                  .arg(grupo)
                                  .arg(orgao, RestosPoderOrgao::ColunasValor[k], construtor.toString(),
                                       v[std::size_t(k)].toString());
        }
    }
    if (!diferencas.isEmpty()) throw std::runtime_error(diferencas.join(u'\n').toStdString());
    std::fprintf(stderr, "Anexo IX: a referência dá as %d linhas iguais ao construtor\n", linhas);
}

void Anexo9Intercalado(benchmark::State &state)
{
    const ParametrosConstrutor p = parametros();
    const bench::ConsultasGravadas &gravadas = bench::gravacaoDe(gera, p, confere);
    const QStringList &sql = gravadas.sql;
    bench::ExecucaoConstrutor e;
    db::Connection conexao(bench::parametrosBancoGrande());
    bench::medeIntercalado(state, "Anexo IX",
                           {{"completo", [&] { gera(e, p); }},
                            {"sql", [&] { bench::executaConsultasAteOFim(conexao, sql, p, gravadas.extras); }},
                            {"referencia", [&] { benchmark::DoNotOptimize(bench::ReferenciaAnexo9(conexao, p)); }},
                            // The floor: CALCULA_APAGAR alone at the period end, every commitment of the year
                            // computed (the amounts still to pay cannot be asked for a few commitments).
                            {"procedimento", [&] { bench::executaConsulta(conexao, bench::PisoCalculaApagar, p); }}});
    e.cds.Locate(QStringLiteral("ORDEM"), 99);
    state.SetLabel(QStringLiteral("%1 linhas, a pagar %2, %3 consultas")
                       .arg(e.cds.RecordCount())
                       .arg((e.cds.FieldByName(QStringLiteral("RP_APAGAR")).AsCurrency() +
                             e.cds.FieldByName(QStringLiteral("RPN_APAGAR")).AsCurrency())
                                .toString())
                       .arg(sql.size())
                       .toStdString());
}
BENCHMARK(Anexo9Intercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(argc, argv, [] {
        bench::imprimeTempos(bench::gravacaoDe(gera, parametros(), confere), parametros());
    });
}
