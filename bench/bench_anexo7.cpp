// Annex VII (the primary result) on the large demo installation, bimester 6 in R$1: the
// builder's two runs of a print run, over the exercise's database and over the previous
// exercise's for the same months. Two figures, the mean of their iterations: both runs whole,
// and their SQL alone (the statements the runs send, recorded once, each prepared and run
// straight on its database with the same parameters); then the whole run's ratio to its
// SQL, how many statements each database received (one per kind of sum) and the time of
// each statement alone.
#include "BancoGrande.h"
#include "Medicao.h"
#include "PrincipalQt.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "rreo/anexo07/uRREO_ANX7_REC_DES.h"
#include "shell/BaseDados.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace q582;

// Bimester 6 of `ano`, R$1.
ParametrosConstrutor bimestre6(int ano)
{
    ParametrosConstrutor p;
    p.DATAI = QDate(ano, 11, 1);
    p.DATAF = QDate(ano, 12, 31);
    p.DIVISOR = 1;
    p.ANO_REF = QString::number(ano);
    p.NUM_BIMESTRE = 6;
    return p;
}

// The exercise's database (0) or the previous exercise's (-1), beside it in the same
// installation (the program folder set to the installation's).
db::ConnectionParams banco(int anosAtras)
{
    db::ConnectionParams p = bench::parametrosBancoGrande();
    if (anosAtras != 0) {
        QDir raiz = QFileInfo(p.database).absoluteDir();  // .../QORA_8/DADOS/ARQ<ano>
        for (int i = 0; i < 3; ++i) raiz.cdUp();
        p.database = gerador::Instalacao::em(raiz.absolutePath(), bench::Ano).arquivoBanco(bench::Ano + anosAtras);
    }
    return p;
}

// The window's data module with both databases and its two datasets.
struct Anexo7 {
    EstadoExecucao estado;
    Tdm dm{estado};
    ClientDataSet receita{QStringLiteral("cdsReceita")};
    ClientDataSet anterior{QStringLiteral("cdsDRP_Ant")};
    ProgressoNulo progresso;

    Anexo7()
    {
        dm.Conexao.open(banco(0));
        dm.ConexaoAnt.open(banco(-1));
    }
    // The print run's two builder runs; `gravados` gets each database's statements.
    void gera(std::map<int, QStringList> *gravados = nullptr)
    {
        for (const int anosAtras : {0, -1}) {
            GravadorConsultas gravador;
            dm.LigaCadeiaClasse(anosAtras == 0 ? dm.Conexao : dm.ConexaoAnt);
            TRREO_ANX7_REC_DES::GeraQuadro(anosAtras == 0 ? receita : anterior, progresso,
                                            bimestre6(bench::Ano + anosAtras), dm);
            if (gravados) (*gravados)[anosAtras] = gravador.consultas();
        }
    }
};

const std::map<int, QStringList> &consultas()
{
    static const std::map<int, QStringList> gravadas = [] {
        std::map<int, QStringList> g;
        Anexo7 anexo;
        anexo.gera(&g);
        return g;
    }();
    return gravadas;
}

void Anexo7Completo(benchmark::State &state)
{
    consultas();
    Anexo7 anexo;
    bench::mede(state, "completo", [&] { anexo.gera(); });
    anexo.receita.Locate(QStringLiteral("ORDEM"), TRREO_ANX7_REC_DES::LinhaResultado);
    state.SetLabel(QStringLiteral("resultado %1")
                       .arg(anexo.receita.FieldByName(QStringLiteral("ACUMULADA")).AsCurrency().toString())
                       .toStdString());
}
BENCHMARK(Anexo7Completo)->Unit(benchmark::kMillisecond);

void Anexo7SoSql(benchmark::State &state)
{
    const auto &sql = consultas();
    db::Connection atual(banco(0)), anterior(banco(-1));
    bench::mede(state, "sql", [&] {
        for (const auto &[anosAtras, textos] : sql) {
            const ParametrosConstrutor p = bimestre6(bench::Ano + anosAtras);
            for (const QString &texto : textos) {
                db::Query q(anosAtras == 0 ? atual : anterior, texto);
                ConstrutorAnexo::LigaParametros(q, p);
                q.open();
                for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
                q.close();
            }
        }
    });
    state.SetLabel(QStringLiteral("%1 + %2 consultas").arg(sql.at(0).size()).arg(sql.at(-1).size()).toStdString());
}
BENCHMARK(Anexo7SoSql)->Unit(benchmark::kMillisecond);

void imprimeRazoes()
{
    const double completo = bench::tempoMedio("completo");
    const double sql = bench::tempoMedio("sql");
    if (sql <= 0) return;
    std::fprintf(stderr, "\nAnexo VII, bimestre 6, os dois exercícios (ms): completo %.1f, só o SQL %.1f: %.2fx\n",
                 completo, sql, completo / sql);
    // Each statement once more, alone: where the time goes.
    for (const auto &[anosAtras, textos] : consultas()) {
        std::fprintf(stderr, "  %d: %lld consultas\n", bench::Ano + anosAtras, static_cast<long long>(textos.size()));
        db::Connection conexao(banco(anosAtras));
        const ParametrosConstrutor p = bimestre6(bench::Ano + anosAtras);
        for (const QString &texto : textos) {
            QElapsedTimer relogio;
            relogio.start();
            db::Query q(conexao, texto);
            ConstrutorAnexo::LigaParametros(q, p);
            q.open();
            q.close();
            const QString inicio = QString(texto).replace(QRegularExpression(QStringLiteral("SUM\\(CASE.*?END\\)(, )?")), {});
            std::fprintf(stderr, "    %8.1f ms  %s\n", double(relogio.nsecsElapsed()) / 1e6, qPrintable(inicio.left(110)));
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    const int resultado = q582::bench::executaNaAplicacao(argc, argv);
    if (resultado == 0) imprimeRazoes();
    return resultado;
}
