// Annex I (the budget balance: revenue and expenditure sides) on the large demo database,
// in R$1 without the detailed lines, for bimester 1 and for bimester 6 (the year end, when
// the expenditure lines also sum the commitments left unliquidated). For each, three
// figures interleaved repetition by repetition (Medicao.h): the whole print run of both
// builders (inside one SomasDaExecucao, as a print run holds them), its SQL alone (the
// statements the run sends, recorded once, each prepared and run straight on a connection
// with the same parameters), and the hand-written grouped reference of ReferenciaAnexo1.h.
// Before the timings the builders' figures are checked against the reference's on this
// database: a difference ends the run. Beside them, the SQL's time by kind of statement
// (a table on the error output).
#include "BancoGrande.h"
#include "Medicao.h"
#include "PrincipalQt.h"
#include "ReferenciaAnexo1.h"

#include "platform/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/ReportOutput.h"
#include "rreo/anexo01/RelatorioAnexo1.h"
#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"
#include "shell/BaseDados.h"
#include "shell/Caminhos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

using namespace q582;

// Bimester `b` (1 to 6) of the exercise, R$1, no option.
ParametrosConstrutor bimestre(int b)
{
    ParametrosConstrutor p;
    p.DATAI = QDate(bench::Ano, 2 * b - 1, 1);
    p.DATAF = QDate(bench::Ano, 2 * b, QDate(bench::Ano, 2 * b, 1).daysInMonth());
    p.DIVISOR = 1;
    p.ANO_REF = QString::number(bench::Ano);
    p.NUM_BIMESTRE = b;
    return p;
}

db::ConnectionParams banco() { return bench::parametrosBancoGrande(); }

// A data module bound to the large database with both builders' datasets, as the
// annex window holds them.
struct Anexo1 {
    EstadoExecucao estado;
    Tdm dm{estado};
    ClientDataSet receita{QStringLiteral("cdsAnexo1Receita")};
    ClientDataSet despesa{QStringLiteral("cdsAnexo1Despesa")};
    ProgressoNulo progresso;

    Anexo1()
    {
        dm.Conexao.open(banco());
        dm.LigaCadeiaClasse(dm.Conexao);
    }
    void geraReceita(const ParametrosConstrutor &p) { TRREO_ANX1_RECEITA::GeraQuadro(receita, progresso, p, dm); }
    void geraDespesa(const ParametrosConstrutor &p) { TRREO_ANX1_DESPESA::GeraQuadro(despesa, progresso, p, dm); }
    // Both sides as a print run makes them: revenue first, sharing the run's aggregates.
    void gera(const ParametrosConstrutor &p)
    {
        SomasDaExecucao somas;
        geraReceita(p);
        geraDespesa(p);
    }
};

// The statements of one run of each builder, in the order sent.
struct Gravacao {
    QStringList receita;
    QStringList despesa;
    QStringList todas() const { return receita + despesa; }
};

const Gravacao &gravacao(int b)
{
    static std::map<int, Gravacao> gravadas;
    auto it = gravadas.find(b);
    if (it == gravadas.end()) {
        Anexo1 anexo;
        const ParametrosConstrutor p = bimestre(b);
        Gravacao g;
        SomasDaExecucao somas;
        {
            GravadorConsultas gravador;
            anexo.geraReceita(p);
            g.receita = gravador.consultas();
        }
        {
            GravadorConsultas gravador;
            anexo.geraDespesa(p);
            g.despesa = gravador.consultas();
        }
        it = gravadas.emplace(b, std::move(g)).first;
    }
    return it->second;
}

Currency moeda(const db::Query &q, int coluna)
{
    if (q.isNull(coluna)) return {};
    const QVariant v = q.value(coluna);
    // Every amount of these statements is a NUMERIC of scale 2: anything else would
    // silently read as 0 and make the comparisons below meaningless.
    if (v.userType() != qMetaTypeId<Currency>())
        throw std::runtime_error("coluna não monetária em: " + q.sql().toStdString());
    return v.value<Currency>();
}

// Every column of the one row of `sql`, bound as the builders bind it.
std::vector<Currency> executa(db::Connection &conexao, const QString &sql, const ParametrosConstrutor &p)
{
    db::Query q(conexao, sql);
    ConstrutorAnexo::LigaParametros(q, p);
    q.open();
    std::vector<Currency> valores;
    for (int k = 0; !q.eof() && k < q.fieldCount(); ++k) valores.push_back(moeda(q, k));
    q.close();
    return valores;
}

// The kind of a recorded statement, by the tables it reads.
QString tipo(const QString &sql)
{
    if (sql.contains(u"CALCULA_APAGAR")) return QStringLiteral("não processados (CALCULA_APAGAR)");
    if (sql.contains(u" FROM VIEWLIQ")) return QStringLiteral("liquidado (VIEWLIQ)");
    if (sql.contains(u" FROM DESPES")) return QStringLiteral("empenhado (DESPES)");
    if (sql.contains(u"IE = 3")) return QStringLiteral("superávit de exercícios anteriores (DESALD)");
    if (sql.contains(u" FROM DESALD")) return QStringLiteral("créditos adicionais (DESALD)");
    if (sql.contains(u" FROM DESDIS")) return QStringLiteral("dotação (DESDIS)");
    if (sql.contains(u" FROM RECORC")) return QStringLiteral("previsão (RECORC)");
    if (sql.contains(u" FROM RECALP")) return QStringLiteral("alteração da previsão (RECALP)");
    if (sql.contains(u" FROM RECEIT")) return QStringLiteral("receita realizada (RECEIT)");
    return QStringLiteral("outras");
}

