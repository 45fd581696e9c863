// Database maintenance through the program's own windows, wired as main() wires them: log in,
// Database Maintenance, compact the store the run holds, back it up, and go on to the clean-up.

#include "app/app_services.h"
#include "app/launcher.h"
#include "app/login_screen.h"
#include "app/main_menu.h"
#include "data/store_lock.h"
#include "devices/devices.h"
#include "maintenance/backup_screen.h"
#include "maintenance/db_cleanup_screen.h"
#include "maintenance/db_main_screen.h"
#include "maintenance/maintenance_text.h"
#include "support/scripted_messages.h"
#include "support/temp_store.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace varnel;
using namespace varnel::test;
namespace text = varnel::maintenanceText;

class TestMaintenanceFlow : public QObject {
    Q_OBJECT
private slots:
    void maintenanceThroughTheMainMenu();
};

void TestMaintenanceFlow::maintenanceThroughTheMainMenu()
{
    // The demo store supplies the ADMIN login and the data the maintenance screens load.
    TempStore store(TempStore::Kind::Demo);
    ScriptedMessages messages;
    ScriptedFilePicker files;
    AppServices services;
    services.messages = &messages;
    services.files = &files;
    // Recording devices replace the real ones, so the run touches no hardware.
    services.makeDevices = [](const StoreDir&) { return std::make_unique<RecordingDevices>(); };
    services.screens = programScreens(services.logins);
    Launcher launcher(store.dir(), services);
    launcher.start();
    LoginScreen* login = launcher.loginScreen();
    login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("ADMIN"));
    QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("txtPwd")), QStringLiteral("admin"));
    // Pressing Enter in the password box submits the login. The main menu exists only if the login
    // succeeded.
    QTest::keyClick(login->findChild<QLineEdit*>(QStringLiteral("txtPwd")), Qt::Key_Return);
    MainMenu* menu = launcher.mainMenu();
    QVERIFY(menu);
    ScreenManager& screens = menu->screens();
    // The run holds the store: no other program may compact it meanwhile.
    QVERIFY(!StoreLock::tryTake(store.dir(), StoreLock::Mode::Exclusive));

    menu->findChild<QPushButton*>(QStringLiteral("cmdDBMain"))->click();
    // The screen opened by the click is shown through posted events, so they are delivered before
    // the screen is looked up.
    QCoreApplication::sendPostedEvents();
    auto* maintenance = screens.find<DBMainScreen>(QStringLiteral("DBMain"));
    QVERIFY(maintenance);
    QVERIFY(maintenance->isLoaded());

    // The run's own hold is raised for the compaction and lowered again.
    messages.expect(text::compacted());
    maintenance->findChild<QPushButton*>(QStringLiteral("cmdCompact"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!maintenance->isWorking(), 120000);
    // After compacting, the session's lock is back to shared.
    QCOMPARE(menu->session().db.storeLock()->mode(), StoreLock::Mode::Shared);

    maintenance->findChild<QPushButton*>(QStringLiteral("cmdBackup"))->click();
    QCoreApplication::sendPostedEvents();
    auto* backup = screens.find<BackupScreen>(QStringLiteral("Backup"));
    QVERIFY(backup);
    QTemporaryDir media;
    const QString target = media.filePath(QStringLiteral("pos.mdb"));
    QLineEdit* path = backup->findChild<QLineEdit*>(QStringLiteral("txtDrivePath"));
    QTest::keyClicks(path, target);
    // Enter in the path box starts the backup. When the backup completes, the screen closes
    // itself, which is what the next line waits for.
    messages.expect(text::backedUpTo(target));
    QTest::keyClick(path, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!screens.find(QStringLiteral("Backup")), 120000);
    // The copy opens read-only with the store key and passes the integrity check, so it is a
    // whole, usable store.
    QVERIFY(Database::open(target, storeKey(), Database::Mode::ReadOnly)->integrityProblems().isEmpty());

    // The clean-up takes the menu's place.
    maintenance->findChild<QPushButton*>(QStringLiteral("cmdCleanUp"))->click();
    QCoreApplication::sendPostedEvents();
    // Opening the clean-up closes the maintenance screen.
    QVERIFY(!screens.find(QStringLiteral("DBMain")));
    auto* cleanUp = screens.find<DBCleanupScreen>(QStringLiteral("DBCleanup"));
    QVERIFY(cleanUp);
    QVERIFY(cleanUp->isLoaded());
    QVERIFY(cleanUp->isVisible());
}

QTEST_MAIN(TestMaintenanceFlow)
#include "test_maintenance_flow.moc"
