// The debt, guarantee and credit-operation annexes of the fiscal management report on
// the large demo database, third quadrimester in reais, three figures measured
// interleaved:
//   - the full run: annex II (the main table, the pension table of the year and of each
//     quadrimester), annex III's ledger lines and annex IV, inside one SomasDaExecucao as
//     the print runs hold;
//   - its SQL alone: the statements that run sends (recorded once), each prepared and run
//     straight on a connection with the same parameters, every row read;
//   - the reference (ReferenciaRGF2a4.h): hand-written grouped passes over the ledger and
//     the cash book's tables, from which every figure of the three annexes that reads the
//     database is computed (checked equal to the builders' before the timings; a
//     difference ends the run). Once, on the error output, the time of each statement.
#include "BancoGrande.h"
#include "Medicao.h"
#include "PrincipalQt.h"
#include "ReferenciaRGF2a4.h"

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
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <stdexcept>

namespace {

using namespace q582;
using bench::FigurasRGF2a4;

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

// One recorded statement, prepared and run to its last row with the run's parameters.
void executa(db::Connection &conexao, const QString &texto, const ParametrosConstrutor &p)
{
    db::Query q(conexao, texto);
    ConstrutorAnexo::LigaParametros(q, p);
    for (q.open(); !q.eof(); q.next())
        for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
    q.close();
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

// The builders' figures, as the reference keeps them.
FigurasRGF2a4 figurasDoConstrutor(AnexosRGF &a)
{
    FigurasRGF2a4 f;
    const auto colunas = [](ClientDataSet &cds, const QStringList &nomes) {
        std::array<Currency, 4> v;
        for (std::size_t k = 0; k < 4; ++k) v[k] = cds.FieldByName(nomes[qsizetype(k)]).AsCurrency();
        return v;
    };
    const QStringList quadrimestres = {QStringLiteral("EXER_ANT"), QStringLiteral("QUADR1"), QStringLiteral("QUADR2"),
                                       QStringLiteral("QUADR3")};
    for (const int linha : {1, 6, 7, 20, 21, 22, 23, 30, 93, 94, 95, 98, 100, 120, 130}) {
        if (!a.cdsDCL.Locate(QStringLiteral("ORDEM"), linha))
            throw std::runtime_error("linha ausente no anexo II: " + std::to_string(linha));
        f.divida[linha] = colunas(a.cdsDCL, quadrimestres);
    }
    for (const char *linha : {"PASSATUAPS", "DEMDIVIDPS", "ATVDISPOPS", "HAVFINANPS", "RESTOANOPS"}) {
        if (!a.CdsPrevTemp.Locate(QStringLiteral("EXPORTAR"), QString::fromLatin1(linha)))
            throw std::runtime_error(std::string("linha ausente na tabela da previdência: ") + linha);
        f.previdencia[QString::fromLatin1(linha)] =
            colunas(a.CdsPrevTemp, {QStringLiteral("EXERC_ANT"), QStringLiteral("QUAD1"), QStringLiteral("QUAD2"),
                                    QStringLiteral("QUAD3")});
    }
    ClientDataSet dgc;
    GarantiasAnx03::Cria_Tabela_Anx3_Q516(dgc, a.pasta.filePath(QStringLiteral("ANX03.XML")), QStringLiteral("Q"), false);
    GarantiasAnx03::Gera_Despesa(dgc, QStringLiteral("Q"), 3, terceiroQuadrimestre(), a.dm);
    for (const int linha : {5, 6, 15}) {
        dgc.Locate(QStringLiteral("SEQ"), linha);
        f.garantias[linha] = colunas(dgc, quadrimestres);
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

// Every figure where the builders and the reference differ, on the error output.
template <class Mapa>
void imprimeDiferencas(const char *anexo, const Mapa &construtor, const Mapa &referencia)
{
    for (const auto &[linha, v] : construtor)
        for (std::size_t k = 0; k < v.size(); ++k) {
            const auto r = referencia.find(linha);
            const Currency ref = r == referencia.end() ? Currency() : r->second[k];
            if (v[k] != ref)
                std::fprintf(stderr, "%s linha %s coluna %zu: %s / %s\n", anexo,
                             qPrintable(QVariant::fromValue(linha).toString()), k, qPrintable(v[k].toString()),
                             qPrintable(ref.toString()));
        }
}

// The statements of one run, in the order sent; the builders' figures are compared with
// the reference's first.
void RGFIntercalado(benchmark::State &state)
{
    AnexosRGF anexos;
    const ParametrosConstrutor p = terceiroQuadrimestre();
    QStringList consultas;
    {
        GravadorConsultas gravador;
        anexos.gera(p);
        consultas = gravador.consultas();
    }
    db::Connection conexao(bench::parametrosBancoGrande());
    const FigurasRGF2a4 construtor = figurasDoConstrutor(anexos);
    const FigurasRGF2a4 ref = bench::ReferenciaRGF2a4(conexao, p.VINCULO_RPPS);
    if (construtor != ref) {
        imprimeDiferencas("anexo II", construtor.divida, ref.divida);
        imprimeDiferencas("previdência", construtor.previdencia, ref.previdencia);
        imprimeDiferencas("anexo III", construtor.garantias, ref.garantias);
        imprimeDiferencas("anexo IV", construtor.operacoes, ref.operacoes);
        throw std::runtime_error("os construtores e a referência não dão os mesmos valores neste banco");
    }
    for (const QString &texto : consultas) {
        QElapsedTimer relogio;
        relogio.start();
        executa(conexao, texto, p);
        std::fprintf(stderr, "%7.1f ms  %s\n", double(relogio.nsecsElapsed()) / 1e6, qPrintable(texto.left(110)));
    }
    bench::medeIntercalado(state, "RGF Anexos II, III e IV",
                           {{"completo", [&] { anexos.gera(p); }},
                            {"sql", [&] {
                                 for (const QString &texto : consultas) executa(conexao, texto, p);
                             }},
                            {"referencia", [&] { benchmark::DoNotOptimize(bench::ReferenciaRGF2a4(conexao, p.VINCULO_RPPS)); }}});
    anexos.cdsDCL.Locate(QStringLiteral("ORDEM"), TRGF_ANX2::LinhaDCL);
    state.SetLabel(QStringLiteral("DCL %1, %2 consultas")
                       .arg(anexos.cdsDCL.FieldByName(QStringLiteral("QUADR3")).AsCurrency().toString())
                       .arg(consultas.size())
                       .toStdString());
}
BENCHMARK(RGFIntercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return q582::bench::executaNaAplicacao(argc, argv); }
