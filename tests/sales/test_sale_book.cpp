/*
 * Exercises SaleBook against a seeded temporary store: the picker lines, customer and part
 * lookups, the company record, receipt numbering, and registering a sale into the Sale,
 * SalesDetail and InventoryCount tables. Before each slot, init gives it a fresh TempStore seeded
 * by seedSales and a SaleBook on that store's database, and cleanup tears both down. The sale
 * helper builds a ready-to-register record from part numbers looked up through the book, so each
 * test changes only the fields it probes. Refused and failing sales are checked with
 * verifyNothingStored, which expects empty sale tables and an unchanged counter.
 */
#include "sales/sale_book.h"
#include "sales/sales_text.h"

#include "sales_fixture.h"
#include "temp_store.h"

#include <QTest>
#include <memory>

using namespace varnel;
using namespace varnel::test;

// Registers PayType with Qt's type system so it can be used as a QTest data column and fetched
// with QFETCH.
Q_DECLARE_METATYPE(varnel::PayType)

namespace {

// A fixed clock passed in as SaleRecord::now, so registeredAt can be compared exactly and the
// stored ReceiptDate and PostDate are expected to be its date, 2026-03-04.
const QDateTime SaleTime(QDate(2026, 3, 4), QTime(23, 59, 58));

// Returns the single integer the query yields; the tests use it both for row counts and for
// reading the ReceiptNo counter.
qint64 count(Database& db, const char* sql)
{
    return scalar(db, sql);
}

// Overwrites the stored counter; the rows below expect the next sale to take RecNo + 1, so 99
// gives receipt 100.
void setRecNo(Database& db, qint64 no)
{
    db.prepared("UPDATE ReceiptNo SET RecNo = ?").with(no).run();
}

// Stores a bare sale for customer C2 with no detail rows, only so that receipt number no counts as
// already taken.
void addOldSale(Database& db, qint64 no)
{
    db.prepared("INSERT INTO Sale (ReceiptNo, ReceiptDate, CustID, PayType) VALUES (?, '2020-01-01', 'C2', 'Cash')")
        .with(no)
        .run();
}

} // namespace

class TestSaleBook : public QObject {
    Q_OBJECT

    std::unique_ptr<TempStore> m_store;
    std::unique_ptr<SaleBook> m_book;

    Database& db() { return m_store->db(); }

    // Each number must name an active part, since the lookup result is dereferenced without a
    // check.
    Ticket ticketOf(const QStringList& partNos)
    {
        Ticket t;
        for (const QString& no : partNos)
            t.add(*m_book->partByNo(no));
        return t;
    }

    // Defaults to three lines (P1, P2, P3) for customer C1, paid in cash, at the fixed SaleTime.
    SaleRecord sale(const QStringList& partNos = { "P1", "P2", "P3" })
    {
        SaleRecord r;
        // The shown number is read when the record is built, as a screen would show it;
        // twoCountersNeverShareANumber builds two records before registering either, so both show
        // the same number.
        r.shownReceiptNo = QString::number(m_book->nextReceiptNo());
        r.custId = QStringLiteral("C1");
        r.ticket = ticketOf(partNos);
        r.payType = PayType::Cash;
        r.transNo = QStringLiteral("ADMIN-7");
        r.now = SaleTime;
        return r;
    }

    // TransCode 88 is the code the sale's inventory movements carry, as
    // threeLineSaleWritesEveryRow checks; recNo is the counter value that must survive untouched.
    void verifyNothingStored(qint64 recNo)
    {
        QCOMPARE(count(db(), "SELECT count(*) FROM Sale"), 0);
        QCOMPARE(count(db(), "SELECT count(*) FROM SalesDetail"), 0);
        QCOMPARE(count(db(), "SELECT count(*) FROM InventoryCount WHERE TransCode = 88"), 0);
        QCOMPARE(count(db(), "SELECT RecNo FROM ReceiptNo"), recNo);
    }

private slots:
    void init()
    {
        m_store = std::make_unique<TempStore>();
        seedSales(db());
        // The book is created on the database only after seedSales has filled it.
        m_book = std::make_unique<SaleBook>(db());
    }

