// Annex V (own pension regime) on the large demo database, bimester 6 in thousands with
// the previous exercise's database open, two figures:
//   - the full computation of the 86 lines;
//   - its SQL alone: the statements one run sends (recorded once), each prepared and run
//     straight on the database it went to, with the same parameters.
// Each kind of aggregate is one statement for every line that reads it, so a run sends a
// dozen statements per database whatever the number of lines.
#include "BancoGrande.h"
#include "Medicao.h"
#include "PrincipalQt.h"

#include "platform/Progresso.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"
#include "rreo/anexo05/CalculoAnexo5.h"
#include "shell/BaseDados.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

using namespace q582;

constexpr int Bimestre = 6;

db::ConnectionParams banco(int ano)
{
    db::ConnectionParams params;
    const QFileInfo atual(bench::bancoGrande());
    QDir raiz = atual.dir();
    raiz.cdUp();
    params.database = ano == bench::Ano ? atual.filePath()
                                        : raiz.filePath(QStringLiteral("ARQ%1/QORA%1.FDB").arg(ano));
    return params;
}

struct Anexo5 {
    EstadoExecucao estado;
    Tdm dm{estado};
    QTemporaryDir pasta;
    OpcoesAnexo5 opcoes;

    Anexo5()
    {
        dm.Conexao.open(banco(bench::Ano));
        dm.LigaCadeiaClasse(dm.Conexao);
        if (QFileInfo::exists(banco(bench::Ano - 1).database)) {
            dm.ConexaoAnt.open(banco(bench::Ano - 1));
            opcoes.baseAnterior = true;
        }
        opcoes.bimestre = Bimestre;
        opcoes.ano = bench::Ano;
        opcoes.divisor = 1000;
        opcoes.pastaDados = pasta.path() + u'/';
    }
    std::vector<LinhaCalculadaAnexo5> calcula()
    {
        CalculoAnexo5 c(dm, opcoes);
        ProgressoNulo progresso(200);
        return c.Calcula(progresso);
    }
};

ParametrosConstrutor periodo(int ano)
{
    ParametrosConstrutor p;
    p.DATAI = CalculoAnexo5::Inicio(Bimestre, ano);
    p.DATAF = CalculoAnexo5::Fim(Bimestre, ano);
    return p;
}

// The statements of one run by database: a text sent twice went once to each (the
// previous exercise's statements are the current ones on the other database).
struct Consultas {
    QStringList atual, anterior;
};

const Consultas &consultas()
{
    static const Consultas gravadas = [] {
        Anexo5 anexo;
        GravadorConsultas gravador;
        anexo.calcula();
        Consultas c;
        for (const QString &sql : gravador.consultas()) (c.atual.contains(sql) ? c.anterior : c.atual) << sql;
        return c;
    }();
    return gravadas;
}

void Anexo5Completo(benchmark::State &state)
{
    consultas();
    Anexo5 anexo;
    std::vector<LinhaCalculadaAnexo5> linhas;
    bench::mede(state, "completo", [&] { linhas = anexo.calcula(); });
    for (const auto &l : linhas)
        if (l.linha->seq == anexo5::LinhaResultado)
            state.SetLabel(QStringLiteral("resultado %1 mil, base anterior %2")
                               .arg(l.valores[ACUMULADO], 0, 'f', 2)
                               .arg(anexo.opcoes.baseAnterior ? QStringLiteral("sim") : QStringLiteral("não"))
                               .toStdString());
}
BENCHMARK(Anexo5Completo)->Unit(benchmark::kMillisecond);

void Anexo5SoSql(benchmark::State &state)
{
    const Consultas &sql = consultas();
    db::Connection atual(banco(bench::Ano));
    const bool comAnterior = !sql.anterior.isEmpty();
    db::Connection anterior(banco(comAnterior ? bench::Ano - 1 : bench::Ano));
    const ParametrosConstrutor p = periodo(bench::Ano);
    const ParametrosConstrutor pAnt = periodo(bench::Ano - 1);
    ParametrosConstrutor pAntAteOFim = pAnt;
    pAntAteOFim.DATAF = p.DATAF;  // the asset balances of last year, read up to this period's end
    const auto executa = [](db::Connection &conexao, const QString &texto, const ParametrosConstrutor &par) {
        db::Query q(conexao, texto);
        ConstrutorAnexo::LigaParametros(q, par);
        q.open();
        for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
        q.close();
    };
    static bool impresso = false;
    if (!impresso) {
        // Once, on the error output: where the SQL's time goes, statement by statement.
        impresso = true;
        for (const bool doAnterior : {false, true})
            for (const QString &texto : doAnterior ? sql.anterior : sql.atual) {
                QElapsedTimer relogio;
                relogio.start();
                if (doAnterior) executa(anterior, texto, texto.contains(QStringLiteral("ORDCAI")) ? pAntAteOFim : pAnt);
                else executa(atual, texto, p);
                std::fprintf(stderr, "%s %7.1f ms  %s\n", doAnterior ? "anterior" : "atual   ",
                             double(relogio.nsecsElapsed()) / 1e6, qPrintable(texto.left(110)));
            }
    }
    bench::mede(state, "sql", [&] {
        for (const QString &texto : sql.atual) executa(atual, texto, p);
        for (const QString &texto : sql.anterior)
            executa(anterior, texto, texto.contains(QStringLiteral("ORDCAI")) ? pAntAteOFim : pAnt);
    });
    state.SetLabel(QStringLiteral("%1 + %2 consultas").arg(sql.atual.size()).arg(sql.anterior.size()).toStdString());
}
BENCHMARK(Anexo5SoSql)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) q582::bench::imprimeRazaoSql("Anexo V");
    return resultado;
}
