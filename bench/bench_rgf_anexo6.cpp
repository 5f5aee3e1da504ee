// RGF annex VI's unpaid-commitment builder on the large demo database, the consolidated
// year-end run in R$1, four figures measured interleaved: the whole table (the cash
// table included), the statements it sends alone, a hand-written reference, checked
// equal to the builder's rows before anything is timed, and the suite's CALCULA_APAGAR
// alone at both dates the run reads it at (its floor). The reference: the cash table's
// rows, cash and ledger obligations as annex V's reference reads them (ReferenciaRGF5.h),
// and the unpaid commitments from one call of the procedure per date (31 December: the
// cash table's obligations and the year's and earlier years' figures together; 1
// January), grouped by link and kind. Once, on the error output, the time of each
// statement.
#include "MedicaoCaixaRGF.h"
#include "ReferenciaRGF5.h"
#include "rgf/anexo06/UClasseRGF462RestosPagar.h"

#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {

using namespace q582;

TRGF462RestosPagar::Opcoes opcoes()
{
    TRGF462RestosPagar::Opcoes o;
    o.caixa = bench::opcoesCaixa();
    o.dataInicial = QStringLiteral("01.01.%1").arg(bench::Ano);
    o.exercicio = bench::Ano;
    return o;
}

std::size_t gera(db::Connection &conexao) { return TRGF462RestosPagar::GeraQuadro(conexao, opcoes()).size(); }

// A row's figures in reais: APAGAR, PROCESSADO, NPROCESSADO, INSC_PR, INSC_NP, PAGO,
// SALDO_ANT_FINAL_PR, _NP, _TOTAL, SALDO_ANT_PR, _NP, _TOTAL, DISPONIBILIDADE.
using LinhaRGF6 = std::array<Currency, 13>;
// By "VINGRUPO|VINCODIGO|VINCULADO".
using FigurasRGF6 = std::map<QString, LinhaRGF6>;

FigurasRGF6 figurasDoConstrutor(const std::vector<LinhaRestosRGF> &linhas)
{
    // Unit R$1: the builder's doubles are the exact amounts.
    const auto reais = [](double v) { return Currency::fromRaw(std::llround(v * double(Currency::Scale))); };
    FigurasRGF6 f;
    for (const LinhaRestosRGF &l : linhas) {
        const QString k = l.VINGRUPO + u'|' + l.VINCODIGO + u'|' + l.VINCULADO;
        if (f.count(k)) throw std::runtime_error(("vínculo repetido no quadro: " + k).toStdString());
        f[k] = {l.APAGAR, l.PROCESSADO, l.NPROCESSADO, reais(l.INSC_PR), reais(l.INSC_NP), reais(l.PAGO),
                reais(l.SALDO_ANT_FINAL_PR), reais(l.SALDO_ANT_FINAL_NP), reais(l.SALDO_ANT_FINAL_TOTAL),
                reais(l.SALDO_ANT_PR), reais(l.SALDO_ANT_NP), reais(l.SALDO_ANT_TOTAL), reais(l.DISPONIBILIDADE)};
    }
    return f;
}

// The unpaid commitments at `data`, grouped by link and kind, with `somas` (conditions on
// E the commitment, D its appropriation, F its creditor; amounts of A) after the kind.
QString restos(const QStringList &somas)
{
    return QStringLiteral("SELECT E.VINGRUPO, E.VINCODIGO, NULL, "
                          "CASE WHEN T.TIPO = 8 THEN 'C' WHEN V.TIPO = 'R' THEN 'B' ELSE 'A' END, ") +
           somas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM CALCULA_APAGAR(:DATA) A JOIN DESPES E ON E.PKEMP = A.PKEMP "
                          "JOIN DESDIS D ON D.FICHA = E.FICHA JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA "
                          "LEFT JOIN DESFOR F ON F.CODIF = E.CODIF "
                          "LEFT JOIN VINCODIGO V ON V.VINGRUPO = E.VINGRUPO AND V.VINCODIGO = E.VINCODIGO "
                          "GROUP BY 1, 2, 3, 4");
}