    void cleanup()
    {
        // The book is released before the store whose database it was built on.
        m_book.reset();
        m_store.reset();
    }

    void pickerLinesListActiveRowsInOrder()
    {
        // Inactive C3 and P0 are left out; customers come in name order (C4 before C1), parts in
        // part-number order, each line being key, two blanks, name.
        QCOMPARE(m_book->customerLines(), QStringList({ "C4  Adam Ant", "C1  Alice Archer", "C2  Bob Baker" }));
        QCOMPARE(m_book->partLines(),
            QStringList({ "A1  Anchor", "P1  Widget", "P2  Gadget with a rather long name here", "P3  Nut" }));
    }

    void customerLookups_data()
    {
        QTest::addColumn<bool>("byUpc");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("lines"); // empty: no customer

        QTest::newRow("upc") << true << "1234567890"
                             << QStringList { "Alice Archer", "1 Main St", "Springfield, IL 62701" };
        QTest::newRow("upc trailing blank")
            << true << "1234567890 " << QStringList { "Alice Archer", "1 Main St", "Springfield, IL 62701" };
        QTest::newRow("upc inactive") << true << "3333333333" << QStringList {};
        QTest::newRow("upc unknown") << true << "9999999999" << QStringList {};
        QTest::newRow("upc empty") << true << "" << QStringList {};
        QTest::newRow("picked key") << false << "C1"
                                    << QStringList { "Alice Archer", "1 Main St", "Springfield, IL 62701" };
        QTest::newRow("key any case") << false << "c1 "
                                      << QStringList { "Alice Archer", "1 Main St", "Springfield, IL 62701" };
        // C2 has no state or zip, yet the third line keeps the comma and the two blanks that would
        // have separated them.
        QTest::newRow("no state or zip") << false << "C2" << QStringList { "Bob Baker", "2 Oak Ave", "Shelbyville,  " };
        QTest::newRow("id inactive") << false << "C3" << QStringList {};
    }

    void customerLookups()
    {
        QFETCH(bool, byUpc);
        QFETCH(QString, key);
        QFETCH(QStringList, lines);
        const auto c = byUpc ? m_book->customerByUpc(key) : m_book->customerById(key);
        // Presence must match a non-empty expected list; the lines are compared only when a
        // customer was found.
        QCOMPARE(c.has_value(), !lines.isEmpty());
        if (c)
            QCOMPARE(c->lines(), lines);
    }

    void partLookups_data()
    {
        QTest::addColumn<bool>("byUpc");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("partNo"); // empty: no part

        QTest::newRow("upc") << true << "0000000000017"
                             << "P1";
        QTest::newRow("upc inactive") << true << "0000000000048"
                                      << "";
        QTest::newRow("upc unknown") << true << "0000000000099"
                                     << "";
        QTest::newRow("picked key") << false << "P3"
                                    << "P3";
        // Lookup by number trims the trailing blank and ignores case, yet returns the stored "P3".
        QTest::newRow("key with blank, lower case") << false << "p3 "
                                                    << "P3";
        QTest::newRow("part inactive") << false << "P0"
                                       << "";
        QTest::newRow("empty") << false << ""
                               << "";
    }

    void partLookups()
    {
        QFETCH(bool, byUpc);
        QFETCH(QString, key);
        QFETCH(QString, partNo);
        const auto p = byUpc ? m_book->partByUpc(key) : m_book->partByNo(key);
        // A missing part maps to an empty string so it compares equal to an empty partNo column.
        QCOMPARE(p ? p->partNo : QString(), partNo);
    }