double milissegundos(const QElapsedTimer &relogio) { return double(relogio.nsecsElapsed()) / 1e6; }

// ---- The benchmarks ------------------------------------------------------------------

// Every figure of the reference, in R$1, against the builders' (a figure the reference
// leaves out, no movement having reached it, is the builders' 0); throws on a difference.
void confere(int b)
{
    const ParametrosConstrutor p = bimestre(b);
    Anexo1 anexo;
    anexo.gera(p);
    db::Connection conexao(banco());
    const bench::FigurasAnexo1 f = bench::ReferenciaAnexo1(conexao, p);
    QStringList diferencas;
    const auto compara = [&](ClientDataSet &cds, int ordem, const char *coluna, Currency referencia) {
        if (!cds.Locate(QStringLiteral("ORDEM"), ordem)) {
            diferencas << QStringLiteral("linha %1 ausente do construtor").arg(ordem);
            return;
        }
        const Currency construtor = cds.FieldByName(QString::fromLatin1(coluna)).AsCurrency();
        if (construtor != referencia)
            diferencas << QStringLiteral("linha %1 %2: construtor %3, referência %4")
                              .arg(ordem)
                              .arg(QString::fromLatin1(coluna), construtor.toString(), referencia.toString());
    };
    const auto de = [](const std::map<std::pair<int, QString>, Currency> &figuras, int ordem, const char *coluna) {
        const auto it = figuras.find({ordem, QString::fromLatin1(coluna)});
        return it == figuras.end() ? Currency() : it->second;
    };
    for (const auto &regra : bench::referencia::RegrasReceita()) {
        const int l = regra.ordem;
        compara(anexo.receita, l, "PREV_INICIAL", de(f.receita, l, "PREV_INICIAL"));
        compara(anexo.receita, l, "PREV_ATUAL", de(f.receita, l, "PREV_INICIAL") + de(f.receita, l, "ALTERACAO"));
        for (const char *coluna : {"PERIODO", "ACUMULADA"}) compara(anexo.receita, l, coluna, de(f.receita, l, coluna));
    }
    for (const auto &regra : bench::referencia::RegrasDespesa()) {
        const int l = regra.ordem;
        const bool rpps = l == TRREO_ANX1_DESPESA::LinhaReservaRpps;
        compara(anexo.despesa, l, "DOT_INICIAL", de(f.despesa, l, rpps ? "DOT_RPPS" : "DOT_INICIAL"));
        compara(anexo.despesa, l, "CRED_ADD", de(f.despesa, l, rpps ? "CRED_RPPS" : "CRED_ADD"));
        for (const char *coluna : {"DEMP_PER", "DEMP_ACUM", "DLIQ_PER", "DLIQ_ACUM", "RP_NAO_PROCESSADO"})
            compara(anexo.despesa, l, coluna, de(f.despesa, l, coluna));
    }
    const auto positivo = [](Currency v) { return v > Currency() ? v : Currency(); };
    const auto valor = [](ClientDataSet &cds, int ordem, const char *coluna) {
        return cds.Locate(QStringLiteral("ORDEM"), ordem) ? cds.FieldByName(QString::fromLatin1(coluna)).AsCurrency()
                                                           : Currency();
    };
    compara(anexo.receita, TRREO_ANX1_RECEITA::LinhaDeficit, "ACUMULADA",
            positivo(f.despesaDoDeficit -
                     valor(anexo.receita, TRREO_ANX1_RECEITA::LinhaComRefinanciamento, "ACUMULADA")));
    compara(anexo.despesa, TRREO_ANX1_DESPESA::LinhaSuperavit, "DLIQ_ACUM",
            positivo(f.receitaAteOPeriodo -
                     valor(anexo.despesa, TRREO_ANX1_DESPESA::LinhaComRefinanciamento, "DLIQ_ACUM")));
    compara(anexo.receita, TRREO_ANX1_RECEITA::LinhaSuperavitFinanceiro, "ACUMULADA", f.superavitFinanceiro);
    if (!diferencas.isEmpty())
        throw std::runtime_error(QStringLiteral("bimestre %1:\n").arg(b).toStdString() +
                                 diferencas.join(u'\n').toStdString());
    std::fprintf(stderr, "Anexo I, bimestre %d: a referência dá as figuras iguais aos construtores\n", b);
}

