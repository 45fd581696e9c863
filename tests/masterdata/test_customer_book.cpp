/*
 * Exercises CustomerBook directly on a TempStore database, with no screen involved. The tests
 * cover how drawNumber advances the CustCount counter, how add checks a CustomerRecord, stores it
 * and returns the ID it actually used, stepping past IDs already taken, and how find, update,
 * remove and pickList read and change the Customer table. Rule failures are caught as Refusal,
 * checked by message or subject, and failed SQL writes as DbError. After a failure the tests
 * confirm that the row count and the counter are unchanged and that no transaction is left open.
 */
#include "masterdata/customer_book.h"
#include "masterdata/masterdata_text.h"
#include "masterdata/person_rules.h"
#include "support/temp_store.h"

#include <QTest>

using namespace varnel;
using varnel::test::scalar;
using varnel::test::scalarText;
using varnel::test::TempStore;

namespace {

// The address holds an apostrophe, and the comment holds double quotes, a semicolon and a newline,
// so reading the record back proves that such text survives storage unchanged.
CustomerRecord sample(const QString& name = QStringLiteral("John Smith"))
{
    CustomerRecord r;
    r.upc = QStringLiteral("5000000001");
    r.name = name;
    r.address = QStringLiteral("1 O'Hare Way");
    r.city = QStringLiteral("Springfield");
    r.state = QStringLiteral("IL");
    r.zip = QStringLiteral("62701");
    r.phone = QStringLiteral("217-555-0199");
    r.fax = QStringLiteral("217-555-0198");
    r.email = QStringLiteral("john@example.com");
    r.creditHold = true;
    r.creditLimit = Money::fromWhole(150);
    r.comment = QStringLiteral("Says \"hello\"; pays on Fridays.\nSecond line.");
    r.postDate = QDate(2026, 2, 3);
    return r;
}

void setCounter(Database& db, int value)
{
    // Overwrites the counter. The next drawNumber then returns value + 1: a value of 41 gives 42.
    db.prepare("UPDATE CustCount SET CustNo = ?").with(value).run();
}

} // namespace

class TestCustomerBook : public QObject {
    Q_OBJECT

private slots:
    void addAndFindKeepEveryField()
    {
        TempStore store;
        CustomerBook book(store.db());
        setCounter(store.db(), 41);
        // With the counter at 41 the draw yields 42. composeCustomerId then combines the name with
        // 42 into "JTH-42", which add returns unchanged because that ID is free.
        const std::int64_t n = book.drawNumber();
        QCOMPARE(n, 42);
        CustomerRecord r = sample();
        r.custId = composeCustomerId(r.name, n);
        QCOMPARE(book.add(r), QStringLiteral("JTH-42"));

        // find is expected to match regardless of case and trailing blanks: "jth-42 " finds
        // "JTH-42".
        const std::optional<CustomerRecord> back = book.find(QStringLiteral("jth-42 "));
        QVERIFY(back);
        QCOMPARE(back->custId, QStringLiteral("JTH-42"));
        QCOMPARE(back->upc, r.upc);
        QCOMPARE(back->name, r.name);
        QCOMPARE(back->address, r.address);
        QCOMPARE(back->email, r.email);
        QCOMPARE(back->creditHold, true);
        QCOMPARE(back->creditLimit, Money::fromWhole(150));
        QCOMPARE(back->comment, r.comment);
        QCOMPARE(back->inactive, false);
        QCOMPARE(back->postDate, QDate(2026, 2, 3));
        // add stamps the company ID "crsk" on the row. The counter stays at 42 because add did not
        // draw a second number for an ID it was given.
        QCOMPARE(scalarText(store.db(), "SELECT CompID FROM Customer"), QStringLiteral("crsk"));
        QCOMPARE(scalar(store.db(), "SELECT CustNo FROM CustCount"), 42);
    }

