// Whole-file maintenance and removals are all or nothing even when the program doing them is
// killed in the middle, and a backup taken while another program sells holds every sale whole.
// The work runs in child programs: maintenance_runner, which prints a line at every step so that
// it can be killed at a chosen one, and sale_writer, which registers sales until it is killed.

#include "data/store.h"
#include "maintenance/store_maintenance.h"
#include "maintenance_fixture.h"
#include "temp_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace varnel;
using namespace varnel::test;

namespace {

constexpr qint64 Sales = 20000;

struct Outcome {
    bool finished = false; // the work completed before the kill point
    int steps = 0;
};

// Runs the runner and kills it once it has reported `killAfter` steps.
Outcome runAndKill(const QStringList& args, int killAfter)
{
    QProcess runner;
    runner.start(QStringLiteral(MAINTENANCE_RUNNER), args);
    Outcome outcome;
    if (!runner.waitForStarted(10000))
        return outcome;
    while (outcome.steps < killAfter && !outcome.finished) {
        if (!runner.canReadLine() && !runner.waitForReadyRead(60000))
            break;
        while (runner.canReadLine() && outcome.steps < killAfter) {
            const QByteArray line = runner.readLine().trimmed();
            if (line == "done")
                outcome.finished = true;
            else
                ++outcome.steps;
        }
    }
    if (!outcome.finished && runner.state() != QProcess::NotRunning)
        runner.kill();
    runner.waitForFinished(60000);
    outcome.finished = outcome.finished || (runner.exitStatus() == QProcess::NormalExit && runner.exitCode() == 0);
    if (runner.exitStatus() == QProcess::NormalExit && runner.exitCode() != 0)
        qWarning("runner failed: %s", runner.readAllStandardError().constData());
    return outcome;
}

// A closed store in its own folder, copied from a prepared one, so that each kill starts alike.
QString freshCopy(const QTemporaryDir& base, const QTemporaryDir& attempts, int attempt)
{
    const QString folder = attempts.filePath(QString::number(attempt));
    QDir().mkpath(folder);
    QFile::copy(base.filePath(QStringLiteral("pos-e.mdb")), folder + QStringLiteral("/pos-e.mdb"));
    return folder;
}

// What a store holds, read through the store's own door: it must open with its key, take the
// shared hold (a killed program lets go of its own) and pass the integrity check.
struct Contents {
    qint64 sales = -1;
    qint64 broken = -1;
};
Contents contentsOf(const QString& folder)
{
    auto db = openStore(StoreDir(folder));
    Contents c;
    if (!db->integrityProblems().isEmpty())
        return c;
    c.sales = scalar(*db, "SELECT count(*) FROM Sale");
    c.broken = brokenSales(*db);
    return c;
}

// Sales over 200 days, 100 a day; the store file closed and its log merged.
void prepareBase(const QTemporaryDir& base)
{
    TempStore store;
    {
        auto db = store.open();
        addRegister(*db, QStringLiteral("ANN-1"), QDate(2024, 12, 31));
        addSales(*db, { Sales, 1, QDate(2024, 1, 1), 100, QStringLiteral("ANN-1") });
        db->execute("DELETE FROM SalesDetail WHERE ReceiptNo % 2 = 0 AND ReceiptNo > 15000");
        db->execute("DELETE FROM Sale WHERE ReceiptNo % 2 = 0 AND ReceiptNo > 15000");
    }
    QFile::copy(store.dir().databasePath(), base.filePath(QStringLiteral("pos-e.mdb")));
}

} // namespace

class TestMaintenanceReliability : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void killedCompactionLeavesTheStoreWhole();
    void killedMoveToNewPagesLeavesTheStoreWhole();
    void killedRestoreLeavesOneStoreOrTheOther();
    void killedRemovalRemovesAllOrNothing();
    void backupsWhileSelling();

private:
    QTemporaryDir m_base;
    QTemporaryDir m_oldBase; // the same store in the 1 KiB pages of earlier versions
    qint64 m_baseSales = 0;
};

void TestMaintenanceReliability::initTestCase()
{
    prepareBase(m_base);
    m_baseSales = Sales - 2500;
    auto db = Database::open(m_base.filePath(QStringLiteral("pos-e.mdb")), storeKey());
    db->exportTo(m_oldBase.filePath(QStringLiteral("pos-e.mdb")), OldStorePageSize);
}

void TestMaintenanceReliability::killedCompactionLeavesTheStoreWhole()
{
    QTemporaryDir attempts;
    int killed = 0;
    for (int attempt = 0; attempt < 6; ++attempt) {
        const QString folder = freshCopy(m_base, attempts, attempt);
        const Outcome outcome = runAndKill({ QStringLiteral("compact"), folder }, 1 + attempt * 3);
        killed += outcome.finished ? 0 : 1;
        const Contents after = contentsOf(folder);
        QCOMPARE(after.sales, m_baseSales);
        QCOMPARE(after.broken, 0);
    }
    qInfo("%d of 6 compactions killed", killed);
    QVERIFY2(killed >= 3, qPrintable(QStringLiteral("only %1 compactions were killed").arg(killed)));
}