    void partLookupCarriesPriceAndTax()
    {
        const auto p = m_book->partByUpc(QStringLiteral("0000000000017"));
        QVERIFY(p);
        QCOMPARE(p->descp, QStringLiteral("Widget"));
        // The expected price is parsed from text, so the comparison goes through the same Money
        // conversion as the rest of the code.
        QCOMPARE(p->price, *moneyFromText(QStringLiteral("2.5")));
        QVERIFY(p->taxable);
        QCOMPARE(p->taxRate, Money::fromWhole(8));
    }

    void companyRecord()
    {
        const SaleCompany c = m_book->company();
        QCOMPARE(c.name, QStringLiteral("Varnel Hardware"));
        QCOMPARE(c.phone, QStringLiteral("555-0100"));
        QCOMPARE(c.prtType, QStringLiteral("Serial"));
        // With the COMPANY row gone, company() still returns a record, just with an empty name.
        db().execute("DELETE FROM COMPANY");
        QCOMPARE(m_book->company().name, QString());
    }

    void receiptNumbers_data()
    {
        QTest::addColumn<qint64>("recNo");
        QTest::addColumn<QList<qint64>>("taken"); // receipt numbers other sales already hold
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("used");

        // Rows trace the rule: a typed number above the counter is kept (160), a lower,
        // unparsable, empty or too large one falls back to counter + 1, and a number another sale
        // holds is skipped, running up past any taken numbers (101 and 102 taken gives 103).
        QTest::newRow("shown next") << qint64(99) << QList<qint64> {} << "100" << qint64(100);
        QTest::newRow("shown lower is raised") << qint64(100) << QList<qint64> {} << "50" << qint64(101);
        QTest::newRow("typed higher is kept") << qint64(100) << QList<qint64> {} << "160" << qint64(160);
        QTest::newRow("not a number") << qint64(100) << QList<qint64> {} << "12a" << qint64(101);
        QTest::newRow("empty") << qint64(100) << QList<qint64> {} << "" << qint64(101);
        QTest::newRow("too large") << qint64(100) << QList<qint64> {} << "99999999999" << qint64(101);
        // Another counter moved the number on after this screen showed 101.
        QTest::newRow("raised meanwhile") << qint64(150) << QList<qint64> {} << "101" << qint64(151);
        QTest::newRow("typed number taken") << qint64(100) << QList<qint64> { 160 } << "160" << qint64(101);
        QTest::newRow("typed taken, counter run taken")
            << qint64(100) << QList<qint64> { 101, 102, 160 } << "160" << qint64(103);
        QTest::newRow("counter behind sales") << qint64(100) << QList<qint64> { 101 } << "101" << qint64(102);
        // A recNo of -1 deletes the counter row; the first sale then takes 1 and a single counter
        // row must exist again.
        QTest::newRow("no counter row") << qint64(-1) << QList<qint64> {} << "" << qint64(1);
    }

    void receiptNumbers()
    {
        QFETCH(qint64, recNo);
        QFETCH(QList<qint64>, taken);
        QFETCH(QString, shown);
        QFETCH(qint64, used);
        // Prepares the counter and the taken numbers before building the record, so nextReceiptNo
        // reflects them.
        if (recNo < 0)
            db().execute("DELETE FROM ReceiptNo");
        else
            setRecNo(db(), recNo);
        for (qint64 no : taken)
            addOldSale(db(), no);

        SaleRecord r = sale();
        r.shownReceiptNo = shown;
        const RegisteredSale done = m_book->registerSale(r);
        QCOMPARE(done.receiptNo, used);
        // The counter records the number actually used, so after a typed 160 the following sale is
        // offered 161.
        QCOMPARE(count(db(), "SELECT RecNo FROM ReceiptNo"), used);
        QCOMPARE(count(db(), "SELECT count(*) FROM ReceiptNo"), 1);
        QCOMPARE(m_book->nextReceiptNo(), used + 1);
        QCOMPARE(done.nextReceiptNo(), used + 1);
        // All three lines of the default ticket must be filed under the number used, not the one
        // shown.
        QCOMPARE(db().prepared("SELECT count(*) FROM SalesDetail WHERE ReceiptNo = ?").with(used).scalar(), 3);
    }

