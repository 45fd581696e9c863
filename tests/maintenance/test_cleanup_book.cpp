/*
 * Tests CleanupBook and checkCleanupRange against temporary stores. Each test fills a store
 * through the fixture helpers or the local addPart and addMovement, runs one cleanup call, then
 * reads the tables back with SQL to check what was kept, removed or written. Data-driven slots
 * pair a _data method that lists rows with a test that fetches them by column name. Most dates
 * fall in January 2024, and salesOfTenDays gives the sale-removal tests twelve receipts, two of
 * them on a register still open.
 */
#include "maintenance/cleanup_book.h"
#include "maintenance/maintenance_text.h"
#include "maintenance_fixture.h"
#include "temp_store.h"

#include <QTest>

using namespace varnel;
using namespace varnel::test;
namespace text = varnel::maintenanceText;

// Registers RangeCheck::Box with Qt's meta-type system so it can be a QTest data column and a
// QFETCH type.
Q_DECLARE_METATYPE(RangeCheck::Box)

namespace {

// 2024 is a leap year, so day(2, 29) in removeSales_data is a real date.
QDate day(int month, int d)
{
    return QDate(2024, month, d);
}

// Writes one InventoryCount row. The date goes only on the side whose quantity is nonzero, the
// other side gets an invalid QDate, and UPCNo is always 0.
void addMovement(Database& db, const char* partNo, int code, double received, double sold, const QDate& on)
{
    db.prepare("INSERT INTO InventoryCount (PartNo, TransCode, ReceiveDate, ReceiveQty, SaleDate, SaleQty, UPCNo) "
               "VALUES (?, ?, ?, ?, ?, ?, 0)")
        .with(QString::fromLatin1(partNo), code, received != 0 ? on : QDate(), received, sold != 0 ? on : QDate(), sold)
        .run();
}

// listsActivePartsAndMovements passes inactive = true for one part to check that parts() leaves it
// out.
void addPart(Database& db, const char* partNo, const char* descp, bool inactive = false)
{
    db.prepare("INSERT INTO Inventory (PartNo, PartDescp, Inactive) VALUES (?, ?, ?)")
        .with(QString::fromLatin1(partNo), QString::fromLatin1(descp), inactive)
        .run();
}

struct Movements {
    QList<double> received;
    QList<double> sold;
};

// Ten closed sales, one a day from 1 January (receipts 1 to 10, the last kept with a time of
// day), and two sales of a register that is still open on 5 January (receipts 11 and 12).
void salesOfTenDays(Database& db)
{
    // ANN-1 closes on 10 January and BOB-2 has no closing date, so BOB-2 counts as an open
    // register.
    addRegister(db, QStringLiteral("ANN-1"), day(1, 10));
    addRegister(db, QStringLiteral("BOB-2"), QDate());
    addSales(db, { 10, 1, day(1, 1), 1, QStringLiteral("ANN-1") });
    // perDay 2 puts receipts 11 and 12 both on 5 January, inside the ANN-1 days, so a range over
    // that day meets sales of both registers. Twelve sales give 36 lines and 36 movements in all.
    addSales(db, { 2, 11, day(1, 5), 2, QStringLiteral("BOB-2") });
    // Gives receipt 10 a time of day, so a range ending on 10 January must still take it, as the
    // "last day with a time" row checks.
    db.execute("UPDATE Sale SET PostDate = '2024-01-10 14:30:00' WHERE ReceiptNo = 10");
}

} // namespace

class TestCleanupBook : public QObject {
    Q_OBJECT

private slots:
    void checkCleanupRange_data();
    void checkCleanupRange();
    void listsActivePartsAndMovements();
    void makeAdjustment_data();
    void makeAdjustment();
    void adjustmentWithoutPartChangesNothing();
    void adjustmentCountsWhatAnotherCounterSold();
    void removeSales_data();
    void removeSales();
    void removeAllSalesKeepsOpenRegister();
    void stoppedRemovalRemovesNothing();
    void removeCashRecords_data();
    void removeCashRecords();
};

