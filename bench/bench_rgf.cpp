// The debt, guarantee and credit-operation annexes of the fiscal management report on
// the large demo database, third quadrimester in reais, three figures:
//   - the full run: annex II (the main table, the pension table of the year and of each
//     quadrimester), annex III's ledger lines and annex IV, inside one SomasDaExecucao as
//     the print runs hold;
//   - its SQL alone: the statements that run sends (recorded once), each prepared and run
//     straight on a connection with the same parameters, every row read;
//   - the reference: one hand-written grouped pass over the ledger and one over the cash
//     book, the same movements the builders read, from which annex III's ledger lines and
//     annex IV's account lines are computed here (checked equal to the builders' before
//     the timings; a difference ends the run).
#include "BancoGrande.h"
#include "Medicao.h"
#include "PrincipalQt.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "rgf/anexo02/uRGF_ANX2.h"
#include "rgf/anexo02/uRGF_ANX2_PR.h"
#include "rgf/anexo03/GarantiasAnx03.h"
#include "rgf/anexo04/uRGF_ANX4.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"
#include "shell/EstadoExecucao.h"
#include "shell/SomasDaExecucao.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

using namespace q582;

ParametrosConstrutor terceiroQuadrimestre()
{
    ParametrosConstrutor p;
    p.DATAI = QDate(bench::Ano, 9, 1);
    p.DATAF = QDate(bench::Ano, 12, 31);
    p.DIVISOR = 1;
    p.ANO_REF = QString::number(bench::Ano);
    p.UF_ENTE = QStringLiteral("SP");
    p.VINCULO_RPPS = QStringLiteral("003300");
    return p;
}

// A data module bound to the large database and the annex windows' datasets.
struct AnexosRGF {
    EstadoExecucao estado;
    Tdm dm{estado};
    ClientDataSet cdsDCL{QStringLiteral("cdsDCL")}, cdsPREV{QStringLiteral("cdsPREV")},
        CdsPrevTemp{QStringLiteral("CdsPrevTemp")}, cdsDGC{QStringLiteral("cdsDGC")}, cdsOPC{QStringLiteral("cdsOPC")};
    ProgressoNulo progresso;
    QTemporaryDir pasta;

    AnexosRGF()
    {
        estado.USA_PLANO_TCE = QStringLiteral("N");
        dm.Conexao.open(bench::parametrosBancoGrande());
        dm.LigaCadeiaClasse(dm.Conexao);
    }
    void gera(const ParametrosConstrutor &p)
    {
        SomasDaExecucao somas;
        TRGF_ANX2::GeraQuadro(cdsDCL, progresso, QStringLiteral("Q"), 1, 3, p, dm);
        TRGF_ANX2_PR::PrevidenciaPorPeriodo(CdsPrevTemp, progresso, QStringLiteral("Q"), bench::Ano, p, dm);
        GarantiasAnx03::Cria_Tabela_Anx3_Q516(cdsDGC, pasta.filePath(QStringLiteral("ANX03.XML")), QStringLiteral("Q"), false);
        GarantiasAnx03::Gera_Despesa(cdsDGC, QStringLiteral("Q"), 3, p, dm);
        cdsDGC.Close();
        cdsDGC.SetFileName({});
        TRGF_ANX4::GeraQuadro(cdsOPC, progresso, QStringLiteral("Q"), p, dm);
    }
};

// The reference's figures: annex III's lines 5, 6, 15 (opening, and the balance at the
// end of each quadrimester) and annex IV's account lines (period, accumulated), in reais.
struct Figuras {
    std::map<int, std::array<Currency, 4>> garantias;
    std::map<int, std::array<Currency, 2>> operacoes;
    bool operator==(const Figuras &) const = default;
};

Figuras referencia(db::Connection &conexao)
{
    // One pass over the ledger, grouped by account, entry type and month; one over the
    // cash book by account and month.
    db::Query q(conexao,
                "SELECT BALCO, IE, EXTRACT(MONTH FROM DATAE), "
                "CASE WHEN EXTRACT(MONTH FROM DATAE) = 1 AND EXTRACT(DAY FROM DATAE) = 1 THEN 1 ELSE 0 END, "
                "SUM(COALESCE(CREDI, 0)) - SUM(COALESCE(DEBIT, 0)) FROM CONDIA GROUP BY 1, 2, 3, 4");
    Figuras f;
    for (const int linha : {5, 6, 15}) f.garantias[linha] = {};
    for (const int linha : {3, 13, 19, 21, 22, 23}) f.operacoes[linha] = {};
    const auto comeca = [](const QString &conta, std::initializer_list<const char *> prefixos) {
        for (const char *p : prefixos)
            if (conta.startsWith(QLatin1String(p))) return true;
        return false;
    };
    const int fins[] = {4, 8, 12};
    for (q.open(); !q.eof(); q.next()) {
        const QString conta = q.value(0).toString();
        const int ie = q.value(1).toInt();
        const int mes = q.value(2).toInt();
        const bool abertura = q.value(3).toInt() == 1;
        const Currency valor = q.value(4).value<Currency>();
        const auto garantia = [&](int linha) {
            auto &v = f.garantias[linha];
            if (abertura) v[0] += valor;
            for (int k = 0; k < 3; ++k)
                if (mes <= fins[k]) v[std::size_t(k + 1)] += valor;
        };
        if (comeca(conta, {"3832"})) garantia(5);
        if (comeca(conta, {"3841"})) garantia(6);
        if (comeca(conta, {"3742", "3743"})) garantia(15);
        if (ie >= 1 && ie <= 3) continue;
        const auto operacao = [&](int linha) {
            auto &v = f.operacoes[linha];
            if (mes >= 9) v[0] += valor;
            v[1] += valor;
        };
        if (comeca(conta, {"3412"})) operacao(3);
        if (comeca(conta, {"341"})) operacao(13);
        if (comeca(conta, {"342201"})) operacao(19);
        if (comeca(conta, {"342101"})) operacao(21);
        if (comeca(conta, {"3421"}) && !comeca(conta, {"342101"})) operacao(22);
        if (comeca(conta, {"342102"})) operacao(23);
    }
    q.close();
    db::Query caixa(conexao, "SELECT CONTA, EXTRACT(MONTH FROM DTLAN), SUM(COALESCE(CREDI, 0)) - SUM(COALESCE(DEBIT, 0)) "
                             "FROM ORDCAI GROUP BY 1, 2");
    for (caixa.open(); !caixa.eof(); caixa.next()) benchmark::DoNotOptimize(caixa.value(2));
    caixa.close();
    return f;
}

