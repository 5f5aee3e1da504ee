// Report engine speed: a grouped report with sums in its group headers and footers
// (two passes) and "Página x de y", laid out and written to PDF.
// Goals: under one second for 2,000 rows, under ten for 50,000.
#include "PrincipalQt.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportRenderer.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace q582::report;

namespace {

const QString Amount = QStringLiteral("#,0.00;-#,0.00");

struct GroupedReport {
    explicit GroupedReport(int rows)
    {
        for (int i = 0; i < rows; ++i)
            data.append({{QStringLiteral("FUNCAO"), QStringLiteral("Função %1").arg(i / 500)},
                         {QStringLiteral("SUBFUNCAO"), QStringLiteral("Subfunção %1").arg(i / 25)},
                         {QStringLiteral("NOME"), QStringLiteral("Dotação da ficha %1 - manutenção das atividades").arg(i)},
                         {QStringLiteral("DOTACAO"), 1000.0 + i * 1.25},
                         {QStringLiteral("EMPENHADO"), 750.5 + i * 0.75},
                         {QStringLiteral("LIQUIDADO"), 500.25 + i * 0.5}});
        Report &r = report;
        r.twoPass = true;
        r.bind(data);
        r.pageHeader.withHeight(12).label(QStringLiteral("cli1"), {0, 0, 190, 6}, QStringLiteral("PREFEITURA MUNICIPAL"))
            .withFont(10, true);
        r.pageHeader.components.system(QStringLiteral("pag"), {140, 6, 57, 5}, SystemValue::PageNofM).aligned(Align::Right);
        r.columnHeader.withHeight(6).label(QStringLiteral("colNome"), {0, 0, 100, 5}, QStringLiteral("DESCRIÇÃO"));
        const char *fields[] = {"DOTACAO", "EMPENHADO", "LIQUIDADO"};
        for (const QString &level : {QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO")}) {
            Group &g = r.addGroup(level, level).together();
            g.header.withHeight(6).dbText(QStringLiteral("cab") + level, {0, 0, 100, 5}, level).withFont(8, true);
            g.footer.withHeight(6).label(QStringLiteral("tot") + level, {0, 0, 100, 5}, QStringLiteral("Total"));
            for (int i = 0; i < 3; ++i) {
                const QString f = QString::fromLatin1(fields[i]);
                g.header.components.sum(QStringLiteral("h") + level + f, {100.0 + i * 32, 0, 30, 5}, f, level).format(Amount);
                g.footer.components.sum(QStringLiteral("f") + level + f, {100.0 + i * 32, 0, 30, 5}, f, level).format(Amount);
            }
        }
        r.detail.withHeight(5).dbText(QStringLiteral("nome"), {0, 0, 100, 4.5}, QStringLiteral("NOME"));
        for (int i = 0; i < 3; ++i)
            r.detail.dbText(QString::fromLatin1(fields[i]).toLower(), {100.0 + i * 32, 0, 30, 4.5}, QString::fromLatin1(fields[i]))
                .aligned(Align::Right)
                .format(Amount);
        r.summary.withHeight(8).label(QStringLiteral("totalGeral"), {0, 1, 100, 5}, QStringLiteral("TOTAL GERAL"));
        r.pageFooter.withHeight(8).label(QStringLiteral("fonte"), {0, 1, 190, 5}, QStringLiteral("FONTE: QORA - Contabilidade"));
    }
    MemoryPipeline data{QStringLiteral("dados")};
    Report report{QStringLiteral("Relatorio")};
};

void BM_Layout(benchmark::State &state)
{
    GroupedReport r(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(layoutReport(r.report).pages.size());
    state.counters["pages"] = double(layoutReport(r.report).pages.size());
}
BENCHMARK(BM_Layout)->Arg(2000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_LayoutAndPdf(benchmark::State &state)
{
    GroupedReport r(int(state.range(0)));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    for (auto _ : state) writePdf(layoutReport(r.report), pdf);
}
BENCHMARK(BM_LayoutAndPdf)->Arg(2000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(argc, argv);
}