void TestCleanupBook::checkCleanupRange_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    QTest::addColumn<RangeCheck::Box>("box");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");

    using Box = RangeCheck::Box;
    // Dates are typed as month/day/two-digit year. Box names the entry the message points to, and
    // every failing row expects no range.
    QTest::newRow("no start") << ""
                              << "01/31/24" << text::noStartDate() << Box::Start << QDate() << QDate();
    QTest::newRow("blank start") << "  "
                                 << "01/31/24" << text::noStartDate() << Box::Start << QDate() << QDate();
    QTest::newRow("no end") << "01/01/24"
                            << "" << text::noEndDate() << Box::End << QDate() << QDate();
    // Month 13 and day 45 make this text no date, even though it has the shape of one.
    QTest::newRow("start no date") << "13/45/24"
                                   << "01/31/24" << text::notADate() << Box::Start << QDate() << QDate();
    QTest::newRow("end no date") << "01/01/24"
                                 << "abc" << text::notADate() << Box::End << QDate() << QDate();
    // A start after the end is reported against the start entry.
    QTest::newRow("start after end") << "02/01/24"
                                     << "01/31/24" << text::startAfterEnd() << Box::Start << QDate() << QDate();
    // A one-day range is allowed: equal start and end give first and last the same day.
    QTest::newRow("one day") << "01/15/24"
                             << "01/15/24"
                             << "" << Box::None << day(1, 15) << day(1, 15);
    // Six digits with no separators are read as MMDDYY.
    QTest::newRow("six digits") << "010124"
                                << "013124"
                                << "" << Box::None << day(1, 1) << day(1, 31);
    // The years 99 and 00 read as 1999 and 2000, so this range runs forward across the century
    // instead of counting as start after end.
    QTest::newRow("across the century") << "12/31/99"
                                        << "01/01/00"
                                        << "" << Box::None << QDate(1999, 12, 31) << QDate(2000, 1, 1);
}

void TestCleanupBook::checkCleanupRange()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    QFETCH(RangeCheck::Box, box);
    QFETCH(QDate, first);
    QFETCH(QDate, last);

    const RangeCheck check = varnel::checkCleanupRange(start, end);
    QCOMPARE(check.message, message);
    QCOMPARE(check.box, box);
    // A range is present exactly when the row gives a valid first date, which is how the failing
    // rows say there is no range.
    QCOMPARE(check.range.has_value(), first.isValid());
    if (check.range) {
        QCOMPARE(check.range->first, first);
        QCOMPARE(check.range->last, last);
    }
}

void TestCleanupBook::listsActivePartsAndMovements()
{
    TempStore store;
    Database& db = store.db();
    addPart(db, "P2", "Washer");
    addPart(db, "P1", "Bolt");
    addPart(db, "OLD", "Gone", true);
    // P1 gets 12 received and 2.5 sold, and P2 gets 4 received. OLD has no movements.
    addMovement(db, "P1", 100, 12, 0, day(1, 2));
    addMovement(db, "P1", 88, 0, 2.5, day(1, 3));
    addMovement(db, "P2", 100, 4, 0, day(1, 2));
    CleanupBook book(db);

    QStringList lines;
    for (const PartChoice& p : book.parts())
        lines << p.partNo + QLatin1Char('|') + p.line;
    // OLD is inactive and left out, and P1 comes before P2 though it was added after, so parts are
    // listed by number. Each line is the number, three spaces and the description.
    QCOMPARE(lines, QStringList({ "P1|P1   Bolt", "P2|P2   Washer" }));

    QStringList movements;
    // The lower-case, space-padded "p1 " still finds P1's rows, so the lookup ignores case and a
    // trailing space.
    for (const CleanupMovement& m : book.movements(QStringLiteral("p1 ")))
        movements << movementLine(m);
    // Tab-separated fields are part, UPC, code, receive date, receive quantity, sale date and sale
    // quantity. Dates show as MM/dd/yy, and a missing date is an empty field.
    QCOMPARE(movements, QStringList({ "P1\t0\t100\t01/02/24\t12\t\t0", "P1\t0\t88\t\t0\t01/03/24\t2.5" }));
    // On hand is received less sold: 12 - 2.5 = 9.5.
    QCOMPARE(book.onHand(QStringLiteral("P1")), 9.5);

    // An unknown part gives no movements and a balance of zero, not a failure.
    QVERIFY(book.movements(QStringLiteral("NONE")).empty());
    QCOMPARE(book.onHand(QStringLiteral("NONE")), 0.0);
}

