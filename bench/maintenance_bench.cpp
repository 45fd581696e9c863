// Whole-file maintenance on a big store, each measured side by side with what it is compared
// to: the backup and the compaction with a plain copy of the same file, the removal of sales by
// date range with a hand-written single-transaction delete of the same rows.
//
// The store is made once (sales of three lines each, with their stock movements, until the file
// reaches VARNEL_BENCH_STORE_MB, 1024 by default) in VARNEL_BENCH_DIR (default /tmp) and kept
// there for later runs. A store kept there by an earlier version keeps its pages (page_size says
// which were measured).

#include "data/database.h"
#include "data/seed.h"
#include "data/store.h"
#include "maintenance/cleanup_book.h"
#include "maintenance/store_maintenance.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace varnel;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int SalesPerDay = 10000;
const QDate FirstDay(2020, 1, 1);

qint64 storeMegabytes()
{
    const qint64 mb = qEnvironmentVariableIntValue("VARNEL_BENCH_STORE_MB");
    return mb > 0 ? mb : 1024;
}

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The plain copy everything is compared with: the bytes read and written, then synced.
void plainCopy(const QString& from, const QString& to)
{
    const int in = ::open(from.toLocal8Bit().constData(), O_RDONLY);
    const int out = ::open(to.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    ssize_t n = 0;
    while ((n = ::read(in, buffer.data(), size_t(buffer.size()))) > 0) {
        if (::write(out, buffer.constData(), size_t(n)) != n)
            break;
    }
    ::fsync(out);
    ::close(in);
    ::close(out);
}

struct BigStore {
    StoreDir dir;
    qint64 sales = 0;
    qint64 bytes = 0;
    int pageSize = 0;
};

// Sales of SalesPerDay a day from FirstDay on, in transactions of a day each, until the file is
// big enough.
BigStore& bigStore()
{
    static BigStore store = [] {
        const QString base = qEnvironmentVariable("VARNEL_BENCH_DIR", QDir::tempPath());
        const StoreDir dir(QStringLiteral("%1/varnel-maintenance-bench-%2mb").arg(base).arg(storeMegabytes()));
        const QString complete = dir.file(QStringLiteral("complete"));
        if (!QFileInfo::exists(complete)) {
            QDir(dir.path()).removeRecursively();
            std::fprintf(stderr, "making a store of %lld MB in %s\n", storeMegabytes(), qPrintable(dir.path()));
            const auto began = Clock::now();
            createStore(dir, QStringLiteral("admin"));
            auto db = openStore(dir);
            db->setCacheSize(256 * 1024);
            db->execute("INSERT INTO CashRegister (TransNo, BeginningTotal, PostDate) VALUES ('BENCH-1', 0, "
                        "'2020-01-01')");
            Statement& sale = db->prepared(
                "INSERT INTO Sale (ReceiptNo, ReceiptDate, CustID, SubTotal, Tax, Disc, ReceiptTotal, PayType, "
                "TransNo, Paid, PostDate) VALUES (?, ?, 'C1001', 129900, 8443, 0, 138343, 'Cash', 'BENCH-1', 1, ?)");
            Statement& line = db->prepared("INSERT INTO SalesDetail (PartNo, Qty, Descp, Price, LineTotal, ReceiptNo) "
                                           "VALUES (?, 1, 'Claw Hammer 16 oz', 43300, 43300, ?)");
            Statement& movement = db->prepared(
                "INSERT INTO InventoryCount (PartNo, TransCode, SaleDate, SaleQty, UPCNo) VALUES (?, 88, ?, 1, 0)");
            const char* const parts[] = { "HAMMER-16", "NAILS-1LB", "GLOVES-M" };
            const qint64 target = storeMegabytes() * 1024 * 1024;
            qint64 receipt = 0;
            for (int dayNo = 0;; ++dayNo) {
                const QDate day = FirstDay.addDays(dayNo);
                Transaction tx(*db);
                for (int i = 0; i < SalesPerDay; ++i) {
                    ++receipt;
                    sale.with(receipt, day, day).run();
                    for (const char* part : parts) {
                        line.with(part, receipt).run();
                        movement.with(part, day).run();
                    }
                }
                tx.commit();
                if (db->prepare("PRAGMA page_count").scalar() * db->pageSize() >= target)
                    break;
            }
            db->execute("PRAGMA wal_checkpoint(TRUNCATE)");
            QFile(complete).open(QIODevice::WriteOnly);
            std::fprintf(stderr, "made %lld sales in %.0f s\n", receipt, seconds(began));
        }
        BigStore made { dir };
        auto db = Database::open(dir.databasePath(), storeKey());
        made.sales = db->prepare("SELECT count(*) FROM Sale").scalar();
        made.bytes = QFileInfo(dir.databasePath()).size();
        made.pageSize = db->pageSize();
        return made;
    }();
    return store;
}

void describe(benchmark::State& state, const BigStore& store)
{
    state.counters["store_MB"] = double(store.bytes) / (1024 * 1024);
    state.counters["sales"] = double(store.sales);
    // A store kept from an earlier version has smaller pages; its compaction moves it to the new
    // ones, so the figure is that of the move.
    state.counters["page_size"] = store.pageSize;
}

// A working copy of the big store in a folder of its own, so that what is measured never
// changes the kept one.
struct WorkingCopy {
    QTemporaryDir tmp {
        QStringLiteral("%1/varnel-bench-XXXXXX").arg(qEnvironmentVariable("VARNEL_BENCH_DIR", QDir::tempPath()))
    };
    StoreDir dir { tmp.path() };
    explicit WorkingCopy(const BigStore& from) { plainCopy(from.dir.databasePath(), dir.databasePath()); }
};

void BM_BackupBesideCopy(benchmark::State& state)
{
    BigStore& store = bigStore();
    describe(state, store);
    QTemporaryDir media(
        QStringLiteral("%1/varnel-bench-XXXXXX").arg(qEnvironmentVariable("VARNEL_BENCH_DIR", QDir::tempPath())));
    auto db = Database::open(store.dir.databasePath(), storeKey());
    db->setCacheSize(MaintenanceCacheKib);
    double copy = 0, copyOnly = 0, check = 0, backup = 0;
    for (auto _ : state) {
        auto began = Clock::now();
        plainCopy(store.dir.databasePath(), media.filePath(QStringLiteral("plain.mdb")));
        copy += seconds(began);

        // The engine's online copy alone, then the whole backup: copy, check and rename.
        began = Clock::now();
        db->backupTo(media.filePath(QStringLiteral("online.mdb")));
        copyOnly += seconds(began);
        began = Clock::now();
        auto copied
            = Database::open(media.filePath(QStringLiteral("online.mdb")), storeKey(), Database::Mode::ReadOnly);
        copied->setCacheSize(MaintenanceCacheKib);
        benchmark::DoNotOptimize(copied->integrityProblems());
        check += seconds(began);

        began = Clock::now();
        backupStore(*db, store.dir, media.filePath(QStringLiteral("pos.mdb")));
        backup += seconds(began);
    }
    const double n = double(state.iterations());
    state.counters["copy_s"] = copy / n;
    state.counters["online_copy_s"] = copyOnly / n;
    state.counters["check_s"] = check / n;
    state.counters["backup_s"] = backup / n;
    state.counters["backup_per_copy"] = backup / copy;
    state.counters["online_copy_per_copy"] = copyOnly / copy;
}
BENCHMARK(BM_BackupBesideCopy)->Unit(benchmark::kSecond)->Iterations(1);

void BM_CompactBesideCopy(benchmark::State& state)
{
    BigStore& store = bigStore();
    describe(state, store);
    double copy = 0, compact = 0;
    for (auto _ : state) {
        WorkingCopy work(store);
        auto began = Clock::now();
        plainCopy(work.dir.databasePath(), work.dir.file(QStringLiteral("plain.mdb")));
        copy += seconds(began);
        began = Clock::now();
        compactStore(work.dir, nullptr);
        compact += seconds(began);
    }
    state.counters["copy_s"] = copy / double(state.iterations());
    state.counters["compact_s"] = compact / double(state.iterations());
    state.counters["compact_per_copy"] = compact / copy;
}
BENCHMARK(BM_CompactBesideCopy)->Unit(benchmark::kSecond)->Iterations(1);

// The first days of sales, a million of them on a store of 1 GB (three fifths of its sales on a
// smaller one), removed by the clean-up and by hand on two copies of the store.
void BM_RemoveSalesBesideHandWritten(benchmark::State& state)
{
    BigStore& store = bigStore();
    describe(state, store);
    const qint64 wanted = std::min<qint64>(1000000, store.sales * 3 / 5);
    const DateRange range { FirstDay, FirstDay.addDays(int(wanted / SalesPerDay) - 1) };
    double book = 0, hand = 0;
    qint64 removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WorkingCopy first(store);
        WorkingCopy second(store);
        auto byBook = Database::open(first.dir.databasePath(), storeKey());
        byBook->setCacheSize(MaintenanceCacheKib);
        auto byHand = Database::open(second.dir.databasePath(), storeKey());
        byHand->setCacheSize(MaintenanceCacheKib);
        state.ResumeTiming();

        auto began = Clock::now();
        int steps = 0;
        removed = CleanupBook(*byBook).removeSales(range, [&steps](std::int64_t, std::int64_t) { ++steps; }).sales;
        book += seconds(began);

        began = Clock::now();
        Transaction tx(*byHand);
        byHand
            ->prepare("DELETE FROM SalesDetail WHERE ReceiptNo IN (SELECT ReceiptNo FROM Sale WHERE PostDate >= ? "
                      "AND PostDate <= ?)")
            .with(range.first, range.last)
            .run();
        byHand->prepare("DELETE FROM Sale WHERE PostDate >= ? AND PostDate <= ?").with(range.first, range.last).run();
        tx.commit();
        hand += seconds(began);
        state.counters["progress_steps"] = steps;
    }
    state.counters["removed"] = double(removed);
    state.counters["cleanup_s"] = book / double(state.iterations());
    state.counters["hand_written_s"] = hand / double(state.iterations());
    state.counters["cleanup_per_hand_written"] = book / hand;
}
BENCHMARK(BM_RemoveSalesBesideHandWritten)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