// The three figures of one bimester interleaved, after the check of the builders' figures.
void Anexo1Intercalado(benchmark::State &state)
{
    const int b = int(state.range(0));
    confere(b);
    const ParametrosConstrutor p = bimestre(b);
    const Gravacao &g = gravacao(b);
    const QStringList consultas = g.todas();
    Anexo1 anexo;
    db::Connection conexao(banco());
    const QByteArray titulo = QStringLiteral("Anexo I, bimestre %1").arg(b).toUtf8();
    bench::medeIntercalado(
        state, titulo.constData(),
        {{"completo", [&] { anexo.gera(p); }},
         {"sql",
          [&] {
              for (const QString &consulta : consultas) benchmark::DoNotOptimize(executa(conexao, consulta, p));
          }},
         {"referencia", [&] { benchmark::DoNotOptimize(bench::ReferenciaAnexo1(conexao, p)); }}});
    state.SetLabel(QStringLiteral("%1 consultas (receita %2, despesa %3)")
                       .arg(consultas.size())
                       .arg(g.receita.size())
                       .arg(g.despesa.size())
                       .toStdString());
}
BENCHMARK(Anexo1Intercalado)->Arg(1)->Arg(6)->Iterations(q582::bench::repeticoes())->Unit(benchmark::kMillisecond);

// One print run of bimester `b` and nothing else: both builders, then the report laid out
// and written as PDF, as the print run does once the preview closes (without the window).
// What the peak memory is measured on:
//   /usr/bin/time -v bench_anexo1 --benchmark_filter='Anexo1ExecucaoUnica/6'
void Anexo1ExecucaoUnica(benchmark::State &state)
{
    const ParametrosConstrutor p = bimestre(int(state.range(0)));
    Anexo1 anexo;
    QTemporaryDir pasta;
    for (auto _ : state) {
        anexo.gera(p);
        // The revenue part walks a clone in the line table's order, as the window's does.
        ClientDataSet receita;
        receita.CloneCursor(anexo.receita, true);
        receita.SetIndexFieldNames({});
        report::ClientDataSetPipeline rec(QStringLiteral("ppDBPipRec"), receita);
        report::ClientDataSetPipeline des(QStringLiteral("ppDBPipDes"), anexo.despesa);
        RelatorioAnexo1 relatorio(rec, des);
        relatorio.legendas.fimDoExercicio = p.FimDoExercicio();
        relatorio.legendas.ano = p.ANO_REF;
        ExportaRelatorio(relatorio.Relatorio1, QStringLiteral("PDF"), pasta.filePath(QStringLiteral("anexo1.pdf")));
        state.SetLabel(QStringLiteral("%1 bytes de PDF")
                           .arg(QFileInfo(pasta.filePath(QStringLiteral("anexo1.pdf"))).size())
                           .toStdString());
    }
}
BENCHMARK(Anexo1ExecucaoUnica)->Arg(1)->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);

// Where the SQL time goes: every recorded statement run once, summed by builder and kind,
// printed as a table (milliseconds) on the error output.
void Anexo1SqlPorTipo(benchmark::State &state)
{
    const Gravacao &g = gravacao(int(state.range(0)));
    const ParametrosConstrutor p = bimestre(int(state.range(0)));
    db::Connection conexao(banco());
    struct Acumulado {
        int consultas = 0;
        double ms = 0;
        double maximo = 0;
    };
    std::map<QString, Acumulado> tipos;
    double total = 0;
    int enviadas = 0;
    const std::pair<QString, QStringList> lados[] = {{QStringLiteral("receita"), g.receita},
                                                     {QStringLiteral("despesa"), g.despesa}};
    for (auto _ : state) {
        tipos.clear();
        total = 0;
        enviadas = 0;
        for (const auto &[lado, consultas] : lados)
            for (const QString &sql : consultas) {
                QElapsedTimer relogio;
                relogio.start();
                benchmark::DoNotOptimize(executa(conexao, sql, p));
                const double ms = milissegundos(relogio);
                Acumulado &a = tipos[lado + QStringLiteral(": ") + tipo(sql)];
                ++a.consultas;
                a.ms += ms;
                a.maximo = std::max(a.maximo, ms);
                total += ms;
                ++enviadas;
            }
    }
    std::vector<std::pair<QString, Acumulado>> linhas(tipos.begin(), tipos.end());
    std::sort(linhas.begin(), linhas.end(), [](const auto &a, const auto &b) { return a.second.ms > b.second.ms; });
    std::fprintf(stderr, "\nBimestre %d: tempo do SQL por tipo de consulta (ms)\n", int(state.range(0)));
    // Padded as text: printf would count the bytes of the accented letters.
    const auto coluna = [](const QString &texto) { return texto.leftJustified(52).toStdString(); };
    std::fprintf(stderr, "  %s %5s %10s %9s %9s %6s\n", coluna(QStringLiteral("tipo")).c_str(), "qtde", "total",
                 "media", "maximo", "%");
    for (const auto &[nome, a] : linhas)
        std::fprintf(stderr, "  %s %5d %10.1f %9.1f %9.1f %6.1f\n", coluna(nome).c_str(), a.consultas, a.ms,
                     a.ms / a.consultas, a.maximo, 100 * a.ms / total);
    std::fprintf(stderr, "  %s %5d %10.1f\n", coluna(QStringLiteral("total")).c_str(), enviadas, total);
}
BENCHMARK(Anexo1SqlPorTipo)->Arg(1)->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(argc, argv);
}