void TestCleanupBook::makeAdjustment_data()
{
    QTest::addColumn<QList<double>>("received");
    QTest::addColumn<QList<double>>("sold");
    QTest::addColumn<double>("balance");

    // Balance is total received less total sold: 10 + 5.5 - (1 + 2) = 12.5. The last row shows it
    // can go negative: 2 - 5 = -3.
    QTest::newRow("received and sold") << QList<double> { 10, 5.5 } << QList<double> { 1, 2 } << 12.5;
    QTest::newRow("no movements") << QList<double> {} << QList<double> {} << 0.0;
    QTest::newRow("more sold than received") << QList<double> { 2 } << QList<double> { 5 } << -3.0;
}

void TestCleanupBook::makeAdjustment()
{
    QFETCH(QList<double>, received);
    QFETCH(QList<double>, sold);
    QFETCH(double, balance);

    TempStore store;
    Database& db = store.db();
    for (double q : received)
        addMovement(db, "P1", 100, q, 0, day(1, 2));
    for (double q : sold)
        addMovement(db, "P1", 88, 0, q, day(1, 3));
    // P2's movement is there to check that the adjustment touches only the named part.
    addMovement(db, "P2", 100, 7, 0, day(1, 2));
    CleanupBook book(db);

    // makeAdjustment returns the balance it writes.
    QCOMPARE(book.makeAdjustment(QStringLiteral("p1 "), day(3, 1)), balance);

    // After the adjustment P1 has exactly one row: code 99, UPC 0, received on the adjustment day
    // with the balance as quantity, no sale date, and sale quantity 0. Its part number is stored
    // as "p1", trimmed but not upper-cased, yet onHand("P1") still reads it.
    const auto row = db.prepare("SELECT PartNo, TransCode, UPCNo, ReceiveDate, ReceiveQty, SaleDate, SaleQty FROM "
                                "InventoryCount WHERE PartNo = 'P1'")
                         .one();
    QVERIFY(row);
    QCOMPARE(scalar(db, "SELECT count(*) FROM InventoryCount WHERE PartNo = 'P1'"), 1);
    QCOMPARE(row->text(0), QStringLiteral("p1"));
    QCOMPARE(row->integer(1), 99);
    QCOMPARE(row->real(2), 0.0);
    QCOMPARE(row->text(3), QStringLiteral("2024-03-01"));
    QCOMPARE(row->real(4), balance);
    QVERIFY(row->isNull(5));
    QCOMPARE(row->real(6), 0.0);
    QCOMPARE(book.onHand(QStringLiteral("P1")), balance);
    // Other parts keep their movements.
    QCOMPARE(scalar(db, "SELECT count(*) FROM InventoryCount WHERE PartNo = 'P2'"), 1);
}

