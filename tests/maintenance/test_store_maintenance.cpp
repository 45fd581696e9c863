/*
 * Tests the store maintenance operations without any screen: backupStore copies an open store to a
 * chosen path, compactStore rebuilds the store file, and restoreStore puts a backup in the store's
 * place and keeps the replaced store beside it. Tests build a temporary store, usually filled with
 * sales, run one operation and then check both its outcome and everything that must stay as it
 * was: the store file's digest, the folder listings and the sales counts. Refusals are caught as
 * Refusal exceptions and their messages compared with the texts the screens show. Old-format
 * stores with small pages are made by export, so that both compaction and restore can be shown to
 * move data to the current page size.
 */
#include "data/schema.h"
#include "data/store.h"
#include "data/store_lock.h"
#include "maintenance/maintenance_text.h"
#include "maintenance/store_maintenance.h"
#include "maintenance_fixture.h"
#include "temp_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace varnel;
using namespace varnel::test;
namespace text = varnel::maintenanceText;

namespace {

// Returns the SHA-256 of the whole file, or an empty array when it cannot be opened, so
// byte-for-byte sameness can be compared.
QByteArray digestOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList filesIn(const QString& folder)
{
    // Lists files, folders and hidden entries by name, leaving out . and .., so any stray log,
    // lock or half-made file left by an operation changes the list.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // True only when the file opened for writing and every byte went in; an existing file is
    // truncated first.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The sales a copy of the store holds, read the way a person restoring it would: with the key,
// without writing to it.
qint64 salesIn(const QString& path)
{
    // Returns -1 when the copy fails its integrity check or holds broken sales, so a count
    // comparison fails rather than passing on a damaged copy.
    auto db = Database::open(path, storeKey(), Database::Mode::ReadOnly);
    if (!db->integrityProblems().isEmpty() || brokenSales(*db) != 0)
        return -1;
    return scalar(*db, "SELECT count(*) FROM Sale");
}

// Writes the store of `db` to `path` as earlier versions made stores: the same tables and rows in
// pages of 1 KiB.
void writeOldFormat(Database& db, const QString& path)
{
    QFile::remove(path);
    db.exportTo(path, OldStorePageSize);
}

// Puts an old-format copy of the store in its own place; no connection may be open on it.
void makeOldFormat(const TempStore& store)
{
    const QString path = store.dir().databasePath();
    const QString old = path + QStringLiteral(".old");
    {
        auto db = Database::open(path, storeKey());
        writeOldFormat(*db, old);
    }
    QFile::remove(path);
    QFile::rename(old, path);
}

QString refusalOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Refusal& r) {
        return r.message();
    }
    return QStringLiteral("(no refusal)");
}

qint64 storeSales(const TempStore& store)
{
    // Counts through a separate connection, which is closed again at the end of the statement.
    return scalar(*store.open(), "SELECT count(*) FROM Sale");
}

} // namespace

class TestStoreMaintenance : public QObject {
    Q_OBJECT

private slots:
    void backupIsACheckedCopy();
    void backupRefused_data();
    void backupRefused();
    void backupToAFullDevice();
    void backupIntoAnUnwritableFolder();
    void cancelledBackupLeavesNoFile();
    void compactionGivesSpaceBackAndKeepsEverything();
    void compactionWhileAnotherProgramHoldsTheStore();
    void compactionMovesAnOldStoreToNewPages();
    void restorePutsTheBackupInPlace();
    void restoreRefused_data();
    void restoreRefused();
    void restoreWhileAnotherProgramHoldsTheStore();
    void restoreOverADamagedStore();
    void restoreIntoAnEmptyFolder();
    void restoreMovesAnOldBackupToNewPages();
};

void TestStoreMaintenance::backupIsACheckedCopy()
{
    TempStore store;
    addSales(store.db(), { 40 });
    QTemporaryDir media;
    const QString target = media.filePath(QStringLiteral("pos.mdb"));
    // lastTotal starts at -1 so the test can tell that the progress callback ran at all.
    qint64 lastDone = 0;
    qint64 lastTotal = -1;
    QCOMPARE(backupStore(store.db(), store.dir(), target,
                 [&](qint64 done, qint64 total) {
                     lastDone = done;
                     lastTotal = total;
                 }),
        target);
    // The last report must have a positive total and done equal to it, which shows the copy
    // reported its end.
    QVERIFY(lastTotal > 0);
    QCOMPARE(lastDone, lastTotal);
    QCOMPARE(salesIn(target), 40);
    // A plain file of its own: nothing beside it, readable without writing.
    QCOMPARE(filesIn(media.path()), QStringList { "pos.mdb" });

    // A second backup to the same file replaces it whole.
    addSales(store.db(), { 5, 41 });
    // Called without a progress callback; the copy must now hold the 45 sales.
    backupStore(store.db(), store.dir(), target);
    QCOMPARE(salesIn(target), 45);
    QCOMPARE(filesIn(media.path()), QStringList { "pos.mdb" });
}

