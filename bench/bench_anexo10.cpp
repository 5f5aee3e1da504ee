// Annex X (education, MDE) on the large demo database, bimester 6 in reais, four figures
// interleaved repetition by repetition (after a check that the reference gives the
// computation's figures):
//   - the full computation of the 113 lines;
//   - its SQL alone: the statements one run sends (recorded once), each prepared and run
//     straight on the database with the same parameters;
//   - the hand-written grouped reference (ReferenciaAnexo10.h) over every line that reads
//     the database;
//   - the suite's procedures the computation reads (RECEITA_NIVEL, DESPESA_NIVEL,
//     DEDUCOES_FUNDEB, CALCULA_APAGAR), each called alone for the period: its floor.
// Each kind of aggregate is one statement for every line that reads it, so a run sends a
// handful of statements whatever the number of lines.
#include "MedicaoConstrutor.h"
#include "PrincipalQt.h"
#include "ReferenciaAnexo10.h"

#include "platform/Progresso.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo10/CalculoAnexo10.h"
#include "shell/BaseDados.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

using namespace q582;

constexpr int Bimestre = 6;

struct Anexo10 {
    EstadoExecucao estado;
    Tdm dm{estado};
    OpcoesAnexo10 opcoes;

    Anexo10()
    {
        dm.Conexao.open(bench::parametrosBancoGrande());
        dm.LigaCadeiaClasse(dm.Conexao);
        opcoes.bimestre = Bimestre;
        opcoes.ano = bench::Ano;
        opcoes.divisor = 1;
    }
    std::vector<LinhaCalculadaAnexo10> calcula()
    {
        CalculoAnexo10 c(dm, opcoes);
        ProgressoNulo progresso(200);
        return c.Calcula(progresso);
    }
};

ParametrosConstrutor periodo()
{
    ParametrosConstrutor p;
    p.DATAI = QDate(bench::Ano, 2 * Bimestre - 1, 1);
    p.DATAF = QDate(bench::Ano, 12, 31);
    return p;
}

// The reference's figures against the computation's, line by line (in reais, 2 decimals);
// throws on the first run that differs, before anything is timed.
void confereReferencia(const std::vector<LinhaCalculadaAnexo10> &linhas,
                       const std::map<int, bench::ValoresReferencia10> &referencia)
{
    using namespace anexo10;
    QStringList diferencas;
    for (const auto &[seq, v] : referencia) {
        const LinhaCalculadaAnexo10 *l = nullptr;
        for (const auto &c : linhas)
            if (c.linha->seq == seq) l = &c;
        if (!l) {
            diferencas << QStringLiteral("linha %1 ausente do cálculo").arg(seq);
            continue;
        }
        for (const ColunaAnexo10 c : {PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO, RESTOS}) {
            const QString calculado = QString::number(l->valores[c], 'f', 2);
            const QString esperado = QString::number(v[c].toDouble(), 'f', 2);
            if (calculado != esperado)
                diferencas << QStringLiteral("linha %1 coluna %2: cálculo %3, referência %4").arg(seq).arg(int(c)).arg(calculado, esperado);
        }
    }
    if (!diferencas.isEmpty()) throw std::runtime_error(diferencas.join(u'\n').toStdString());
    std::fprintf(stderr, "Anexo X: a referência dá as %zu linhas que leem o banco (de %zu) iguais ao cálculo\n",
                 referencia.size(), linhas.size());
}

const QStringList &consultas()
{
    static const QStringList gravadas = [] {
        Anexo10 anexo;
        db::Connection conexao(bench::parametrosBancoGrande());
        confereReferencia(anexo.calcula(), bench::ReferenciaAnexo10Completa(conexao, periodo()));
        GravadorConsultas gravador;
        anexo.calcula();
        return gravador.consultas();
    }();
    return gravadas;
}

// The three figures interleaved, repetition by repetition (Medicao.h).
void Anexo10Intercalado(benchmark::State &state)
{
    const QStringList &sql = consultas();
    Anexo10 anexo;
    db::Connection conexao(bench::parametrosBancoGrande());
    const ParametrosConstrutor p = periodo();
    // Once, on the error output: where the SQL's time goes, statement by statement.
    for (const QString &texto : sql) {
        QElapsedTimer relogio;
        relogio.start();
        bench::executaConsulta(conexao, texto, p);
        std::fprintf(stderr, "%7.1f ms  %s\n", double(relogio.nsecsElapsed()) / 1e6, qPrintable(texto.left(110)));
    }
    // The floor: the suite's procedures the computation calls, each alone for the period
    // (the FUNDEB deductions as the computation calls them, one call per code mask).
    QStringList piso{bench::PisoReceitaNivel, bench::PisoDespesaNivel, bench::PisoCalculaApagar};
    for (const QString &texto : sql)
        if (texto.contains(QStringLiteral("DEDUCOES_FUNDEB"))) piso << texto;
    bench::medeIntercalado(state, "Anexo X",
                           {{"completo", [&] { benchmark::DoNotOptimize(anexo.calcula()); }},
                            {"sql", [&] { bench::executaConsultas(conexao, sql, p); }},
                            {"referencia", [&] { benchmark::DoNotOptimize(bench::ReferenciaAnexo10Completa(conexao, p)); }},
                            {"procedimento", [&] { bench::executaConsultas(conexao, piso, p); }}});
    state.SetLabel(QStringLiteral("%1 consultas").arg(sql.size()).toStdString());
}
BENCHMARK(Anexo10Intercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(argc, argv);
}
