/*
 * Tests the backup taken when a register closes: the names it gives its copies, the [backup]
 * settings read from the store's settings file, pruning to the kept count, and how failures are
 * reported. Each test makes a temporary store, writes settings and files with writeIni and
 * writeFile, calls takeClosingBackup at a time counted from firstClose, then lists the backup
 * folder. foreignFiles resemble backup names and are written beside real copies, so each listing
 * also checks that pruning left them alone.
 */
#include "data/store.h"
#include "maintenance/closing_backup.h"
#include "maintenance/maintenance_text.h"
#include "maintenance_fixture.h"
#include "temp_store.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace varnel;
using namespace varnel::test;
namespace text = varnel::maintenanceText;

namespace {

// Closing times count from this fixed moment so expected names can be written out in full. It
// gives varnel-backup-2026-03-31-181502.mdb.
const QDateTime firstClose(QDate(2026, 3, 31), QTime(18, 15, 2));

// Replaces the whole settings file. A failed QVERIFY here returns from this helper only, though
// the test is still marked as failed.
void writeIni(const TempStore& store, const QByteArray& lines)
{
    QFile ini(store.dir().settingsPath());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(lines);
}

// Creates missing parent folders first. The default contents are no database, so these files serve
// only for naming and pruning.
void writeFile(const QString& path, const QByteArray& bytes = "not ours")
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Hidden files are listed too, so stray dot-files would show. Names are sorted to match the sorted
// expectations.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Files in a backup folder that only look like ours, and must never be removed.
const QStringList foreignFiles { "notes.txt", "varnel-backup-old.mdb", "pos-e-20260101-000000.mdb",
    "varnel-backup-2020-01-01-000000.mdb.partial-abc123", "varnel-backup-2020-01-01-000000.mdb.txt",
    "my-varnel-backup-2020-01-01-000000.mdb" };

} // namespace

class TestClosingBackup : public QObject {
    Q_OBJECT

private slots:
    void namesItsOwnBackupsOnly_data();
    void namesItsOwnBackupsOnly();
    void readsItsSettings_data();
    void readsItsSettings();
    void keepsToItsCount_data();
    void keepsToItsCount();
    void backupOpensWithTheKey();
    void offTakesNone();
    void unreadableKeepRemovesNothing();
    void newCopyStaysWhenTheClockWentBack();
    void failedBackupSaysWhy_data();
    void failedBackupSaysWhy();
};

void TestClosingBackup::namesItsOwnBackupsOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ours");
    // Names carry yyyy-MM-dd-HHmmss after the prefix, and a further copy in the same second adds
    // -2, -3 and so on.
    QTest::newRow("made here") << closingBackupName(firstClose) << true;
    QTest::newRow("second in a second") << "varnel-backup-2026-03-31-181502-2.mdb" << true;
    for (const QString& name : foreignFiles)
        QTest::newRow(qPrintable(name)) << name << false;
    // A name is not one of ours if it lacks seconds, has a counter of 0, or is the store file
    // itself.
    QTest::newRow("no seconds") << "varnel-backup-2026-03-31-1815.mdb" << false;
    QTest::newRow("number zero") << "varnel-backup-2026-03-31-181502-0.mdb" << false;
    QTest::newRow("the store") << "pos-e.mdb" << false;
}

void TestClosingBackup::namesItsOwnBackupsOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, ours);
    QCOMPARE(closingBackupName(firstClose), QStringLiteral("varnel-backup-2026-03-31-181502.mdb"));
    QCOMPARE(isClosingBackupName(name), ours);
}

