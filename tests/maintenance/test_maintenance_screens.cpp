// The maintenance menu and the backup screen, driven through their widgets.

#include "data/store.h"
#include "data/store_lock.h"
#include "maintenance/backup_screen.h"
#include "maintenance/db_main_screen.h"
#include "maintenance/maintenance_text.h"
#include "maintenance_fixture.h"
#include "support/screen_harness.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace varnel;
using namespace varnel::test;
namespace text = varnel::maintenanceText;

namespace {

// Reads the whole file and returns its SHA-256 digest, or an empty array when the file cannot be
// opened, so a test can tell whether any byte of the store changed.
QByteArray digestOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The next control that Tab moves to.
QWidget* nextTabStop(QWidget* from)
{
    // Walks the focus chain onward from the widget and skips controls that take no Tab focus or
    // are disabled or hidden; if no other control qualifies, the loop comes round and returns
    // `from` itself.
    QWidget* w = from->nextInFocusChain();
    while (w != from && !((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()))
        w = w->nextInFocusChain();
    return w;
}

// Waits, turning the event loop, until the screen's work has ended and its message is shown.
#define WAIT_FOR_WORK(screen) QTRY_VERIFY_WITH_TIMEOUT(!(screen).isWorking(), 120000)

// A store with room to give back: most of its sales removed.
void storeWithFreeSpace(Database& db)
{
    // Adds 3000 sales, then deletes every sale above receipt 500 with its detail rows, which
    // leaves 500 sales and many pages the database no longer uses.
    addSales(db, { 3000 });
    db.execute("DELETE FROM SalesDetail WHERE ReceiptNo > 500");
    db.execute("DELETE FROM Sale WHERE ReceiptNo > 500");
    // The truncating checkpoint moves the log into the main file and empties the log, so the main
    // file's size counts the freed pages before compaction is measured against it.
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

} // namespace

class TestMaintenanceScreens : public QObject {
    Q_OBJECT

private slots:
    void menuByKeyboard();
    void compactsAndTheRunGoesOn();
    void compactionWhileAnotherProgramHoldsTheStore();
    void menuOpensBackupAndCleanUp();
    void enterInAnEmptyPathKeepsTheScreen();
    void backup_data();
    void backup();
    void browseFillsThePath();
};

// Tab must cycle over exactly three stops, from Compact to Backup to Clean Up and back to Compact,
// and the progress bar stays hidden while no work runs.
void TestMaintenanceScreens::menuByKeyboard()
{
    ScreenHarness run;
    DBMainScreen& screen = run.open<DBMainScreen>();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Database Maintenance"));
    auto* compact = run.get<QPushButton>("cmdCompact");
    auto* backup = run.get<QPushButton>("cmdBackup");
    auto* cleanUp = run.get<QPushButton>("cmdCleanUp");
    QCOMPARE(ScreenHarness::focus(), compact);
    QCOMPARE(nextTabStop(compact), backup);
    QCOMPARE(nextTabStop(backup), cleanUp);
    QCOMPARE(nextTabStop(cleanUp), compact);
    QVERIFY(!run.get<QProgressBar>("prgWork")->isVisible());
    // Enter on a focused button presses it.
    backup->setFocus();
    QTest::keyClick(backup, Qt::Key_Return);
    // `shown` holds the names of the screens the menu opened; Enter must have opened the backup
    // screen and nothing else.
    QCOMPARE(run.shown, QStringList { "Backup" });
}

void TestMaintenanceScreens::compactsAndTheRunGoesOn()
{
    ScreenHarness run;
    storeWithFreeSpace(run.db());
    // The statement is prepared before compaction so the test can show that a kept statement still
    // works afterwards on the same connection.
    Statement& count = run.db().prepared("SELECT count(*) FROM Sale");
    QCOMPARE(count.scalar(), 500);
    const QString path = run.store.dir().databasePath();
    const qint64 before = QFileInfo(path).size();
    DBMainScreen& screen = run.open<DBMainScreen>();

    // The expected message is registered before the click because the screen shows it when the
    // background work ends.
    run.messages.expect(text::compacted());
    run.get<QPushButton>("cmdCompact")->click();
    // These are checked straight after the click, while the work still runs: the bar shows and the
    // other buttons are disabled.
    QVERIFY(run.get<QProgressBar>("prgWork")->isVisible());
    QVERIFY(!run.get<QPushButton>("cmdBackup")->isEnabled());
    WAIT_FOR_WORK(screen);

    // Five sixths of the sales were deleted, so compaction must return enough pages to bring the
    // file below half its earlier size.
    QVERIFY(QFileInfo(path).size() < before / 2);
    QVERIFY(!run.get<QProgressBar>("prgWork")->isVisible());
    QVERIFY(run.get<QPushButton>("cmdBackup")->isEnabled());
    // The run's own connection goes on, kept statements and writes included.
    QCOMPARE(count.scalar(), 500);
    addSales(run.db(), { 1, 9000 });
    QCOMPARE(count.scalar(), 501);
    // After the work the run's connection holds the store lock in shared mode again.
    QCOMPARE(run.db().storeLock()->mode(), StoreLock::Mode::Shared);
}

void TestMaintenanceScreens::compactionWhileAnotherProgramHoldsTheStore()
{
    ScreenHarness run;
    storeWithFreeSpace(run.db());
    const QString path = run.store.dir().databasePath();
    const QByteArray before = digestOf(path);
    auto otherProgram = run.store.open();
    DBMainScreen& screen = run.open<DBMainScreen>();

    // With a second connection open, compaction must refuse with the open-elsewhere message and
    // leave the file identical to its earlier digest.
    run.messages.expect(text::compactOpenElsewhere());
    run.get<QPushButton>("cmdCompact")->click();
    WAIT_FOR_WORK(screen);
    QCOMPARE(digestOf(path), before);
    // The other connection still reads all 500 sales.
    QCOMPARE(scalar(*otherProgram, "SELECT count(*) FROM Sale"), 500);
}

void TestMaintenanceScreens::menuOpensBackupAndCleanUp()
{
    ScreenHarness run;
    DBMainScreen& screen = run.open<DBMainScreen>();
    run.get<QPushButton>("cmdBackup")->click();
    // Opening the backup screen keeps the menu on show.
    QVERIFY(screen.isVisible());
    run.get<QPushButton>("cmdCleanUp")->click();
    QCOMPARE(run.shown, QStringList({ "Backup", "DBCleanup" }));
    // The clean-up takes the menu's place.
    QVERIFY(!screen.isVisible());
}

void TestMaintenanceScreens::enterInAnEmptyPathKeepsTheScreen()
{
    ScreenHarness run;
    BackupScreen& screen = run.open<BackupScreen>();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Backup Database"));
    auto* path = run.get<QLineEdit>("txtDrivePath");
    QCOMPARE(ScreenHarness::focus(), path);

    // Enter with nothing typed must show the no-path message, start no work, leave the screen open
    // and keep focus in the path box.
    run.messages.expect(text::noBackupPath());
    QTest::keyClick(path, Qt::Key_Return);
    QVERIFY(screen.isVisible());
    QVERIFY(!screen.isWorking());
    QCOMPARE(ScreenHarness::focus(), path);
}

void TestMaintenanceScreens::backup_data()
{
    QTest::addColumn<QString>("typed"); // {media} stands for an empty folder
    QTest::addColumn<QString>("message"); // {target} stands for the typed path
    QTest::newRow("a new file") << "{media}/pos.mdb" << text::backedUpTo("{target}");
    QTest::newRow("a folder") << "{media}" << text::notAValidPath();
    QTest::newRow("missing folder") << "{media}/gone/pos.mdb" << text::pathNotFound();
    QTest::newRow("not from the root") << "pos.mdb" << text::notAValidPath();
    // The full-device row is added only where /dev/full exists, because every write to it fails
    // with no space left.
    if (QFileInfo::exists(QStringLiteral("/dev/full")))
        QTest::newRow("a full device") << "/dev/full" << text::diskFull();
}

void TestMaintenanceScreens::backup()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScreenHarness run;
    addSales(run.db(), { 25 });
    QTemporaryDir media;
    // Each row's placeholders are filled here: the temporary folder replaces {media}, and the
    // finished typed path then replaces {target} in the expected message.
    typed.replace(QStringLiteral("{media}"), media.path());
    message.replace(QStringLiteral("{target}"), typed);
    // The store folder's file list is taken before the attempt so the test can show that no stray
    // file is left beside the store.
    const QStringList storeFiles = QDir(run.store.path()).entryList(QDir::Files);
    BackupScreen& screen = run.open<BackupScreen>();

    // Typed and sent with Enter, as at the counter.
    QTest::keyClicks(run.get<QLineEdit>("txtDrivePath"), typed);
    run.messages.expect(message);
    QTest::keyClick(run.get<QLineEdit>("txtDrivePath"), Qt::Key_Return);
    WAIT_FOR_WORK(screen);

    // After every attempt the screen goes.
    QVERIFY(!screen.isVisible());
    QCOMPARE(QDir(run.store.path()).entryList(QDir::Files), storeFiles);
    // Only the success message means a file was written; after any refusal the media folder must
    // stay empty.
    const bool written = message == text::backedUpTo(typed);
    QCOMPARE(QDir(media.path()).entryList(QDir::Files), written ? QStringList { "pos.mdb" } : QStringList());
    if (written) {
        // The copy is opened read-only with the store key to show that it is a whole, readable
        // database holding the 25 sales.
        auto copy = Database::open(typed, storeKey(), Database::Mode::ReadOnly);
        QCOMPARE(copy->integrityProblems(), QStringList());
        QCOMPARE(scalar(*copy, "SELECT count(*) FROM Sale"), 25);
    }
}

void TestMaintenanceScreens::browseFillsThePath()
{
    ScreenHarness run;
    run.open<BackupScreen>();
    auto* path = run.get<QLineEdit>("txtDrivePath");
    path->setText(QStringLiteral("/kept/as/typed.mdb"));
    // Cancelled: the box keeps what it had.
    run.get<QPushButton>("cmdBrowes")->click();
    QCOMPARE(path->text(), QStringLiteral("/kept/as/typed.mdb"));
    // Queues the path the dialog returns on the next browse.
    run.files.queue(QStringLiteral("/media/usb/pos.mdb"));
    run.get<QPushButton>("cmdBrowes")->click();
    QCOMPARE(path->text(), QStringLiteral("/media/usb/pos.mdb"));
    // Both browses opened the dialog with the screen's title, and after a file is chosen focus
    // moves to the Backup button.
    QCOMPARE(run.files.captions(), QStringList({ "Backup Database", "Backup Database" }));
    QCOMPARE(ScreenHarness::focus(), run.get<QPushButton>("cmdBackup"));
}

// QTEST_MAIN builds a GUI application, which the widget screens need.
QTEST_MAIN(TestMaintenanceScreens)
#include "test_maintenance_screens.moc"
