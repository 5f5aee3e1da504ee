#pragma once
// What the builder benchmarks of annexes VI and XVI share: the large demo database, a
// data module bound to it, the statements one builder run sends (recorded once) and the
// timing of the whole run beside those statements alone, each prepared and run straight
// on a connection with the same parameters. At the end, on the error output, the mean of
// each and the run as a multiple of its SQL.
#include "BancoGrande.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "rreo/ConstrutorAnexo.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace q582::bench {

// Bimester 6 of the exercise, R$1.
inline ParametrosConstrutor fimDoExercicio()
{
    ParametrosConstrutor p;
    p.DATAI = QDate(Ano, 11, 1);
    p.DATAF = QDate(Ano, 12, 31);
    p.DIVISOR = 1;
    p.ANO_REF = QString::number(Ano);
    p.NUM_BIMESTRE = 6;
    return p;
}

inline db::ConnectionParams bancoDaInstalacao()
{
    static const db::ConnectionParams params = [] {
        db::ConnectionParams p;
        p.database = bancoGrande();
        // The builders leave their files in the year's data folder: that of the cached
        // installation, whose program folder is two levels above the database.
        QDir pasta = QFileInfo(p.database).absoluteDir();
        pasta.cdUp();
        pasta.cdUp();
        definePastaPrograma(pasta.absolutePath() + u'/');
        return p;
    }();
    return params;
}

// A data module bound to the large database, with a builder's dataset.
struct ExecucaoConstrutor {
    EstadoExecucao estado;
    Tdm dm{estado};
    ClientDataSet cds{QStringLiteral("cdsAnexo")};
    ProgressoNulo progresso;

    ExecucaoConstrutor()
    {
        estado.USA_PLANO_TCE = QStringLiteral("N");
        dm.Conexao.open(bancoDaInstalacao());
        dm.LigaCadeiaClasse(dm.Conexao);
    }
};

struct Tempo {
    double ms = 0;
    double iteracoes = 0;
};
inline std::map<std::string, Tempo> &tempos()
{
    static std::map<std::string, Tempo> t;
    return t;
}

// Times `passo` per iteration and adds the time to `nome`'s.
template <class Passo>
void mede(benchmark::State &state, const char *nome, Passo &&passo)
{
    Tempo &t = tempos()[nome];
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        passo();
        t.ms += double(relogio.nsecsElapsed()) / 1e6;
    }
    t.iteracoes += double(state.iterations());
}

// The recorded statements, each prepared and run straight on a connection.
inline void executaSql(benchmark::State &state, const QStringList &sql, const ParametrosConstrutor &p)
{
    db::Connection conexao(bancoDaInstalacao());
    mede(state, "sql", [&] {
        for (const QString &texto : sql) {
            db::Query q(conexao, texto);
            ConstrutorAnexo::LigaParametros(q, p);
            q.open();
            for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
            q.close();
        }
    });
    state.SetLabel(QStringLiteral("%1 consultas").arg(sql.size()).toStdString());
}

inline void imprimeRazao(const char *anexo)
{
    const auto &t = tempos();
    const auto tempo = [&t](const char *nome) { return t.count(nome) ? t.at(nome).ms / t.at(nome).iteracoes : 0.0; };
    std::fprintf(stderr, "\n%s (ms): completo %.1f, só o SQL %.1f\n", anexo, tempo("completo"), tempo("sql"));
    if (tempo("sql") > 0) std::fprintf(stderr, "  completo / SQL: %.2fx\n", tempo("completo") / tempo("sql"));
}

}  // namespace q582::bench
