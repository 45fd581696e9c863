/*
 * Exercises the first-run window and the launcher that chooses it. A directory with no store gets
 * the first-run window, which builds the store only when its two password fields agree, reports
 * where the store is and then calls its callback. A directory that already holds a store goes
 * straight to the login screen. Each test uses its own temporary store and a ScriptedMessages that
 * is told beforehand which message a click must raise, so each expectation is set before the
 * button or key that triggers it.
 */
#include "app/app_services.h"
#include "app/first_run_window.h"
#include "app/launcher.h"
#include "app/login_book.h"
#include "app/login_screen.h"
#include "app/main_menu.h"
#include "data/database.h"
#include "devices/devices.h"
#include "support/scripted_messages.h"
#include "support/temp_store.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace varnel;
using varnel::test::ScriptedMessages;
using varnel::test::TempStore;

class TestFirstRun : public QObject {
    Q_OBJECT
private slots:
    void refusesBadPasswords_data();
    void refusesBadPasswords();
    void makesTheStoreAndGoesOn();
    void launcherLeadsFromNoStoreToTheMainMenu();
    void launcherStartsWithTheLoginOnAStore();
};

// Each row gives the two typed passwords and the one message expected: an empty pair, a pair that
// differs only in the case of one letter, and a missing second entry must all be refused.
void TestFirstRun::refusesBadPasswords_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << ""
                           << "Please enter a password";
    QTest::newRow("mismatched") << "secret"
                                << "secreT"
                                << "The two passwords are not the same. Please type the password twice again.";
    QTest::newRow("second missing") << "secret"
                                    << ""
                                    << "The two passwords are not the same. Please type the password twice again.";
}

void TestFirstRun::refusesBadPasswords()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    // NoStore starts from a directory without a store, so hasStore() at the end shows that the
    // refused click made nothing.
    TempStore store(TempStore::Kind::NoStore);
    ScriptedMessages messages;
    bool created = false;
    FirstRunWindow window(store.dir(), messages, [&] { created = true; });
    window.show();
    window.findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(first);
    window.findChild<QLineEdit*>(QStringLiteral("txtPwd2"))->setText(second);
    messages.expect(message);

    window.findChild<QPushButton*>(QStringLiteral("cmdCreate"))->click();

    QVERIFY(!created);
    QVERIFY(window.isVisible());
    QVERIFY(!store.dir().hasStore());
    // After any refusal the focus goes back to the first password field, whichever field was at
    // fault.
    QCOMPARE(window.focusWidget()->objectName(), QStringLiteral("txtPwd"));
}

void TestFirstRun::makesTheStoreAndGoesOn()
{
    TempStore store(TempStore::Kind::NoStore);
    ScriptedMessages messages;
    bool created = false;
    FirstRunWindow window(store.dir(), messages, [&] { created = true; });
    window.show();
    auto* pwd = window.findChild<QLineEdit*>(QStringLiteral("txtPwd"));
    auto* pwd2 = window.findChild<QLineEdit*>(QStringLiteral("txtPwd2"));
    // The focus check after Return needs the first field to hold focus to begin with; keyClicks
    // alone does not give it focus.
    pwd->setFocus();
    QTest::keyClicks(pwd, QStringLiteral("Corner-Shop"));
    // Return in the first field only moves on to the second, while Return in the second creates
    // the store.
    QTest::keyClick(pwd, Qt::Key_Return);
    QCOMPARE(window.focusWidget(), pwd2);
    QTest::keyClicks(pwd2, QStringLiteral("Corner-Shop"));
    // The success message names the store's directory, so it is built from the same path the
    // temporary store uses.
    messages.expect(QStringLiteral("The new store is ready in %1.\nLog in as ADMIN with the password you chose.")
                        .arg(store.dir().path()));
    QTest::keyClick(pwd2, Qt::Key_Return);

    QVERIFY(created);
    QVERIFY(!window.isVisible());
    // The new store holds an ADMIN login with the chosen password, and checkLogin returns the
    // stored user name when it accepts.
    QCOMPARE(checkLogin(store.db(), QStringLiteral("ADMIN"), QStringLiteral("Corner-Shop")),
        std::optional<QString>(QStringLiteral("ADMIN")));
    // Creating the store also writes the help file and a default picture that loads as an image.
    QVERIFY(QFile::exists(store.dir().helpPath()));
    QVERIFY(!QImage(store.dir().defaultPicturePath()).isNull());
}

void TestFirstRun::launcherLeadsFromNoStoreToTheMainMenu()
{
    TempStore store(TempStore::Kind::NoStore);
    ScriptedMessages messages;
    AppServices services;
    services.messages = &messages;
    // The session's devices come from this factory, which is what the dynamic_cast on the main
    // menu's session checks below.
    services.makeDevices = [](const StoreDir&) { return std::make_unique<RecordingDevices>(); };
    Launcher launcher(store.dir(), services);
    launcher.start();

    // A QPointer becomes null if the launcher deletes the window, so the later check holds whether
    // the window was hidden or destroyed.
    QPointer<FirstRunWindow> firstRun = launcher.firstRunWindow();
    QVERIFY(firstRun && firstRun->isVisible());
    QVERIFY(!launcher.loginScreen());
    firstRun->findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(QStringLiteral("pw"));
    firstRun->findChild<QLineEdit*>(QStringLiteral("txtPwd2"))->setText(QStringLiteral("pw"));
    // expectStart matches only the opening words, because the rest of the message carries the
    // temporary path.
    messages.expectStart(QStringLiteral("The new store is ready in ")); // and nothing else
    firstRun->findChild<QPushButton*>(QStringLiteral("cmdCreate"))->click();

    QPointer<LoginScreen> login = launcher.loginScreen();
    QVERIFY(login && login->isVisible());
    QVERIFY(!firstRun || !firstRun->isVisible());
    login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("ADMIN"));
    login->findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(QStringLiteral("pw"));
    login->findChild<QPushButton*>(QStringLiteral("cmdLogin"))->click();

    MainMenu* menu = launcher.mainMenu();
    QVERIFY(menu && menu->isVisible());
    QVERIFY(!login || !login->isVisible());
    // The session's till carries the name of the user who logged in.
    QCOMPARE(menu->session().till.cashier(), QStringLiteral("ADMIN"));
    QVERIFY(dynamic_cast<RecordingDevices*>(&menu->session().devices));
    QVERIFY(menu->findChild<QPushButton*>(QStringLiteral("cmdStoreFront"))->isEnabled());
}

void TestFirstRun::launcherStartsWithTheLoginOnAStore()
{
    TempStore store;
    ScriptedMessages messages;
    AppServices services;
    services.messages = &messages;
    Launcher launcher(store.dir(), services);
    launcher.start();
    // With a store already present, no first-run window is ever made.
    QVERIFY(!launcher.firstRunWindow());
    QVERIFY(launcher.loginScreen() && launcher.loginScreen()->isVisible());
}

QTEST_MAIN(TestFirstRun)
#include "test_first_run.moc"
