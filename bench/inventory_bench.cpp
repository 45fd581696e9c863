// The inventory screen on a big store: 300,000 active parts, each with a receipt, and one part
// with 100,000 movements. Targets: the screen opens with its five pickers filled within 500 ms;
// after "Save" of a new part every picker shows it within 50 ms; choosing the busy part shows its
// list and quantity on hand within 200 ms; one key in a picker completes within 5 ms.
//
// Timed steps are measured one by one (manual time), so that each reports its own figure and the
// median is read beside the mean.

#include "bench_kit.h"
#include "data/store.h"
#include "devices/devices.h"
#include "inventory/inv_maint_screen.h"
#include "inventory/inventory_book.h"
#include "ui/messages.h"
#include "ui/picker.h"
#include "ui/session.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using namespace varnel;

namespace {

constexpr int BigParts = 300000;
constexpr int BusyMovements = 100000;
const QString BusyPart = QStringLiteral("P150000");

struct BigStore : bench::TempBenchStore {
    BigStore()
    {
        Transaction tx(*db);
        const QDate day(2024, 1, 2);
        bench::addBigParts(*db, BigParts, day);
        Statement& receipt = db->prepared(
            "INSERT INTO InventoryCount (PartNo, TransCode, ReceiveDate, ReceiveQty) VALUES (?, 100, ?, ?)");
        Statement& sale = db->prepared(
            "INSERT INTO InventoryCount (PartNo, TransCode, SaleDate, SaleQty, UPCNo) VALUES (?, 88, ?, ?, 0)");
        for (int k = 0; k < BusyMovements; ++k) {
            if (k % 10 == 0)
                receipt.with(BusyPart, day.addDays(k / 100), 12.0).run();
            else
                sale.with(BusyPart, day.addDays(k / 100), 1.0).run();
        }
        tx.commit();
    }
};

BigStore& bigStore()
{
    static BigStore store;
    return store;
}

struct BackOffice : bench::BenchSession {
    BackOffice()
        : BenchSession(bigStore().dir, *bigStore().db, QStringLiteral("ADMIN"))
    {
    }
};

using bench::median;
using bench::settle;

template <typename T> T* child(QWidget* screen, const char* name)
{
    return screen->findChild<T*>(QString::fromLatin1(name));
}

const char* const PartPickers[] = { "combEditPart", "combAdjPart", "combPartList", "combPartNo", "combRecPart" };

void BM_OpenScreen(benchmark::State& state)
{
    BackOffice office;
    for (auto _ : state) {
        auto screen = std::make_unique<InvMaintScreen>(office.session);
        screen->show();
        settle();
        if (child<QComboBox>(screen.get(), "combRecPart")->count() != BigParts) {
            state.SkipWithError("the pickers are not filled");
            break;
        }
        state.PauseTiming();
        screen.reset();
        settle();
        state.ResumeTiming();
    }
    if (office.messages.count)
        state.SkipWithError(qPrintable(office.messages.last));
}

// "Save" of a new part, timed from the click until every picker lists it.
void BM_SaveNewPart(benchmark::State& state)
{
    BackOffice office;
    InvMaintScreen screen(office.session);
    screen.show();
    settle();
    auto* save = child<QPushButton>(&screen, "cmdAddPart");
    std::vector<double> seconds;
    int n = 0;
    for (auto _ : state) {
        const QString no = QStringLiteral("N%1").arg(n++, 6, 10, QLatin1Char('0'));
        child<QLineEdit>(&screen, "txtPartNum")->setText(no);
        child<QLineEdit>(&screen, "txtPartDescp")->setText(QStringLiteral("New part"));
        child<QLineEdit>(&screen, "txtRetailPrice")->setText(QStringLiteral("9.99"));
        child<QLineEdit>(&screen, "txtCost")->setText(QStringLiteral("5"));
        QElapsedTimer timer;
        timer.start();
        save->click();
        const double took = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(took);
        seconds.push_back(took);
        // The new parts sort before the P parts, in the order they were saved.
        bool everywhere = true;
        for (const char* name : PartPickers) {
            const QComboBox* picker = child<QComboBox>(&screen, name);
            everywhere = everywhere && pickerKey(picker, n - 1) == no && picker->count() == BigParts + n;
        }
        if (!everywhere) {
            state.SkipWithError("a picker does not list the new part");
            break;
        }
    }
    if (office.messages.count)
        state.SkipWithError(qPrintable(office.messages.last));
    state.counters["median_ms"] = median(seconds) * 1e3;
}

// Choosing the part with 100,000 movements on the detail tab, until its list is drawn.
void BM_ChooseBusyPart(benchmark::State& state)
{
    BackOffice office;
    InvMaintScreen screen(office.session);
    screen.show();
    child<QTabWidget>(&screen, "SSTab1")->setCurrentIndex(2);
    settle();
    auto* picker = child<QComboBox>(&screen, "combPartList");
    auto* onHand = child<QLineEdit>(&screen, "txtQtyHand");
    const int busy = findPickerLine(picker, BusyPart);
    const QString expected = QString::number(int(InventoryBook(*bigStore().db).quantityOnHand(BusyPart)));
    std::vector<double> seconds;
    for (auto _ : state) {
        emptyPicker(picker);
        onHand->clear();
        settle();
        QElapsedTimer timer;
        timer.start();
        picker->setCurrentIndex(busy);
        emit picker->activated(busy);
        settle();
        const double took = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(took);
        seconds.push_back(took);
        if (onHand->text() != expected) {
            state.SkipWithError("the quantity on hand is not shown");
            break;
        }
    }
    if (office.messages.count)
        state.SkipWithError(qPrintable(office.messages.last));
    state.counters["median_ms"] = median(seconds) * 1e3;
}

// One key typed into a picker: the completion finds the line and the tab shows the part. The
// first six characters of a part number are typed untimed, the seventh is timed. With `afterSave`
// a new part is saved first and the first key after it is timed, so that the key also pays for
// the picker taking in the new line.
void typeKey(benchmark::State& state, const char* pickerName, bool afterSave)
{
    BackOffice office;
    InvMaintScreen screen(office.session);
    screen.show();
    auto* tabs = child<QTabWidget>(&screen, "SSTab1");
    auto* picker = child<QComboBox>(&screen, pickerName);
    tabs->setCurrentWidget(picker->parentWidget());
    settle();
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pickPart(0, BigParts - 1);
    std::vector<double> seconds;
    int n = 0;
    for (auto _ : state) {
        if (afterSave) {
            tabs->setCurrentIndex(0);
            child<QLineEdit>(&screen, "txtPartNum")->setText(QStringLiteral("K%1").arg(n++, 6, 10, QLatin1Char('0')));
            child<QLineEdit>(&screen, "txtPartDescp")->setText(QStringLiteral("New part"));
            child<QLineEdit>(&screen, "txtRetailPrice")->setText(QStringLiteral("1"));
            child<QLineEdit>(&screen, "txtCost")->setText(QStringLiteral("1"));
            child<QPushButton>(&screen, "cmdAddPart")->click();
            tabs->setCurrentWidget(picker->parentWidget());
        }
        const QString no = afterSave ? QStringLiteral("P000000") : bench::bigPartNo(pickPart(rng));
        const int untimed = afterSave ? 0 : 6;
        emptyPicker(picker);
        picker->setFocus();
        QTest::keyClicks(picker, no.left(untimed));
        settle();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(picker, no.at(untimed).toLatin1());
        const double took = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(took);
        seconds.push_back(took);
        if (!pickerKey(picker, picker->currentIndex()).startsWith(no.left(untimed + 1))) {
            state.SkipWithError("the key did not complete the part");
            break;
        }
    }
    if (office.messages.count)
        state.SkipWithError(qPrintable(office.messages.last));
    state.counters["median_ms"] = median(seconds) * 1e3;
}

void BM_KeyInEditPicker(benchmark::State& state)
{
    typeKey(state, "combEditPart", false);
}
void BM_KeyInAdjustPicker(benchmark::State& state)
{
    typeKey(state, "combAdjPart", false);
}
void BM_KeyInDetailPicker(benchmark::State& state)
{
    typeKey(state, "combPartList", false);
}
void BM_KeyInReorderPicker(benchmark::State& state)
{
    typeKey(state, "combPartNo", false);
}
void BM_KeyInReceivePicker(benchmark::State& state)
{
    typeKey(state, "combRecPart", false);
}
void BM_KeyAfterSave(benchmark::State& state)
{
    typeKey(state, "combAdjPart", true);
}

// What the open costs in the store alone: every active part's line and key.
void BM_PartLines(benchmark::State& state)
{
    InventoryBook book(*bigStore().db);
    for (auto _ : state)
        benchmark::DoNotOptimize(book.partLines());
}

// What the busy part's list costs in the store alone.
void BM_MovementsBusyPart(benchmark::State& state)
{
    InventoryBook book(*bigStore().db);
    for (auto _ : state)
        benchmark::DoNotOptimize(book.movements(BusyPart));
}

void quantityOnHand(benchmark::State& state, const QString& part)
{
    InventoryBook book(*bigStore().db);
    for (auto _ : state)
        benchmark::DoNotOptimize(book.quantityOnHand(part));
}

void BM_QuantityOnHandBusyPart(benchmark::State& state)
{
    quantityOnHand(state, BusyPart);
}

void BM_QuantityOnHandPart(benchmark::State& state)
{
    quantityOnHand(state, bench::bigPartNo(4242));
}

} // namespace

BENCHMARK(BM_OpenScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SaveNewPart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);
BENCHMARK(BM_ChooseBusyPart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_KeyInEditPicker)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_KeyInAdjustPicker)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_KeyInDetailPicker)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_KeyInReorderPicker)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_KeyInReceivePicker)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_KeyAfterSave)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(50);
BENCHMARK(BM_PartLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovementsBusyPart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuantityOnHandBusyPart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuantityOnHandPart)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return bench::runScreenBenchmarks(argc, argv, [] { bigStore(); });
}