    void threeLineSaleWritesEveryRow()
    {
        setRecNo(db(), 99);
        SaleRecord r = sale({ "P1", "P2", "P3" });
        // The stored and returned customer id is expected as the canonical "C1".
        r.custId = QStringLiteral("c1 "); // a picked key in another case, with its blank
        const RegisteredSale done = m_book->registerSale(r);
        // Counter 99 gives receipt 100.
        QCOMPARE(done.receiptNo, 100);
        QCOMPARE(done.registeredAt, SaleTime);
        QCOMPARE(done.custId, QStringLiteral("C1"));

        QCOMPARE(count(db(), "SELECT count(*) FROM Sale"), 1);
        const auto sold = db().prepare("SELECT ReceiptNo, ReceiptDate, CustID, SubTotal, Tax, Disc, ReceiptTotal, "
                                       "PayType, TransNo, Paid, PostDate FROM Sale")
                              .one();
        QVERIFY(sold);
        const Row& s = *sold;
        QCOMPARE(s.integer(0), 100);
        QCOMPARE(s.text(1), QStringLiteral("2026-03-04"));
        QCOMPARE(s.text(2), QStringLiteral("C1"));
        QCOMPARE(s.money(3), r.ticket.subTotal()); // 2.5 + 0.04 + 12.5
        QCOMPARE(moneyText(s.money(3)), QStringLiteral("15.04"));
        QCOMPARE(moneyText(s.money(4)), QStringLiteral("0.2")); // 0.2 + 0.004 rounded once
        // No discount is applied, so Disc stays a zero Money.
        QCOMPARE(s.money(5), Money());
        // ReceiptTotal is SubTotal plus Tax: 15.04 + 0.2 = 15.24.
        QCOMPARE(moneyText(s.money(6)), QStringLiteral("15.24"));
        QCOMPARE(s.text(7), QStringLiteral("Cash"));
        QCOMPARE(s.text(8), QStringLiteral("ADMIN-7"));
        // Paid is 1 for a cash sale; payTypes covers the other types.
        QCOMPARE(s.integer(9), 1);
        QCOMPARE(s.text(10), QStringLiteral("2026-03-04"));

        // Ordering by rowid checks that details are written in ticket order.
        Statement d
            = db().prepare("SELECT PartNo, Qty, Descp, Price, LineTotal, ReceiptNo FROM SalesDetail ORDER BY rowid");
        QStringList details;
        d.each([&details](const RowCursor& d) {
            details << QStringLiteral("%1|%2|%3|%4|%5|%6")
                           .arg(d.text(0))
                           .arg(d.real(1))
                           .arg(d.text(2), moneyText(d.money(3)), moneyText(d.money(4)))
                           .arg(d.integer(5));
        });
        QCOMPARE(details,
            QStringList({ "P1|1|Widget|2.5|2.5|100", "P2|1|Gadget with a rather long name here|0.04|0.04|100",
                "P3|1|Nut|12.5|12.5|100" }));

        Statement m = db().prepare("SELECT PartNo, TransCode, SaleDate, SaleQty, UPCNo, ReceiveQty FROM InventoryCount "
                                   "ORDER BY rowid");
        QStringList moves;
        m.each([&moves](const RowCursor& m) {
            moves << QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(m.text(0))
                         .arg(m.integer(1))
                         .arg(m.text(2))
                         .arg(m.real(3))
                         .arg(m.real(4))
                         .arg(m.real(5));
        });
        // One movement per line, each with code 88, the sale date, SaleQty 1, and UPCNo and
        // ReceiveQty left at zero.
        QCOMPARE(moves, QStringList({ "P1|88|2026-03-04|1|0|0", "P2|88|2026-03-04|1|0|0", "P3|88|2026-03-04|1|0|0" }));
    }