FigurasRGF6 referencia(db::Connection &conexao, const TRGF462RestosPagar::Opcoes &o)
{
    using namespace bench::referenciaRGF5;
    bench::FigurasRGF5 caixa = bench::CaixaERazaoRGF5(conexao, o.caixa);
    const auto soma = [](const char *condicao, const char *campo) {
        return QStringLiteral("COALESCE(SUM(IIF(%1, A.%2, 0)), 0)").arg(QLatin1String(condicao), QLatin1String(campo));
    };
    const char *doAno = "EXTRACT(YEAR FROM E.DATAE) = :ANO AND D.EXTRA = 'N'";
    const char *doAnoComCredor = "EXTRACT(YEAR FROM E.DATAE) = :ANO AND D.EXTRA = 'N' AND F.CODIF IS NOT NULL";
    const char *anterioresComCredor =
        "EXTRACT(YEAR FROM E.DATAE) < :ANO AND D.BALCO LIKE '3211%' AND F.CODIF IS NOT NULL";
    // 31 December: column 4 the cash table's obligation, then the row's figures 1 to 9.
    std::map<QString, LinhaRGF6> somas;
    linhas(conexao,
           restos({soma("D.BALCO LIKE '3211%'", "APAGAR") + u'+' + soma("D.EXTRA = 'N'", "PROCESSADO"),
                   soma(doAno, "APAGAR"), soma(doAno, "PROCESSADO"), soma(doAno, "NPROCESSADO"),
                   soma(doAnoComCredor, "PROCESSADO"), soma(doAnoComCredor, "NPROCESSADO"), soma(doAnoComCredor, "VAPAG"),
                   soma(anterioresComCredor, "PROCESSADO"), soma(anterioresComCredor, "NPROCESSADO"),
                   soma(anterioresComCredor, "APAGAR")}),
           {{QStringLiteral("DATA"), o.caixa.dataFinal}, {QStringLiteral("ANO"), o.exercicio}}, [&](db::Query &q) {
               acrescentaObrigacao(caixa, q);
               LinhaRGF6 &l = somas[chave(q.value(0), q.value(1), q.value(3).toString())];
               for (std::size_t i = 0; i < 9; ++i) l[i] += valor(q, int(5 + i));
           });
    // 1 January: earlier years' with a creditor as the year began.
    linhas(conexao,
           restos({soma(anterioresComCredor, "PROCESSADO"), soma(anterioresComCredor, "NPROCESSADO"),
                   soma(anterioresComCredor, "APAGAR")}),
           {{QStringLiteral("DATA"), o.dataInicial}, {QStringLiteral("ANO"), o.exercicio}}, [&](db::Query &q) {
               LinhaRGF6 &l = somas[chave(q.value(0), q.value(1), q.value(3).toString())];
               for (std::size_t i = 0; i < 3; ++i) l[9 + i] += valor(q, int(4 + i));
           });
    // The cash table's rows, each with its link's sums and net cash.
    FigurasRGF6 f;
    for (const auto &[k, c] : caixa) {
        LinhaRGF6 l = somas.count(k) ? somas.at(k) : LinhaRGF6{};
        l[12] = c.caixa - c.obrigacoes;
        f[k] = l;
    }
    return f;
}

void AnexoVIRGFIntercalado(benchmark::State &state)
{
    const TRGF462RestosPagar::Opcoes o = opcoes();
    {
        db::Connection conexao(bench::parametrosBancoGrande());
        if (figurasDoConstrutor(TRGF462RestosPagar::GeraQuadro(conexao, o)) != referencia(conexao, o))
            throw std::runtime_error("a referência do anexo VI do RGF difere do construtor");
    }
    bench::medeComReferencia(
        state, "RGF Anexo VI", gera, [&o](db::Connection &conexao) { benchmark::DoNotOptimize(referencia(conexao, o)); },
        {bench::pisoCalculaApagar(o.caixa.dataFinal), bench::pisoCalculaApagar(o.dataInicial)});
}
BENCHMARK(AnexoVIRGFIntercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return q582::bench::executaNaAplicacao(argc, argv); }
