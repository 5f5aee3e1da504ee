#pragma once
// What the builder benchmarks of annexes VI and XVI share: the large demo database, a
// data module bound to it, the statements one builder run sends (recorded once) and the
// timing of the whole run beside those statements alone, each prepared and run straight
// on a connection with the same parameters (Medicao.h prints the means and the ratio).
#include "BancoGrande.h"
#include "Medicao.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "rreo/ConstrutorAnexo.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>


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

// A data module bound to the large database, with a builder's dataset.
struct ExecucaoConstrutor {
    EstadoExecucao estado;
    Tdm dm{estado};
    ClientDataSet cds{QStringLiteral("cdsAnexo")};
    ProgressoNulo progresso;

    ExecucaoConstrutor()
    {
        estado.USA_PLANO_TCE = QStringLiteral("N");
        dm.Conexao.open(parametrosBancoGrande());
        dm.LigaCadeiaClasse(dm.Conexao);
    }
};

// The recorded statements, each prepared and run straight on a connection.
inline void executaSql(benchmark::State &state, const QStringList &sql, const ParametrosConstrutor &p)
{
    db::Connection conexao(parametrosBancoGrande());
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

// The statements one year-end run of `gera` sends, recorded once per program.
template <class Gera>
const QStringList &consultasDe(Gera gera)
{
    static const QStringList gravadas = [&gera] {
        ExecucaoConstrutor e;
        GravadorConsultas gravador;
        gera(e, fimDoExercicio());
        return gravador.consultas();
    }();
    return gravadas;
}

// The whole year-end run of `gera`, labelled with what `rotulo` reads of its dataset.
template <class Gera, class Rotulo>
void medeCompleto(benchmark::State &state, Gera gera, Rotulo rotulo)
{
    consultasDe(gera);
    ExecucaoConstrutor e;
    const ParametrosConstrutor p = fimDoExercicio();
    mede(state, "completo", [&] { gera(e, p); });
    state.SetLabel(rotulo(e.cds).toStdString());
}

}  // namespace q582::bench
