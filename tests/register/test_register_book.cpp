/*
 * Checks RegisterBook. It opens a register by drawing the next number from the TransActionNo
 * counter and inserting a CashRegister record. It closes a register by summing that transaction's
 * Cash, Credit Card and Store Credit sales into stored figures and a PostDate. A refused write
 * leaves the counter and the table as they were, with no transaction left open. Amounts are held
 * in ten-thousandths, and cash sums beyond Money's range are clamped only after being added
 * exactly. beginningCashFromText is checked for the counts it accepts and refuses.
 */
#include "register/register_book.h"
#include "support/temp_store.h"

#include <QTest>

using namespace varnel;
using varnel::test::scalar;
using varnel::test::scalarText;
using varnel::test::TempStore;

namespace {

Money amount(const char* text)
{
    return *moneyFromText(QString::fromLatin1(text));
}

// Inserts a sale under any transaction number, including numbers that name no register.
void addSale(Database& db, qint64 receiptNo, const QString& transNo, const char* total, const char* payType)
{
    db.prepared("INSERT INTO Sale (ReceiptNo, ReceiptTotal, PayType, TransNo) VALUES (?, ?, ?, ?)")
        .with(receiptNo, amount(total), QString::fromLatin1(payType), transNo)
        .run();
}

qint64 counter(Database& db)
{
    return scalar(db, "SELECT TransNo FROM TransActionNo");
}

} // namespace

class TestRegisterBook : public QObject {
    Q_OBJECT

private slots:
    void openStoresRecordAndAdvancesCounter();
    void openingsOnTwoConnectionsGetTheirOwnNumbers();
    void failedOpeningLeavesCounterAndTable();
    void isOpen_data();
    void isOpen();
    void closeStoresFigures();
    void closeWithoutSales();
    void closeAgainRecomputes();
    void closeUnknownOrFailedStoresNothing_data();
    void closeUnknownOrFailedStoresNothing();
    void sumsOnlyExactPayTypesOfThisTransaction();
    void closesOverTotalsBeyondTheRange_data();
    void closesOverTotalsBeyondTheRange();
    void beginningCashFromText_data();
    void beginningCashFromText();
};

void TestRegisterBook::openStoresRecordAndAdvancesCounter()
{
    TempStore store;
    Database& db = store.db();
    // With the counter at 11, the next opening takes 12.
    db.execute("UPDATE TransActionNo SET TransNo = 11");
    RegisterBook book(db);

    QCOMPARE(book.openRegister(QStringLiteral("JSMITH"), amount("100")), QStringLiteral("JSMITH-12"));
    QCOMPARE(counter(db), 12);
    // A trailing blank in the cashier's name is left out of the number, and a zero count is
    // accepted.
    QCOMPARE(book.openRegister(QStringLiteral("JSMITH "), amount("0")), QStringLiteral("JSMITH-13"));
    QCOMPARE(counter(db), 13);
    QCOMPARE(scalar(db, "SELECT BeginningTotal FROM CashRegister WHERE TransNo = 'JSMITH-12'"), 1000000);
    // New records have no PostDate and zero totals until they are closed.
    QCOMPARE(scalarText(db,
                 "SELECT group_concat(TransNo || ':' || ifnull(PostDate, 'none') || ':' || TotalCash) "
                 "FROM CashRegister"),
        QStringLiteral("JSMITH-12:none:0,JSMITH-13:none:0"));
}

void TestRegisterBook::openingsOnTwoConnectionsGetTheirOwnNumbers()
{
    TempStore store;
    // A second connection to the same store. Both draw from the one counter, so the numbers run 1,
    // 2, 3 across them.
    std::unique_ptr<Database> other = store.open();
    RegisterBook first(store.db());
    RegisterBook second(*other);
    QCOMPARE(first.openRegister(QStringLiteral("ANN"), amount("10")), QStringLiteral("ANN-1"));
    QCOMPARE(second.openRegister(QStringLiteral("BOB"), amount("20")), QStringLiteral("BOB-2"));
    QCOMPARE(first.openRegister(QStringLiteral("ANN"), amount("30")), QStringLiteral("ANN-3"));
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM CashRegister"), 3);
    QCOMPARE(counter(store.db()), 3);
}

