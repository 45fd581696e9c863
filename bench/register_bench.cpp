// Closing a busy register: one shift of 10,000 sales added up and stored.
#include "data/database.h"
#include "data/seed.h"
#include "data/store.h"
#include "register/register_book.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace varnel;

namespace {

constexpr int SalesPerShift = 10000;

// The store is built once: seeding 10,000 sales would otherwise dwarf the closing itself.
struct ShiftStore {
    QTemporaryDir tmp;
    std::unique_ptr<Database> db;
    QString transNo;

    ShiftStore()
    {
        const StoreDir dir(tmp.path());
        createStore(dir, QStringLiteral("admin"));
        db = openStore(dir);
        RegisterBook book(*db);
        // Another register's shift shares the table, as it would in a real store.
        const QString other = book.openRegister(QStringLiteral("OTHER"), Money::fromWhole(50));
        transNo = book.openRegister(QStringLiteral("JSMITH"), Money::fromWhole(100));
        static const char* const payTypes[] = { "Cash", "Credit Card", "Store Credit" };
        // All 20,000 inserts sit in one transaction and commit once, which keeps seeding far
        // faster than per-row commits.
        Transaction tx(*db);
        Statement& sale
            = db->prepared("INSERT INTO Sale (ReceiptNo, ReceiptTotal, PayType, TransNo) VALUES (?, ?, ?, ?)");
        // Each pass inserts one row into each shift, so the two shifts get 10,000 rows apiece.
        // Even i goes to OTHER and odd i to JSMITH. Receipt numbers run 1..20,000 and amounts run
        // 12345 units upward. Pay types advance once per pair: i=0,1 are Cash, 2,3 Credit Card,
        // 4,5 Store Credit, then the cycle repeats, so each shift sees the same rotation.
        for (int i = 0; i < 2 * SalesPerShift; ++i) {
            sale.with(i + 1, Money::fromUnits(12345 + i), payTypes[(i / 2) % 3], i % 2 ? transNo : other).run();
        }
        tx.commit();
    }
};

ShiftStore& shiftStore()
{
    // The static store is built on the first call and shared by both benchmarks. Its construction
    // runs before their timed loops.
    static ShiftStore store;
    return store;
}

void BM_CloseRegister(benchmark::State& state)
{
    ShiftStore& store = shiftStore();
    RegisterBook book(*store.db);
    for (auto _ : state) {
        // Every iteration closes the same shift with the same fixed date, so each pass works over
        // identical stored sales.
        const ClosingFigures figures = book.closeRegister(store.transNo, QDate(2026, 3, 14));
        benchmark::DoNotOptimize(figures.ending);
    }
}
BENCHMARK(BM_CloseRegister)->Unit(benchmark::kMillisecond);

void BM_SumSalesByPayType(benchmark::State& state)
{
    ShiftStore& store = shiftStore();
    RegisterBook book(*store.db);
    for (auto _ : state) {
        // Only the per-pay-type sums of this shift's sales are timed here, separating that query
        // from the rest of closing.
        const CashTotals totals = book.sumSalesByPayType(store.transNo);
        benchmark::DoNotOptimize(totals.cash);
    }
}
BENCHMARK(BM_SumSalesByPayType)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
