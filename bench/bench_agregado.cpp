// Typical aggregate queries of the annex builders on a large municipality (the cached
// demo installation of BancoGrande.h). The statements that read a procedure of the suite
// are also measured interleaved beside a hand-written reference over the tables, whose
// amount is checked equal to theirs first.
#include "BancoGrande.h"
#include "Medicao.h"

#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using q582::bench::Ano;
using q582::bench::bancoGrande;

// Runs `sql` (one row, one amount) once per iteration on the large database.
void consulta(benchmark::State &state, const QString &sql)
{
    q582::db::ConnectionParams params;
    params.database = bancoGrande();
    q582::db::Connection conexao(params);
    q582::db::Query q(conexao, sql);
    q582::Currency resultado;
    for (auto _ : state) {
        q.open();
        resultado = q.isNull(0) ? q582::Currency() : q.value(0).value<q582::Currency>();
        q.close();
        benchmark::DoNotOptimize(resultado);
    }
    state.SetLabel(resultado.toString().toStdString());
}

// The one amount of `sql` on `conexao`.
q582::Currency valorDe(q582::db::Connection &conexao, const QString &sql)
{
    q582::db::Query q(conexao, sql);
    q.open();
    const q582::Currency valor = q.eof() || q.isNull(0) ? q582::Currency() : q.value(0).value<q582::Currency>();
    q.close();
    return valor;
}

// `sql` and its reference over the tables, measured interleaved after a check that both
// give the same amount.
void comReferencia(benchmark::State &state, const char *titulo, const QString &sql, const QString &referencia)
{
    q582::db::ConnectionParams params;
    params.database = bancoGrande();
    q582::db::Connection conexao(params);
    const q582::Currency valor = valorDe(conexao, sql);
    if (valor != valorDe(conexao, referencia))
        throw std::runtime_error(std::string("referência difere da consulta: ") + titulo);
    q582::bench::medeIntercalado(state, titulo,
                                 {{"sql", [&] { benchmark::DoNotOptimize(valorDe(conexao, sql)); }},
                                  {"referencia", [&] { benchmark::DoNotOptimize(valorDe(conexao, referencia)); }}});
    state.SetLabel(valor.toString().toStdString());
}

// Annex I revenue line: receipts of a nature prefix in the second bimester.
void ReceitaDaNaturezaNoBimestre(benchmark::State &state, const char *prefixo)
{
    consulta(state, QStringLiteral("SELECT SUM(RECEIT.VAREC) AS PERIODO FROM RECEIT "
                                   "INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                                   "WHERE (RECDIS.EXTRA = 'N') AND (RECDIS.CODRE LIKE '%1%') "
                                   "AND RECEIT.DTLAN BETWEEN '01.03.%2' AND '30.04.%2'")
                        .arg(QLatin1String(prefixo))
                        .arg(Ano));
}
BENCHMARK_CAPTURE(ReceitaDaNaturezaNoBimestre, iptu, "1112.02")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReceitaDaNaturezaNoBimestre, correntes, "1")->Unit(benchmark::kMillisecond);

// Annex I expenditure line: personnel expense liquidated up to the end of the year.
void LiquidadoAteOFimDoAno(benchmark::State &state)
{
    consulta(state, QStringLiteral("SELECT CAST(COALESCE(SUM(VIEWLIQ.VADEM), 0) AS NUMERIC(18,2)) FROM VIEWLIQ "
                                   "INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP "
                                   "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                                   "WHERE VIEWLIQ.DATAE <= '31.12.%1' AND (DESPES.CATEC LIKE '3.1%') "
                                   "AND (DESPES.CATEC NOT LIKE '_._.91%')")
                        .arg(Ano));
}
BENCHMARK(LiquidadoAteOFimDoAno)->Unit(benchmark::kMillisecond);

// One statement for several lines (three expenditure groups' liquidations to date) in the
// three shapes a builder can give it: the lines' conditions tested on every liquidation,
// each joined to its commitment and appropriation by index; the liquidations grouped by
// commitment first, then joined by index; and grouped, then joined on an expression, which
// the engine hashes. The same figures (the label), three costs.
const char *const ColunasLiquidadas =
    "SUM(CASE WHEN DESPES.CATEC LIKE '3.1%' THEN %1 END), SUM(CASE WHEN DESPES.CATEC LIKE '3.3%' THEN %1 END), "
    "SUM(CASE WHEN DESPES.CATEC LIKE '4.4%' AND DESDIS.TIPO <> 'PR' THEN %1 END)";