void TestClosingBackup::readsItsSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("onClose");
    QTest::addColumn<int>("keep");
    QTest::addColumn<QString>("folder"); // from the store directory, or absolute
    QTest::addColumn<QString>("problem"); // the start of what is told, empty for nothing

    // With no settings the defaults are: back up on close, keep 30, use a backups folder under the
    // store directory, and report nothing.
    QTest::newRow("no file") << QByteArray() << true << 30 << "backups"
                             << "";
    QTest::newRow("other sections only") << QByteArray("[devices]\nCOM1=/dev/ttyS1\n") << true << 30 << "backups"
                                         << "";
    // no and off turn backups off in any letter case, and yes keeps them on.
    QTest::newRow("off") << QByteArray("[backup]\non-close=no\n") << false << 30 << "backups"
                         << "";
    QTest::newRow("off, in capitals") << QByteArray("[backup]\non-close=OFF\n") << false << 30 << "backups"
                                      << "";
    QTest::newRow("on") << QByteArray("[backup]\non-close=yes\n") << true << 30 << "backups"
                        << "";
    // A value that is neither yes nor no still backs up, and the report names the key, value and
    // section.
    QTest::newRow("neither yes nor no backs up") << QByteArray("[backup]\non-close=maybe\n") << true << 30 << "backups"
                                                 << "on-close=maybe in [backup]";
    QTest::newRow("keep 5") << QByteArray("[backup]\nkeep=5\n") << true << 5 << "backups"
                            << "";
    // A keep of zero or below, or one that is not a number, reads as 0 and is reported.
    // unreadableKeepRemovesNothing shows that such a count prunes nothing.
    QTest::newRow("keep 0") << QByteArray("[backup]\nkeep=0\n") << true << 0 << "backups"
                            << "keep=0 in [backup]";
    QTest::newRow("keep below zero") << QByteArray("[backup]\nkeep=-3\n") << true << 0 << "backups"
                                     << "keep=-3";
    QTest::newRow("keep a word") << QByteArray("[backup]\nkeep=all\n") << true << 0 << "backups"
                                 << "keep=all";
    // An absolute folder is taken as written, spaces included.
    QTest::newRow("folder of its own") << QByteArray("[backup]\nfolder=/srv/shop copies\n") << true << 30
                                       << "/srv/shop copies"
                                       << "";
    // A relative folder is resolved from the store directory, and cleanPath drops its trailing
    // slash.
    QTest::newRow("folder from the store's") << QByteArray("[backup]\nfolder=../copies/\n") << true << 30 << "../copies"
                                             << "";
    // A comma stays part of the path instead of splitting the value.
    QTest::newRow("folder with a comma") << QByteArray("[backup]\nfolder=/srv/a,b\n") << true << 30 << "/srv/a,b"
                                         << "";
}

void TestClosingBackup::readsItsSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, onClose);
    QFETCH(int, keep);
    QFETCH(QString, folder);
    QFETCH(QString, problem);
    // NoStore gives a directory without a database, which is enough for reading settings.
    TempStore store(TempStore::Kind::NoStore);
    if (!ini.isEmpty())
        writeIni(store, ini);
    const ClosingBackupSettings settings = closingBackupSettings(store.dir());
    QCOMPARE(settings.onClose, onClose);
    QCOMPARE(settings.keep, keep);
    // The expected folder is resolved the same way: absoluteFilePath leaves an absolute path as it
    // is, and cleanPath folds ".." and trailing slashes.
    QCOMPARE(settings.folder, QDir::cleanPath(QDir(store.path()).absoluteFilePath(folder)));
    if (problem.isEmpty())
        QCOMPARE(settings.problem, QString());
    else
        QVERIFY2(settings.problem.startsWith(problem), qPrintable(settings.problem));
}

void TestClosingBackup::keepsToItsCount_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("closes");
    QTest::addColumn<int>("secondsApart");
    QTest::addColumn<QStringList>("kept"); // besides the foreign files

    // Five closings a minute apart are named 181502 through 181902. keep 3 leaves the last three,
    // and the 2020 copy goes as the oldest.
    QTest::newRow("keep 3 of 5") << QByteArray("[backup]\nkeep=3\n") << 5 << 60
                                 << QStringList { "varnel-backup-2026-03-31-181702.mdb",
                                        "varnel-backup-2026-03-31-181802.mdb", "varnel-backup-2026-03-31-181902.mdb" };
    // Two closings an hour apart give 181502 and 191502, and keep 1 leaves only the later one.
    QTest::newRow("keep 1") << QByteArray("[backup]\nkeep=1\n") << 2 << 3600
                            << QStringList { "varnel-backup-2026-03-31-191502.mdb" };
    // Three closings a second apart plus the 2020 copy make four, under the default of 30, so all
    // stay.
    QTest::newRow("30 by default") << QByteArray() << 3 << 1
                                   << QStringList { "varnel-backup-2020-01-01-000000.mdb",
                                          "varnel-backup-2026-03-31-181502.mdb", "varnel-backup-2026-03-31-181503.mdb",
                                          "varnel-backup-2026-03-31-181504.mdb" };
    // Two closings in one second get names of their own; the first of the second is the older.
    QTest::newRow("same second") << QByteArray("[backup]\nkeep=2\n") << 3 << 0
                                 << QStringList { "varnel-backup-2026-03-31-181502-2.mdb",
                                        "varnel-backup-2026-03-31-181502-3.mdb" };
}

