// Annex VII (the primary result) on the large demo installation, bimester 6 in R$1: the
// builder's two runs of a print run, over the exercise's database and over the previous
// exercise's for the same months. Four figures interleaved repetition by repetition
// (Medicao.h): both runs whole, their SQL alone (the statements the runs send, recorded
// once, each prepared and run straight on its database with the same parameters), the
// hand-written reference (ReferenciaAnexo7.h) on both databases, and the suite's
// CALCULA_APAGAR alone at each exercise's end on its database (the runs' floor: the
// unliquidated column is read from it). Before the timings the
// builder's lines that read the database are checked against the reference's on both
// databases: a difference ends the run. At the end, how many statements each database
// received (one per kind of sum) and the time of each statement alone.
#include "BancoGrande.h"
#include "MedicaoConstrutor.h"
#include "PrincipalQt.h"
#include "ReferenciaAnexo7.h"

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
#include <stdexcept>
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

// The builder's lines that read the database against the reference's, on one database
// (R$1: the rows hold reais).
void confere(ClientDataSet &cds, db::Connection &conexao, const ParametrosConstrutor &p, QStringList &diferencas)
{
    static const char *const colunas[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "RP_NAO_PROCESSADO"};
    const auto referencia = bench::ReferenciaAnexo7(conexao, p);
    bench::comparaLinhas(cds, QStringLiteral("ORDEM"), colunas, referencia, diferencas, p.ANO_REF + QStringLiteral(": "));
    std::fprintf(stderr, "Anexo VII, %s: %zu linhas que leem o banco conferidas\n", qPrintable(p.ANO_REF),
                 referencia.size());
}

// The statements of each database, recorded once, after the check of the builder's figures.
const std::map<int, QStringList> &consultas()
{
    static const std::map<int, QStringList> gravadas = [] {
        std::map<int, QStringList> g;
        Anexo7 anexo;
        anexo.gera(&g);
        QStringList diferencas;
        for (const int anosAtras : {0, -1}) {
            db::Connection conexao(banco(anosAtras));
            confere(anosAtras == 0 ? anexo.receita : anexo.anterior, conexao, bimestre6(bench::Ano + anosAtras),
                    diferencas);
        }
        if (!diferencas.isEmpty()) throw std::runtime_error(diferencas.join(u'\n').toStdString());
        return g;
    }();
    return gravadas;
}

void Anexo7Intercalado(benchmark::State &state)
{
    const auto &sql = consultas();
    Anexo7 anexo;
    db::Connection atual(banco(0)), anterior(banco(-1));
    const auto conexao = [&](int anosAtras) -> db::Connection & { return anosAtras == 0 ? atual : anterior; };
    bench::medeIntercalado(
        state, "Anexo VII, os dois exercícios",
        {{"completo", [&] { anexo.gera(); }},
         {"sql",
          [&] {
              for (const auto &[anosAtras, textos] : sql) {
                  const ParametrosConstrutor p = bimestre6(bench::Ano + anosAtras);
                  for (const QString &texto : textos) {
                      db::Query q(conexao(anosAtras), texto);
                      ConstrutorAnexo::LigaParametros(q, p);
                      q.open();
                      for (int k = 0; k < q.fieldCount(); ++k) benchmark::DoNotOptimize(q.value(k));
                      q.close();
                  }
              }
          }},
         {"referencia",
          [&] {
              for (const int anosAtras : {0, -1})
                  benchmark::DoNotOptimize(bench::ReferenciaAnexo7(conexao(anosAtras), bimestre6(bench::Ano + anosAtras)));
          }},
         {"procedimento", [&] {
              for (const int anosAtras : {0, -1})
                  bench::executaConsultas(conexao(anosAtras), {bench::PisoCalculaApagar}, bimestre6(bench::Ano + anosAtras));
          }}});
    anexo.receita.Locate(QStringLiteral("ORDEM"), TRREO_ANX7_REC_DES::LinhaResultado);
    state.SetLabel(QStringLiteral("resultado %1, %2 + %3 consultas")
                       .arg(anexo.receita.FieldByName(QStringLiteral("ACUMULADA")).AsCurrency().toString())
                       .arg(sql.at(0).size())
                       .arg(sql.at(-1).size())
                       .toStdString());
}
BENCHMARK(Anexo7Intercalado)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

void imprimeConsultas()
{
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
    if (resultado == 0) imprimeConsultas();
    return resultado;
}
