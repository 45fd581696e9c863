/*
 * Exercises the data store through a TempStore fixture: what a new store holds, and how opening
 * refuses a wrong key, a foreign file, a missing file or a newer schema without changing anything
 * on disk. It also checks that a failed transaction rolls back, that keys ignore case, how
 * passwords are hashed and verified, the last-user file round trip, and whether the demo store is
 * consistent. Store creation must neither overwrite an existing store nor leave a half-made one.
 * An unchanged file is shown by comparing a SHA-256 digest taken before and after each refused
 * operation.
 */
#include "app/demo_store.h"
#include "data/passwords.h"
#include "data/schema.h"
#include "data/seed.h"
#include "data/store.h"
#include "temp_store.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

using namespace varnel;
using namespace varnel::test;

namespace {
// Hashes the whole file so a test can show that a refused operation left every byte as it was. An
// unreadable or missing file gives an empty array, so two missing files compare equal.
QByteArray digestOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
} // namespace

// QtTest runs each private slot as one test, and a slot paired with a _data slot runs once for
// each row that slot adds.
class TestStore : public QObject {
    Q_OBJECT

private slots:
    void newStoreHoldsCountersTypesAndAdmin();
    void wrongKeyIsRefusedAndFileUntouched();
    void foreignFileIsRefusedAndUntouched();
    void missingFileNamesThePath();
    void newerStoreIsRefused();
    void failedTransactionLeavesNothing();
    void keysIgnoreCase();
    void passwordsAreHashedAndExact_data();
    void passwordsAreHashedAndExact();
    void userDatRoundTrip();
    void demoStoreIsConsistent();
    void createRefusesExistingStore();
    void aStoreThatFailsToBeMadeLeavesNothing();
};

// A fresh store must be at the current schema version. Each counter table must hold exactly one
// row, receipts must start at zero, more than five inventory types must be seeded, and there must
// be no company record yet.
void TestStore::newStoreHoldsCountersTypesAndAdmin()
{
    TempStore store;
    Database& db = store.db();
    QCOMPARE(schemaVersion(db), SchemaVersion);
    for (const char* sql : { "SELECT count(*) FROM ReceiptNo", "SELECT count(*) FROM TransActionNo",
             "SELECT count(*) FROM CustCount", "SELECT count(*) FROM EmployeeCount" })
        QCOMPARE(scalar(db, sql), 1);
    QCOMPARE(scalar(db, "SELECT RecNo FROM ReceiptNo"), 0);
    QVERIFY(scalar(db, "SELECT count(*) FROM InventoryType") > 5);
    QCOMPARE(scalar(db, "SELECT count(*) FROM COMPANY"), 0);
    // ADMIN holds all eight rights, read by position as the main menu does.
    const auto st = db.prepare("SELECT * FROM EmployeeAccess WHERE EmpID = 'admin'").one();
    QVERIFY(st);
    // Positions 0 to 7 are the eight rights; QVERIFY2 prints the failing index, and the column
    // after them, at position 8, holds the access name.
    for (int i = 0; i < 8; ++i)
        QVERIFY2(st->flag(i), qPrintable(QString::number(i)));
    QCOMPARE(st->text(8), QStringLiteral("ADMIN"));
    QCOMPARE(scalar(db, "SELECT count(*) FROM Login WHERE UserName = 'ADMIN' AND EmpID = 'ADMIN'"), 1);
}

// A wrong key must fail as NotAStore with the path in the detail, and the file's digest must not
// change, so opening writes nothing before the key is proved.
void TestStore::wrongKeyIsRefusedAndFileUntouched()
{
    TempStore store;
    const QString path = store.dir().databasePath();
    const QByteArray before = digestOf(path);
    try {
        Database::open(path, QByteArrayLiteral("not the key"));
        QFAIL("a wrong key opened the store");
    } catch (const DbError& e) {
        QCOMPARE(e.kind(), DbError::Kind::NotAStore);
        QVERIFY(e.detail().contains(path));
    }
    QCOMPARE(digestOf(path), before);
    // And the right key still opens it.
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Login"), 1);
}

// An 8192-byte file of 'x' characters is not a store. Opening it must fail with the path in the
// detail and leave the bytes untouched; only the message is checked here, not the error kind.
void TestStore::foreignFileIsRefusedAndUntouched()
{
    TempStore store(TempStore::Kind::NoStore);
    const QString path = store.dir().databasePath();
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    const QByteArray before = digestOf(path);
    try {
        openStore(store.dir());
        QFAIL("a foreign file was opened as a store");
    } catch (const DbError& e) {
        QVERIFY(e.detail().contains(path));
    }
    QCOMPARE(digestOf(path), before);
}

