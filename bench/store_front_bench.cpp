// The sales screen on a big store (300,000 parts, 100,000 customers): it must open within a
// second, and the last digit of a scanned UPC must have the line and the totals on the screen
// within 2 ms (median).
//
// Scans are timed one by one (manual time), so that each reports its own figure and the median
// can be read beside the mean.

#include "bench_kit.h"
#include "core/text.h"
#include "data/store.h"
#include "devices/devices.h"
#include "sales/store_front_screen.h"
#include "ui/messages.h"
#include "ui/session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using namespace varnel;

namespace {

constexpr int BigParts = 300000;
constexpr int BigCustomers = 100000;
// A long sale; the screen is emptied then, as registering would.
constexpr int LinesPerTicket = 200;

// The store, made once in a temporary directory with bulk inserts in one transaction.
struct BigStore : bench::TempBenchStore {
    BigStore()
    {
        Transaction tx(*db);
        bench::addBigParts(*db, BigParts);
        bench::addBigCustomers(*db, BigCustomers);
        tx.commit();
    }
};

BigStore& bigStore()
{
    static BigStore store;
    return store;
}

struct Counter : bench::BenchSession {
    Counter()
        : BenchSession(bigStore().dir, *bigStore().db, QStringLiteral("ADMIN"), QStringLiteral("ADMIN-1"))
    {
    }
};

using bench::median;
using bench::settle;

void BM_OpenScreen(benchmark::State& state)
{
    Counter counter;
    for (auto _ : state) {
        auto screen = std::make_unique<StoreFrontScreen>(counter.session);
        screen->show();
        settle();
        benchmark::DoNotOptimize(screen.get());
        state.PauseTiming();
        screen.reset();
        settle();
        state.ResumeTiming();
    }
    if (counter.messages.count)
        state.SkipWithError(qPrintable(counter.messages.last));
}

// One scan: the first twelve digits arrive, then the thirteenth is timed until its line is on the
// ticket and the boxes show the new totals. With `paint`, the screen is also redrawn.
void scanPart(benchmark::State& state, bool paint)
{
    Counter counter;
    StoreFrontScreen screen(counter.session);
    screen.show();
    settle();
    auto* entry = screen.findChild<QLineEdit*>(QStringLiteral("txtSalesItem"));
    auto* ticket = screen.findChild<QListWidget*>(QStringLiteral("lstPartNo"));
    auto* total = screen.findChild<QLineEdit*>(QStringLiteral("txtGrandTotal"));
    auto* clear = screen.findChild<QPushButton*>(QStringLiteral("cmdClear"));
    entry->setFocus();

    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, BigParts - 1);
    std::vector<double> seconds;
    for (auto _ : state) {
        const QString upc = bench::bigPartUpc(pick(rng));
        entry->setText(upc.left(12));
        const int before = ticket->count();
        const QString totalBefore = total->text();

        QElapsedTimer timer;
        timer.start();
        entry->insert(upc.right(1));
        if (paint)
            settle();
        const double took = double(timer.nsecsElapsed()) / 1e9;

        state.SetIterationTime(took);
        seconds.push_back(took);
        if (ticket->count() != before + 1 || total->text() == totalBefore || !entry->text().isEmpty()) {
            state.SkipWithError("the scan did not put its line and total on the screen");
            break;
        }
        if (ticket->count() >= LinesPerTicket) {
            clear->click();
            entry->setFocus();
        }
    }
    if (counter.messages.count)
        state.SkipWithError(qPrintable(counter.messages.last));
    state.counters["median_us"] = median(seconds) * 1e6;
}

void BM_ScanPart(benchmark::State& state)
{
    scanPart(state, false);
}

void BM_ScanPartAndRedraw(benchmark::State& state)
{
    scanPart(state, true);
}

void BM_CustomerCard(benchmark::State& state)
{
    Counter counter;
    StoreFrontScreen screen(counter.session);
    screen.show();
    settle();
    auto* card = screen.findChild<QLineEdit*>(QStringLiteral("txtUPC"));
    auto* shown = screen.findChild<QListWidget*>(QStringLiteral("lstCust"));
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> pick(0, BigCustomers - 1);
    for (auto _ : state) {
        const QString upc = bench::bigCustomerUpc(pick(rng));
        state.PauseTiming();
        card->setText(upc.left(9));
        state.ResumeTiming();
        card->insert(upc.right(1));
        if (shown->count() != 3) {
            state.SkipWithError("the card's customer was not shown");
            break;
        }
    }
    if (counter.messages.count)
        state.SkipWithError(qPrintable(counter.messages.last));
}

} // namespace

BENCHMARK(BM_OpenScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ScanPart)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_ScanPartAndRedraw)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1000);
BENCHMARK(BM_CustomerCard)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    return bench::runScreenBenchmarks(argc, argv, [] { bigStore(); });
}
