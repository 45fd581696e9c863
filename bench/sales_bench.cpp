// What a sale costs at the counter.
//
// Registering: a sale of 20 lines through SaleBook, next to the same rows written by one
// hand-written transaction on the raw engine (same keyed file, same pragmas). The book should
// stay within 1.3 times the hand-written one.
//
// A big store (300,000 parts, 100,000 customers): filling the two pickers when the sales screen
// opens (the whole screen must open within a second), and scanning a part onto the ticket
// (at most 2 ms).

#include "bench_kit.h"
#include "core/text.h"
#include "data/seed.h"
#include "data/store.h"
#include "sales/sale_book.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

// The codec macro must come before the include so that sqlite3.h declares sqlite3_key, used below.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

using namespace varnel;

namespace {

constexpr int LinesPerSale = 20;

// A store of its own in a temporary directory, with `parts` active parts and `customers`
// customers, written in one transaction.
struct BenchStore : bench::TempBenchStore {
    // db comes from TempBenchStore. All parts and customers are written in one transaction so
    // building a big store stays quick.
    BenchStore(int parts, int customers)
    {
        Transaction tx(*db);
        bench::addBigParts(*db, parts);
        bench::addBigCustomers(*db, customers);
        tx.commit();
    }
};

// ---------------------------------------------------------------- registering a sale

Ticket twentyLines(SaleBook& book)
{
    Ticket t;
    for (int i = 0; i < LinesPerSale; ++i)
        t.add(*book.partByNo(bench::bigPartNo(i)));
    return t;
}

void BM_RegisterSale_Book(benchmark::State& state)
{
    // Each run builds its own small store rather than a shared one, so receipts written by one run
    // do not pile up in another.
    BenchStore store(LinesPerSale, 1);
    SaleBook book(*store.db);
    SaleRecord sale;
    sale.custId = bench::bigCustomerId(0);
    sale.ticket = twentyLines(book);
    sale.payType = PayType::Cash;
    sale.transNo = QStringLiteral("BENCH-1");
    for (auto _ : state) {
        // The next receipt number is read before each registration, since every sale needs a new
        // one.
        sale.shownReceiptNo = QString::number(book.nextReceiptNo());
        benchmark::DoNotOptimize(book.registerSale(sale));
    }
    state.SetItemsProcessed(state.iterations());
}

void check(sqlite3* db, int rc, int want = SQLITE_OK)
{
    // The default want of SQLITE_OK suits prepare, open and exec; step calls pass SQLITE_DONE or
    // SQLITE_ROW instead.
    if (rc != want)
        throw std::runtime_error(sqlite3_errmsg(db));
}

struct RawStmt {
    sqlite3* db;
    sqlite3_stmt* st = nullptr;
    RawStmt(sqlite3* d, const char* sql)
        : db(d)
    {
        check(db, sqlite3_prepare_v2(db, sql, -1, &st, nullptr));
    }
    ~RawStmt() { sqlite3_finalize(st); }
    // Each statement is stepped to completion, then reset and its bindings cleared so the next use
    // starts from unbound parameters.
    void done()
    {
        check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

// The same rows by hand: counter read, Sale, 20 details, 20 movements, counter write.
void BM_RegisterSale_RawSql(benchmark::State& state)
{
    BenchStore store(LinesPerSale, 1);
    SaleBook book(*store.db);
    const Ticket ticket = twentyLines(book);
    const QString path = store.db->path();
    // The store's own connection is closed before the raw connection opens the same file.
    store.db.reset();

    sqlite3* db = nullptr;
    check(db, sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr));
    const QByteArray key = storeKey();
    // The key is applied before any other statement, because the encrypted file cannot be read
    // until it is keyed.
    check(db, sqlite3_key(db, key.constData(), int(key.size())));
    const QByteArray pragmas = "PRAGMA cipher_page_size=" + QByteArray::number(StorePageSize)
        + "; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON";
    check(db, sqlite3_exec(db, pragmas.constData(), nullptr, nullptr, nullptr));
    // A busy connection waits up to 10 seconds instead of failing at once.
    sqlite3_busy_timeout(db, 10000);
    {
        // BEGIN IMMEDIATE takes the write lock at the start of the transaction, before the counter
        // is read.
        RawStmt begin(db, "BEGIN IMMEDIATE");
        RawStmt commit(db, "COMMIT");
        RawStmt counter(db, "SELECT RecNo FROM ReceiptNo");
        RawStmt sale(db,
            "INSERT INTO Sale (ReceiptNo, ReceiptDate, CustID, SubTotal, Tax, Disc, ReceiptTotal, "
            "PayType, TransNo, Paid, PostDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        RawStmt detail(
            db, "INSERT INTO SalesDetail (PartNo, Qty, Descp, Price, LineTotal, ReceiptNo) VALUES (?, ?, ?, ?, ?, ?)");
        RawStmt movement(
            db, "INSERT INTO InventoryCount (PartNo, TransCode, SaleDate, SaleQty, UPCNo) VALUES (?, 88, ?, ?, 0)");
        RawStmt advance(db, "UPDATE ReceiptNo SET RecNo = ?");

        // Texts converted once, as a hand-written program would keep them.
        std::vector<QByteArray> partNos, descps;
        for (const TicketLine& l : ticket.lines()) {
            partNos.push_back(l.partNo.toUtf8());
            descps.push_back(l.description.toUtf8());
        }
        const QByteArray day = QDate::currentDate().toString(Qt::ISODate).toUtf8();
        for (auto _ : state) {
            begin.done();
            check(db, sqlite3_step(counter.st), SQLITE_ROW);
            const sqlite3_int64 no = sqlite3_column_int64(counter.st, 0) + 1;
            sqlite3_reset(counter.st);
            sqlite3_bind_int64(sale.st, 1, no);
            // SQLITE_STATIC requires these buffers to outlive each step, which holds because day,
            // partNos and descps are declared outside the loop.
            sqlite3_bind_text(sale.st, 2, day.constData(), int(day.size()), SQLITE_STATIC);
            sqlite3_bind_text(sale.st, 3, "C000000", -1, SQLITE_STATIC);
            sqlite3_bind_int64(sale.st, 4, ticket.subTotal().units());
            sqlite3_bind_int64(sale.st, 5, ticket.tax().units());
            sqlite3_bind_int64(sale.st, 6, 0);
            sqlite3_bind_int64(sale.st, 7, ticket.total().units());
            sqlite3_bind_text(sale.st, 8, "Cash", -1, SQLITE_STATIC);
            sqlite3_bind_text(sale.st, 9, "BENCH-1", -1, SQLITE_STATIC);
            sqlite3_bind_int64(sale.st, 10, 1);
            sqlite3_bind_text(sale.st, 11, day.constData(), int(day.size()), SQLITE_STATIC);
            sale.done();
            // Detail rows come first, then one stock movement per line, mirroring the order listed
            // above the function.
            for (int i = 0; i < ticket.count(); ++i) {
                const TicketLine& l = ticket.lines()[i];
                sqlite3_bind_text(detail.st, 1, partNos[i].constData(), int(partNos[i].size()), SQLITE_STATIC);
                sqlite3_bind_int64(detail.st, 2, l.qty);
                sqlite3_bind_text(detail.st, 3, descps[i].constData(), int(descps[i].size()), SQLITE_STATIC);
                sqlite3_bind_int64(detail.st, 4, l.unitPrice.units());
                sqlite3_bind_int64(detail.st, 5, l.lineTotal.units());
                sqlite3_bind_int64(detail.st, 6, no);
                detail.done();
            }
            for (int i = 0; i < ticket.count(); ++i) {
                sqlite3_bind_text(movement.st, 1, partNos[i].constData(), int(partNos[i].size()), SQLITE_STATIC);
                sqlite3_bind_text(movement.st, 2, day.constData(), int(day.size()), SQLITE_STATIC);
                sqlite3_bind_int64(movement.st, 3, ticket.lines()[i].qty);
                movement.done();
            }
            sqlite3_bind_int64(advance.st, 1, no);
            advance.done();
            commit.done();
        }
    }
    // The statements are finalized as the enclosing block ends, before this close runs.
    sqlite3_close_v2(db);
    state.SetItemsProcessed(state.iterations());
}

// ---------------------------------------------------------------- a big store

constexpr int BigParts = 300000;
constexpr int BigCustomers = 100000;

BenchStore& bigStore()
{
    // The big store is built once per process, on first use. Its construction falls outside every
    // timed loop.
    static BenchStore store(BigParts, BigCustomers);
    return store;
}

void BM_OpenScreen_PickerLines(benchmark::State& state)
{
    SaleBook book(*bigStore().db);
    for (auto _ : state) {
        // Both picker lists are rebuilt each iteration and checked against the seeded counts, so
        // an incomplete query fails the run.
        const QStringList parts = book.partLines();
        const QStringList customers = book.customerLines();
        if (parts.size() != BigParts || customers.size() != BigCustomers)
            state.SkipWithError("the picker lines are incomplete");
        benchmark::DoNotOptimize(parts.constData());
    }
}

void BM_ScanPartOntoTicket(benchmark::State& state)
{
    SaleBook book(*bigStore().db);
    // A fixed seed makes every run scan the same sequence of parts.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, BigParts - 1);
    Ticket ticket;
    for (auto _ : state) {
        const auto part = book.partByUpc(bench::bigPartUpc(pick(rng)));
        if (!part) {
            state.SkipWithError("a scanned part was not found");
            break;
        }
        ticket.add(*part);
        benchmark::DoNotOptimize(ticket.totalText());
        // The ticket is emptied every 200 lines so its growing length does not change the per-scan
        // cost.
        if (ticket.count() >= 200)
            ticket.clear();
    }
}

void BM_PickPartOntoTicket(benchmark::State& state)
{
    SaleBook book(*bigStore().db);
    // The part lines are read once outside the loop. Each pass times only pickKey on one line and
    // the lookup by part number.
    const QStringList lines = book.partLines();
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pick(0, int(lines.size()) - 1);
    Ticket ticket;
    for (auto _ : state) {
        const auto part = book.partByNo(pickKey(lines[pick(rng)]));
        if (!part) {
            state.SkipWithError("a picked part was not found");
            break;
        }
        ticket.add(*part);
        benchmark::DoNotOptimize(ticket.totalText());
        if (ticket.count() >= 200)
            ticket.clear();
    }
}

void BM_CustomerByUpc(benchmark::State& state)
{
    SaleBook book(*bigStore().db);
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> pick(0, BigCustomers - 1);
    // Only the card lookup and the address line built from its result are timed.
    for (auto _ : state) {
        const auto c = book.customerByUpc(bench::bigCustomerUpc(pick(rng)));
        if (!c) {
            state.SkipWithError("a customer card was not found");
            break;
        }
        benchmark::DoNotOptimize(c->addressLine());
    }
}

} // namespace

// Wall-clock time is used because much of this work waits on the disk rather than the CPU.
BENCHMARK(BM_RegisterSale_Book)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RegisterSale_RawSql)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenScreen_PickerLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ScanPartOntoTicket)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PickPartOntoTicket)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CustomerByUpc)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Any argument the benchmark library does not recognize ends the program with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