void TestClosingBackup::keepsToItsCount()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, closes);
    QFETCH(int, secondsApart);
    QFETCH(QStringList, kept);
    // Demo gives a store with a database to copy.
    TempStore store(TempStore::Kind::Demo);
    if (!ini.isEmpty())
        writeIni(store, ini);
    const QString folder = store.dir().file(QStringLiteral("backups"));
    // Foreign files and an old copy of ours go in first, so the 2020 copy is the oldest of our
    // names.
    for (const QString& name : foreignFiles)
        writeFile(QDir(folder).filePath(name));
    // An old backup of ours, the first to go.
    writeFile(QDir(folder).filePath(QStringLiteral("varnel-backup-2020-01-01-000000.mdb")));

    for (int i = 0; i < closes; ++i) {
        // Each closing comes secondsApart after the previous one. With 0, all closings share one
        // second.
        const ClosingBackup backup = takeClosingBackup(store.dir(), firstClose.addSecs(i * secondsApart));
        QVERIFY2(backup.taken, qPrintable(backup.failure));
        QCOMPARE(backup.failure, QString());
        QVERIFY(QFileInfo(backup.path).isFile());
    }

    // Every foreign file must remain beside the copies kept.
    QStringList expected = kept + foreignFiles;
    expected.sort();
    QCOMPARE(filesIn(folder), expected);
}

void TestClosingBackup::backupOpensWithTheKey()
{
    TempStore store(TempStore::Kind::Demo);
    // Seven sales give the copy content to compare.
    addSales(store.db(), SalesPlan { .count = 7 });
    const ClosingBackup backup = takeClosingBackup(store.dir(), firstClose);
    QVERIFY2(backup.taken, qPrintable(backup.failure));
    QCOMPARE(QFileInfo(backup.path).absolutePath(),
        QFileInfo(store.dir().file(QStringLiteral("backups"))).absoluteFilePath());

    // The copy opens read-only with the store's key, passes the integrity check, and holds the
    // same seven sales with all their lines.
    auto copy = Database::open(backup.path, storeKey(), Database::Mode::ReadOnly);
    QCOMPARE(copy->integrityProblems(), QStringList());
    QCOMPARE(scalar(*copy, "SELECT count(*) FROM Sale"), scalar(store.db(), "SELECT count(*) FROM Sale"));
    QCOMPARE(scalar(*copy, "SELECT count(*) FROM Sale"), 7);
    QCOMPARE(brokenSales(*copy), 0);
}

void TestClosingBackup::offTakesNone()
{
    TempStore store(TempStore::Kind::Demo);
    // keep=1 with two copies present would remove one if pruning ran.
    writeIni(store, "[backup]\non-close=no\nkeep=1\n");
    const QString folder = store.dir().file(QStringLiteral("backups"));
    writeFile(QDir(folder).filePath(closingBackupName(firstClose.addDays(-2))));
    writeFile(QDir(folder).filePath(closingBackupName(firstClose.addDays(-1))));

    const ClosingBackup backup = takeClosingBackup(store.dir(), firstClose);
    QVERIFY(!backup.taken);
    // Being turned off is not a failure: taken is false and failure is empty.
    QCOMPARE(backup.failure, QString());
    // Turned off, it neither writes nor removes.
    QCOMPARE(filesIn(folder).size(), 2);
}

