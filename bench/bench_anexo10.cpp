// Annex X (education, MDE) on the large demo database, bimester 6 in reais, three figures:
//   - the full computation of the 113 lines;
//   - its SQL alone: the statements one run sends (recorded once), each prepared and run
//     straight on the database with the same parameters;
//   - the hand-written grouped reference (ReferenciaAnexo10.h) over the plain data lines.
// Each kind of aggregate is one statement for every line that reads it, so a run sends a
// handful of statements whatever the number of lines.
#include "BancoGrande.h"
#include "Medicao.h"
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

const QStringList &consultas()
{
    static const QStringList gravadas = [] {
        Anexo10 anexo;
        GravadorConsultas gravador;
        anexo.calcula();
        return gravador.consultas();
    }();
    return gravadas;
}

void Anexo10Completo(benchmark::State &state)
{
    consultas();
    Anexo10 anexo;
    std::vector<LinhaCalculadaAnexo10> linhas;
    bench::mede(state, "completo", [&] { linhas = anexo.calcula(); });
    for (const auto &l : linhas)
        if (l.linha->seq == anexo10::LinhaMinimo25)
            state.SetLabel(QStringLiteral("mínimo de 25%: %1%").arg(l.valores[anexo10::ACUMULADO], 0, 'f', 2).toStdString());
}
BENCHMARK(Anexo10Completo)->Unit(benchmark::kMillisecond);

void Anexo10SoSql(benchmark::State &state)
{
    const QStringList &sql = consultas();
    db::Connection conexao(bench::parametrosBancoGrande());
    const ParametrosConstrutor p = periodo();
    const auto executa = [&](const QString &texto) {
        db::Query q(conexao, texto);
        ConstrutorAnexo::LigaParametros(q, p);
        q.open();
        for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
        q.close();
    };
    static bool impresso = false;
    if (!impresso) {
        // Once, on the error output: where the SQL's time goes, statement by statement.
        impresso = true;
        for (const QString &texto : sql) {
            QElapsedTimer relogio;
            relogio.start();
            executa(texto);
            std::fprintf(stderr, "%7.1f ms  %s\n", double(relogio.nsecsElapsed()) / 1e6, qPrintable(texto.left(110)));
        }
    }
    bench::mede(state, "sql", [&] {
        for (const QString &texto : sql) executa(texto);
    });
    state.SetLabel(QStringLiteral("%1 consultas").arg(sql.size()).toStdString());
}
BENCHMARK(Anexo10SoSql)->Unit(benchmark::kMillisecond);

void Anexo10Referencia(benchmark::State &state)
{
    db::Connection conexao(bench::parametrosBancoGrande());
    const ParametrosConstrutor p = periodo();
    bench::mede(state, "referencia", [&] { benchmark::DoNotOptimize(bench::ReferenciaAnexo10(conexao, p)); });
}
BENCHMARK(Anexo10Referencia)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) {
        q582::bench::imprimeRazaoSql("Anexo X");
        q582::bench::imprimeRazoes("Anexo X");
    }
    return resultado;
}