void TestCleanupBook::adjustmentWithoutPartChangesNothing()
{
    TempStore store;
    Database& db = store.db();
    addMovement(db, "P1", 100, 3, 0, day(1, 2));
    CleanupBook book(db);
    // A blank part number is refused with Refusal. P1's movement is not removed, and no row for an
    // empty part is written.
    QVERIFY_THROWS_EXCEPTION(Refusal, book.makeAdjustment(QStringLiteral("  "), day(3, 1)));
    QCOMPARE(scalar(db, "SELECT count(*) FROM InventoryCount"), 1);
    QCOMPARE(scalar(db, "SELECT count(*) FROM InventoryCount WHERE PartNo = ''"), 0);
}

void TestCleanupBook::adjustmentCountsWhatAnotherCounterSold()
{
    TempStore store;
    // A second connection to the same store acts as another counter.
    std::unique_ptr<Database> counter = store.open();
    addMovement(store.db(), "P1", 100, 10, 0, day(1, 2));
    CleanupBook book(store.db());
    QCOMPARE(book.onHand(QStringLiteral("P1")), 10.0);

    // The other counter sells two between the screen's look and the adjustment.
    addMovement(*counter, "P1", 88, 0, 2, day(1, 3));
    // onHand reads the store on each call, so the other counter's sale shows at once.
    QCOMPARE(book.onHand(QStringLiteral("P1")), 8.0);
    // The adjustment uses the balance at its own moment, 8, not the 10 seen earlier, and the other
    // connection then sees one row holding 8.
    QCOMPARE(book.makeAdjustment(QStringLiteral("P1"), day(3, 1)), 8.0);
    QCOMPARE(CleanupBook(*counter).onHand(QStringLiteral("P1")), 8.0);
    QCOMPARE(scalar(*counter, "SELECT count(*) FROM InventoryCount"), 1);
}

void TestCleanupBook::removeSales_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QList<qint64>>("left");
    QTest::addColumn<qint64>("keptOpen");

    // Removing 3 to 5 January takes receipts 3, 4 and 5 of the closed ANN-1. Receipts 11 and 12,
    // also on 5 January, stay with their open register and are counted in keptOpen.
    QTest::newRow("inner days") << day(1, 3) << day(1, 5) << QList<qint64> { 1, 2, 6, 7, 8, 9, 10, 11, 12 } << 2LL;
    QTest::newRow("both ends included") << day(1, 1) << day(1, 10) << QList<qint64> { 11, 12 } << 2LL;
    // Receipt 10's PostDate carries a time of day, so the day comparison must still place it on 10
    // January. No open-register sale falls on that day.
    QTest::newRow("last day with a time")
        << day(1, 10) << day(1, 10) << QList<qint64> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12 } << 0LL;
    // Nothing falls in February, so all twelve receipts stay and nothing counts as kept open.
    QTest::newRow("no sales then") << day(2, 1) << day(2, 29) << QList<qint64> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }
                                   << 0LL;
}

void TestCleanupBook::removeSales()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QList<qint64>, left);
    QFETCH(qint64, keptOpen);

    TempStore store;
    Database& db = store.db();
    salesOfTenDays(db);
    const qint64 movements = scalar(db, "SELECT count(*) FROM InventoryCount");

    const SalesRemoval removal = CleanupBook(db).removeSales({ first, last });

    QList<qint64> receipts;
    db.prepare("SELECT ReceiptNo FROM Sale ORDER BY ReceiptNo").each([&](const RowCursor& r) {
        receipts << r.integer(0);
    });
    QCOMPARE(receipts, left);
    // sales counts removed receipts, and each had three lines, so detailLines is three times that.
    QCOMPARE(removal.sales, 12 - left.size());
    QCOMPARE(removal.detailLines, 3 * removal.sales);
    QCOMPARE(removal.keptOpen, keptOpen);
    // No sale is left without its three lines, and no line without its sale.
    QCOMPARE(brokenSales(db), 0);
    // Stock does not change with the sales records.
    QCOMPARE(scalar(db, "SELECT count(*) FROM InventoryCount"), movements);
}

