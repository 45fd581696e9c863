// The sales screen on a big store (300,000 parts, 100,000 customers): it must open within a
// second, and the last digit of a scanned UPC must have the line and the totals on the screen
// within 2 ms (median).
//
// Scans are timed one by one (manual time), so that each reports its own figure and the median
// can be read beside the mean.

#include "core/text.h"
#include "data/seed.h"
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

QString partUpc(int i)
{
    const QString twelve = QStringLiteral("2%1").arg(i, 11, 10, QLatin1Char('0'));
    return twelve + QString::number(ean13CheckDigit(twelve));
}

QString custUpc(int i)
{
    return QStringLiteral("9%1").arg(i, 9, 10, QLatin1Char('0'));
}

// The store, made once in a temporary directory with bulk inserts in one transaction.
struct BigStore {
    QTemporaryDir tmp;
    StoreDir dir { tmp.path() };
    std::unique_ptr<Database> db;

    BigStore()
    {
        createStore(dir, QStringLiteral("admin"));
        db = openStore(dir);
        Transaction tx(*db);
        Statement& part = db->prepared("INSERT INTO Inventory (PartNo, UPCNo, PartDescp, PartPrice, Taxable, TaxRate) "
                                       "VALUES (?, ?, ?, ?, ?, ?)");
        // Parts come in over the years in no particular order of their numbers.
        for (int n = 0; n < BigParts; ++n) {
            const int i = int((qint64(n) * 7919) % BigParts);
            part.with(QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')), partUpc(i),
                    QStringLiteral("Part number %1 of the catalogue").arg(i), Money::fromUnits(10000 + (i % 5000) * 25),
                    i % 3 != 0, Money::fromUnits(82500))
                .run();
        }
        Statement& cust = db->prepared("INSERT INTO Customer (CustID, UPCNo, CustName, CustAdd, CustCity, CustState, "
                                       "CustZip) VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < BigCustomers; ++i)
            cust.with(QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')), custUpc(i),
                    QStringLiteral("Customer %1").arg((i * 7919) % BigCustomers, 6, 10, QLatin1Char('0')),
                    QStringLiteral("%1 Main St").arg(i), QStringLiteral("Springfield"), QStringLiteral("IL"),
                    QStringLiteral("62701"))
                .run();
        tx.commit();
    }
};

BigStore& bigStore()
{
    static BigStore store;
    return store;
}

// Counts what the screen would have told the cashier; a benchmark that draws a message is wrong.
class CountingMessages : public Messages {
public:
    void inform(const QString& text) override
    {
        ++count;
        last = text;
    }
    Answer ask(const QString& text) override
    {
        inform(text);
        return Answer::No;
    }
    int count = 0;
    QString last;
};

// Nothing to show: the register screen is not part of what is timed.
class NoScreens : public ScreenOpener {
public:
    void showScreen(const QString&) override { }
};

struct Counter {
    CountingMessages messages;
    RecordingDevices devices;
    DialogFilePicker files; // never asked
    Till till { QStringLiteral("ADMIN"), QStringLiteral("ADMIN-1") };
    NoScreens screens;
    Session session { bigStore().dir, *bigStore().db, messages, files, devices, till, screens };
};

// Until the screen is drawn: the pending layout and paint events.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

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

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto mid = values.begin() + qsizetype(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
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
        const QString upc = partUpc(pick(rng));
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
        const QString upc = custUpc(pick(rng));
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
    // No display needed: the screen is drawn off screen, as in the tests.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bigStore();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
