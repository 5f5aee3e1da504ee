#pragma once
// What the builder benchmarks on the current exercise's database share (annexes VI, XI,
// XIV and XVI): the large demo database, a data module bound to it, the statements one
// builder run sends (recorded once, after an optional check of the builder's figures
// against a hand-written reference), those statements run straight on a connection with
// the same parameters (the "sql" figure of Medicao.h's interleaved timing), the comparison
// of a reference's lines with the builder's rows, and the time of each statement alone. A
// benchmark whose builder fills more than one dataset derives its run from
// ExecucaoConstrutor.
#include "BancoGrande.h"
#include "Medicao.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "anexos/ConstrutorAnexo.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>

#include <functional>
#include <map>
#include <type_traits>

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

// One recorded statement prepared and run straight on `conexao`.
inline void executaConsulta(db::Connection &conexao, const QString &texto, const ParametrosConstrutor &p)
{
    db::Query q(conexao, texto);
    ConstrutorAnexo::LigaParametros(q, p);
    q.open();
    for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
    q.close();
}

inline void executaConsultas(db::Connection &conexao, const QStringList &sql, const ParametrosConstrutor &p)
{
    for (const QString &texto : sql) executaConsulta(conexao, texto, p);
}

// The same, each statement read to its last row (statements of many rows); `extras`, when
// given, holds beside each statement the parameters it bound besides the run's options.
inline void executaConsultasAteOFim(db::Connection &conexao, const QStringList &sql, const ParametrosConstrutor &p,
                                    const std::vector<ParametrosExtras> &extras = {})
{
    for (qsizetype i = 0; i < sql.size(); ++i) {
        db::Query q(conexao, sql[i]);
        ConstrutorAnexo::LigaParametros(q, p);
        if (std::size_t(i) < extras.size())
            for (const auto &[nome, valor] : extras[std::size_t(i)]) q.setParam(nome, valor);
        for (q.open(); !q.eof(); q.next())
            for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
        q.close();
    }
}

// The statements of a run, each with the parameters it bound besides the run's options.
struct ConsultasGravadas {
    QStringList sql;
    std::vector<ParametrosExtras> extras;
};

// Each recorded statement once more, alone, to its last row, with its time: where the
// time goes (the text's start and end, the sums between them left out). `banco`: the
// database the statements ran on, the large one by default.
inline void imprimeTempos(const ConsultasGravadas &gravadas, const ParametrosConstrutor &p,
                          const db::ConnectionParams &banco = parametrosBancoGrande())
{
    db::Connection conexao(banco);
    for (qsizetype i = 0; i < gravadas.sql.size(); ++i) {
        QElapsedTimer relogio;
        relogio.start();
        executaConsultasAteOFim(conexao, {gravadas.sql[i]}, p, {gravadas.extras[std::size_t(i)]});
        const QString texto = gravadas.sql[i];
        std::fprintf(stderr, "  %8.1f ms  %s\n", double(relogio.nsecsElapsed()) / 1e6,
                     qPrintable(texto.size() <= 200 ? texto : texto.left(80) + QStringLiteral(" ... ") + texto.right(120)));
    }
}

// The statements one run of `gera` with `p` sends, recorded once per program (a
// benchmark calls it with the same arguments each time); `confere` first checks the
// builder's figures and throws on a difference. consultasDe gives the texts alone.
template <class Execucao = ExecucaoConstrutor, class Gera>
const ConsultasGravadas &gravacaoDe(Gera gera, const ParametrosConstrutor &p = fimDoExercicio(),
                                    const std::type_identity_t<std::function<void(Execucao &, const ParametrosConstrutor &)>> &confere = {})
{
    static const ConsultasGravadas gravadas = [&] {
        Execucao e;
        if (confere) confere(e, p);
        GravadorConsultas gravador;
        gera(e, p);
        return ConsultasGravadas{gravador.consultas(), gravador.extras()};
    }();
    return gravadas;
}

template <class Execucao = ExecucaoConstrutor, class Gera>
const QStringList &consultasDe(Gera gera, const ParametrosConstrutor &p = fimDoExercicio(),
                               const std::type_identity_t<std::function<void(Execucao &, const ParametrosConstrutor &)>> &confere = {})
{
    return gravacaoDe<Execucao>(gera, p, confere).sql;
}

// The floor of a run that calls the suite's procedures: each call alone, with the run's
// period, every row computed (the module cannot ask a procedure for fewer rows than its
// arguments give). The statements name the run's parameters as the builders bind them.
inline const QString PisoCalculaApagar =
    QStringLiteral("SELECT COUNT(*), SUM(A.APAGAR) FROM CALCULA_APAGAR(:DATAF_TXT) A");
inline const QString PisoDespesaNivel =
    QStringLiteral("SELECT COUNT(*), SUM(N.EMPATUAL) FROM DESPESA_NIVEL(:DATAI_TXT, :DATAF_TXT) N");
inline const QString PisoReceitaNivel =
    QStringLiteral("SELECT COUNT(*), SUM(N.ATUAL) FROM RECEITA_NIVEL(:DATAI_TXT, :DATAF_TXT) N");

// The three figures of a builder's benchmark interleaved (Medicao.h): `completo` (the
// whole run), the recorded statements `sql` with `p`, each run straight on a connection
// (their first row: statements of one row), and `referencia(conexao)` on the large
// database; with `piso`, a fourth: those statements alone (the suite's procedures the run
// calls, the time it cannot go below).
template <class Completo, class Referencia>
void medeConstrutorComReferencia(benchmark::State &state, const char *titulo, Completo completo,
                                 const QStringList &sql, const ParametrosConstrutor &p, Referencia referencia,
                                 const QStringList &piso = {})
{
    db::Connection conexao(parametrosBancoGrande());
    std::vector<FiguraIntercalada> figuras = {
        {"completo", completo},
        {"sql", [&] { executaConsultas(conexao, sql, p); }},
        {"referencia", [&] { benchmark::DoNotOptimize(referencia(conexao)); }}};
    if (!piso.isEmpty()) figuras.push_back({"procedimento", [&] { executaConsultas(conexao, piso, p); }});
    medeIntercalado(state, titulo, figuras);
}

// The reference's figures beside the builder's: each line of `referencia` (by its key) is
// located in `cds` by `campoChave`, and its values are compared with the columns
// `colunas`, in order. Every difference is added to `diferencas`, prefixed by `prefixo`
// (the database, where a benchmark checks two).
template <class Valores>
void comparaLinhas(ClientDataSet &cds, const QString &campoChave, const char *const *colunas,
                   const std::map<int, Valores> &referencia, QStringList &diferencas, const QString &prefixo = {})
{
    for (const auto &[chave, v] : referencia) {
        if (!cds.Locate(campoChave, chave)) {
            diferencas << prefixo + QStringLiteral("linha %1 ausente do construtor").arg(chave);
            continue;
        }
        for (std::size_t k = 0; k < v.size(); ++k) {
            const Currency construtor = cds.FieldByName(QString::fromLatin1(colunas[k])).AsCurrency();
            if (construtor != v[k])
                diferencas << prefixo + QStringLiteral("linha %1 %2: construtor %3, referência %4")
                                            .arg(chave)
                                            .arg(QString::fromLatin1(colunas[k]), construtor.toString(), v[k].toString());
        }
    }
}

}  // namespace q582::bench
