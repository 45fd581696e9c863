// The connection's own guarantees: reads never leave a statement on a row, transactions nest,
// counters hand out each number once, and failures are told in the store's words.
#include "data/database.h"
#include "data/schema.h"
#include "data/store.h"
#include "temp_store.h"

#include <QTest>

using namespace varnel;
using namespace varnel::test;

class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void aReadThatStopsEarlyHoldsNoSnapshot_data();
    void aReadThatStopsEarlyHoldsNoSnapshot();
    void nestedTransactionsAreSavepoints();
    void countersAdvanceBeforeTheyAreRead();
    void countersAreClaimedOnlyInsideATransaction();
    void twoConnectionsNeverShareANumber();
    void oldStoreGetsTheCompanyKeyInOrder();
    void oldStoreGetsALabelKeyPerQueuedLabel();
    void oldStoreGetsThePartSumsIndex();
    void failuresAreToldInTheStoresWords();
};

void TestDatabase::aReadThatStopsEarlyHoldsNoSnapshot_data()
{
    QTest::addColumn<int>("how");
    // Three ways a read can stop before its last row: one(), each() left by an exception, and
    // scalar().
    QTest::newRow("one() on a query of many rows") << 0;
    QTest::newRow("each() left by a throw") << 1;
    QTest::newRow("scalar() on a query of many rows") << 2;
}

void TestDatabase::aReadThatStopsEarlyHoldsNoSnapshot()
{
    QFETCH(int, how);
    TempStore store;
    Database& a = store.db();
    // Three rows make sure the query still has rows left after the first.
    a.execute("INSERT INTO InventoryType (InvType) VALUES ('ZZ1'), ('ZZ2'), ('ZZ3')");
    // A kept statement that stops after the first of many rows.
    Statement& types = a.prepared("SELECT InvType FROM InventoryType ORDER BY InvType");
    if (how == 0) {
        QVERIFY(types.one());
    } else if (how == 1) {
        try {
            types.each([](const RowCursor&) { throw std::runtime_error("stop"); });
        } catch (const std::runtime_error&) {
        }
    } else {
        types.scalar();
    }

    // B opens after the read, and a must see what b commits.
    auto b = store.open();
    b->execute("UPDATE ReceiptNo SET RecNo = 41");
    // Connection A sees what B committed, and can write straight after.
    QCOMPARE(a.currentNumber(Counter::Receipt), 41);
    // nextNumber runs inside a transaction, because outside one it throws.
    Transaction tx(a);
    // nextNumber advances the counter and then returns the new value, so 41 becomes 42.
    QCOMPARE(a.nextNumber(Counter::Receipt), 42);
    tx.commit();
    // B reading 42 shows that a's commit reached the store.
    QCOMPARE(b->currentNumber(Counter::Receipt), 42);
}

void TestDatabase::nestedTransactionsAreSavepoints()
{
    TempStore store;
    Database& db = store.db();
    {
        Transaction outer(db);
        db.execute("INSERT INTO InventoryType (InvType) VALUES ('KEPT')");
        {
            // An inner Transaction opens a savepoint inside the outer one; when its destructor
            // runs without commit, it undoes only its own work.
            Transaction inner(db);
            db.execute("INSERT INTO InventoryType (InvType) VALUES ('UNDONE')");
        } // left without commit: only the inner step is undone
        {
            Transaction inner(db);
            db.execute("INSERT INTO InventoryType (InvType) VALUES ('INNER')");
            inner.commit();
        }
        // Still inside the outer level after both inner levels have ended.
        QVERIFY(db.inTransaction());
        outer.commit();
    }
    QVERIFY(!db.inTransaction());
    QCOMPARE(scalar(db, "SELECT count(*) FROM InventoryType WHERE InvType IN ('KEPT', 'INNER')"), 2);
    QCOMPARE(scalar(db, "SELECT count(*) FROM InventoryType WHERE InvType = 'UNDONE'"), 0);

    // An outer level left without commit takes its committed inner levels with it.
    {
        // The outer destructor rolls everything back, including the inner level that committed.
        Transaction outer(db);
        Transaction inner(db);
        db.execute("INSERT INTO InventoryType (InvType) VALUES ('GONE')");
        inner.commit();
    }
    QVERIFY(!db.inTransaction());
    QCOMPARE(scalar(db, "SELECT count(*) FROM InventoryType WHERE InvType = 'GONE'"), 0);
}

