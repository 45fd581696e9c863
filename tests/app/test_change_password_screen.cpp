/*
 * Drives the change-password screen through a harness on a temporary demo store. Each test builds
 * a Run and opens the screen with a login throttle whose clock the test moves by hand. It then
 * fills the three boxes and clicks the button or presses Enter. Each message box the action should
 * raise is queued on run.messages before the action. The outcome is checked against the store
 * itself, by logging in and by reading the exact bytes of user.dat.
 */
#include "app/app_text.h"
#include "app/change_password_screen.h"
#include "app/login_book.h"
#include "app/login_throttle.h"
#include "data/store.h"
#include "support/screen_harness.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace varnel;
using varnel::test::ScreenHarness;
using varnel::test::TempStore;

namespace {

// The change-password screen on the demo store, logged in as ADMIN; user.dat names CASHIER.
struct Run : ScreenHarness {
    Run()
        : ScreenHarness(TempStore::Kind::Demo)
    {
        // The logged-in name is ADMIN, so changing CASHIER's password is a change to an account
        // other than the one logged in.
        cashier = QStringLiteral("ADMIN");
        // The refused-change rows expect these bytes, CASHIER\r\n, to be left exactly as written.
        writeLastUser(store.dir(), QStringLiteral("CASHIER"));
    }
    // The screen gets this Run's throttle, so failed attempts across several clicks in one test
    // are counted together.
    ChangePasswordScreen& open() { return ScreenHarness::open<ChangePasswordScreen>(throttle); }
    QLineEdit* box(const char* name) { return get<QLineEdit>(name); }
    void fill(const QString& name, const QString& current, const QString& replacement)
    {
        box("txtEmpID")->setText(name);
        box("txtCurrPass")->setText(current);
        box("txtNewPass")->setText(replacement);
    }
    void change() { get<QPushButton>("cmdChgPass")->click(); }
    // Asks the store rather than the screen: a password counts as set only if checkLogin accepts
    // it.
    bool logsIn(const QString& name, const QString& password) { return checkLogin(db(), name, password).has_value(); }
    // Empty when the file cannot be opened, so a missing user.dat fails the byte comparisons
    // instead of the read.
    QByteArray userDat()
    {
        QFile f(store.dir().userDatPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Starts at the clock's epoch and moves only when a test adds to it, which puts the throttle's
    // waiting under the test's control.
    std::chrono::steady_clock::time_point now {};
    // The lambda reads now on every call, so a later change to now is seen by the throttle.
    LoginThrottle throttle { [this] { return now; } };
};

} // namespace

class TestChangePasswordScreen : public QObject {
    Q_OBJECT

private slots:
    // The remembered name comes up first and selected, so typing replaces it. Both passwords are
    // masked, and Tab then goes through current password, new password and the button.
    void startsWithTheLastUserInTabOrder()
    {
        Run run;
        ChangePasswordScreen& screen = run.open();
        QCOMPARE(screen.windowTitle(), QStringLiteral("Change Password"));
        QCOMPARE(run.box("txtEmpID")->text(), QStringLiteral("CASHIER"));
        QCOMPARE(run.focus(), run.box("txtEmpID"));
        QCOMPARE(run.box("txtEmpID")->selectedText(), QStringLiteral("CASHIER"));
        QCOMPARE(run.box("txtCurrPass")->echoMode(), QLineEdit::Password);
        QCOMPARE(run.box("txtNewPass")->echoMode(), QLineEdit::Password);
        const QStringList labels = { "Label3", "Label1", "Label2", "Label4", "Label8" };
        const QStringList captions = { "User Name", "Current Password", "New Password", "X", "-" };
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(run.get<QLabel>(labels.at(i).toLatin1().constData())->text(), captions.at(i));
        QTest::keyClick(run.focus(), Qt::Key_Tab);
        QCOMPARE(run.focus(), run.box("txtCurrPass"));
        QTest::keyClick(run.focus(), Qt::Key_Tab);
        QCOMPARE(run.focus(), run.box("txtNewPass"));
        QTest::keyClick(run.focus(), Qt::Key_Tab);
        QCOMPARE(run.focus(), run.get<QPushButton>("cmdChgPass"));
    }

