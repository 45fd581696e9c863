// Reports on a big store: 100,000 sales of 10 lines each over a year, drawn into PDF files, and
// the first page of a 100-page report shown by the preview's PDF module. Peak memory is read from
// the kernel after each report (VmHWM, reset before it), so a report that kept its rows would show.
#include "data/database.h"
#include "data/seed.h"
#include "data/store.h"
#include "reports/formula.h"
#include "reports/report_catalogue.h"
#include "reports/report_job.h"
#include "reports/report_sources.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

using namespace varnel;

namespace {

// With 10 lines per sale, seeding writes 1,000,000 SalesDetail rows that refer to 2,000 parts.
constexpr int Sales = 100000;
constexpr int LinesPerSale = 10;
constexpr int Parts = 2000;

// VARNEL_BENCH_STORE names a directory to keep the big store in between runs.
QString storePath(QTemporaryDir& tmp)
{
    // An unset or empty variable falls back to the temporary directory, which is removed when the
    // store object is destroyed.
    const QString kept = qEnvironmentVariable("VARNEL_BENCH_STORE");
    return kept.isEmpty() ? tmp.path() : kept;
}

struct BigStore {
    QTemporaryDir tmp;
    StoreDir dir { storePath(tmp) };
    std::unique_ptr<Database> db;