    void payTypes_data()
    {
        QTest::addColumn<PayType>("type");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("paid");
        // Store credit is the only type stored as unpaid.
        QTest::newRow("cash") << PayType::Cash << "Cash" << true;
        QTest::newRow("card") << PayType::CreditCard << "Credit Card" << true;
        QTest::newRow("store credit") << PayType::StoreCredit << "Store Credit" << false;
    }

    void payTypes()
    {
        QFETCH(PayType, type);
        QFETCH(QString, stored);
        QFETCH(bool, paid);
        SaleRecord r = sale();
        r.payType = type;
        m_book->registerSale(r);
        QCOMPARE(scalarText(db(), "SELECT PayType FROM Sale"), stored);
        // Paid is compared as a truth value, any nonzero counting as paid.
        QCOMPARE(scalar(db(), "SELECT Paid FROM Sale") != 0, paid);
    }

    void emptyTicketStoresZeroSale()
    {
        SaleRecord r = sale({});
        const RegisteredSale done = m_book->registerSale(r);
        // With the seeded counter the first sale takes receipt 1, the same number
        // twoCountersNeverShareANumber expects.
        QCOMPARE(done.receiptNo, 1);
        // An empty ticket still writes one Sale row with all totals zero, but no details and no
        // movements.
        QCOMPARE(count(db(), "SELECT count(*) FROM Sale WHERE SubTotal = 0 AND Tax = 0 AND ReceiptTotal = 0"), 1);
        QCOMPARE(count(db(), "SELECT count(*) FROM SalesDetail"), 0);
        QCOMPARE(count(db(), "SELECT count(*) FROM InventoryCount"), 0);
    }

    void customerUpcWinsOverPickedCustomer()
    {
        SaleRecord r = sale();
        // 2222222222 is C2's UPC, so the stored customer must be C2 even though C1 was picked.
        r.customerUpc = QStringLiteral("2222222222");
        r.custId = QStringLiteral("C1");
        m_book->registerSale(r);
        QCOMPARE(scalarText(db(), "SELECT CustID FROM Sale"), QStringLiteral("C2"));
    }

    void refusedSales_data()
    {
        QTest::addColumn<QString>("upc");
        QTest::addColumn<QString>("custId");
        QTest::addColumn<PayType>("type");
        QTest::addColumn<QString>("message");

        QTest::newRow("no customer") << ""
                                     << "" << PayType::Cash
                                     << "Please enter a UPC # or select a customer form the drop down box";
        // Blank UPC and id count as empty, and the customer check comes before the pay type, since
        // both missing gives the customer message.
        QTest::newRow("blank customer") << " "
                                        << " " << PayType::None
                                        << "Please enter a UPC # or select a customer form the drop down box";
        QTest::newRow("no pay type") << ""
                                     << "C1" << PayType::None << "Please select a payment method.";
        // The UPC names nobody: the picked customer must not be charged instead.
        QTest::newRow("unknown upc") << "9999999999"
                                     << "C1" << PayType::Cash
                                     << salesText::unknownCustomerUpc(QStringLiteral("9999999999"));
        QTest::newRow("inactive upc") << "3333333333"
                                      << "" << PayType::Cash
                                      << salesText::unknownCustomerUpc(QStringLiteral("3333333333"));
        // The trailing blank is dropped from the id named in the message.
        QTest::newRow("inactive id") << ""
                                     << "C3 " << PayType::Cash << salesText::unknownCustomerId("C3");
        QTest::newRow("typed id") << ""
                                  << "Alice" << PayType::CreditCard << salesText::unknownCustomerId("Alice");
    }

