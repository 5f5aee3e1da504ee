// Annex III on the large demo installation, bimester 6 (the builder runs on the previous
// exercise's database and on the current one, in reais), three figures:
//   - both builder runs;
//   - their SQL alone: the statements both runs send (recorded once), each prepared and
//     run straight on its database's connection;
//   - the reference: hand-written grouped statements computing the same data lines
//     (ReferenciaAnexo3.h; the annex III tests prove them equal to the builder's).
// Before the timings the builder's figures are checked against the reference's on both
// databases, and each kind of sum must have run once per database (three statements a
// run): a difference ends the run. At the end, on the error output, the mean of each and
// the SQL alone and the full runs as multiples of the reference.
#include "BancoGrande.h"
#include "Medicao.h"
#include "PrincipalQt.h"
#include "ReferenciaAnexo3.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "rreo/anexo03/uRREO_ANX3_RCL.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace q582;

// The builder's data folder is the cached installation's (two levels above a database).
db::ConnectionParams banco(int ano)
{
    static const QString atual = [] {
        const QString arquivo = bench::bancoGrande();
        QDir pasta = QFileInfo(arquivo).absoluteDir();
        pasta.cdUp();
        pasta.cdUp();
        definePastaPrograma(pasta.absolutePath() + u'/');
        return arquivo;
    }();
    QDir dados = QFileInfo(atual).absoluteDir();
    dados.cdUp();
    db::ConnectionParams p;
    p.database = dados.filePath(QStringLiteral("ARQ%1/QORA%1.FDB").arg(ano));
    return p;
}

ParametrosConstrutor bimestre6(int ano)
{
    ParametrosConstrutor p;
    p.DATAI = QDate(bench::Ano, 11, 1);
    p.DATAF = QDate(bench::Ano, 12, 31);
    p.DIVISOR = 1;
    p.ANO_REF = QString::number(ano);
    p.UF_ENTE = QStringLiteral("GO");
    p.COD_DEDUCAO_FUNDEB = QStringLiteral("9795");
    return p;
}

// A data module bound to both large databases and the window's two datasets.
struct Anexo3 {
    EstadoExecucao estado;
    Tdm dm{estado};
    ClientDataSet anterior{QStringLiteral("cdsRCLant")};
    ClientDataSet atual{QStringLiteral("cdsRCL")};
    ProgressoNulo progresso{50};

    Anexo3()
    {
        dm.ConexaoAnt.open(banco(bench::Ano - 1));
        dm.Conexao.open(banco(bench::Ano));
    }
    // Both runs as the window makes them.
    void gera()
    {
        progresso.setPosicao(0);
        dm.LigaCadeiaClasse(dm.ConexaoAnt);
        TRREO_ANX3_RCL::GeraQuadro(anterior, progresso, bimestre6(bench::Ano - 1), dm);
        dm.LigaCadeiaClasse(dm.Conexao);
        TRREO_ANX3_RCL::GeraQuadro(atual, progresso, bimestre6(bench::Ano), dm);
    }
};

// The builder's data lines against the reference's on one database.
void confere(ClientDataSet &cds, db::Connection &conexao, int ano)
{
    for (const auto &[seq, valores] : bench::ReferenciaAnexo3(conexao)) {
        if (!cds.Locate(QStringLiteral("SEQ"), seq)) throw std::runtime_error("linha ausente");
        for (int k = 0; k < 13; ++k)
            if (cds.FieldByName(TRREO_ANX3_RCL::Colunas()[k]).AsCurrency() != valores[std::size_t(k)])
                throw std::runtime_error(QStringLiteral("o construtor e a referência diferem na linha %1 de %2")
                                             .arg(seq)
                                             .arg(ano)
                                             .toStdString());
    }
}

// The statements of both runs, by database, in the order sent; on first use the
// figures are checked.
const std::map<int, QStringList> &consultas()
{
    static const std::map<int, QStringList> gravadas = [] {
        Anexo3 anexo;
        std::map<int, QStringList> porAno;
        {
            GravadorConsultas gravador;
            anexo.dm.LigaCadeiaClasse(anexo.dm.ConexaoAnt);
            TRREO_ANX3_RCL::GeraQuadro(anexo.anterior, anexo.progresso, bimestre6(bench::Ano - 1), anexo.dm);
            porAno[bench::Ano - 1] = gravador.consultas();
        }
        {
            GravadorConsultas gravador;
            anexo.dm.LigaCadeiaClasse(anexo.dm.Conexao);
            TRREO_ANX3_RCL::GeraQuadro(anexo.atual, anexo.progresso, bimestre6(bench::Ano), anexo.dm);
            porAno[bench::Ano] = gravador.consultas();
        }
        for (const auto &[ano, sql] : porAno)
            if (sql.size() != 3)
                throw std::runtime_error(QStringLiteral("%1 consultas em %2, esperadas 3").arg(sql.size()).arg(ano).toStdString());
        confere(anexo.anterior, anexo.dm.ConexaoAnt, bench::Ano - 1);
        confere(anexo.atual, anexo.dm.Conexao, bench::Ano);
        return porAno;
    }();
    return gravadas;
}

void Anexo3Completo(benchmark::State &state)
{
    consultas();  // the checks, outside the timing
    Anexo3 anexo;
    bench::mede(state, "completo", [&] { anexo.gera(); });
    anexo.atual.Locate(QStringLiteral("SEQ"), TRREO_ANX3_RCL::LinhaLiquida);
    state.SetLabel(QStringLiteral("RCL de dezembro %1")
                       .arg(anexo.atual.FieldByName(QStringLiteral("VALOR12")).AsCurrency().toString())
                       .toStdString());
}
BENCHMARK(Anexo3Completo)->Unit(benchmark::kMillisecond);

void Anexo3SoSql(benchmark::State &state)
{
    const auto &sql = consultas();
    std::map<int, std::unique_ptr<db::Connection>> conexoes;
    for (const auto &[ano, _] : sql) conexoes[ano] = std::make_unique<db::Connection>(banco(ano));
    bench::mede(state, "sql", [&] {
        for (const auto &[ano, textos] : sql)
            for (const QString &texto : textos) {
                db::Query q(*conexoes[ano], texto);
                ConstrutorAnexo::LigaParametros(q, bimestre6(ano));
                for (q.open(); !q.eof(); q.next())
                    for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
                q.close();
            }
    });
    state.SetLabel("3 consultas por banco");
}
BENCHMARK(Anexo3SoSql)->Unit(benchmark::kMillisecond);

void Anexo3Referencia(benchmark::State &state)
{
    consultas();
    db::Connection anterior(banco(bench::Ano - 1)), atual(banco(bench::Ano));
    bench::mede(state, "referencia", [&] {
        benchmark::DoNotOptimize(bench::ReferenciaAnexo3(anterior));
        benchmark::DoNotOptimize(bench::ReferenciaAnexo3(atual));
    });
    state.SetLabel("3 consultas agrupadas por banco");
}
BENCHMARK(Anexo3Referencia)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) q582::bench::imprimeRazoes("Anexo III, bimestre 6, os dois exercícios");
    return resultado;
}