    // The counter was restored from an older copy (or another back office saved first): the
    // shown ID is taken, and the new customer goes under the next free one, the other untouched.
    void takenIdDrawsTheNextFreeOne_data()
    {
        QTest::addColumn<QString>("shownId");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("storedId");
        QTest::addColumn<int>("counterAfter");
        QTest::newRow("shown ID free") << "JTH-50" << 50 << "JTH-50" << 50;
        // Worked case: JTH-42 is taken, so add moves on to JTH-43. ABC-43 already uses the number
        // 43, so only the full ID has to be free, and the counter ends at 43.
        QTest::newRow("shown ID taken") << "JTH-42" << 41 << "JTH-43" << 43;
        // JTH-41 and JTH-42 are both taken, so add steps twice from counter 40 and stores JTH-43,
        // leaving the counter at 43.
        QTest::newRow("several taken after a restore") << "JTH-41" << 40 << "JTH-43" << 43;
        // With no ID given, add draws one itself: counter 45 gives JTH-46.
        QTest::newRow("no ID drawn") << "" << 45 << "JTH-46" << 46;
    }
    void takenIdDrawsTheNextFreeOne()
    {
        QFETCH(QString, shownId);
        QFETCH(int, counter);
        QFETCH(QString, storedId);
        QFETCH(int, counterAfter);
        TempStore store;
        CustomerBook book(store.db());
        for (const char* id : { "JTH-41", "JTH-42", "ABC-43" }) {
            CustomerRecord other = sample(QStringLiteral("Other"));
            // The three other customers are given no card, so they do not clash with one another
            // under the one-active-customer-per-card rule.
            other.upc.clear();
            other.custId = QString::fromLatin1(id);
            book.add(other);
        }
        // Set after the three adds so that the counter holds exactly the row's value when John
        // Smith is added.
        setCounter(store.db(), counter);

        CustomerRecord r = sample();
        r.custId = shownId;
        QCOMPARE(book.add(r), storedId);
        QCOMPARE(book.find(storedId)->name, QStringLiteral("John Smith"));
        QCOMPARE(book.find(QStringLiteral("JTH-42"))->name, QStringLiteral("Other"));
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Customer"), 4);
        QCOMPARE(scalar(store.db(), "SELECT CustNo FROM CustCount"), counterAfter);
    }

    void countsPastSixteenBits()
    {
        TempStore store;
        CustomerBook book(store.db());
        setCounter(store.db(), 32767);
        // The counter keeps going past 32767, so customer numbers are not limited to sixteen bits.
        QCOMPARE(book.drawNumber(), 32768);
        QCOMPARE(book.drawNumber(), 32769);
    }