void TestRegisterBook::failedOpeningLeavesCounterAndTable()
{
    TempStore store;
    Database& db = store.db();
    db.execute("UPDATE TransActionNo SET TransNo = 4");
    // The trigger refuses every insert, yet the counter must stay at 4 even though the opening
    // draws its number from it.
    db.execute("CREATE TRIGGER refuse BEFORE INSERT ON CashRegister BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    RegisterBook book(db);
    try {
        book.openRegister(QStringLiteral("JSMITH"), amount("100"));
        QFAIL("a refused opening was reported as done");
    } catch (const DbError& e) {
        QVERIFY(e.detail().contains(QStringLiteral("disk full")));
    }
    QVERIFY(!db.inTransaction());
    QCOMPARE(counter(db), 4);
    QCOMPARE(scalar(db, "SELECT count(*) FROM CashRegister"), 0);

    db.execute("DROP TRIGGER refuse");
    // A counter that lost its row starts again at 1 rather than blocking every opening.
    db.execute("DELETE FROM TransActionNo");
    QCOMPARE(book.openRegister(QStringLiteral("JSMITH"), amount("100")), QStringLiteral("JSMITH-1"));
    // The counter row is put back, now holding 1.
    QCOMPARE(scalar(db, "SELECT count(*) FROM TransActionNo"), 1);
}

void TestRegisterBook::isOpen_data()
{
    QTest::addColumn<QString>("transNo");
    QTest::addColumn<bool>("open");
    QTest::newRow("its number") << "JSMITH-1" << true;
    // Matching ignores case and trailing blanks, while an empty or blank number matches nothing.
    QTest::newRow("other case, trailing blank") << "jsmith-1 " << true;
    QTest::newRow("another number") << "JSMITH-2" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << " " << false;
}

void TestRegisterBook::isOpen()
{
    QFETCH(QString, transNo);
    QFETCH(bool, open);
    TempStore store;
    RegisterBook book(store.db());
    book.openRegister(QStringLiteral("JSMITH"), amount("5"));
    QCOMPARE(book.isOpen(transNo), open);
}

void TestRegisterBook::closeStoresFigures()
{
    TempStore store;
    Database& db = store.db();
    RegisterBook book(db);
    const QString trans = book.openRegister(QStringLiteral("JSMITH"), amount("100"));
    addSale(db, 1, trans, "20", "Cash");
    addSale(db, 2, trans, "30.50", "Cash");
    addSale(db, 3, trans, "40", "Credit Card");
    addSale(db, 4, trans, "15", "Store Credit");

    // Cash is 20 + 30.50 = 50.50, and the ending balance is 100 + 50.50 + 40 - 15 = 175.50.
    const ClosingFigures f = book.closeRegister(trans, QDate(2026, 3, 14));
    // moneyText drops trailing zeros (50.5), while formatMoney2 always gives two decimals (50.50).
    const QStringList shown { moneyText(f.beginning), moneyText(f.cash), moneyText(f.credit), moneyText(f.storeCredit),
        moneyText(f.ending) };
    QCOMPARE(shown, QStringList({ "100", "50.5", "40", "15", "175.5" }));
    const QStringList printed { formatMoney2(f.beginning), formatMoney2(f.cash), formatMoney2(f.credit),
        formatMoney2(f.storeCredit), formatMoney2(f.ending) };
    QCOMPARE(printed, QStringList({ "100.00", "50.50", "40.00", "15.00", "175.50" }));
    QCOMPARE(scalarText(db,
                 "SELECT BeginningTotal || ',' || TotalCash || ',' || TotalCredit || ',' || "
                 "TotalStoreCredit || ',' || EndingTotal || ',' || PostDate FROM CashRegister"),
        QStringLiteral("1000000,505000,400000,150000,1755000,2026-03-14"));
    QVERIFY(!db.inTransaction());
}

void TestRegisterBook::closeWithoutSales()
{
    TempStore store;
    Database& db = store.db();
    RegisterBook book(db);
    const QString trans = book.openRegister(QStringLiteral("JSMITH"), amount("80.25"));
    // Another register's sale must not count into this one.
    addSale(db, 1, QStringLiteral("JSMITH-99"), "20", "Cash");
    const ClosingFigures f = book.closeRegister(trans, QDate(2026, 3, 14));
    QCOMPARE(f.cash, Money());
    QCOMPARE(f.credit, Money());
    QCOMPARE(f.storeCredit, Money());
    QCOMPARE(f.ending, amount("80.25"));
    // 80.25 is stored as 802500.
    QCOMPARE(scalar(db, "SELECT EndingTotal FROM CashRegister"), 802500);
}

void TestRegisterBook::closeAgainRecomputes()
{
    TempStore store;
    Database& db = store.db();
    RegisterBook book(db);
    const QString trans = book.openRegister(QStringLiteral("JSMITH"), amount("10"));
    addSale(db, 1, trans, "5", "Cash");
    book.closeRegister(trans, QDate(2026, 3, 14));
    addSale(db, 2, trans, "2.5", "Store Credit");
    // A second closing recomputes from all sales: 10 + 5 - 2.5 = 12.5, and PostDate moves to the
    // later date.
    const ClosingFigures f = book.closeRegister(trans, QDate(2026, 3, 15));
    QCOMPARE(f.ending, amount("12.5"));
    QCOMPARE(
        scalarText(db, "SELECT EndingTotal || ',' || PostDate FROM CashRegister"), QStringLiteral("125000,2026-03-15"));
}

void TestRegisterBook::closeUnknownOrFailedStoresNothing_data()
{
    QTest::addColumn<bool>("unknownNumber");
    QTest::newRow("no opening record") << true;
    QTest::newRow("update refused") << false;
}

void TestRegisterBook::closeUnknownOrFailedStoresNothing()
{
    QFETCH(bool, unknownNumber);
    TempStore store;
    Database& db = store.db();
    RegisterBook book(db);
    const QString trans = book.openRegister(QStringLiteral("JSMITH"), amount("100"));
    addSale(db, 1, trans, "20", "Cash");
    if (!unknownNumber)
        db.execute("CREATE TRIGGER refuse BEFORE UPDATE ON CashRegister BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // An unknown number is refused with Refusal. A refused UPDATE comes out as DbError.
    const QString closing = unknownNumber ? QStringLiteral("JSMITH-7") : trans;
    if (unknownNumber)
        QVERIFY_THROWS_EXCEPTION(Refusal, book.closeRegister(closing, QDate(2026, 3, 14)));
    else
        QVERIFY_THROWS_EXCEPTION(DbError, book.closeRegister(closing, QDate(2026, 3, 14)));
    QVERIFY(!db.inTransaction());
    // Either way the record keeps its zero totals and no PostDate.
    QCOMPARE(scalarText(db,
                 "SELECT TotalCash || ',' || EndingTotal || ',' || ifnull(PostDate, 'none') "
                 "FROM CashRegister"),
        QStringLiteral("0,0,none"));
    QCOMPARE(scalar(db, "SELECT count(*) FROM CashRegister"), 1);
}

void TestRegisterBook::sumsOnlyExactPayTypesOfThisTransaction()
{
    TempStore store;
    Database& db = store.db();
    RegisterBook book(db);
    const QString trans = book.openRegister(QStringLiteral("JSMITH"), amount("0"));
    // Only exact pay types count, so "cash", "Check" and "Credit card" are left out. The
    // transaction number matches regardless of case, so the lower-case sale counts as cash.
    // JSMITH-10 is another register.
    addSale(db, 1, trans, "1.0001", "Cash");
    addSale(db, 2, trans, "2", "cash");
    addSale(db, 3, trans, "4", "Check");
    addSale(db, 4, trans, "8", "Credit Card");
    addSale(db, 5, trans, "16", "Credit card");
    addSale(db, 6, trans, "-3", "Store Credit");
    addSale(db, 7, trans.toLower(), "32", "Cash");
    addSale(db, 8, QStringLiteral("JSMITH-10"), "64", "Cash");
    const CashTotals t = book.sumSalesByPayType(trans);
    // 1.0001 + 32 = 33.0001.
    QCOMPARE(t.cash, amount("33.0001"));
    QCOMPARE(t.credit, amount("8"));
    QCOMPARE(t.storeCredit, amount("-3"));
    // Store credit is subtracted: 1 + 33.0001 + 8 - (-3) = 45.0001.
    QCOMPARE(endingBalance(amount("1"), t), amount("45.0001"));
}

void TestRegisterBook::closesOverTotalsBeyondTheRange_data()
{
    constexpr qint64 Max = Money::MaxUnits;
    // What a discount of -922337203685477 on an 11.08 ticket made the total, before amounts
    // had a range.
    constexpr qint64 WrappedTotal = -9223372036854662616;
    QTest::addColumn<QList<qint64>>("cash");
    QTest::addColumn<qint64>("sum");
    // Sums past the range are clamped to it: two wrapped totals give -Max, and two of the largest
    // give Max.
    QTest::newRow("two wrapped totals") << QList<qint64> { WrappedTotal, WrappedTotal } << -Max;
    QTest::newRow("two of the largest") << QList<qint64> { Max, Max } << Max;
    // Max + Max - Max - Max + 10000 must come to exactly 10000, so the sum is added in full before
    // any clamp.
    QTest::newRow("back within range, exact") << QList<qint64> { Max, Max, -Max, -Max, 10000 } << qint64(10000);
    // 5000000001 + 9999 - 4294967296 - 1 = 705042703, with values on both sides of 32 bits.
    QTest::newRow("across 32 bits, exact") << QList<qint64> { 5000000001, 9999, -4294967296, -1 } << qint64(705042703);
}

void TestRegisterBook::closesOverTotalsBeyondTheRange()
{
    QFETCH(QList<qint64>, cash);
    QFETCH(qint64, sum);
    TempStore store;
    Database& db = store.db();
    RegisterBook book(db);
    const QString trans = book.openRegister(QStringLiteral("JSMITH"), amount("100"));
    qint64 receipt = 0;
    for (const qint64 units : cash) {
        db.prepared("INSERT INTO Sale (ReceiptNo, ReceiptTotal, PayType, TransNo) VALUES (?, ?, 'Cash', ?)")
            .with(++receipt, Money::fromUnits(units), trans)
            .run();
    }
    // A credit sale alongside shows that the clamp touches only the cash total.
    addSale(db, ++receipt, trans, "40", "Credit Card");

    const ClosingFigures f = book.closeRegister(trans, QDate(2026, 3, 14));
    QCOMPARE(qint64(f.cash.units()), sum);
    QCOMPARE(f.credit, amount("40"));
    // The ending balance adds the clamped cash to 100 and 40.
    QCOMPARE(f.ending, amount("100") + Money::fromUnits(sum) + amount("40"));
    QCOMPARE(scalar(db, "SELECT TotalCash FROM CashRegister"), sum);
    QCOMPARE(scalar(db, "SELECT EndingTotal FROM CashRegister"), qint64(f.ending.units()));
    QCOMPARE(scalarText(db, "SELECT PostDate FROM CashRegister"), QStringLiteral("2026-03-14"));
    // Closed again, as the screen does on a later visit, it comes out the same.
    QCOMPARE(book.closeRegister(trans, QDate(2026, 3, 14)).ending, f.ending);
}

void TestRegisterBook::beginningCashFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("units");
    QTest::newRow("whole") << "100" << true << qint64(1000000);
    QTest::newRow("cents") << "100.25" << true << qint64(1002500);
    QTest::newRow("zero") << "0" << true << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("letters") << "abc" << false << qint64(0);
    // Negative counts are refused.
    QTest::newRow("negative") << "-5" << false << qint64(0);
    // Grouping commas in their proper places are accepted. "12,34" is not a grouped number and is
    // refused.
    QTest::newRow("grouped thousands") << "1,234.50" << true << qint64(12345000);
    // 99999999.99 is the largest count accepted, and 100000000 is past it.
    QTest::newRow("the largest") << "99999999.99" << true << qint64(999999999900);
    QTest::newRow("beyond the range") << "100000000" << false << qint64(0);
    QTest::newRow("a comma for a point") << "12,34" << false << qint64(0);
}

void TestRegisterBook::beginningCashFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, units);
    const std::optional<Money> count = varnel::beginningCashFromText(text);
    QCOMPARE(count.has_value(), ok);
    if (ok)
        QCOMPARE(count->units(), units);
}

QTEST_GUILESS_MAIN(TestRegisterBook)
#include "test_register_book.moc"