    // validate and registerSale must agree: validate returns the message and registerSale throws a
    // Refusal carrying the same text.
    void refusedSales()
    {
        QFETCH(QString, upc);
        QFETCH(QString, custId);
        QFETCH(PayType, type);
        QFETCH(QString, message);
        // Counter 41 is what verifyNothingStored must still find after the refusal.
        setRecNo(db(), 41);
        SaleRecord r = sale();
        r.customerUpc = upc;
        r.custId = custId;
        r.payType = type;
        QCOMPARE(m_book->validate(r), message);
        try {
            m_book->registerSale(r);
            QFAIL("the sale was registered");
        } catch (const Refusal& e) {
            QCOMPARE(e.message(), message);
        }
        verifyNothingStored(41);
        // A refusal must leave no open transaction behind on the shared connection.
        QVERIFY(!db().inTransaction());
        // Repairing the record on the same book makes validate return an empty string, so an
        // earlier refusal does not stick.
        r.custId = QStringLiteral("C1");
        r.customerUpc.clear();
        r.payType = PayType::Cash;
        QCOMPARE(m_book->validate(r), QString());
    }

    // Each trigger aborts a different step of registration with the same "disk full" message: the
    // third detail after two have gone in, the second inventory movement, the counter update, and
    // the Sale row itself.
    void failedSaleStoresNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("third detail")
            << "CREATE TRIGGER boom BEFORE INSERT ON SalesDetail WHEN (SELECT count(*) FROM SalesDetail "
               "WHERE ReceiptNo = NEW.ReceiptNo) >= 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END";
        QTest::newRow("second movement")
            << "CREATE TRIGGER boom BEFORE INSERT ON InventoryCount WHEN (SELECT count(*) FROM InventoryCount "
               "WHERE TransCode = 88) >= 1 BEGIN SELECT RAISE(ABORT, 'disk full'); END";
        QTest::newRow("counter") << "CREATE TRIGGER boom BEFORE UPDATE ON ReceiptNo "
                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END";
        QTest::newRow("sale row") << "CREATE TRIGGER boom BEFORE INSERT ON Sale "
                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END";
    }

    void failedSaleStoresNothing()
    {
        QFETCH(QString, trigger);
        setRecNo(db(), 7);
        // execute takes a C string, so the UTF-8 bytes are kept alive in sql for the call.
        const QByteArray sql = trigger.toUtf8();
        db().execute(sql.constData());
        const SaleRecord r = sale();
        try {
            m_book->registerSale(r);
            QFAIL("the sale was registered");
        } catch (const DbError& e) {
            // The database error text is expected to pass through notRegistered into a message
            // that starts with the fixed sentence and still names the cause.
            QVERIFY(salesText::notRegistered(QString::fromUtf8(e.what())).contains(QStringLiteral("disk full")));
            QVERIFY(salesText::notRegistered(QString::fromUtf8(e.what()))
                        .startsWith(QStringLiteral("The sale was not registered")));
        }
        // Rows already written before the abort must be gone and the counter still at 7.
        verifyNothingStored(7);
        // Registration must leave the caller's ticket untouched, so the same record can be
        // retried.
        QCOMPARE(r.ticket.count(), 3);

        // Once the fault is gone the same sale goes through under the same number.
        db().execute("DROP TRIGGER boom");
        // The failed attempt did not consume number 8.
        QCOMPARE(m_book->registerSale(r).receiptNo, 8);
        QCOMPARE(count(db(), "SELECT count(*) FROM SalesDetail WHERE ReceiptNo = 8"), 3);
    }

    void twoCountersNeverShareANumber()
    {
        // A second connection to the same store stands in for another counter.
        auto other = m_store->open();
        SaleBook otherBook(*other);
        SaleRecord mine = sale();
        SaleRecord theirs = sale();
        QCOMPARE(mine.shownReceiptNo, theirs.shownReceiptNo); // both screens show 1
        QCOMPARE(otherBook.registerSale(theirs).receiptNo, 1);
        // Both screens showed 1, but 1 is taken by then, so this sale falls back to the counter
        // and gets 2.
        QCOMPARE(m_book->registerSale(mine).receiptNo, 2);
        QCOMPARE(count(db(), "SELECT count(DISTINCT ReceiptNo) FROM SalesDetail"), 2);
    }
};

QTEST_GUILESS_MAIN(TestSaleBook)
#include "test_sale_book.moc"