void TestDatabase::countersAdvanceBeforeTheyAreRead()
{
    TempStore store;
    Database& db = store.db();
    // 32767 is the top of a signed 16-bit count, and the counter must pass it.
    db.execute("UPDATE CustCount SET CustNo = 32767");
    {
        Transaction tx(db);
        QCOMPARE(db.nextNumber(Counter::Customer), 32768); // past the old 16-bit limit
        QCOMPARE(db.nextNumber(Counter::Customer), 32769);
    } // rolled back
    // The rolled-back claims leave the stored counter untouched.
    QCOMPARE(db.currentNumber(Counter::Customer), 32767);

    // A counter that lost its row starts again at 1 and gets its row back.
    db.execute("DELETE FROM EmployeeCount");
    // Both claims run in one transaction, and afterwards the table holds one row again, not one
    // per claim.
    Transaction tx(db);
    QCOMPARE(db.nextNumber(Counter::Employee), 1);
    QCOMPARE(db.nextNumber(Counter::Employee), 2);
    tx.commit();
    QCOMPARE(scalar(db, "SELECT count(*) FROM EmployeeCount"), 1);

    // Two rows in a counter table cannot be told apart: refused, nothing moved.
    db.execute("INSERT INTO TransActionNo (TransNo) VALUES (9)");
    // With two rows there is no single current value, so nextNumber throws DbError instead of
    // picking one.
    Transaction again(db);
    QVERIFY_THROWS_EXCEPTION(DbError, db.nextNumber(Counter::Transaction));
}

void TestDatabase::countersAreClaimedOnlyInsideATransaction()
{
    TempStore store;
    // Outside a transaction the claim throws, and the counter stays at 0.
    QVERIFY_THROWS_EXCEPTION(DbError, store.db().nextNumber(Counter::Receipt));
    QCOMPARE(store.db().currentNumber(Counter::Receipt), 0);
}

