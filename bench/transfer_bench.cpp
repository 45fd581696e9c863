// Moving data in and out of a big store: 300,000 parts imported from a CSV file (checking
// included) into an empty store, and 100,000 sales of 10 lines written to a
// spreadsheet. Peak memory is read from the kernel after each run (VmHWM, reset before it): the export streams its
// rows, so its peak must not grow with the sales.
#include "bench_kit.h"
#include "data/database.h"
#include "data/seed.h"
#include "data/store.h"
#include "transfer/export_book.h"
#include "transfer/import_book.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

using namespace varnel;

namespace {

constexpr int Parts = 300000;
constexpr int Sales = 100000;
constexpr int LinesPerSale = 10;
constexpr int SoldParts = 2000;

void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double statusMegabytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string name = std::string(field) + ':';
    while (std::getline(status, line)) {
        if (line.rfind(name, 0) == 0)
            return std::stod(line.substr(name.size())) / 1024.0;
    }
    return 0;
}

double peakMegabytes()
{
    return statusMegabytes("VmHWM");
}

// What the process held before the run, so that the growth a run causes can be told apart from
// what earlier benchmarks of the same program left behind.
double residentMegabytes()
{
    return statusMegabytes("VmRSS");
}

// The big store's part numbers and UPCs in a file as a spreadsheet writes it: every column,
// quoted descriptions with commas, opening stock on every tenth part. (The bench kit's own parts
// cannot be used: their descriptions are longer than a part record takes, and the import refuses
// them as the part screen would.)
QString partFile(const QTemporaryDir& tmp)
{
    const QString path = tmp.filePath(QStringLiteral("parts.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    static const char* const types[] = { "Hardware", "Food", "Toys", "Books", "Apparel", "Household" };
    f.write("\xEF\xBB\xBFPartNo,UPCNo,PartDescp,PartPrice,PartCost,Taxable,TaxRate,InvType,InvPic,Inactive,PostDate,"
            "ReceiveQty,ReceiveDate\r\n");
    for (int p = 0; p < Parts; ++p) {
        const QString line = QStringLiteral("%1,%2,\"Part %3, size %4\",%5.%6,%7.25,%8,%9,%10,,No,03/15/25,%11,%12\r\n")
                                 .arg(bench::bigPartNo(p), bench::bigPartUpc(p))
                                 .arg(p)
                                 .arg(p % 40)
                                 .arg(1 + p % 500)
                                 .arg(p % 100, 2, 10, QLatin1Char('0'))
                                 .arg(p % 300)
                                 .arg(p % 3 ? "Yes" : "No")
                                 .arg(p % 3 ? "8.25" : "")
                                 .arg(QLatin1String(types[p % 6]))
                                 .arg(p % 10 == 0 ? QString::number(1 + p % 50) : QString())
                                 .arg(p % 10 == 0 ? QStringLiteral("03/15/25") : QString());
        f.write(line.toUtf8());
    }
    return path;
}

void BM_ImportParts(benchmark::State& state)
{
    QTemporaryDir tmp;
    const QString file = partFile(tmp);
    double peak = 0;
    std::int64_t stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::TempBenchStore target;
        resetPeakMemory();
        state.ResumeTiming();
        const ImportResult result = ImportBook(*target.db, QDate(2026, 1, 1)).importParts(file, false);
        if (!result.problems.empty()) {
            const std::string why = ("the part file was refused: " + result.problemLines().first()).toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        stored = result.stored;
        peak = std::max(peak, peakMegabytes());
    }
    state.counters["parts"] = double(stored);
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_ImportParts)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CheckPartsDryRun(benchmark::State& state)
{
    QTemporaryDir tmp;
    const QString file = partFile(tmp);
    bench::TempBenchStore target;
    for (auto _ : state) {
        const ImportResult result = ImportBook(*target.db, QDate(2026, 1, 1)).importParts(file, true);
        benchmark::DoNotOptimize(result.records);
    }
}
BENCHMARK(BM_CheckPartsDryRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// VARNEL_BENCH_STORE names a directory to keep the big store in between runs.
struct SalesStore {
    QTemporaryDir tmp;
    StoreDir dir { qEnvironmentVariable("VARNEL_BENCH_STORE").isEmpty() ? tmp.path()
                                                                        : qEnvironmentVariable("VARNEL_BENCH_STORE") };
    std::unique_ptr<Database> db;

    SalesStore()
    {
        if (dir.hasStore()) {
            db = openStore(dir);
            return;
        }
        QDir().mkpath(dir.path());
        createStore(dir, QStringLiteral("admin"));
        db = openStore(dir);
        Transaction tx(*db);
        Statement& sale = db->prepared("INSERT INTO Sale (ReceiptNo, ReceiptDate, CustID, SubTotal, Tax, Disc, "
                                       "ReceiptTotal, PayType, TransNo, Paid, PostDate) VALUES (?, ?, ?, ?, ?, 0, ?, "
                                       "?, ?, 1, ?)");
        Statement& line = db->prepared(
            "INSERT INTO SalesDetail (PartNo, Qty, Descp, Price, LineTotal, ReceiptNo) VALUES (?, ?, ?, ?, ?, ?)");
        static const char* const payTypes[] = { "Cash", "Credit Card", "Store Credit" };
        const QDate first(2025, 1, 1);
        for (int s = 1; s <= Sales; ++s) {
            const QString day = first.addDays((s - 1) * 365 / Sales).toString(Qt::ISODate);
            std::int64_t sub = 0;
            for (int l = 0; l < LinesPerSale; ++l) {
                const int p = (s * 7 + l * 131) % SoldParts;
                const std::int64_t price = 10000 + p * 37;
                line.with(bench::bigPartNo(p), 1.0, QStringLiteral("Part number %1").arg(p), price, price,
                        std::int64_t(s))
                    .run();
                sub += price;
            }
            const std::int64_t tax = sub * 6 / 100;
            sale.with(std::int64_t(s), day, QStringLiteral("C-%1").arg(s % 500), sub, tax, sub + tax,
                    QString::fromLatin1(payTypes[s % 3]), QStringLiteral("ADMIN-%1").arg(s / 300 + 1), day)
                .run();
        }
        tx.commit();
    }
};

SalesStore& salesStore()
{
    static SalesStore store;
    return store;
}

void BM_ExportSalesXlsx(benchmark::State& state)
{
    SalesStore& store = salesStore();
    const QString out = store.tmp.filePath(QStringLiteral("sales.xlsx"));
    double peak = 0;
    double growth = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        resetPeakMemory();
        const double before = residentMegabytes();
        rows = ExportBook(*store.db).exportSalesXlsx(out, {});
        peak = std::max(peak, peakMegabytes());
        growth = std::max(growth, peakMegabytes() - before);
    }
    state.counters["lines"] = double(rows);
    state.counters["peak_MB"] = peak;
    state.counters["growth_MB"] = growth;
    state.counters["xlsx_MB"] = double(QFile(out).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ExportSalesXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);

// A tenth of the sales: the peak must stay where it is for ten times the rows.
void BM_ExportSalesXlsxOneMonth(benchmark::State& state)
{
    SalesStore& store = salesStore();
    const QString out = store.tmp.filePath(QStringLiteral("month.xlsx"));
    double peak = 0;
    double growth = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        resetPeakMemory();
        const double before = residentMegabytes();
        rows = ExportBook(*store.db).exportSalesXlsx(out, SalesRange { QDate(2025, 3, 1), QDate(2025, 4, 6) });
        peak = std::max(peak, peakMegabytes());
        growth = std::max(growth, peakMegabytes() - before);
    }
    state.counters["lines"] = double(rows);
    state.counters["peak_MB"] = peak;
    state.counters["growth_MB"] = growth;
}
BENCHMARK(BM_ExportSalesXlsxOneMonth)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
