// RGF annex I's builder on the large demo installation, third quadrimester (the builder
// runs on the previous exercise's database and on the current one, in reais, as the
// window makes it: an executive run leaving the chamber out), three figures:
//   - both builder runs;
//   - their SQL alone: the statements both runs send (recorded once), each prepared and
//     run straight on its database's connection;
//   - the reference: hand-written grouped statements computing the same data lines
//     (ReferenciaRGF1.h; the annex I tests prove them equal to the builder's).
// Before the timings the builder's figures are checked against the reference's on both
// databases, and each kind of aggregate must have run once per database (liquidations
// and payments: two statements a run): a difference ends the run. At the end, on the
// error output, the mean of each and the SQL alone and the full runs as multiples of the
// reference.
#include "BancoGrande.h"
#include "Medicao.h"
#include "PrincipalQt.h"
#include "ReferenciaRGF1.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "rgf/anexo01/uRGF_ANX1.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

using namespace q582;

// The chamber of the demo, left out of the executive run.
constexpr int Camara = 2;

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

ParametrosConstrutor quadrimestre3(int ano)
{
    ParametrosConstrutor p;
    p.DATAI = QDate(bench::Ano, 9, 1);
    p.DATAF = QDate(bench::Ano, 12, 31);
    p.DIVISOR = 1;
    p.ANO_REF = QString::number(ano);
    p.EMPRESA_FILTRO = Camara;  // what the builder binds for the entity condition
    return p;
}

OpcoesRGF_ANX1 executivo()
{
    OpcoesRGF_ANX1 o;
    o.EMPRESA_EXCLUIDA = QString::number(Camara);
    return o;
}

struct AnexoRGF1 {
    EstadoExecucao estado;
    Tdm dm{estado};
    ClientDataSet anterior{QStringLiteral("cdsTDP_Ant")};
    ClientDataSet atual{QStringLiteral("cdsTDP")};
    ProgressoNulo progresso{45};

    AnexoRGF1()
    {
        dm.ConexaoAnt.open(banco(bench::Ano - 1));
        // The demo's options are the reference's: state GO, liquidations, element 34 counted.
        dm.Conexao.open(banco(bench::Ano));
    }
    void gera()
    {
        progresso.setPosicao(0);
        dm.LigaCadeiaClasse(dm.ConexaoAnt);
        TRGF_ANX1::GeraQuadro(anterior, progresso, quadrimestre3(bench::Ano - 1), executivo(), dm);
        dm.LigaCadeiaClasse(dm.Conexao);
        TRGF_ANX1::GeraQuadro(atual, progresso, quadrimestre3(bench::Ano), executivo(), dm);
    }
};

void confere(ClientDataSet &cds, db::Connection &conexao, int ano)
{
    for (const auto &[ordem, meses] : bench::ReferenciaRGF1(conexao, Camara)) {
        if (!cds.Locate(QStringLiteral("ORDEM"), ordem)) throw std::runtime_error("linha ausente");
        for (int m = 0; m < 12; ++m)
            if (cds.FieldByName(QStringLiteral("VALOR%1").arg(m + 1)).AsCurrency() != meses[std::size_t(m)])
                throw std::runtime_error(QStringLiteral("o construtor e a referência diferem na linha %1 de %2")
                                             .arg(ordem)
                                             .arg(ano)
                                             .toStdString());
    }
}

const std::map<int, QStringList> &consultas()
{
    static const std::map<int, QStringList> gravadas = [] {
        AnexoRGF1 anexo;
        std::map<int, QStringList> porAno;
        {
            GravadorConsultas gravador;
            anexo.dm.LigaCadeiaClasse(anexo.dm.ConexaoAnt);
            TRGF_ANX1::GeraQuadro(anexo.anterior, anexo.progresso, quadrimestre3(bench::Ano - 1), executivo(), anexo.dm);
            porAno[bench::Ano - 1] = gravador.consultas();
        }
        {
            GravadorConsultas gravador;
            anexo.dm.LigaCadeiaClasse(anexo.dm.Conexao);
            TRGF_ANX1::GeraQuadro(anexo.atual, anexo.progresso, quadrimestre3(bench::Ano), executivo(), anexo.dm);
            porAno[bench::Ano] = gravador.consultas();
        }
        for (const auto &[ano, sql] : porAno)
            if (sql.size() != 2)
                throw std::runtime_error(QStringLiteral("%1 consultas em %2, esperadas 2").arg(sql.size()).arg(ano).toStdString());
        confere(anexo.anterior, anexo.dm.ConexaoAnt, bench::Ano - 1);
        confere(anexo.atual, anexo.dm.Conexao, bench::Ano);
        return porAno;
    }();
    return gravadas;
}

void RGF1Completo(benchmark::State &state)
{
    consultas();
    AnexoRGF1 anexo;
    bench::mede(state, "completo", [&] { anexo.gera(); });
    anexo.atual.Locate(QStringLiteral("ORDEM"), 1);
    state.SetLabel(QStringLiteral("despesa bruta de dezembro %1")
                       .arg(anexo.atual.FieldByName(QStringLiteral("VALOR12")).AsCurrency().toString())
                       .toStdString());
}
BENCHMARK(RGF1Completo)->Unit(benchmark::kMillisecond);

void RGF1SoSql(benchmark::State &state)
{
    const auto &sql = consultas();
    std::map<int, std::unique_ptr<db::Connection>> conexoes;
    for (const auto &[ano, _] : sql) conexoes[ano] = std::make_unique<db::Connection>(banco(ano));
    bench::mede(state, "sql", [&] {
        for (const auto &[ano, textos] : sql)
            for (const QString &texto : textos) {
                db::Query q(*conexoes[ano], texto);
                ConstrutorAnexo::LigaParametros(q, quadrimestre3(ano));
                for (q.open(); !q.eof(); q.next())
                    for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
                q.close();
            }
    });
    state.SetLabel("2 consultas por banco");
}
BENCHMARK(RGF1SoSql)->Unit(benchmark::kMillisecond);

void RGF1Referencia(benchmark::State &state)
{
    consultas();
    db::Connection anterior(banco(bench::Ano - 1)), atual(banco(bench::Ano));
    bench::mede(state, "referencia", [&] {
        benchmark::DoNotOptimize(bench::ReferenciaRGF1(anterior, Camara));
        benchmark::DoNotOptimize(bench::ReferenciaRGF1(atual, Camara));
    });
    state.SetLabel("2 consultas agrupadas por banco");
}
BENCHMARK(RGF1Referencia)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) q582::bench::imprimeRazoes("RGF Anexo I, 3º quadrimestre, os dois exercícios");
    return resultado;
}