void TestStoreMaintenance::backupRefused_data()
{
    // Both placeholders are replaced in backupRefused once the temporary folders exist.
    QTest::addColumn<QString>("typed"); // {media} and {store} stand for the two folders
    QTest::addColumn<QString>("message"); // {target} stands for the path refused
    QTest::newRow("empty") << "" << text::noBackupPath();
    QTest::newRow("blanks") << "   " << text::noBackupPath();
    QTest::newRow("a folder") << "{media}" << text::notAValidPath();
    // A trailing slash names a folder, not a file, so it is refused as not a valid path.
    QTest::newRow("ends in a slash") << "{media}/new/" << text::notAValidPath();
    QTest::newRow("missing folder") << "{media}/nowhere/pos.mdb" << text::pathNotFound();
    // note.txt is a file, so a path that goes through it counts as a missing folder.
    QTest::newRow("folder is a file") << "{media}/note.txt/pos.mdb" << text::pathNotFound();
    // The store file, its log and its lock are all refused, each with a message naming the typed
    // path.
    QTest::newRow("the store itself") << "{store}/pos-e.mdb" << text::backupOverStore("{target}");
    QTest::newRow("the store's log") << "{store}/pos-e.mdb-wal" << text::backupOverStore("{target}");
    QTest::newRow("the store's lock") << "{store}/pos-e.mdb.lock" << text::backupOverStore("{target}");
}

void TestStoreMaintenance::backupRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TempStore store;
    addSales(store.db(), { 3 });
    QTemporaryDir media;
    // note.txt is written so that the folder-is-a-file row has a real file to pass through.
    QVERIFY(writeBytes(media.filePath(QStringLiteral("note.txt")), "note"));
    typed.replace(QStringLiteral("{media}"), media.path()).replace(QStringLiteral("{store}"), store.path());
    message.replace(QStringLiteral("{target}"), typed);
    const QStringList mediaBefore = filesIn(media.path());
    const QStringList storeBefore = filesIn(store.path());

    // After any refusal both folders must list exactly as before and the store must still hold its
    // 3 sales.
    QCOMPARE(refusalOf([&] { backupStore(store.db(), store.dir(), typed); }), message);
    QCOMPARE(filesIn(media.path()), mediaBefore);
    QCOMPARE(filesIn(store.path()), storeBefore);
    QCOMPARE(storeSales(store), 3);
}

void TestStoreMaintenance::backupToAFullDevice()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("this system has no /dev/full");
    TempStore store;
    addSales(store.db(), { 30 });
    const QStringList storeBefore = filesIn(store.path());
    // A backup to a device that is always full is refused as disk full, and the store keeps its
    // files, its 30 sales and its integrity.
    QCOMPARE(refusalOf([&] { backupStore(store.db(), store.dir(), QStringLiteral("/dev/full")); }), text::diskFull());
    QCOMPARE(filesIn(store.path()), storeBefore);
    QCOMPARE(storeSales(store), 30);
    QVERIFY(store.db().integrityProblems().isEmpty());
}

void TestStoreMaintenance::backupIntoAnUnwritableFolder()
{
    // Nobody may make files in /proc, not even the administrator.
    TempStore store;
    const QString target = QStringLiteral("/proc/pos.mdb");
    const QString message = refusalOf([&] { backupStore(store.db(), store.dir(), target); });
    // Only the prefix is compared: backupNotWritten with an empty reason, trimmed, is the fixed
    // part, and the system's reason, which varies, follows it.
    QVERIFY2(message.startsWith(text::backupNotWritten(target, QString()).trimmed()), qPrintable(message));
    QVERIFY(!QFileInfo::exists(target));
}

void TestStoreMaintenance::cancelledBackupLeavesNoFile()
{
    TempStore store;
    addSales(store.db(), { 2000 });
    QTemporaryDir media;
    // A progress callback that throws acts as a user cancelling: the exception must pass out,
    // leave no file in the media folder and leave no transaction open on the store.
    const auto cancel = [](qint64, qint64) { throw std::runtime_error("cancelled"); };
    QVERIFY_THROWS_EXCEPTION(
        std::runtime_error, backupStore(store.db(), store.dir(), media.filePath(QStringLiteral("pos.mdb")), cancel));
    QCOMPARE(filesIn(media.path()), QStringList());
    QVERIFY(!store.db().inTransaction());
}

