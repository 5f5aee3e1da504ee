// Reading many rows through the database layer: the builders aggregate over a year's
// movements (a million and more), so fetching and converting a row must stay cheap.
#include "PrincipalQt.h"
#include "platform/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace q582;
using namespace q582::db;

namespace {

// Both the number of rows inserted and the item count each benchmark reports per iteration, so the
// two must stay equal.
constexpr int Rows = 200000;

// Members are destroyed in reverse order: the connection goes before the temporary folder that
// holds its database file.
struct Fixture {
    QTemporaryDir dir;
    ConnectionParams params;
    std::unique_ptr<Connection> conn;

    Fixture()
    {
        params.database = QDir(dir.path()).filePath("BENCH.FDB");
        Connection::create(params);
        conn = std::make_unique<Connection>(params);
        // SET TERM lets the block keep its inner semicolons. Values repeat by row number: row 3000
        // gets FICHA 0, day offset 80 and (111000 mod 100000) / 100 = 110.00.
        ScriptRunner(*conn).run(QStringLiteral(
            "CREATE TABLE MOV (ID INTEGER NOT NULL PRIMARY KEY, FICHA INTEGER, "
            "HISTORICO VARCHAR(60), DATA DATE, VALOR NUMERIC(15,2));\n"
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
            "  WHILE (I < %1) DO BEGIN\n"
            "    INSERT INTO MOV VALUES (:I, MOD(:I, 500), 'Empenho nº ' || :I,\n"
            "      DATEADD(MOD(:I, 365) DAY TO DATE '2024-01-01'), MOD(:I * 37, 100000) / 100.0);\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ; ^\n").arg(Rows));
    }
};

Fixture &fixture()
{
    // Built on the first call, before that benchmark's timed loop, and then shared by both
    // benchmarks, which only read it.
    static Fixture f;
    return f;
}

void BM_FetchAndSum(benchmark::State &state)
{
    Fixture &f = fixture();
    Query q(*f.conn, "SELECT FICHA, HISTORICO, DATA, VALOR FROM MOV WHERE DATA >= :INICIO");
    // Day offsets run from 0 to 364, so no row is earlier than this date: the filter keeps them
    // all and the item count below holds.
    q.setParam("INICIO", QDate(2024, 1, 1));
    for (auto _ : state) {
        Currency total;
        qint64 fichas = 0;
        for (q.open(); !q.eof(); q.next()) {
            total += q.value(3).value<Currency>();
            fichas += q.value(0).toInt();
            // HISTORICO and DATA feed no sum; this keeps the compiler from dropping their reads.
            benchmark::DoNotOptimize(q.value(1));
            benchmark::DoNotOptimize(q.value(2));
        }
        q.close();
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(fichas);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_FetchAndSum)->Unit(benchmark::kMillisecond);

// Looks the column up by name on every row and reads no other, so its time is not directly
// comparable with BM_FetchAndSum's.
void BM_ValueByName(benchmark::State &state)
{
    Fixture &f = fixture();
    Query q(*f.conn, "SELECT FICHA, HISTORICO, DATA, VALOR FROM MOV");
    for (auto _ : state) {
        Currency total;
        for (q.open(); !q.eof(); q.next()) total += q.value("VALOR").value<Currency>();
        q.close();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_ValueByName)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return q582::bench::executaNaAplicacao(argc, argv);
}