void TestCleanupBook::removeAllSalesKeepsOpenRegister()
{
    TempStore store;
    Database& db = store.db();
    salesOfTenDays(db);
    // removeAllSales removes the ten ANN-1 receipts and keeps BOB-2's receipts 11 and 12, because
    // that register is still open.
    const SalesRemoval removal = CleanupBook(db).removeAllSales();
    QCOMPARE(removal.sales, 10);
    QCOMPARE(removal.keptOpen, 2);
    QCOMPARE(scalarText(db, "SELECT group_concat(ReceiptNo) FROM Sale"), QStringLiteral("11,12"));
    // The six lines are the three each of receipts 11 and 12. All 36 movements, three for each of
    // twelve sales, stay.
    QCOMPARE(scalar(db, "SELECT count(*) FROM SalesDetail"), 6);
    QCOMPARE(scalar(db, "SELECT count(*) FROM InventoryCount"), 36);
}

void TestCleanupBook::stoppedRemovalRemovesNothing()
{
    TempStore store;
    Database& db = store.db();
    // The register closes on 31 January, so all six sales belong to a closed register.
    addRegister(db, QStringLiteral("ANN-1"), day(1, 31));
    // Receipt numbers far apart take more than one step.
    addSales(db, { 3, 1, day(1, 1) });
    // With perDay 1, the range 1 to 2 January covers receipts 1, 2 and 20001.
    addSales(db, { 3, 20001, day(1, 2) });
    int calls = 0;
    // The callback throws on its third progress report, partway through the removal.
    const auto stopAtSecondStep = [&calls](std::int64_t, std::int64_t) {
        if (++calls == 3)
            throw std::runtime_error("stopped");
    };
    QVERIFY_THROWS_EXCEPTION(
        std::runtime_error, CleanupBook(db).removeSales({ day(1, 1), day(1, 2) }, stopAtSecondStep));
    QCOMPARE(calls, 3);
    // The throw leaves no transaction open and undoes the work already done, so all 6 sales and 18
    // lines remain.
    QVERIFY(!db.inTransaction());
    QCOMPARE(scalar(db, "SELECT count(*) FROM Sale"), 6);
    QCOMPARE(scalar(db, "SELECT count(*) FROM SalesDetail"), 18);
}

void TestCleanupBook::removeCashRecords_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("left");

    // Registers close on 1, 15 and 31 January, and OPEN-4 never closes. The range 1 to 15 January
    // removes C-1 and C-2, so both ends are included.
    QTest::newRow("first half") << day(1, 1) << day(1, 15) << "C-3,OPEN-4";
    // 16 to 30 January holds no closing date, so nothing goes.
    QTest::newRow("between") << day(1, 16) << day(1, 30) << "C-1,C-2,C-3,OPEN-4";
    // Every closed register in the year goes, but the open one stays.
    QTest::newRow("whole year") << day(1, 1) << day(12, 31) << "OPEN-4";
}

void TestCleanupBook::removeCashRecords()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, left);

    TempStore store;
    Database& db = store.db();
    addRegister(db, QStringLiteral("C-1"), day(1, 1));
    addRegister(db, QStringLiteral("C-2"), day(1, 15));
    addRegister(db, QStringLiteral("C-3"), day(1, 31));
    addRegister(db, QStringLiteral("OPEN-4"), QDate());

    const qint64 removed = CleanupBook(db).removeCashRecords({ first, last });
    // The inner ORDER BY hands group_concat the remaining names in TransNo order.
    QCOMPARE(
        scalarText(db, "SELECT group_concat(TransNo) FROM (SELECT TransNo FROM CashRegister ORDER BY TransNo)"), left);
    // Registers left are commas plus one, and removed is 4 less that. For example, "C-3,OPEN-4"
    // has one comma, so two are left and two were removed.
    QCOMPARE(removed, 4 - left.count(QLatin1Char(',')) - 1);
}

QTEST_GUILESS_MAIN(TestCleanupBook)
#include "test_cleanup_book.moc"