// The compaction of an old store writes a new copy beside it and renames it into place; killed
// while copying, checking or renaming, the store is the whole old one or the whole new one.
void TestMaintenanceReliability::killedMoveToNewPagesLeavesTheStoreWhole()
{
    QTemporaryDir attempts;
    int killed = 0;
    int moved = 0;
    int wholeSteps = 0;
    const int killPoints[] = { 1, 3, 5, 8, 1000000 };
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QString folder = freshCopy(m_oldBase, attempts, attempt);
        const Outcome outcome = runAndKill({ QStringLiteral("compact"), folder }, killPoints[attempt]);
        killed += outcome.finished ? 0 : 1;
        if (outcome.finished)
            wholeSteps = outcome.steps;
        const Contents after = contentsOf(folder);
        QCOMPARE(after.sales, m_baseSales);
        QCOMPARE(after.broken, 0);
        const int pages = openStore(StoreDir(folder))->pageSize();
        QVERIFY2(pages == OldStorePageSize || pages == StorePageSize, qPrintable(QString::number(pages)));
        if (outcome.finished)
            QCOMPARE(pages, StorePageSize);
        moved += pages == StorePageSize ? 1 : 0;
    }
    qInfo("%d of 5 moves killed, %d stores moved (%d steps in a whole move)", killed, moved, wholeSteps);
    QVERIFY2(killed >= 3, qPrintable(QStringLiteral("only %1 moves were killed").arg(killed)));
    QVERIFY(moved >= 1);
}

void TestMaintenanceReliability::killedRestoreLeavesOneStoreOrTheOther()
{
    // The backup holds the first 10000 sales; the store being replaced holds them all. Both are
    // big enough for the copy to take several steps.
    QTemporaryDir media;
    const QString backup = media.filePath(QStringLiteral("pos.mdb"));
    {
        QTemporaryDir source;
        const QString folder = freshCopy(m_base, source, 0);
        auto db = openStore(StoreDir(folder));
        db->execute("DELETE FROM SalesDetail WHERE ReceiptNo > 10000");
        db->execute("DELETE FROM Sale WHERE ReceiptNo > 10000");
        backupStore(*db, StoreDir(folder), backup);
    }
    QTemporaryDir attempts;
    int killed = 0;
    for (int attempt = 0; attempt < 6; ++attempt) {
        const QString folder = freshCopy(m_base, attempts, attempt);
        // The steps are the copy's; the later kills fall into the check and the renames.
        const Outcome outcome = runAndKill({ QStringLiteral("restore"), folder, backup }, 1 + attempt * 2);
        killed += outcome.finished ? 0 : 1;
        const Contents after = contentsOf(folder);
        QVERIFY2(after.sales == m_baseSales || after.sales == 10000, qPrintable(QString::number(after.sales)));
        if (outcome.finished)
            QCOMPARE(after.sales, 10000);
        QCOMPARE(after.broken, 0);
        // The replaced store, where it was kept, is whole too.
        for (const QString& name : QDir(folder).entryList({ QStringLiteral("pos-e-*.mdb") }, QDir::Files)) {
            auto kept = Database::open(QDir(folder).filePath(name), storeKey(), Database::Mode::ReadOnly);
            QCOMPARE(kept->integrityProblems(), QStringList());
            QCOMPARE(scalar(*kept, "SELECT count(*) FROM Sale"), m_baseSales);
        }
    }
    qInfo("%d of 6 restores killed", killed);
    QVERIFY2(killed >= 2, qPrintable(QStringLiteral("only %1 restores were killed").arg(killed)));
}

void TestMaintenanceReliability::killedRemovalRemovesAllOrNothing()
{
    // 1 January to 31 March: 91 days of 100 sales each.
    const qint64 inRange = 9100;
    QTemporaryDir attempts;
    int killed = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QString folder = freshCopy(m_base, attempts, attempt);
        const Outcome outcome = runAndKill(
            { QStringLiteral("remove"), folder, QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31") },
            1 + attempt);
        killed += outcome.finished ? 0 : 1;
        const Contents after = contentsOf(folder);
        QVERIFY2(after.sales == m_baseSales || after.sales == m_baseSales - inRange,
            qPrintable(QString::number(after.sales)));
        if (outcome.finished)
            QCOMPARE(after.sales, m_baseSales - inRange);
        QCOMPARE(after.broken, 0);
    }
    qInfo("%d of 4 removals killed", killed);
    QVERIFY2(killed >= 2, qPrintable(QStringLiteral("only %1 removals were killed").arg(killed)));
}

void TestMaintenanceReliability::backupsWhileSelling()
{
    TempStore store(TempStore::Kind::Demo);
    QProcess writer;
    writer.start(QStringLiteral(SALE_WRITER), { store.path(), QStringLiteral("0"), QStringLiteral("BK-1") });
    QVERIFY(writer.waitForStarted(10000));
    QTemporaryDir media;
    auto db = store.open();
    qint64 previous = 0;
    for (int i = 0; i < 5; ++i) {
        // At least one more sale is committed before each backup.
        QVERIFY2(writer.waitForReadyRead(30000), writer.readAllStandardError().constData());
        writer.readAll();
        const QString target = media.filePath(QStringLiteral("pos-%1.mdb").arg(i));
        backupStore(*db, store.dir(), target);

        auto copy = Database::open(target, storeKey(), Database::Mode::ReadOnly);
        QCOMPARE(copy->integrityProblems(), QStringList());
        const qint64 sales = scalar(*copy, "SELECT count(*) FROM Sale WHERE TransNo = 'BK-1'");
        QVERIFY2(sales > previous, qPrintable(QStringLiteral("%1 after %2").arg(sales).arg(previous)));
        previous = sales;
        QCOMPARE(scalar(*copy,
                     "SELECT count(*) FROM Sale s WHERE (SELECT count(*) FROM SalesDetail d WHERE d.ReceiptNo = "
                     "s.ReceiptNo) <> 3"),
            0);
        QCOMPARE(scalar(*copy, "SELECT count(*) FROM SalesDetail"), 3 * scalar(*copy, "SELECT count(*) FROM Sale"));
    }
    writer.kill();
    writer.waitForFinished(10000);
}

QTEST_GUILESS_MAIN(TestMaintenanceReliability)
#include "test_maintenance_reliability.moc"