void TestStoreMaintenance::compactionGivesSpaceBackAndKeepsEverything()
{
    TempStore store;
    Database& db = store.db();
    addSales(db, { 3000 });
    // 3000 sales are added and all but the first 1000 deleted, detail rows first, and the
    // checkpoint empties the log so the size measured below is the main file's.
    db.execute("DELETE FROM SalesDetail WHERE ReceiptNo > 1000");
    db.execute("DELETE FROM Sale WHERE ReceiptNo > 1000");
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
    Statement& count = db.prepared("SELECT count(*) FROM Sale");
    QCOMPARE(count.scalar(), 1000);
    const qint64 before = QFileInfo(store.dir().databasePath()).size();

    // The running connection's lock is passed in; the checks below show the connection and its
    // lock go on afterwards.
    compactStore(store.dir(), db.storeLock());

    // The file must shrink below three quarters of its size; on failure the message shows both
    // sizes.
    QVERIFY2(QFileInfo(store.dir().databasePath()).size() < before * 3 / 4,
        qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(QFileInfo(store.dir().databasePath()).size())));
    // The program's own connection goes on, kept statements included, and holds the store shared.
    QCOMPARE(count.scalar(), 1000);
    addSales(db, { 1, 5000 });
    QCOMPARE(count.scalar(), 1001);
    QCOMPARE(db.storeLock()->mode(), StoreLock::Mode::Shared);
    QVERIFY(db.integrityProblems().isEmpty());
    QCOMPARE(brokenSales(db), 0);
    // A fresh connection must see the same 1001 sales, including the one written after compaction.
    auto reopened = openStore(store.dir());
    QCOMPARE(scalar(*reopened, "SELECT count(*) FROM Sale"), 1001);
}

void TestStoreMaintenance::compactionWhileAnotherProgramHoldsTheStore()
{
    TempStore store;
    addSales(store.db(), { 50 });
    // 50 sales become 10, and the checkpoint moves everything into the main file before its digest
    // is taken.
    store.db().execute("DELETE FROM Sale WHERE ReceiptNo > 10");
    store.db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    const QString path = store.dir().databasePath();
    const QByteArray before = digestOf(path);
    auto other = store.open();

    // With a second connection open, compaction is refused both when given the store's lock and
    // when given none, the file keeps its digest and the lock stays shared.
    QCOMPARE(refusalOf([&] { compactStore(store.dir(), store.db().storeLock()); }), text::compactOpenElsewhere());
    QCOMPARE(refusalOf([&] { compactStore(store.dir(), nullptr); }), text::compactOpenElsewhere());
    QCOMPARE(digestOf(path), before);
    QCOMPARE(store.db().storeLock()->mode(), StoreLock::Mode::Shared);

    // Once the other connection is closed, compaction goes through, changes the file and keeps the
    // 10 sales.
    other.reset();
    compactStore(store.dir(), store.db().storeLock());
    QVERIFY(digestOf(path) != before);
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Sale"), 10);
}

void TestStoreMaintenance::compactionMovesAnOldStoreToNewPages()
{
    TempStore store;
    {
        auto db = store.open();
        addSales(*db, { 300 });
        db->execute("DELETE FROM SalesDetail WHERE ReceiptNo > 200");
        db->execute("DELETE FROM Sale WHERE ReceiptNo > 200");
    }
    makeOldFormat(store);
    // The program's own connection opens the old store and is open throughout.
    Database& db = store.db();
    // store.db() is first opened here, after the conversion, so it sees the old page size.
    QCOMPARE(db.pageSize(), OldStorePageSize);
    Statement& count = db.prepared("SELECT count(*) FROM Sale");
    QCOMPARE(count.scalar(), 200);
    // Row counts per table and the schema version are taken now so the rebuilt store can be
    // compared with them.
    const auto rows = db.rowCounts();
    QCOMPARE(rows.at(QStringLiteral("SalesDetail")), 600);
    const int version = schemaVersion(db);

    compactStore(store.dir(), db.storeLock());

    auto fresh = openStore(store.dir());
    QCOMPARE(fresh->pageSize(), StorePageSize);
    // The rebuilt store has the current page size and exactly the same rows per table and schema
    // version.
    QVERIFY(fresh->rowCounts() == rows);
    QCOMPARE(schemaVersion(*fresh), version);
    QVERIFY(fresh->integrityProblems().isEmpty());
    // The program's connection follows the new file, its kept statements too: what it writes
    // after the compaction is in the store, not in the replaced file.
    QCOMPARE(count.scalar(), 200);
    addSales(db, { 1, 5000 });
    QCOMPARE(db.pageSize(), StorePageSize);
    QCOMPARE(db.storeLock()->mode(), StoreLock::Mode::Shared);
    QCOMPARE(scalar(*fresh, "SELECT count(*) FROM Sale"), 201);
    QCOMPARE(brokenSales(*fresh), 0);
    // No half-made file is left beside the store.
    for (const QString& name : filesIn(store.path()))
        QVERIFY2(!name.contains(QStringLiteral("partial")), qPrintable(name));
}

