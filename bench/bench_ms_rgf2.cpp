// Line 28 of RGF annex II in the MS court's four-monthly file, when the report left no row
// for it: the entity's non-processed unpaid commitments at the three quadrimester ends,
// from the large demo database. Three figures measured interleaved: the computation, its
// one statement alone (see MedicaoCaixaRGF.h), and a hand-written reference (the
// commitments' sums, then their payments up to each cut-off, each from the entity's
// appropriations), checked equal to the computation's before anything is timed.
#include "MedicaoCaixaRGF.h"

#include "lrf_xml/ConstrutoresRGF.h"

#include <stdexcept>

namespace {

using namespace q582;

const QList<QPair<int, int>> Cortes = {{30, 4}, {31, 8}, {31, 12}};

std::size_t gera(db::Connection &conexao)
{
    const RestosNaoProcessadosLrf r = LeRestosNaoProcessados(conexao, Cortes);
    benchmark::DoNotOptimize(r.saldo);
    return std::size_t(r.aPagar.size());
}

RestosNaoProcessadosLrf referencia(db::Connection &conexao)
{
    db::Query cliente(conexao, "SELECT FIRST 1 EMPRESA FROM CADCLI");
    cliente.open();
    const QVariant empresa = cliente.value(0);
    cliente.close();
    const QString apropriacoes = QStringLiteral(
        " FROM DESDIS S JOIN DESPES D ON D.FICHA = S.FICHA + 0 WHERE S.EMPRESA = :EMPRESA AND "
        "S.BALCO LIKE '3211%' AND (S.RPROC = 'N' OR S.RPROC IS NULL)");
    const auto moeda = [](db::Query &q, int coluna) { return q.isNull(coluna) ? Currency() : q.value(coluna).value<Currency>(); };

    db::Query empenhos(conexao, QStringLiteral("SELECT SUM(IIF(D.VADEM > 0, D.VADEM, 0)), SUM(D.VADEM)") + apropriacoes);
    empenhos.setParam(QStringLiteral("EMPRESA"), empresa);
    empenhos.open();
    RestosNaoProcessadosLrf r;
    r.saldo = moeda(empenhos, 0);
    const Currency empenhado = moeda(empenhos, 1);
    empenhos.close();

    db::Query pagos(conexao,
                    QStringLiteral("SELECT SUM(IIF(R.DTLAN <= :C1, R.VALOR, 0)), SUM(IIF(R.DTLAN <= :C2, R.VALOR, 0)), "
                                   "SUM(IIF(R.DTLAN <= :C3, R.VALOR, 0)) FROM DESDIS S "
                                   "JOIN DESPES D ON D.FICHA = S.FICHA + 0 JOIN RATEIO_PAGAMENTO R ON R.PKEMP = D.PKEMP + 0 "
                                   "WHERE S.EMPRESA = :EMPRESA AND S.BALCO LIKE '3211%' AND "
                                   "(S.RPROC = 'N' OR S.RPROC IS NULL)"));
    pagos.setParam(QStringLiteral("EMPRESA"), empresa);
    for (int i = 0; i < Cortes.size(); ++i)
        pagos.setParam(QStringLiteral("C%1").arg(i + 1), QDate(bench::Ano, Cortes[i].second, Cortes[i].first));
    pagos.open();
    for (int i = 0; i < Cortes.size(); ++i) r.aPagar << empenhado - moeda(pagos, i);
    pagos.close();
    return r;
}

void RGF2Linha28Intercalado(benchmark::State &state)
{
    {
        db::Connection conexao(bench::parametrosBancoGrande());
        const RestosNaoProcessadosLrf c = LeRestosNaoProcessados(conexao, Cortes), ref = referencia(conexao);
        if (c.saldo != ref.saldo || c.aPagar != ref.aPagar)
            throw std::runtime_error("a referência da linha 28 do anexo II do TCE-MS difere do cálculo");
    }
    bench::medeComReferencia(state, "RGF Anexo II do TCE-MS, linha 28", gera,
                             [](db::Connection &conexao) { benchmark::DoNotOptimize(referencia(conexao).saldo); });
}
BENCHMARK(RGF2Linha28Intercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return q582::bench::executaNaAplicacao(argc, argv); }
