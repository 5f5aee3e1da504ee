// Client datasets at the size of a large store: 100,000 rows of the monthly layout
// (30 columns: keys, texts and 24 money columns). Loading, filtering, sorting and saving
// the XML data file, and locating 10,000 keys, must each stay well under a second.
#include "PrincipalQt.h"
#include "platform/Currency.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace q582;

namespace {

constexpr int Rows = 100000;
constexpr int Keys = 10000;

// One store shared by all the benchmarks: the rows in memory and the same rows saved in a
// temporary directory. The directory is declared first, so it exists before the file is written
// and goes after the dataset.
struct Fixture {
    QTemporaryDir dir;
    QString file;
    ClientDataSet data{QStringLiteral("cdsBench")};

    Fixture()
    {
        file = QDir(dir.path()).filePath(QStringLiteral("ANX_BENCH.XML"));
        FieldDefs &d = data.FieldDefs();
        d.Add("CODRE", FieldType::String, 13);
        d.Add("RECUR", FieldType::String, 5);
        d.Add("NOCAT", FieldType::String, 60);
        d.Add("SEQ", FieldType::Integer);
        d.Add("TIPO", FieldType::String, 2);
        d.Add("TPEM", FieldType::String, 2);
        for (int m = 1; m <= 24; ++m) d.Add(QStringLiteral("VALOR%1").arg(m, 2, 10, QLatin1Char('0')), FieldType::Currency);
        data.CreateDataSet();
        data.SetLogChanges(false);
        std::uint32_t seed = 12345;
        // A fixed seed and arithmetic that wraps at 32 bits give the same rows on each run, so the
        // visible count and the timings stay comparable.
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        for (int i = 0; i < Rows; ++i) {
            data.Append();
            data.Fields(0).SetAsString(QStringLiteral("1.1.%1.00.00").arg(i % 97, 2, 10, QLatin1Char('0')));
            data.Fields(1).SetAsString(QStringLiteral("%1").arg(i % 1000 * 10, 5, 10, QLatin1Char('0')));
            data.Fields(2).SetAsString(QStringLiteral("  Receita de serviços e contribuições %1").arg(next() % 5000));
            data.Fields(3).SetAsInteger(i);
            // Multiples of 3 get "02". BM_Locate10000Keys works the type out again from SEQ by
            // this rule, so the two must change together.
            data.Fields(4).SetAsString(i % 3 ? QStringLiteral("01") : QStringLiteral("02"));
            data.Fields(5).SetAsString(i % 10 ? QStringLiteral("VA") : QStringLiteral("TI"));
            // One money cell in seven stays unset: row 0 leaves out VALOR01, VALOR08, VALOR15 and
            // VALOR22. The others run from -20,000,000 to 79,999,999 raw units.
            for (int m = 0; m < 24; ++m)
                if ((i + m) % 7) data.Fields(6 + m).SetAsCurrency(Currency::fromRaw(std::int64_t(next() % 100000000) - 20000000));
            data.Post();
        }
        data.SaveToFile(file);
    }
};

Fixture &fixture()
{
    // Built on the first call, which each benchmark makes before its timed loop, so filling and
    // saving stay out of the figures.
    static Fixture f;
    return f;
}

void BM_Load(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        ClientDataSet cds;
        cds.LoadFromFile(f.file);
        benchmark::DoNotOptimize(cds.RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Filter(benchmark::State &state)
{
    Fixture &f = fixture();
    ClientDataSet cds;
    cds.CloneCursor(f.data, true);
    int visible = 0;
    for (auto _ : state) {
        // The count is read while the filter is on; switching it off afterwards makes the next
        // pass start again from the unfiltered rows.
        cds.SetFilter(QStringLiteral("(TPEM = 'VA' AND VALOR13 <> 0) OR (SEQ < 100) OR CODRE = '1.1.5*'"));
        cds.SetFiltered(true);
        visible = cds.RecordCount();
        cds.SetFiltered(false);
    }
    state.counters["visible"] = visible;
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State &state)
{
    Fixture &f = fixture();
    ClientDataSet cds;
    cds.CloneCursor(f.data, true);
    for (auto _ : state) {
        // NOCAT has at most 5,000 different texts for 100,000 rows, so VALOR13 has many ties to
        // settle. Clearing the index at the end of the pass leaves the next one a sort to do.
        cds.SetIndexFieldNames(QStringLiteral("NOCAT;VALOR13"));
        cds.First();
        benchmark::DoNotOptimize(cds.FieldByName("SEQ").AsInteger());
        cds.SetIndexFieldNames({});
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State &state)
{
    Fixture &f = fixture();
    // A name apart from the file BM_Load reads, which must stay as the fixture wrote it.
    const QString out = QDir(f.dir.path()).filePath(QStringLiteral("SAIDA.XML"));
    for (auto _ : state) f.data.SaveToFile(out);
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_Locate10000Keys(benchmark::State &state)
{
    Fixture &f = fixture();
    ClientDataSet cds;
    cds.CloneCursor(f.data, true);
    cds.SetIndexFieldNames(QStringLiteral("TIPO;SEQ"));
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (int k = 0; k < Keys; ++k) {
            // 7919 shares no factor with 100,000, so the 10,000 keys are all different and
            // scattered over the rows: k = 1 gives 7919 ("01"), k = 3 gives 23757 ("02"), k = 13
            // wraps to 2947 ("01").
            const int seq = (k * 7919) % Rows;
            found += cds.Locate(QStringLiteral("TIPO;SEQ"), QVariantList{seq % 3 ? "01" : "02", seq});
        }
    }
    if (found != Keys) state.SkipWithError("a key was not found");
    state.SetItemsProcessed(state.iterations() * Keys);
}
BENCHMARK(BM_Locate10000Keys)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(argc, argv);
}