void TestStoreMaintenance::restorePutsTheBackupInPlace()
{
    TempStore store;
    QTemporaryDir media;
    const QString backup = media.filePath(QStringLiteral("pos.mdb"));
    {
        // The backup holds 10 sales; five more are added afterwards, so the store about to be
        // replaced holds 15.
        auto db = store.open();
        addSales(*db, { 10 });
        backupStore(*db, store.dir(), backup);
        addSales(*db, { 5, 11 });
    }
    int reports = 0;
    // The progress callback must be called at least once during a restore.
    const RestoreResult result = restoreStore(store.dir(), backup, [&](qint64, qint64) { ++reports; });
    QVERIFY(reports > 0);

    // The store now holds the backup's 10 sales, and the replaced store is kept in the same folder
    // under a name starting with pos-e-, still holding its 15.
    QCOMPARE(storeSales(store), 10);
    QVERIFY(QFileInfo(result.keptAs).fileName().startsWith(QStringLiteral("pos-e-")));
    QCOMPARE(QFileInfo(result.keptAs).absolutePath(), QFileInfo(store.dir().databasePath()).absolutePath());
    QCOMPARE(salesIn(result.keptAs), 15);
    // The backup itself is left readable with its 10 sales.
    QCOMPARE(salesIn(backup), 10);
    QVERIFY(openStore(store.dir())->integrityProblems().isEmpty());
    // Nothing half-made is left beside the store.
    for (const QString& name : filesIn(store.path()))
        QVERIFY2(!name.contains(QStringLiteral("partial")), qPrintable(name));
}

void TestStoreMaintenance::restoreRefused_data()
{
    // Each kind names one way the backup given to restoreRefused is made unfit.
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("not a database") << "bytes";
    QTest::newRow("another key") << "key";
    QTest::newRow("newer program") << "newer";
    QTest::newRow("damaged") << "damaged";
    QTest::newRow("the store itself") << "store";
}

void TestStoreMaintenance::restoreRefused()
{
    QFETCH(QString, kind);
    TempStore store;
    QTemporaryDir media;
    QString backup = media.filePath(QStringLiteral("pos.mdb"));
    {
        auto db = store.open();
        addSales(*db, { 12 });
        // Only these two kinds start from a real backup; the others make their own file or point
        // elsewhere.
        if (kind == QLatin1String("newer") || kind == QLatin1String("damaged"))
            backupStore(*db, store.dir(), backup);
    }
    // The default expectation is notABackup with an empty reason, trimmed, matched on prefix below
    // because the reason varies.
    QString expected = text::notABackup(backup, QString()).trimmed();
    if (kind == QLatin1String("missing")) {
        // A missing file has its own message and no reason after it.
        expected = text::backupFileMissing(backup);
    } else if (kind == QLatin1String("folder")) {
        backup = media.path();
        expected = text::notABackup(backup, QString()).trimmed();
    } else if (kind == QLatin1String("bytes")) {
        // 4096 bytes of 'x' are not a database.
        QVERIFY(writeBytes(backup, QByteArray(4096, 'x')));
    } else if (kind == QLatin1String("key")) {
        // A real database made with a different key, which the store key cannot open.
        Database::open(backup, QByteArrayLiteral("another key"), Database::Mode::CreateIfMissing)
            ->execute("CREATE TABLE t (a INTEGER)");
    } else if (kind == QLatin1String("newer")) {
        // user_version is set to 99 so the backup claims a schema newer than this program's, and
        // is refused with the newer-program message.
        Database::open(backup, storeKey())->execute("PRAGMA user_version = 99");
        expected = text::backupFromNewerProgram(backup);
    } else if (kind == QLatin1String("damaged")) {
        QFile f(backup);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // 8192 bytes are overwritten from the middle of the file, damaging a real backup.
        QVERIFY(f.seek(f.size() / 2));
        f.write(QByteArray(8192, 'x'));
    } else {
        // The store's own file is offered as the backup.
        backup = store.dir().databasePath();
        expected = text::notABackup(backup, QString()).trimmed();
    }
    const QString path = store.dir().databasePath();
    const QByteArray before = digestOf(path);
    const QStringList storeBefore = filesIn(store.path());

    // After every kind of refusal the store file keeps its digest, the folder its listing, and the
    // store its 12 sales.
    const QString message = refusalOf([&] { restoreStore(store.dir(), backup); });
    QVERIFY2(message.startsWith(expected), qPrintable(message));
    QCOMPARE(digestOf(path), before);
    QCOMPARE(filesIn(store.path()), storeBefore);
    QCOMPARE(storeSales(store), 12);
}