    void refusedRecordsStoreNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // An empty phone and a name made only of blanks both get the same required-fields message.
        const QString required = masterdataText::customerRequired();
        QTest::newRow("phone empty") << "phone"
                                     << "" << required;
        QTest::newRow("name of blanks") << "name"
                                        << "   " << required;
        // Length messages report the limit and the actual length. The limits are name 30, city 20,
        // state 2 and comment 250.
        QTest::newRow("300 characters of name")
            << "name" << QString(300, QLatin1Char('x')) << "The name can hold at most 30 characters; it has 300.";
        QTest::newRow("31 characters of city")
            << "city" << QString(31, QLatin1Char('c')) << "The city can hold at most 20 characters; it has 31.";
        QTest::newRow("state of three") << "state"
                                        << "ILL"
                                        << "The state can hold at most 2 characters; it has 3.";
        QTest::newRow("251 characters of comment") << "comment" << QString(251, QLatin1Char('\''))
                                                   << "The comment can hold at most 250 characters; it has 251.";
        QTest::newRow("card of five digits") << "upc"
                                             << "12345" << masterdataText::upcNotTenDigits();
        QTest::newRow("card with a letter") << "upc"
                                            << "12345678x0" << masterdataText::upcNotNumeric();
        // Ten characters including a decimal point are refused as not numeric, so the card rule
        // wants digits only as well as exactly ten characters.
        QTest::newRow("card with a decimal point") << "upc"
                                                   << "1234567.89" << masterdataText::upcNotNumeric();
    }
    void refusedRecordsStoreNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TempStore store;
        CustomerBook book(store.db());
        CustomerRecord r = sample();
        r.custId = QStringLiteral("JTH-1");
        // Maps each field name in the data to the record member it replaces. A name with no match
        // would leave sample unchanged.
        QString* boxes[] = { &r.name, &r.city, &r.state, &r.phone, &r.comment, &r.upc };
        const char* names[] = { "name", "city", "state", "phone", "comment", "upc" };
        for (int i = 0; i < 6; ++i) {
            if (field == QLatin1String(names[i]))
                *boxes[i] = value;
        }
        try {
            book.add(r);
            QFAIL("a record the rules refuse was stored");
        } catch (const Refusal& e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Customer"), 0);
        // A refused record writes no row and leaves the counter at its start value of 0.
        QCOMPARE(scalar(store.db(), "SELECT CustNo FROM CustCount"), 0);
    }

    void creditLimitOutsideTheBoxRangeIsRefused_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::newRow("below zero") << qint64(-10000);
        // One unit above MaxTypedAmount is the smallest amount over the top of what a money box
        // accepts. Both rows expect a Refusal whose subject is Amount.
        QTest::newRow("beyond what a money box takes") << qint64(MaxTypedAmount.units() + 1);
    }
    void creditLimitOutsideTheBoxRangeIsRefused()
    {
        QFETCH(qint64, units);
        TempStore store;
        CustomerBook book(store.db());
        CustomerRecord r = sample();
        r.creditLimit = Money::fromUnits(units);
        try {
            book.add(r);
            QFAIL("a credit limit below zero was stored");
        } catch (const Refusal& e) {
            QCOMPARE(e.subject(), Refusal::Subject::Amount);
        }
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Customer"), 0);
    }

    // The sales screen scans a card to find one active customer: no two active customers share one.
    void cardBelongsToOneActiveCustomer()
    {
        TempStore store(TempStore::Kind::Demo);
        CustomerBook book(store.db());
        // Takes AIA-1's card from the demo data rather than hard-coding the number.
        const QString taken = scalarText(store.db(), "SELECT UPCNo FROM Customer WHERE CustID = 'AIA-1'");
        const int before = int(scalar(store.db(), "SELECT count(*) FROM Customer"));

        CustomerRecord r = sample();
        r.upc = taken;
        QVERIFY_THROWS_EXCEPTION(Refusal, book.add(r));
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Customer"), before);

        // An inactive customer may keep an old card; making it active again is refused.
        r.inactive = true;
        // The same card is accepted when the new customer is inactive, because the rule counts
        // only active holders.
        const QString id = book.add(r);
        CustomerRecord again = *book.find(id);
        again.inactive = false;
        try {
            book.update(id, again);
            QFAIL("a second active customer got the card");
        } catch (const Refusal& e) {
            QCOMPARE(e.subject(), Refusal::Subject::Key);
            // Reactivating is refused with subject Key, and the message names both the card and
            // the customer who holds it. The record then stays inactive.
            QCOMPARE(e.message(), masterdataText::customerCardTaken(taken, QStringLiteral("AIA-1")));
        }
        QCOMPARE(book.find(id)->inactive, true);

        // A customer keeps its own card when changed.
        CustomerRecord own = *book.find(QStringLiteral("AIA-1"));
        own.phone = QStringLiteral("555-0000");
        // Updating AIA-1 while it keeps its own card is not treated as a clash with itself.
        book.update(QStringLiteral("AIA-1"), own);
        QCOMPARE(book.find(QStringLiteral("AIA-1"))->phone, QStringLiteral("555-0000"));
    }

    void updateRewritesFieldsButKeepsIdAndPostDate()
    {
        TempStore store;
        CustomerBook book(store.db());
        const QString id = book.add(sample());
        CustomerRecord changed = sample(QStringLiteral("Jon Smyth"));
        changed.custId = QStringLiteral("XXX-9");
        changed.upc.clear();
        changed.creditHold = false;
        changed.creditLimit = Money();
        changed.inactive = true;
        changed.postDate = QDate(2030, 1, 1);
        // Every field of the passed record is written except custId and postDate. The row stays
        // under id with its original post date, and nothing appears under XXX-9.
        book.update(id, changed);
        const CustomerRecord back = *book.find(id);
        QCOMPARE(back.custId, id);
        QCOMPARE(back.name, QStringLiteral("Jon Smyth"));
        QCOMPARE(back.upc, QString());
        QCOMPARE(back.creditHold, false);
        QCOMPARE(back.inactive, true);
        QCOMPARE(back.postDate, QDate(2026, 2, 3));
        QVERIFY(!book.find(QStringLiteral("XXX-9")));
    }

    void actingOnNoCustomerChangesNothing_data()
    {
        QTest::addColumn<QString>("custId");
        QTest::newRow("none chosen") << "";
        // An empty ID, an ID of blanks and an ID with no matching row are each refused by both
        // remove and update.
        QTest::newRow("blanks") << "   ";
        QTest::newRow("removed meanwhile") << "NOBODY-1";
    }
    void actingOnNoCustomerChangesNothing()
    {
        QFETCH(QString, custId);
        TempStore store(TempStore::Kind::Demo);
        CustomerBook book(store.db());
        const qint64 before = scalar(store.db(), "SELECT count(*) FROM Customer");
        QVERIFY_THROWS_EXCEPTION(Refusal, book.remove(custId));
        QVERIFY_THROWS_EXCEPTION(Refusal, book.update(custId, sample()));
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Customer"), before);
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Customer WHERE CustName = 'John Smith'"), 0);
        // No transaction may be left open after the refusals, or later writes on this connection
        // would join it.
        QVERIFY(!store.db().inTransaction());
    }

    void removeTakesOnlyThatCustomer()
    {
        TempStore store(TempStore::Kind::Demo);
        CustomerBook book(store.db());
        // A sale that refers to BOM-2 stays in place after the customer is removed; remove deletes
        // only the Customer row.
        store.db().execute("INSERT INTO Sale (ReceiptNo, CustID, PayType) VALUES (1, 'BOM-2', 'Cash')");
        const qint64 before = scalar(store.db(), "SELECT count(*) FROM Customer");
        book.remove(QStringLiteral("bom-2 "));
        QVERIFY(!book.find(QStringLiteral("BOM-2")));
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Customer"), before - 1);
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Sale WHERE CustID = 'BOM-2'"), 1);
    }

    void pickListHoldsEveryCustomerByName()
    {
        TempStore store(TempStore::Kind::Demo);
        CustomerBook book(store.db());
        // Inactive customers are listed too, in their place by name among the active ones.
        store.db().execute("UPDATE Customer SET Inactive = 1 WHERE CustID IN ('AIA-1', 'ETA-5', 'JIM-10')");
        store.db().execute("UPDATE Customer SET Inactive = 2 WHERE CustID = 'DUL-4'");
        // The name "Evans, Rita" sorts between ETA-5 and FNS-6, which shows the list is ordered by
        // name and not by ID. Inactive values 1 and 2 are both still listed.
        store.db().execute("INSERT INTO Customer (CustID, CustName, Inactive) VALUES ('ZZZ-11', 'Evans, Rita', 0)");
        const CustomerPickList list = book.pickList();
        QStringList keys;
        // Each line is the ID, three spaces, then the name, so the first space-separated section
        // is the ID. keys holds the same IDs in the same order.
        for (const QString& line : list.lines)
            keys << line.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(keys,
            QStringList({ "AIA-1", "BOM-2", "CLI-3", "DUL-4", "ETA-5", "ZZZ-11", "FNS-6", "GNA-7", "HAN-8", "IAN-9",
                "JIM-10" }));
        QCOMPARE(list.keys, keys);
        QCOMPARE(list.lines.first(), QStringLiteral("AIA-1   Alvarez, Maria"));
        QCOMPARE(list.lines.last(), QStringLiteral("JIM-10   Jones, Kim"));
    }

    void failedWriteLeavesNothing()
    {
        TempStore store;
        Database& db = store.db();
        CustomerBook book(db);
        setCounter(db, 41);
        db.execute("CREATE TRIGGER refuse BEFORE INSERT ON Customer BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
        CustomerRecord r = sample();
        r.custId = QStringLiteral("JTH-41"); // free, but the write fails
        // The trigger makes the insert fail as a DbError rather than a Refusal. The counter stays
        // at 41, and no row or open transaction is left behind.
        QVERIFY_THROWS_EXCEPTION(DbError, book.add(r));
        QVERIFY(!db.inTransaction());
        QCOMPARE(scalar(db, "SELECT count(*) FROM Customer"), 0);
        QCOMPARE(scalar(db, "SELECT CustNo FROM CustCount"), 41);
    }

    // Another back office adds and changes customers between two reads of this one.
    void secondConnectionSeesAndWrites()
    {
        TempStore store(TempStore::Kind::Demo);
        auto a = store.open();
        auto b = store.open();
        CustomerBook bookA(*a);
        CustomerBook bookB(*b);
        QCOMPARE(bookA.pickList().lines.size(), 10);
        // Drawing through A advances the shared counter, so B's add draws a later number and
        // cannot take A's shown ID.
        const std::int64_t shownA = bookA.drawNumber();

        const QString idB = bookB.add(sample());
        // A's pick list sees B's new row without A reopening anything, and an update through A is
        // then read back through B.
        QCOMPARE(bookA.pickList().lines.size(), 11);
        QCOMPARE(bookA.find(idB)->name, QStringLiteral("John Smith"));

        // A saves under the ID it showed, B's drawing never took it.
        CustomerRecord mine = sample(QStringLiteral("Al"));
        mine.upc = QStringLiteral("5000000002");
        mine.custId = composeCustomerId(mine.name, shownA);
        QCOMPARE(bookA.add(mine), mine.custId);
        CustomerRecord changed = *bookA.find(idB);
        changed.phone = QStringLiteral("555-1234");
        bookA.update(idB, changed);
        QCOMPARE(bookB.find(idB)->phone, QStringLiteral("555-1234"));
    }
};

QTEST_GUILESS_MAIN(TestCustomerBook)
#include "test_customer_book.moc"