    // Every row must leave the demo store as it was. Any empty box gives passwordEntriesMissing.
    // Case counts in both name and password, which gives currentPasswordNotMatching.
    void refusedChangesChangeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("message");
        const QString missing = appText::passwordEntriesMissing();
        const QString notMatching = appText::currentPasswordNotMatching();
        QTest::newRow("no user name") << ""
                                      << "cashier"
                                      << "new" << missing;
        QTest::newRow("no current password") << "CASHIER"
                                             << ""
                                             << "new" << missing;
        QTest::newRow("no new password") << "CASHIER"
                                         << "cashier"
                                         << "" << missing;
        QTest::newRow("wrong current password") << "CASHIER"
                                                << "cashbox"
                                                << "new" << notMatching;
        QTest::newRow("current password in the wrong case") << "CASHIER"
                                                            << "Cashier"
                                                            << "new" << notMatching;
        QTest::newRow("user name in another case") << "Cashier"
                                                   << "cashier"
                                                   << "new" << notMatching;
        QTest::newRow("no such account") << "NOBODY"
                                         << "cashier"
                                         << "new" << appText::oldPasswordNotInStore();
        // A 300-character name and one holding an apostrophe and a quote end in the same
        // not-in-store message as an unknown name.
        QTest::newRow("300 characters of user name") << QString(300, QLatin1Char('N')) << "cashier"
                                                     << "new" << appText::oldPasswordNotInStore();
        QTest::newRow("apostrophes and quotes") << "O'NEIL\""
                                                << "it's"
                                                << "new" << appText::oldPasswordNotInStore();
    }
    // After a refusal the screen stays open with the typed entries kept. CASHIER's old password
    // still logs in and user.dat is unchanged.
    void refusedChangesChangeNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, current);
        QFETCH(QString, replacement);
        QFETCH(QString, message);
        Run run;
        ChangePasswordScreen& screen = run.open();
        run.fill(name, current, replacement);
        run.messages.expect(message);
        run.change();
        QVERIFY(screen.isVisible());
        QCOMPARE(run.box("txtEmpID")->text(), name);
        QCOMPARE(run.box("txtCurrPass")->text(), current);
        QVERIFY(run.logsIn(QStringLiteral("CASHIER"), QStringLiteral("cashier")));
        QCOMPARE(run.userDat(), QByteArray("CASHIER\r\n"));
    }

    // Another account than the logged-in one, typed in lower case (the box upper-cases it), the
    // new password entered with Enter: changed, and the next log-in offers that name.
    void changesAnyAccountAndRemembersItsName()
    {
        Run run;
        // The remembered name is ADMIN here, so the test can see user.dat switch to CASHIER after
        // the change.
        writeLastUser(run.store.dir(), QStringLiteral("ADMIN"));
        ChangePasswordScreen& screen = run.open();
        // keyClicks rather than setText, so the box's upper-casing runs and cashier becomes
        // CASHIER.
        QTest::keyClicks(run.box("txtEmpID"), "cashier");
        QCOMPARE(run.box("txtEmpID")->text(), QStringLiteral("CASHIER"));
        run.box("txtCurrPass")->setText(QStringLiteral("cashier"));
        run.box("txtNewPass")->setFocus();
        QTest::keyClicks(run.box("txtNewPass"), "N3w'One");
        run.messages.expect(appText::passwordChanged());
        // Enter in the new-password box starts the change as the button does. The screen closes
        // after the passwordChanged message.
        QTest::keyClick(run.box("txtNewPass"), Qt::Key_Return);
        QVERIFY(!screen.isVisible());
        QVERIFY(run.logsIn(QStringLiteral("CASHIER"), QStringLiteral("N3w'One")));
        QVERIFY(!run.logsIn(QStringLiteral("CASHIER"), QStringLiteral("cashier")));
        // The logged-in ADMIN's own password is untouched.
        QVERIFY(run.logsIn(QStringLiteral("ADMIN"), QStringLiteral("admin")));
        QCOMPARE(run.userDat(), QByteArray("CASHIER\r\n"));
    }

    // The screen is no way around the log-in's slowing down of guesses.
    void fiveWrongPasswordsMakeTheNameWait()
    {
        Run run;
        run.open();
        // Five wrong guesses for CASHIER, each answered with the not-matching message.
        for (int i = 0; i < 5; ++i) {
            run.fill(QStringLiteral("CASHIER"), QStringLiteral("guess%1").arg(i), QStringLiteral("new"));
            run.messages.expect(appText::currentPasswordNotMatching());
            run.change();
        }
        // Now even the right password is held back with the throttle's wait text, and the old
        // password still works.
        run.fill(QStringLiteral("CASHIER"), QStringLiteral("cashier"), QStringLiteral("new"));
        run.messages.expect(LoginThrottle::waitText(QStringLiteral("CASHIER"), 5));
        run.change();
        QVERIFY(run.logsIn(QStringLiteral("CASHIER"), QStringLiteral("cashier")));

        // After the test clock moves on five seconds, the same entries change the password.
        run.now += std::chrono::seconds(5);
        run.messages.expect(appText::passwordChanged());
        run.change();
        QVERIFY(run.logsIn(QStringLiteral("CASHIER"), QStringLiteral("new")));
    }
};

QTEST_MAIN(TestChangePasswordScreen)
#include "test_change_password_screen.moc"