void TestStoreMaintenance::restoreWhileAnotherProgramHoldsTheStore()
{
    TempStore store;
    QTemporaryDir media;
    const QString backup = media.filePath(QStringLiteral("pos.mdb"));
    // The backup is made while the store is empty; store.db() then adds 4 sales and stays open, so
    // the restore must be refused.
    backupStore(store.db(), store.dir(), backup);
    addSales(store.db(), { 4 });
    // The checkpoint puts the 4 sales into the main file before its digest is taken.
    store.db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    const QByteArray before = digestOf(store.dir().databasePath());

    QCOMPARE(refusalOf([&] { restoreStore(store.dir(), backup); }), text::restoreOpenElsewhere());
    QCOMPARE(digestOf(store.dir().databasePath()), before);
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Sale"), 4);
}

void TestStoreMaintenance::restoreOverADamagedStore()
{
    TempStore store;
    QTemporaryDir media;
    const QString backup = media.filePath(QStringLiteral("pos.mdb"));
    // The connection opened for the backup is closed at the end of the statement, so no connection
    // stays open during the restore.
    backupStore(*store.open(), store.dir(), backup);
    const QString live = store.dir().databasePath();
    // The store file is replaced by junk and a junk log is put beside it, making a store that
    // cannot be opened.
    QVERIFY(writeBytes(live, QByteArray(8192, 'x')));
    QVERIFY(writeBytes(live + QStringLiteral("-wal"), QByteArray(100, 'w')));

    const RestoreResult result = restoreStore(store.dir(), backup);
    // The empty backup is in place, so 0 sales, and the damaged log no longer sits beside the
    // store.
    QCOMPARE(storeSales(store), 0);
    QCOMPARE(QFile::exists(live + QStringLiteral("-wal")), false);
    // The damaged store is kept as it was, its log beside it.
    QCOMPARE(digestOf(result.keptAs), QCryptographicHash::hash(QByteArray(8192, 'x'), QCryptographicHash::Sha256));
    QCOMPARE(QFileInfo(result.keptAs + QStringLiteral("-wal")).size(), 100);
}

void TestStoreMaintenance::restoreIntoAnEmptyFolder()
{
    TempStore source;
    addSales(source.db(), { 7 });
    QTemporaryDir media;
    const QString backup = media.filePath(QStringLiteral("pos.mdb"));
    backupStore(source.db(), source.dir(), backup);

    // A temporary folder with no store in it; the restore targets a new-shop path inside it.
    TempStore empty(TempStore::Kind::NoStore);
    const StoreDir dir(empty.dir().file(QStringLiteral("new-shop")));
    const RestoreResult result = restoreStore(dir, backup);
    // keptAs is empty because there was no store to keep.
    QVERIFY(result.keptAs.isEmpty());
    QCOMPARE(scalar(*openStore(dir), "SELECT count(*) FROM Sale"), 7);
    // The restored store has the program's current schema version.
    QCOMPARE(schemaVersion(*openStore(dir)), SchemaVersion);
}

void TestStoreMaintenance::restoreMovesAnOldBackupToNewPages()
{
    TempStore store;
    QTemporaryDir media;
    const QString backup = media.filePath(QStringLiteral("pos.mdb"));
    {
        auto db = store.open();
        addSales(*db, { 10 });
        // The backup is written in the old format with 10 sales, and the store then gets five more
        // that the restore must drop.
        writeOldFormat(*db, backup);
        addSales(*db, { 5, 11 });
    }
    restoreStore(store.dir(), backup);

    auto db = openStore(store.dir());
    QCOMPARE(db->pageSize(), StorePageSize);
    QCOMPARE(scalar(*db, "SELECT count(*) FROM Sale"), 10);
    QCOMPARE(brokenSales(*db), 0);
    QCOMPARE(schemaVersion(*db), SchemaVersion);
    // The backup itself is left as it was.
    QCOMPARE(Database::open(backup, storeKey(), Database::Mode::ReadOnly)->pageSize(), OldStorePageSize);
}

// No GUI is needed, so the test runs as a core application.
QTEST_GUILESS_MAIN(TestStoreMaintenance)
#include "test_store_maintenance.moc"