    BigStore()
    {
        // A kept directory that already holds a store is opened as it is, with no seeding. After
        // changing the constants above, that directory must be emptied or the old data is
        // measured.
        if (dir.hasStore()) {
            db = openStore(dir);
            return;
        }
        // A kept path may not exist yet; the temporary directory always does.
        QDir().mkpath(dir.path());
        createStore(dir, QStringLiteral("admin"));
        const QDir shipped(QStringLiteral(VARNEL_REPORT_FILES));
        // The shipped .rpt files are copied next to the store, where ReportJob is given the store
        // directory to find them.
        for (const QString& name : shipped.entryList({ QStringLiteral("*.rpt") }, QDir::Files))
            QFile::copy(shipped.filePath(name), dir.file(name));
        db = openStore(dir);
        Transaction tx(*db);
        db->execute("INSERT INTO COMPANY (CompName) VALUES ('Big Store')");
        static const char* const types[] = { "Hardware", "Food", "Toys", "Books", "Apparel", "Household" };
        Statement& part = db->prepared("INSERT INTO Inventory (PartNo, PartDescp, PartPrice, PartCost, Taxable, "
                                       "TaxRate, InvType) VALUES (?, ?, ?, ?, ?, ?, ?)");
        // Part p gets number P plus five digits, price 10000 + 37p and cost 6000 + 20p. It is
        // taxable unless p is a multiple of 3, has rate 82500 when odd and 50000 when even, and
        // takes its type from the six names. For p=4 that is P00004, price 10148, cost 6080,
        // taxable, rate 50000, Apparel.
        for (int p = 0; p < Parts; ++p)
            part.with(QStringLiteral("P%1").arg(p, 5, 10, QLatin1Char('0')), QStringLiteral("Part number %1").arg(p),
                    std::int64_t(10000 + p * 37), std::int64_t(6000 + p * 20), p % 3 != 0,
                    std::int64_t(p % 2 ? 82500 : 50000), QString::fromLatin1(types[p % 6]))
                .run();
        Statement& sale = db->prepared("INSERT INTO Sale (ReceiptNo, ReceiptDate, CustID, SubTotal, Tax, Disc, "
                                       "ReceiptTotal, PayType, TransNo, Paid, PostDate) VALUES (?, ?, ?, ?, ?, 0, ?, "
                                       "?, ?, 1, ?)");
        Statement& line = db->prepared(
            "INSERT INTO SalesDetail (PartNo, Qty, Descp, Price, LineTotal, ReceiptNo) VALUES (?, ?, ?, ?, ?, ?)");
        static const char* const payTypes[] = { "Cash", "Credit Card", "Store Credit" };
        const QDate first(2025, 1, 1);
        for (int s = 1; s <= Sales; ++s) {
            // Sales spread evenly over 2025. Sale 1 gives offset 0 (2025-01-01) and sale 100,000
            // gives 99999*365/100000 = 364 (2025-12-31), about 274 sales a day.
            const QString day = first.addDays((s - 1) * 365 / Sales).toString(Qt::ISODate);
            std::int64_t sub = 0;
            for (int l = 0; l < LinesPerSale; ++l) {
                const int p = (s * 7 + l * 131) % Parts;
                const std::int64_t price = 10000 + p * 37;
                line.with(QStringLiteral("P%1").arg(p, 5, 10, QLatin1Char('0')), 1.0,
                        QStringLiteral("Part number %1").arg(p), price, price, std::int64_t(s))
                    .run();
                sub += price;
            }
            // Tax is 6% truncated toward zero, so a subtotal of 100000 gives tax 6000 and total
            // 106000.
            const std::int64_t tax = sub * 6 / 100;
            // Customers cycle over C-0..C-499 and the shift name changes every 300 sales: sales
            // 1..299 are ADMIN-1 and 300..599 ADMIN-2. The post date equals the receipt date.
            sale.with(std::int64_t(s), day, QStringLiteral("C-%1").arg(s % 500), sub, tax, sub + tax,
                    QString::fromLatin1(payTypes[s % 3]), QStringLiteral("ADMIN-%1").arg(s / 300 + 1), day)
                .run();
        }
        tx.commit();
    }
};

BigStore& bigStore()
{
    static BigStore store;
    return store;
}

void resetPeakMemory()
{
    // Writing 5 to clear_refs resets the kernel's peak resident size for this process, so VmHWM
    // then reflects only the report that follows.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// VmHWM is reported in kB, so the value is divided by 1024. The result is 0 when the line is
// missing.
double peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

void runToPdf(benchmark::State& state, const char* file, const char* title)
{
    BigStore& store = bigStore();
    const QString out = store.dir.file(QStringLiteral("bench.pdf"));
    int pages = 0;
    double peak = 0;
    for (auto _ : state) {
        resetPeakMemory();
        // The second and fourth request fields, which the preview fills with a date formula and
        // its text, are left empty here.
        ReportJob job(*store.db, store.dir,
            ReportRequest { QString::fromLatin1(file), QString(), QString::fromLatin1(title), QString() });
        pages = job.writePdf(out);
        // The peak counter is the highest value across iterations, while pages and PDF size come
        // from the last iteration.
        peak = std::max(peak, peakMegabytes());
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = peak;
    state.counters["pdf_MB"] = double(QFile(out).size()) / (1024.0 * 1024.0);
}

void BM_SalesReportPdf(benchmark::State& state)
{
    runToPdf(state, "salesreport.rpt", "Sales Report");
}
BENCHMARK(BM_SalesReportPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SalesByTypePdf(benchmark::State& state)
{
    runToPdf(state, "salebytype.rpt", "Sales Report By Type");
}
BENCHMARK(BM_SalesByTypePdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SalesTaxPdf(benchmark::State& state)
{
    runToPdf(state, "Sales Tax.rpt", "Sales Tax Report");
}
BENCHMARK(BM_SalesTaxPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// About 100 pages of the sales report by date, from "Get Report" to the first page drawn by the
// preview's PDF module.
void BM_PreviewFirstPageOf100(benchmark::State& state)
{
    BigStore& store = bigStore();
    const QString out = store.dir.file(QStringLiteral("preview.pdf"));
    // These thirteen days of March hold roughly 13 × 274 ≈ 3,560 sales.
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 13);
    int pages = 0;
    for (auto _ : state) {
        ReportJob job(*store.db, store.dir,
            ReportRequest { QStringLiteral("salesreport.rpt"),
                dateRangeFormula(QStringLiteral("Sale.ReceiptDate"), from, to), QStringLiteral("Sales Report By Date"),
                dateRangeText(from, to) });
        pages = job.writePdf(out);
        QPdfDocument document;
        document.load(out);
        // Only page 0 is rendered, at 850×1100 pixels, matching the wait before the preview shows
        // anything.
        const QImage first = document.render(0, QSize(850, 1100));
        benchmark::DoNotOptimize(first.constBits());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PreviewFirstPageOf100)->Unit(benchmark::kMillisecond)->Iterations(3);

// The queries alone, to tell reading the store from drawing the pages.
void BM_ReadRows(benchmark::State& state, const char* sourceName)
{
    BigStore& store = bigStore();
    const ReportSource* source = findSource(QString::fromLatin1(sourceName));
    qint64 rows = 0;
    for (auto _ : state) {
        // The count is reset each pass so the counter reports one full read, not a sum over
        // iterations.
        rows = 0;
        // An empty condition selects no subset, and the callback only counts rows, so no report
        // drawing is included.
        readSource(*store.db, *source, SqlCondition {}, [&](const SourceRow&) { ++rows; });
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK_CAPTURE(BM_ReadRows, sales, "sales")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ReadRows, sales_by_type, "sales-by-type")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ReadRows, sales_tax, "sales-tax")->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TranslateFormula(benchmark::State& state)
{
    const ReportSource* sales = findSource(QStringLiteral("sales"));
    const QString formula = QStringLiteral("{Sale.ReceiptDate} in Date(2026,03,01) to Date (2026,03,31) and "
                                           "({Sale.PayType} = 'Cash' or {Sale.ReceiptTotal} >= 12.50)");
    for (auto _ : state) {
        // The formula is translated against the sales source's field list. Its SQL length is kept
        // so the call is not dropped.
        const SqlCondition c = translateFormula(formula, sales->fields);
        benchmark::DoNotOptimize(c.sql.size());
    }
}
BENCHMARK(BM_TranslateFormula)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application; nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Initialize runs after QGuiApplication has taken its own arguments, and strips the benchmark
    // flags.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