void TestClosingBackup::unreadableKeepRemovesNothing()
{
    TempStore store(TempStore::Kind::Demo);
    // keep is not a number, and the folder is given relative to the store directory.
    writeIni(store, "[backup]\nkeep=thirty\nfolder=elsewhere/copies\n");
    const QString folder = store.dir().file(QStringLiteral("elsewhere/copies"));
    for (int day = 1; day <= 3; ++day)
        writeFile(QDir(folder).filePath(closingBackupName(firstClose.addDays(-day))));

    const ClosingBackup backup = takeClosingBackup(store.dir(), firstClose);
    // The backup is still taken, and failure carries the settings warning even though taken is
    // true.
    QVERIFY(backup.taken);
    QCOMPARE(QFileInfo(backup.path).fileName(), closingBackupName(firstClose));
    QCOMPARE(backup.failure, text::backupSettingWrong(QStringLiteral("keep"), QStringLiteral("thirty")));
    // Three older copies plus the new one remain, because an unreadable keep prunes nothing.
    QCOMPARE(filesIn(folder).size(), 4);
}

void TestClosingBackup::newCopyStaysWhenTheClockWentBack()
{
    TempStore store(TempStore::Kind::Demo);
    writeIni(store, "[backup]\nkeep=2\n");
    const QString folder = store.dir().file(QStringLiteral("backups"));
    // Two copies are named one and two years ahead, as if the clock had since gone back.
    const QString later1 = closingBackupName(firstClose.addYears(1));
    const QString later2 = closingBackupName(firstClose.addYears(2));
    writeFile(QDir(folder).filePath(later1));
    writeFile(QDir(folder).filePath(later2));

    const ClosingBackup backup = takeClosingBackup(store.dir(), firstClose);
    QVERIFY(backup.taken);
    // With keep 2 the new copy stays although its name sorts oldest, and the copy dated one year
    // ahead is removed.
    QCOMPARE(filesIn(folder), QStringList({ closingBackupName(firstClose), later2 }));
}

void TestClosingBackup::failedBackupSaysWhy_data()
{
    QTest::addColumn<QString>("folder"); // relative to the store directory
    QTest::addColumn<QString>("because");
    // user.dat, written by the test below, is a file, so the folder can be made neither at it nor
    // under it.
    QTest::newRow("folder is a file") << "user.dat"
                                      << "could not be made";
    QTest::newRow("folder under a file") << "user.dat/backups"
                                         << "could not be made";
    // A device and a path under /proc are places where no backup file can be made.
    QTest::newRow("a device") << "/dev/full"
                              << "could not be made";
    QTest::newRow("a file system taking no files") << "/proc/varnel-backups"
                                                   << "could not be made";
}

void TestClosingBackup::failedBackupSaysWhy()
{
    QFETCH(QString, folder);
    QFETCH(QString, because);
    TempStore store(TempStore::Kind::Demo);
    // Only the folder is set, so the other settings keep their defaults.
    writeIni(store, "[backup]\nfolder=" + folder.toUtf8() + "\n");
    // user.dat gets seven bytes, ADMIN followed by CR LF, and is checked at the end to be
    // unchanged.
    writeFile(store.dir().userDatPath(), "ADMIN\r\n");

    const ClosingBackup backup = takeClosingBackup(store.dir(), firstClose);
    QVERIFY(!backup.taken);
    // The message starts with the closing-backup failure text, contains the reason, and names the
    // file it tried to make.
    QVERIFY2(backup.failure.startsWith(text::closingBackupFailed(QString()).trimmed()), qPrintable(backup.failure));
    QVERIFY2(backup.failure.contains(because), qPrintable(backup.failure));
    QVERIFY2(backup.failure.contains(closingBackupName(firstClose)), qPrintable(backup.failure));
    // Nothing was written into the store's folder on the way.
    QCOMPARE(filesIn(store.path()).filter(QStringLiteral("varnel-backup")), QStringList());
    // user.dat keeps its seven bytes, so the failed attempt wrote nothing into it.
    QCOMPARE(QFile(store.dir().userDatPath()).size(), 7);
}

QTEST_GUILESS_MAIN(TestClosingBackup)
#include "test_closing_backup.moc"
