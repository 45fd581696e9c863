/*
 * Generates the rows of the big benchmark stores and the helpers every screen benchmark shares.
 * The part and customer generators turn an index into fixed-width keys. addBigParts and
 * bigCustomerName reorder indexes by multiplying by 7919 modulo the count. runScreenBenchmarks
 * sets up the offscreen application, runs prepare, then runs the benchmarks.
 */
#include "bench_kit.h"

#include "core/money.h"
#include "data/seed.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace varnel::bench {

QString bigPartNo(int i)
{
    return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
}

QString bigPartUpc(int i)
{
    // Twelve digits ("2" and i padded to eleven), then the EAN-13 check digit makes thirteen.
    const QString twelve = QStringLiteral("2%1").arg(i, 11, 10, QLatin1Char('0'));
    return twelve + QString::number(ean13CheckDigit(twelve));
}

QString bigCustomerId(int i)
{
    return QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0'));
}

QString bigCustomerUpc(int i)
{
    return QStringLiteral("9%1").arg(i, 9, 10, QLatin1Char('0'));
}

QString bigCustomerName(int i, int count)
{
    // qint64 keeps i * 7919 from overflowing int: 99,999 * 7919 is about 7.9e8.
    return QStringLiteral("Customer %1").arg(int((qint64(i) * 7919) % count), 6, 10, QLatin1Char('0'));
}

TempBenchStore::TempBenchStore()
{
    createStore(dir, QStringLiteral("admin"));
    db = openStore(dir);
}

void addBigParts(Database& db, int count, const QDate& stockDay)
{
    Statement& part = db.prepared(
        "INSERT INTO Inventory (PartNo, UPCNo, PartDescp, PartPrice, Taxable, TaxRate) VALUES (?, ?, ?, ?, ?, ?)");
    Statement& receipt
        = db.prepared("INSERT INTO InventoryCount (PartNo, TransCode, ReceiveDate, ReceiveQty) VALUES (?, 100, ?, ?)");
    for (int n = 0; n < count; ++n) {
        // For count 300,000, n = 1 gives i = 7919, so P007919 is inserted second.
        const int i = int((qint64(n) * 7919) % count);
        part.with(bigPartNo(i), bigPartUpc(i), QStringLiteral("Catalogue part %1").arg(i),
                Money::fromUnits(10000 + (i % 5000) * 25), i % 3 != 0, Money::fromUnits(82500))
            .run();
        if (stockDay.isValid())
            receipt.with(bigPartNo(i), stockDay, double(10 + i % 50)).run();
    }
}

void addBigCustomers(Database& db, int count)
{
    Statement& cust = db.prepared("INSERT INTO Customer (CustID, UPCNo, CustName, CustAdd, CustCity, CustState, "
                                  "CustZip, CustPhone, CreditLimit, Comm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < count; ++i)
        cust.with(bigCustomerId(i), bigCustomerUpc(i), bigCustomerName(i, count), QStringLiteral("%1 Main St").arg(i),
                QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62701"),
                QStringLiteral("217-555-0100"), Money::fromWhole(i % 500), QStringLiteral("Pays on Fridays."))
            .run();
}

void CountingMessages::inform(const QString& text)
{
    ++count;
    last = text;
}

Messages::Answer CountingMessages::ask(const QString& text)
{
    // A question counts as a message and is always answered No.
    inform(text);
    return Answer::No;
}

BenchSession::BenchSession(const StoreDir& dir, Database& db, const QString& cashier, const QString& transNo)
    : till(cashier, transNo)
    , session { dir, db, messages, files, devices, this->till, screens }
{
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    // For an even count this takes the upper of the two middle values: four values give index 2,
    // with no averaging.
    const auto mid = values.begin() + qsizetype(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

int runScreenBenchmarks(int argc, char** argv, const std::function<void()>& prepare)
{
    // This must be set before the QApplication below is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown arguments end the run before prepare builds any store.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (prepare)
        prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace varnel::bench