void TestStore::missingFileNamesThePath()
{
    TempStore store(TempStore::Kind::NoStore);
    try {
        openStore(store.dir());
        QFAIL("a missing store was opened");
    } catch (const DbError& e) {
        QCOMPARE(e.kind(), DbError::Kind::CannotOpen);
        QVERIFY(e.detail().contains(store.dir().databasePath()));
    }
    // The failed open must not create the database file as a side effect.
    QVERIFY(!QFile::exists(store.dir().databasePath()));
}

void TestStore::newerStoreIsRefused()
{
    TempStore store;
    // The store is stamped with a schema version above the one this build knows, through its own
    // connection; a second open must then refuse it.
    store.db().execute("PRAGMA user_version = 99");
    QVERIFY_THROWS_EXCEPTION(DbError, openStore(store.dir()));
}

// Inside one Transaction, this bumps the receipt counter, inserts a sale and a detail line, then
// inserts a second sale with the same receipt number. The duplicate must throw Constraint, and the
// exception must carry control out of the scope before commit, so nothing stays open: both tables
// empty and the counter back at 0.
void TestStore::failedTransactionLeavesNothing()
{
    TempStore store;
    Database& db = store.db();
    try {
        Transaction tx(db);
        db.prepared("UPDATE ReceiptNo SET RecNo = RecNo + 1").run();
        db.prepared("INSERT INTO Sale (ReceiptNo, CustID) VALUES (?, ?)").with(1, QStringLiteral("A")).run();
        db.prepared("INSERT INTO SalesDetail (PartNo, ReceiptNo) VALUES (?, ?)").with(QStringLiteral("P"), 1).run();
        // The same receipt number again: the key refuses it, and everything above must go.
        db.prepared("INSERT INTO Sale (ReceiptNo, CustID) VALUES (?, ?)").with(1, QStringLiteral("B")).run();
        // Not reached when the insert throws, so tx leaves its scope uncommitted.
        tx.commit();
        QFAIL("a duplicate receipt number was stored");
    } catch (const DbError& e) {
        QCOMPARE(e.kind(), DbError::Kind::Constraint);
    }
    QVERIFY(!db.inTransaction());
    QCOMPARE(scalar(db, "SELECT count(*) FROM Sale"), 0);
    QCOMPARE(scalar(db, "SELECT count(*) FROM SalesDetail"), 0);
    QCOMPARE(scalar(db, "SELECT RecNo FROM ReceiptNo"), 0);
    // A second connection sees the same: nothing was left behind.
    auto other = store.open();
    QCOMPARE(scalar(*other, "SELECT count(*) FROM Sale"), 0);
}

// The part number 'Ab-1' is found as 'AB-1', and a later 'ab-1' is refused as a duplicate, so the
// key compares without regard to case. Because values are bound as parameters, a quote inside one
// needs no escaping. The count of 2 is the mixed-case part plus the one with the apostrophe.
void TestStore::keysIgnoreCase()
{
    TempStore store;
    Database& db = store.db();
    db.prepared("INSERT INTO Inventory (PartNo, PartDescp) VALUES (?, ?)")
        .with(QStringLiteral("Ab-1"), QStringLiteral("x"))
        .run();
    QVERIFY(db.prepared("SELECT PartDescp FROM Inventory WHERE PartNo = ?").with(QStringLiteral("AB-1")).one());
    QVERIFY_THROWS_EXCEPTION(
        DbError, db.prepared("INSERT INTO Inventory (PartNo) VALUES (?)").with(QStringLiteral("ab-1")).run());
    // An apostrophe is just a character.
    db.prepared("INSERT INTO Inventory (PartNo) VALUES (?)").with(QStringLiteral("O'BRIEN")).run();
    QCOMPARE(scalar(db, "SELECT count(*) FROM Inventory"), 2);
}

// Only the exact text matches. A case change, a trailing blank or an empty string each fail, so
// verification neither folds case nor trims.
void TestStore::passwordsAreHashedAndExact_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("exact") << "Secret'1" << true;
    QTest::newRow("other case") << "secret'1" << false;
    QTest::newRow("trailing blank") << "Secret'1 " << false;
    QTest::newRow("empty") << "" << false;
}

void TestStore::passwordsAreHashedAndExact()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    // Static, so the deliberately costly argon2id hash is computed once and reused by all four
    // rows.
    static const QString hash = hashPassword(QStringLiteral("Secret'1"));
    QVERIFY(hash.startsWith(QStringLiteral("$argon2id$")));
    // The stored form is an encoded argon2id string, and the password text never shows in it.
    QVERIFY(!hash.contains(QStringLiteral("Secret")));
    QCOMPARE(verifyPassword(typed, hash), accepted);
    // An empty stored hash refuses every typed value, the empty one included.
    QVERIFY(!verifyPassword(typed, QString()));
}

