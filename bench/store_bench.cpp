// Opening the store as a log-in does: key derivation, schema check, then the access row and
// the password check of one employee.
#include "app/demo_store.h"
#include "app/login_book.h"
#include "data/passwords.h"
#include "data/seed.h"
#include "data/store.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace varnel;

namespace {

struct DemoDir {
    QTemporaryDir tmp;
    StoreDir dir { tmp.path() };
    // The demo store is created once, when demo() is first called, and shared by all three
    // benchmarks.
    DemoDir() { createDemoStore(dir); }
};

DemoDir& demo()
{
    static DemoDir d;
    return d;
}

void BM_OpenStore(benchmark::State& state)
{
    for (auto _ : state) {
        // Each iteration opens a fresh connection, which is destroyed at the end of the pass, so
        // the whole open is measured every time.
        auto db = openStore(demo().dir);
        benchmark::DoNotOptimize(db.get());
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);

void BM_ReadAccessRow(benchmark::State& state)
{
    // The connection is opened once outside the loop, so only reading the access row is timed.
    auto db = openStore(demo().dir);
    for (auto _ : state) {
        const AccessRights rights = readAccessRights(*db, QStringLiteral("ADMIN"));
        benchmark::DoNotOptimize(rights);
    }
}
BENCHMARK(BM_ReadAccessRow)->Unit(benchmark::kMicrosecond);

void BM_CheckPassword(benchmark::State& state)
{
    auto db = openStore(demo().dir);
    for (auto _ : state) {
        // The login result is kept so the full check is not dropped by the compiler.
        const auto user = checkLogin(*db, QStringLiteral("ADMIN"), QStringLiteral("admin"));
        benchmark::DoNotOptimize(user);
    }
}
BENCHMARK(BM_CheckPassword)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