Figuras figurasDoConstrutor(AnexosRGF &a)
{
    Figuras f;
    const QStringList colunas = {QStringLiteral("EXER_ANT"), QStringLiteral("QUADR1"), QStringLiteral("QUADR2"),
                                 QStringLiteral("QUADR3")};
    ClientDataSet dgc;
    a.cdsDGC.Close();
    GarantiasAnx03::Cria_Tabela_Anx3_Q516(dgc, a.pasta.filePath(QStringLiteral("ANX03.XML")), QStringLiteral("Q"), false);
    GarantiasAnx03::Gera_Despesa(dgc, QStringLiteral("Q"), 3, terceiroQuadrimestre(), a.dm);
    for (const int linha : {5, 6, 15}) {
        dgc.Locate(QStringLiteral("SEQ"), linha);
        for (std::size_t k = 0; k < 4; ++k) f.garantias[linha][k] = dgc.FieldByName(colunas[qsizetype(k)]).AsCurrency();
    }
    dgc.Close();
    dgc.SetFileName({});
    for (const int linha : {3, 13, 19, 21, 22, 23}) {
        a.cdsOPC.Locate(QStringLiteral("ORDEM"), linha);
        f.operacoes[linha] = {a.cdsOPC.FieldByName(QStringLiteral("PERIODO")).AsCurrency(),
                              a.cdsOPC.FieldByName(QStringLiteral("ACUMULADO")).AsCurrency()};
    }
    return f;
}

// The statements of one run, in the order sent; on first use the builders' figures are
// compared with the reference's.
const QStringList &consultas()
{
    static const QStringList gravadas = [] {
        AnexosRGF anexos;
        GravadorConsultas gravador;
        anexos.gera(terceiroQuadrimestre());
        db::Connection conexao(bench::parametrosBancoGrande());
        const Figuras construtor = figurasDoConstrutor(anexos);
        Figuras ref = referencia(conexao);
        if (construtor != ref) {
            for (const auto &[linha, v] : construtor.garantias)
                for (std::size_t k = 0; k < 4; ++k)
                    if (v[k] != ref.garantias[linha][k])
                        std::fprintf(stderr, "anexo III linha %d coluna %zu: %s / %s\n", linha, k,
                                     qPrintable(v[k].toString()), qPrintable(ref.garantias[linha][k].toString()));
            for (const auto &[linha, v] : construtor.operacoes)
                for (std::size_t k = 0; k < 2; ++k)
                    if (v[k] != ref.operacoes[linha][k])
                        std::fprintf(stderr, "anexo IV linha %d coluna %zu: %s / %s\n", linha, k,
                                     qPrintable(v[k].toString()), qPrintable(ref.operacoes[linha][k].toString()));
            throw std::runtime_error("os construtores e a referência não dão os mesmos valores neste banco");
        }
        return gravador.consultas();
    }();
    return gravadas;
}

void RGFCompleto(benchmark::State &state)
{
    consultas();
    AnexosRGF anexos;
    const ParametrosConstrutor p = terceiroQuadrimestre();
    bench::mede(state, "completo", [&] { anexos.gera(p); });
    anexos.cdsDCL.Locate(QStringLiteral("ORDEM"), TRGF_ANX2::LinhaDCL);
    state.SetLabel(QStringLiteral("DCL %1").arg(anexos.cdsDCL.FieldByName(QStringLiteral("QUADR3")).AsCurrency().toString()).toStdString());
}
BENCHMARK(RGFCompleto)->Unit(benchmark::kMillisecond);

void RGFSoSql(benchmark::State &state)
{
    const QStringList &sql = consultas();
    db::Connection conexao(bench::parametrosBancoGrande());
    const ParametrosConstrutor p = terceiroQuadrimestre();
    bench::mede(state, "sql", [&] {
        for (const QString &texto : sql) {
            db::Query q(conexao, texto);
            ConstrutorAnexo::LigaParametros(q, p);
            for (q.open(); !q.eof(); q.next())
                for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
            q.close();
        }
    });
    state.SetLabel(QStringLiteral("%1 consultas").arg(sql.size()).toStdString());
}
BENCHMARK(RGFSoSql)->Unit(benchmark::kMillisecond);

void RGFReferencia(benchmark::State &state)
{
    consultas();
    db::Connection conexao(bench::parametrosBancoGrande());
    bench::mede(state, "referencia", [&] { benchmark::DoNotOptimize(referencia(conexao)); });
    state.SetLabel("2 consultas agrupadas");
}
BENCHMARK(RGFReferencia)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) q582::bench::imprimeRazoes("RGF Anexos II, III e IV");
    return resultado;
}