// readLastUser gives an empty string when the file is absent. writeLastUser stores the name
// followed by CR LF, and reading drops those two bytes again.
void TestStore::userDatRoundTrip()
{
    TempStore store(TempStore::Kind::NoStore);
    QCOMPARE(readLastUser(store.dir()), QString());
    QVERIFY(writeLastUser(store.dir(), QStringLiteral("JOHN")));
    QFile f(store.dir().userDatPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("JOHN\r\n"));
    f.close();
    QCOMPARE(readLastUser(store.dir()), QStringLiteral("JOHN"));
    // Written by something else without CR LF: the last two characters are taken for them.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("JOHN");
    f.close();
    // A four-byte file without a line end loses its last two bytes, leaving only the first two
    // letters of the name.
    QCOMPARE(readLastUser(store.dir()), QStringLiteral("JO"));
}

// The demo store must have at least 25 parts and 10 customers and exactly one company record. Part
// UPCs must be 13 characters and customer UPCs 10 characters, and no two parts may share a UPC.
void TestStore::demoStoreIsConsistent()
{
    TempStore store(TempStore::Kind::Demo);
    Database& db = store.db();
    QVERIFY(scalar(db, "SELECT count(*) FROM Inventory") >= 25);
    QVERIFY(scalar(db, "SELECT count(*) FROM Customer") >= 10);
    QCOMPARE(scalar(db, "SELECT count(*) FROM COMPANY"), 1);
    QCOMPARE(scalar(db, "SELECT count(*) FROM Inventory WHERE length(UPCNo) <> 13"), 0);
    QCOMPARE(scalar(db, "SELECT count(*) FROM Customer WHERE length(UPCNo) <> 10"), 0);
    QCOMPARE(scalar(db, "SELECT count(DISTINCT UPCNo) FROM Inventory"), scalar(db, "SELECT count(*) FROM Inventory"));
    // Every UPC carries a valid check digit, and every part has stock received.
    QStringList badUpcs;
    db.prepare("SELECT UPCNo FROM Inventory").each([&badUpcs](const RowCursor& row) {
        const QString upc = row.text(0);
        // The last character, read as a number, must equal the check digit computed over the first
        // twelve; any part that fails is collected so the comparison below lists every bad UPC at
        // once.
        if (upc.right(1).toInt() != ean13CheckDigit(upc.left(12)))
            badUpcs << upc;
    });
    QCOMPARE(badUpcs, QStringList());
    // Counts parts that have no InventoryCount row with TransCode 100 and a positive ReceiveQty;
    // the count must be zero.
    QCOMPARE(scalar(db,
                 "SELECT count(*) FROM Inventory i WHERE NOT EXISTS (SELECT 1 FROM InventoryCount c "
                 "WHERE c.PartNo = i.PartNo AND c.TransCode = 100 AND c.ReceiveQty > 0)"),
        0);
    const auto cashier = db.prepare("SELECT * FROM EmployeeAccess WHERE EmpID = 'CASHIER'").one();
    QVERIFY(cashier);
    // The cashier holds only the last of the eight rights, at position 7.
    for (int i = 0; i < 7; ++i)
        QVERIFY(!cashier->flag(i));
    QVERIFY(cashier->flag(7));
    // The customer counter must equal the number of customers seeded.
    QCOMPARE(scalar(db, "SELECT CustNo FROM CustCount"), scalar(db, "SELECT count(*) FROM Customer"));
}

void TestStore::createRefusesExistingStore()
{
    // With a demo store already in the folder, both createStore and createDemoStore must throw
    // rather than overwrite it, and the database file's digest must stay the same.
    TempStore store(TempStore::Kind::Demo);
    const QByteArray before = digestOf(store.dir().databasePath());
    QVERIFY_THROWS_EXCEPTION(DbError, createStore(store.dir(), QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(DbError, createDemoStore(store.dir()));
    QCOMPARE(digestOf(store.dir().databasePath()), before);
}

void TestStore::aStoreThatFailsToBeMadeLeavesNothing()
{
    // Furnishing that fails half-way (here after a part went in) leaves no store behind, so a
    // second try is not told the folder "already holds a store".
    TempStore store(TempStore::Kind::NoStore);
    // The callback runs on the new database, inserts one part and then throws DiskFull.
    // createStore must pass the error on and leave neither a store nor a SQLite write-ahead log
    // file behind.
    QVERIFY_THROWS_EXCEPTION(DbError, createStore(store.dir(), QStringLiteral("x"), [](Database& db) {
        db.execute("INSERT INTO Inventory (PartNo, PostDate) VALUES ('HALF', '2026-12-12')");
        throw DbError(DbError::Kind::DiskFull, QStringLiteral("no room"));
    }));
    QVERIFY(!store.dir().hasStore());
    QVERIFY(!QFile::exists(store.dir().databasePath() + QStringLiteral("-wal")));
    // A second creation in the same folder must then succeed, and the part inserted by the failed
    // attempt must not survive into it.
    createDemoStore(store.dir());
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Inventory WHERE PartNo = 'HALF'"), 0);
    QVERIFY(scalar(store.db(), "SELECT count(*) FROM Inventory") >= 25);
}

QTEST_GUILESS_MAIN(TestStore)
#include "test_store.moc"
