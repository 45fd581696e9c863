/*
 * Tests StoreLock, the lock file that lets several holders share a store while refusing a holder
 * that needs it alone, and how openStore and ExclusiveUse take part in it. Shared holds may
 * coexist, and an exclusive hold keeps every other hold out. A held lock can be raised to
 * exclusive and lowered back, and openStore keeps a shared hold for as long as its connection
 * lives. tryTake returns null when the mode cannot be had, so each check is a plain truth test on
 * its result.
 */
#include "data/store.h"
#include "data/store_lock.h"
#include "temp_store.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

using namespace varnel;
using namespace varnel::test;
using Mode = StoreLock::Mode;

namespace {

// SHA-256 of the whole file, or an empty array when it cannot be read. It is used to show that a
// refused open wrote nothing.
QByteArray digestOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TestStoreLock : public QObject {
    Q_OBJECT

private slots:
    void sharedHoldersKeepExclusiveOut();
    void raisingAndLoweringIsOneStep();
    void openStoreHoldsTheStoreWhileOpen();
    void openStoreWaitsForNoExclusiveHolder();
    void exclusiveUse_data();
    void exclusiveUse();
};

// Two shared holds coexist and block an exclusive one; once both are released, an exclusive hold
// blocks takes in either mode.
void TestStoreLock::sharedHoldersKeepExclusiveOut()
{
    TempStore store;
    auto first = StoreLock::tryTake(store.dir(), Mode::Shared);
    auto second = StoreLock::tryTake(store.dir(), Mode::Shared);
    QVERIFY(first && second);
    QVERIFY(!StoreLock::tryTake(store.dir(), Mode::Exclusive));
    // A hold is released by destroying the object tryTake returned.
    second.reset();
    first.reset();
    auto alone = StoreLock::tryTake(store.dir(), Mode::Exclusive);
    QVERIFY(alone);
    QVERIFY(!StoreLock::tryTake(store.dir(), Mode::Shared));
    QVERIFY(!StoreLock::tryTake(store.dir(), Mode::Exclusive));
    // The lock file stays: removing it would let two programs lock two different files.
    alone.reset();
    QVERIFY(QFile::exists(store.dir().lockPath()));
}

// tryExclusive fails while another shared holder exists and leaves the hold shared. Once the
// holder is alone, tryExclusive succeeds, and share() lowers the hold so other shared holders may
// come in again.
void TestStoreLock::raisingAndLoweringIsOneStep()
{
    TempStore store;
    auto own = StoreLock::tryTake(store.dir(), Mode::Shared);
    auto other = StoreLock::tryTake(store.dir(), Mode::Shared);
    QVERIFY(!own->tryExclusive());
    // A refused raise keeps the shared hold: nobody gets the store exclusive meanwhile.
    QCOMPARE(own->mode(), Mode::Shared);
    other.reset();
    // With the other hold gone, a fresh exclusive take still fails, because own's shared hold
    // remains.
    QVERIFY(!StoreLock::tryTake(store.dir(), Mode::Exclusive));
    QVERIFY(own->tryExclusive());
    QCOMPARE(own->mode(), Mode::Exclusive);
    QVERIFY(!StoreLock::tryTake(store.dir(), Mode::Shared));
    own->share();
    QCOMPARE(own->mode(), Mode::Shared);
    QVERIFY(StoreLock::tryTake(store.dir(), Mode::Shared));
}

// The connection openStore returns carries its own shared hold, which blocks exclusive takes until
// the connection is destroyed.
void TestStoreLock::openStoreHoldsTheStoreWhileOpen()
{
    TempStore store;
    auto db = openStore(store.dir());
    QVERIFY(db->storeLock());
    QCOMPARE(db->storeLock()->mode(), Mode::Shared);
    QVERIFY(!StoreLock::tryTake(store.dir(), Mode::Exclusive));
    db.reset();
    QVERIFY(StoreLock::tryTake(store.dir(), Mode::Exclusive));
}

// While another holder has the store exclusive, openStore fails with Busy and the database file
// stays byte for byte the same; after that holder releases it, the store opens.
void TestStoreLock::openStoreWaitsForNoExclusiveHolder()
{
    TempStore store;
    const QString path = store.dir().databasePath();
    const QByteArray before = digestOf(path);
    auto compacting = StoreLock::tryTake(store.dir(), Mode::Exclusive);
    QVERIFY(compacting);
    try {
        openStore(store.dir());
        QFAIL("a store held for compaction was opened");
    } catch (const DbError& e) {
        QCOMPARE(e.kind(), DbError::Kind::Busy);
    }
    QCOMPARE(digestOf(path), before);
    compacting.reset();
    QVERIFY(openStore(store.dir()));
}

// All four combinations of whether this program already holds the store shared and whether another
// holder exists.
void TestStoreLock::exclusiveUse_data()
{
    QTest::addColumn<bool>("ownHold");
    QTest::addColumn<bool>("otherHolder");
    QTest::newRow("own hold, alone") << true << false;
    QTest::newRow("own hold, another program") << true << true;
    QTest::newRow("no hold, alone") << false << false;
    QTest::newRow("no hold, another program") << false << true;
}

void TestStoreLock::exclusiveUse()
{
    QFETCH(bool, ownHold);
    QFETCH(bool, otherHolder);
    TempStore store;
    auto own = ownHold ? StoreLock::tryTake(store.dir(), Mode::Shared) : nullptr;
    auto other = otherHolder ? StoreLock::tryTake(store.dir(), Mode::Shared) : nullptr;
    {
        // ExclusiveUse is held only when no other holder exists. When this program already holds
        // the store alone, a separate exclusive take would be blocked by that shared hold, so
        // passing own lets ExclusiveUse raise that hold instead.
        const ExclusiveUse use(store.dir(), own.get());
        QCOMPARE(use.held(), !otherHolder);
        if (use.held())
            QVERIFY(!StoreLock::tryTake(store.dir(), Mode::Shared));
    }
    // Afterwards the program's own hold is shared again, and a separate one is gone.
    if (own)
        QCOMPARE(own->mode(), Mode::Shared);
    // After the scope, a shared take succeeds in every row, so the exclusive hold has been
    // released or lowered back.
    QVERIFY(StoreLock::tryTake(store.dir(), Mode::Shared));
    other.reset();
    // With the other holder released, an exclusive take succeeds only when this program holds
    // nothing itself.
    QCOMPARE(StoreLock::tryTake(store.dir(), Mode::Exclusive) != nullptr, !ownHold);
}

QTEST_GUILESS_MAIN(TestStoreLock)
#include "test_store_lock.moc"