void TestDatabase::twoConnectionsNeverShareANumber()
{
    TempStore store;
    Database& a = store.db();
    auto b = store.open();
    // Each claim runs in its own committed transaction, alternating between a and b, so the
    // numbers must run from 1 to 10 with no repeats or gaps.
    QList<qint64> numbers;
    for (int i = 0; i < 5; ++i) {
        for (Database* db : { &a, b.get() }) {
            Transaction tx(*db);
            numbers << db->nextNumber(Counter::Transaction);
            tx.commit();
        }
    }
    QCOMPARE(numbers, (QList<qint64> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
}

// A store marked version 1 is upgraded to SchemaVersion on open; the new CompKey follows the rows'
// stored order, so Zed first gets the lower key although it sorts after Abe second.
void TestDatabase::oldStoreGetsTheCompanyKeyInOrder()
{
    TempStore store;
    {
        Database& db = store.db();
        // The company table as the first version of the store had it, holding two records.
        db.execute("DROP TABLE COMPANY");
        db.execute("CREATE TABLE COMPANY (CompName TEXT NOT NULL DEFAULT '', CompAdd TEXT NOT NULL DEFAULT '', "
                   "CompCity TEXT NOT NULL DEFAULT '', CompState TEXT NOT NULL DEFAULT '', CompZip TEXT NOT NULL "
                   "DEFAULT '', CompPhone TEXT NOT NULL DEFAULT '', CompFax TEXT NOT NULL DEFAULT '', CompEmail TEXT "
                   "NOT NULL DEFAULT '', CompWeb TEXT NOT NULL DEFAULT '', CompID TEXT NOT NULL DEFAULT 'crsk', "
                   "PrtType TEXT NOT NULL DEFAULT 'Serial', PostDate TEXT)");
        db.execute("INSERT INTO COMPANY (CompName, PrtType) VALUES ('Zed first', 'Parallel'), ('Abe second', "
                   "'Serial')");
        db.execute("PRAGMA user_version = 1");
    }
    // openStore opens the directory afresh, and the upgrade runs during that open.
    auto db = openStore(store.dir());
    QCOMPARE(schemaVersion(*db), SchemaVersion);
    QCOMPARE(scalarText(*db,
                 "SELECT group_concat(CompName || ':' || PrtType, '|') FROM (SELECT CompName, PrtType "
                 "FROM COMPANY ORDER BY CompKey)"),
        QStringLiteral("Zed first:Parallel|Abe second:Serial"));
}

// Rows alike in every field still each get their own BarcodeID, numbered 1 to 3 in stored order.
void TestDatabase::oldStoreGetsALabelKeyPerQueuedLabel()
{
    TempStore store;
    {
        Database& db = store.db();
        // The label queue as version 2 had it: two labels alike in every field, one printed.
        db.execute("DROP TABLE Barcode");
        db.execute("CREATE TABLE Barcode (UPCNo TEXT NOT NULL DEFAULT '', Descp TEXT NOT NULL DEFAULT '', Location "
                   "TEXT NOT NULL DEFAULT '', Cost INTEGER NOT NULL DEFAULT 0, PurchDate TEXT, PostDate TEXT, Printed "
                   "INTEGER NOT NULL DEFAULT 0)");
        db.execute("INSERT INTO Barcode (UPCNo, Descp, Printed) VALUES ('*1234567890*', 'Pen', 1), ('*1234567890*', "
                   "'Pen', 0), ('*9876543210*', 'Ink', 0)");
        db.execute("PRAGMA user_version = 2");
    }
    auto db = openStore(store.dir());
    QCOMPARE(schemaVersion(*db), SchemaVersion);
    QCOMPARE(scalarText(*db,
                 "SELECT group_concat(BarcodeID || ':' || Descp || ':' || Printed, '|') FROM (SELECT "
                 "BarcodeID, Descp, Printed FROM Barcode ORDER BY BarcodeID)"),
        QStringLiteral("1:Pen:1|2:Pen:0|3:Ink:0"));
    // A label queued afterwards gets the next key without naming it.
    db->execute("INSERT INTO Barcode (UPCNo, Descp) VALUES ('*5555555555*', 'Cap')");
    // The key column fills itself in for new rows, continuing at 4.
    QCOMPARE(scalar(*db, "SELECT BarcodeID FROM Barcode WHERE Descp = 'Cap'"), 4);
}

void TestDatabase::oldStoreGetsThePartSumsIndex()
{
    TempStore store;
    {
        Database& db = store.db();
        // The part index of the sales lines as version 3 had it.
        db.execute("DROP INDEX SalesDetail_PartSums");
        // The old single-column index replaces the current one, and version 3 makes openStore
        // rebuild it.
        db.execute("CREATE INDEX SalesDetail_PartNo ON SalesDetail(PartNo)");
        db.execute("INSERT INTO SalesDetail (PartNo, Qty, Descp, LineTotal, ReceiptNo) VALUES ('NAIL', 2, 'Nail', "
                   "500, 1), ('nail', 1, 'Nail', 250, 2), ('SAW', 1, 'Saw', 9900, 2)");
        db.execute("PRAGMA user_version = 3");
    }
    auto db = openStore(store.dir());
    QCOMPARE(schemaVersion(*db), SchemaVersion);
    // After the upgrade SalesDetail has exactly these two indexes, and the old PartNo index is
    // gone.
    QCOMPARE(scalarText(*db,
                 "SELECT group_concat(name, '|') FROM (SELECT name FROM sqlite_master WHERE type = 'index' AND "
                 "tbl_name = 'SalesDetail' ORDER BY name)"),
        QStringLiteral("SalesDetail_PartSums|SalesDetail_ReceiptNo"));
    // The sums per part are read from the index alone, parts compared without regard to case.
    QString plan;
    // Column 3 of SQLite's EXPLAIN QUERY PLAN output holds the detail text, which names the index
    // used.
    db->prepare("EXPLAIN QUERY PLAN SELECT PartNo, SUM(Qty), SUM(LineTotal), MAX(Descp) FROM SalesDetail GROUP BY "
                "PartNo")
        .each([&plan](const RowCursor& row) { plan += row.text(3); });
    QVERIFY2(plan.contains(QStringLiteral("COVERING INDEX SalesDetail_PartSums")), qPrintable(plan));
    // NAIL and nail fall into one group: 2 plus 1 gives 3.0, and 500 plus 250 gives 750 units.
    QCOMPARE(
        scalarText(*db,
            "SELECT group_concat(upper(PartNo) || ':' || Qty || ':' || Amount, '|') FROM (SELECT PartNo, SUM(Qty) AS "
            "Qty, SUM(LineTotal) AS Amount FROM SalesDetail GROUP BY PartNo ORDER BY PartNo)"),
        QStringLiteral("NAIL:3.0:750|SAW:1.0:9900"));
}

void TestDatabase::failuresAreToldInTheStoresWords()
{
    TempStore store;
    Database& db = store.db();
    try {
        // The test expects the demo data to hold 'Hardware' already, so this insert breaks the
        // unique key.
        db.execute("INSERT INTO InventoryType (InvType) VALUES ('Hardware')");
        QFAIL("a repeated key was stored");
    } catch (const DbError& e) {
        QCOMPARE(e.kind(), DbError::Kind::Constraint);
        const QString text = failureText(e);
        // failureText starts with the store's own message and adds the engine's text after it.
        QVERIFY2(text.startsWith(e.storeWords()), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("UNIQUE")), qPrintable(text)); // the engine's words as detail
    }
    // A Refusal is told by its message alone, with nothing added.
    const Refusal refusal(QStringLiteral("No active part has the UPC # 1."), Refusal::Subject::Part);
    QCOMPARE(failureText(refusal), QStringLiteral("No active part has the UPC # 1."));
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