void LiquidacoesPorLinha(benchmark::State &state, const char *origem)
{
    const QString valor = QString::fromLatin1(origem).startsWith(u"VIEWLIQ") ? QStringLiteral("VIEWLIQ.VADEM")
                                                                             : QStringLiteral("DESPES.VALOR");
    consulta(state, QStringLiteral("SELECT %1 FROM %2 INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA")
                        .arg(QString::fromLatin1(ColunasLiquidadas).arg(valor), QString::fromLatin1(origem))
                        .replace(QStringLiteral(":ANO"), QString::number(Ano)));
}
BENCHMARK_CAPTURE(LiquidacoesPorLinha, por_movimento,
                  "VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP AND VIEWLIQ.DATAE <= '31.12.:ANO'")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LiquidacoesPorLinha, agrupadas_indice,
                  "(SELECT D.FICHA, D.CATEC, SUM(L.VALOR) AS VALOR FROM (SELECT PKEMP, SUM(VADEM) AS VALOR FROM VIEWLIQ "
                  "WHERE DATAE <= '31.12.:ANO' GROUP BY 1) L INNER JOIN DESPES D ON D.PKEMP = L.PKEMP GROUP BY 1, 2) DESPES")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LiquidacoesPorLinha, agrupadas_hash,
                  "(SELECT D.FICHA, D.CATEC, SUM(L.VALOR) AS VALOR FROM (SELECT PKEMP, SUM(VADEM) AS VALOR FROM VIEWLIQ "
                  "WHERE DATAE <= '31.12.:ANO' GROUP BY 1) L INNER JOIN DESPES D ON D.PKEMP + 0 = L.PKEMP GROUP BY 1, 2) DESPES")
    ->Unit(benchmark::kMillisecond);

// The procedure DESPESA_NIVEL against the tables: the year's commitments by function, the
// procedure's figure that annexes II and X and the ANEXO 10.9 P computation read. The
// reference adds the appropriations' commitments up to 31 December, entered from the
// appropriations, with the procedure's rule for reservation commitments
// (CADCLI.RD_DESPESANIVEL): what the procedure costs beyond its own figure.
const QString DespesaNivelSql = QStringLiteral("SELECT SUM(N.EMPATUAL) FROM DESPESA_NIVEL('01.11.%1', '31.12.%1') N "
                                               "INNER JOIN DESDIS D ON D.FICHA = N.FICHA "
                                               "INNER JOIN TABFUNCAO A ON A.FUNCAO = D.FUNCAO "
                                               "WHERE D.MODALIDADE <> '91' AND D.EXTRA = 'N'")
                                    .arg(Ano);

void DespesaNivelPorFuncao(benchmark::State &state) { consulta(state, DespesaNivelSql); }
BENCHMARK(DespesaNivelPorFuncao)->Unit(benchmark::kMillisecond);

void DespesaNivelPorFuncaoReferencia(benchmark::State &state)
{
    comReferencia(state, "Empenhado por função", DespesaNivelSql,
                  QStringLiteral("SELECT SUM(M.VADEM) FROM (SELECT IIF(EXISTS(SELECT 1 FROM CADCLI "
                                 "WHERE UPPER(TRIM(RD_DESPESANIVEL)) = 'T'), 1, 0) AS RD FROM RDB$DATABASE) Y, "
                                 "DESDIS D INNER JOIN TABFUNCAO A ON A.FUNCAO = D.FUNCAO "
                                 "INNER JOIN DESPES M ON M.FICHA = D.FICHA LEFT JOIN DESPES O ON O.PKEMP = M.PKEMPA "
                                 "WHERE D.MODALIDADE <> '91' AND D.EXTRA = 'N' AND M.DATAE <= '31.12.%1' "
                                 "AND (Y.RD = 1 OR (COALESCE(M.TPEM, '') <> 'RD' AND COALESCE(O.TPEM, '') <> 'RD'))")
                      .arg(Ano));
}
BENCHMARK(DespesaNivelPorFuncaoReferencia)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

// Year-end unpaid commitments (annex I deficit line, unpaid-commitment rebuild); the
// reference adds, of each budget commitment made by 31 December and not fully paid, its
// committed less liquidated amount, its annulments, liquidations (VIEWLIQ) and payments
// (VIEWVAPAG) reached by the commitment key.
const QString CalculaApagarSql = QStringLiteral("SELECT SUM(A.NPROCESSADO) FROM CALCULA_APAGAR('31.12.%1') A "
                                                "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
                                                "INNER JOIN DESDIS F ON F.FICHA = D.FICHA WHERE F.EXTRA = 'N'")
                                     .arg(Ano);

void CalculaApagarNoFimDoAno(benchmark::State &state) { consulta(state, CalculaApagarSql); }
BENCHMARK(CalculaApagarNoFimDoAno)->Unit(benchmark::kMillisecond);

void CalculaApagarNoFimDoAnoReferencia(benchmark::State &state)
{
    comReferencia(
        state, "Não processados no fim do ano", CalculaApagarSql,
        QStringLiteral(
            "SELECT SUM(U.EMP - U.LIQ) FROM (SELECT COALESCE(E.VADEM, 0) + COALESCE((SELECT SUM(M.VADEM) FROM DESPES M "
            "WHERE M.PKEMPA = E.PKEMP AND M.DATAE <= '31.12.%1'), 0) AS EMP, "
            "COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = E.PKEMP AND L.DATAE <= '31.12.%1'), 0) AS LIQ, "
            "COALESCE((SELECT SUM(P.VAPAG) FROM VIEWVAPAG P WHERE P.PKEMP = E.PKEMP AND P.DTPAG <= '31.12.%1'), 0) AS PAG "
            "FROM DESDIS F INNER JOIN DESPES E ON E.FICHA = F.FICHA "
            "WHERE F.EXTRA = 'N' AND E.PKEMPA IS NULL AND E.DATAE <= '31.12.%1') U WHERE U.EMP <> U.PAG")
            .arg(Ano));
}
BENCHMARK(CalculaApagarNoFimDoAnoReferencia)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
