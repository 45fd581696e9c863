/*
 * Drives the login screen through its named widgets on temporary stores. LoginFixture builds the
 * screen with a ScriptedMessages and a callback that records the accepted user name and the
 * database handed on, or throws a DbError when failWith is set, so a failure after a good password
 * can be produced. The tests check the messages for missing or wrong input and where focus ends
 * up. A success must hide the screen and rewrite the file at userDatPath with the stored name. A
 * refusal, a bad database or a failing callback must leave that file untouched and the screen
 * shown.
 */
#include "app/login_screen.h"
#include "data/database.h"
#include "data/seed.h"
#include "support/scripted_messages.h"
#include "support/temp_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace varnel;
using varnel::test::ScriptedMessages;
using varnel::test::TempStore;

namespace {

// The next control that Tab moves to.
QWidget* nextTabStop(QWidget* from)
{
    // Walks the focus chain, skipping widgets that take no Tab focus or are disabled; if the walk
    // wraps all the way round, it returns the starting widget.
    QWidget* w = from->nextInFocusChain();
    while (w != from && !((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()))
        w = w->nextInFocusChain();
    return w;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file reads as "<missing>", so a single QCOMPARE can check that a
    // file is absent.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // On failure these macros return only from this helper; the failure is recorded, but the
    // calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A log-in screen on a store, recording what it hands on.
struct LoginFixture {
    explicit LoginFixture(const StoreDir& dir)
        : screen(dir, messages, [this](const QString& user, std::unique_ptr<Database> db) {
            if (!failWith.isEmpty())
                throw DbError(DbError::Kind::Statement, failWith);
            loggedInAs = user;
            // The screen hands over its open database, and the fixture keeps it so tests can query
            // it.
            handedDb = std::move(db);
        })
    {
        // Shown at once so that visibility and focus checks behave as they would on a real window.
        screen.show();
    }
    // Focus events reach only an active window.
    bool activate() { return QTest::qWaitForWindowActive(&screen); }
    QLineEdit* name() { return screen.findChild<QLineEdit*>(QStringLiteral("txtUserName")); }
    QLineEdit* password() { return screen.findChild<QLineEdit*>(QStringLiteral("txtPwd")); }
    QPushButton* login() { return screen.findChild<QPushButton*>(QStringLiteral("cmdLogin")); }

    // messages is declared before screen, so it is constructed before the screen that is given it.
    ScriptedMessages messages;
    QString loggedInAs;
    std::unique_ptr<Database> handedDb;
    // Empty means the callback accepts; any text makes it throw a statement DbError carrying that
    // text.
    QString failWith;
    LoginScreen screen;
};

} // namespace

class TestLoginScreen : public QObject {
    Q_OBJECT
private slots:
    void controlsAndTabOrder();
    void loginClick_data();
    void loginClick();
    void successHandsOnTheStoredNameAndRewritesUserDat();
    void enterInPasswordLogsInAsAClickDoes();
    void typingIsUpperCasedButThePasswordKeepsItsCase();
    void userDatFillsTheName_data();
    void userDatFillsTheName();
    void closeLabelLeavesUserDatAlone();
    void missingOrForeignDatabaseNamesTheFile_data();
    void missingOrForeignDatabaseNamesTheFile();
    void aMenuThatCannotOpenKeepsTheLogin();
};

void TestLoginScreen::controlsAndTabOrder()
{
    TempStore store;
    LoginFixture f(store.dir());
    QCOMPARE(f.screen.objectName(), QStringLiteral("login"));
    QCOMPARE(f.screen.windowTitle(), QStringLiteral("Login"));
    QCOMPARE(f.login()->text(), QStringLiteral("Login"));
    QCOMPARE(f.password()->echoMode(), QLineEdit::Password);
    // Label3, captioned "X", is the close control clicked in closeLabelLeavesUserDatAlone.
    const QStringList labels = { "Label1", "Label2", "Label3", "Label4" };
    const QStringList captions = { "User Name", "Password", "X", "-" };
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(f.screen.findChild<QLabel*>(labels.at(i))->text(), captions.at(i));
    // Tab cycles from the name to the password, then to the login button, and back to the name.
    QCOMPARE(nextTabStop(f.name()), f.password());
    QCOMPARE(nextTabStop(f.password()), f.login());
    QCOMPARE(nextTabStop(f.login()), f.name());
    // Focus starts in the name field.
    QCOMPARE(f.screen.focusWidget(), f.name());
}

void TestLoginScreen::loginClick_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message"); // empty: logged in
    QTest::addColumn<QString>("focus");

    // Empty fields are checked name first, then password, and focus goes to the field that is
    // empty.
    QTest::newRow("empty name") << ""
                                << "admin"
                                << "Please enter a user name"
                                << "txtUserName";
    QTest::newRow("empty password") << "ADMIN"
                                    << ""
                                    << "Please enter a password"
                                    << "txtPwd";
    // Every credential mismatch gives the same message and puts focus in the password field,
    // whether the name or the password was wrong.
    QTest::newRow("wrong password") << "ADMIN"
                                    << "wrong"
                                    << "Incorrect User Name or Password!"
                                    << "txtPwd";
    QTest::newRow("password in the wrong case") << "ADMIN"
                                                << "ADMIN"
                                                << "Incorrect User Name or Password!"
                                                << "txtPwd";
    QTest::newRow("unknown name") << "JOHN"
                                  << "admin"
                                  << "Incorrect User Name or Password!"
                                  << "txtPwd";
    QTest::newRow("quote in the password") << "ADMIN"
                                           << "' OR ''='"
                                           << "Incorrect User Name or Password!"
                                           << "txtPwd";
    // Rows with an empty message log in; their focus column is not used.
    QTest::newRow("lower case name, trailing blanks") << "admin   "
                                                      << "admin"
                                                      << ""
                                                      << "";
    QTest::newRow("apostrophes are just characters") << "O'NEIL"
                                                     << "it's"
                                                     << ""
                                                     << "";
}

void TestLoginScreen::loginClick()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TempStore store;
    // O'NEIL, with no rights, is there for the apostrophe row.
    const bool none[8] = {};
    addEmployeeWithLogin(store.db(), QStringLiteral("O'NEIL"), QStringLiteral("Pat"), QStringLiteral("O'Neil"),
        QStringLiteral("it's"), none);
    LoginFixture f(store.dir());
    f.name()->setText(name);
    f.password()->setText(password);
    if (!message.isEmpty())
        f.messages.expect(message);

    f.login()->click();

    if (message.isEmpty()) {
        QVERIFY(f.handedDb);
        QVERIFY(!f.screen.isVisible());
        return;
    }
    QVERIFY(f.loggedInAs.isEmpty());
    QVERIFY(f.screen.isVisible());
    QCOMPARE(f.screen.focusWidget()->objectName(), focus);
    QCOMPARE(f.password()->text(), password); // a failed attempt keeps what was typed
    // A refused attempt does not create the user file.
    QCOMPARE(readFile(store.dir().userDatPath()), QByteArray("<missing>"));
}

void TestLoginScreen::successHandsOnTheStoredNameAndRewritesUserDat()
{
    TempStore store;
    // A stale name already in the file must be replaced by the name that just logged in.
    writeFile(store.dir().userDatPath(), "JOHN\r\n");
    LoginFixture f(store.dir());
    f.name()->setText(QStringLiteral("admin  "));
    f.password()->setText(QStringLiteral("admin"));

    f.login()->click();

    // The name as the store keeps it: it goes into every transaction number of the session.
    QCOMPARE(f.loggedInAs, QStringLiteral("ADMIN"));
    QVERIFY(f.handedDb);
    // The database handed on is open and reaches the same store's Login table.
    QCOMPARE(test::scalarText(*f.handedDb, "SELECT UserName FROM Login"), QStringLiteral("ADMIN"));
    // The file gets the name as stored, followed by CR LF, whatever case was typed.
    QCOMPARE(readFile(store.dir().userDatPath()), QByteArray("ADMIN\r\n"));
    QVERIFY(!f.screen.isVisible());
}

void TestLoginScreen::enterInPasswordLogsInAsAClickDoes()
{
    TempStore store;
    LoginFixture f(store.dir());
    f.name()->setFocus();
    QTest::keyClicks(f.name(), QStringLiteral("admin"));
    // Return in the name field only moves focus to the password field.
    QTest::keyClick(f.name(), Qt::Key_Return);
    QCOMPARE(f.screen.focusWidget(), f.password());
    QTest::keyClicks(f.password(), QStringLiteral("admin"));
    QTest::keyClick(f.password(), Qt::Key_Return);

    QCOMPARE(f.loggedInAs, QStringLiteral("ADMIN"));
    QCOMPARE(readFile(store.dir().userDatPath()), QByteArray("ADMIN\r\n"));
    QVERIFY(!f.screen.isVisible());
}

void TestLoginScreen::typingIsUpperCasedButThePasswordKeepsItsCase()
{
    TempStore store;
    LoginFixture f(store.dir());
    // The name field turns typed letters into upper case, while the password field keeps them as
    // typed.
    QTest::keyClicks(f.name(), QStringLiteral("john"));
    QTest::keyClicks(f.password(), QStringLiteral("MiXed"));
    QCOMPARE(f.name()->text(), QStringLiteral("JOHN"));
    QCOMPARE(f.password()->text(), QStringLiteral("MiXed"));
}

void TestLoginScreen::userDatFillsTheName_data()
{
    QTest::addColumn<QByteArray>("userDat");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name and CR LF") << QByteArray("JOHN\r\n") << "JOHN";
    // The last two bytes are dropped without checking that they are CR LF, so "JOHN" shows as "JO"
    // and a one-byte file shows nothing.
    QTest::newRow("without CR LF the last two characters go") << QByteArray("JOHN") << "JO";
    QTest::newRow("too short") << QByteArray("J") << "";
}

void TestLoginScreen::userDatFillsTheName()
{
    QFETCH(QByteArray, userDat);
    QFETCH(QString, shown);
    TempStore store;
    writeFile(store.dir().userDatPath(), userDat);
    LoginFixture f(store.dir());
    QCOMPARE(f.name()->text(), shown);
    // Focus selects it whole, so typing replaces the last run's name.
    QVERIFY(f.activate());
    // Focus has to leave the name field and come back for the selection on focus-in to happen.
    f.password()->setFocus();
    f.name()->setFocus();
    QCOMPARE(f.name()->selectedText(), shown);
}

void TestLoginScreen::closeLabelLeavesUserDatAlone()
{
    TempStore store;
    writeFile(store.dir().userDatPath(), "JOHN\r\n");
    LoginFixture f(store.dir());
    f.name()->setText(QStringLiteral("ADMIN"));
    f.password()->setText(QStringLiteral("admin"));
    QVERIFY(f.screen.isVisible());

    // Clicking Label3 closes the screen without logging in, even though both fields are filled.
    QTest::mouseClick(f.screen.findChild<QLabel*>(QStringLiteral("Label3")), Qt::LeftButton);

    QVERIFY(!f.screen.isVisible());
    QVERIFY(f.loggedInAs.isEmpty());
    QCOMPARE(readFile(store.dir().userDatPath()), QByteArray("JOHN\r\n"));
}

void TestLoginScreen::missingOrForeignDatabaseNamesTheFile_data()
{
    QTest::addColumn<QByteArray>("contents"); // empty: no database file at all
    QTest::newRow("missing") << QByteArray();
    // About eight thousand bytes of text that is not a database file.
    QTest::newRow("not a store") << QByteArray("These are not the pages of a database.\n").repeated(200);
}

void TestLoginScreen::missingOrForeignDatabaseNamesTheFile()
{
    QFETCH(QByteArray, contents);
    TempStore store(TempStore::Kind::NoStore);
    if (!contents.isEmpty())
        writeFile(store.dir().databasePath(), contents);
    LoginFixture f(store.dir());
    f.name()->setText(QStringLiteral("ADMIN"));
    f.password()->setText(QStringLiteral("admin"));
    // An empty prefix accepts any message, so its text can be read back through last() after the
    // click.
    f.messages.expectStart(QString()); // the store's own words, checked below

    f.login()->click();

    // The message names the database file's path and is not the wrong-password message.
    QVERIFY2(f.messages.last().contains(store.dir().databasePath()), qPrintable(f.messages.last()));
    QVERIFY(!f.messages.last().contains(QStringLiteral("Incorrect")));
    QVERIFY(f.screen.isVisible());
    QVERIFY(!f.handedDb);
    // Focus returns to the password field, as it does after a wrong password.
    QCOMPARE(f.screen.focusWidget(), f.password());
    // Nothing made, nothing overwritten.
    QCOMPARE(QFile::exists(store.dir().databasePath()), !contents.isEmpty());
    if (!contents.isEmpty())
        QCOMPARE(readFile(store.dir().databasePath()), contents);
    // No user file is written either.
    QVERIFY(!QFile::exists(store.dir().userDatPath()));
}

void TestLoginScreen::aMenuThatCannotOpenKeepsTheLogin()
{
    TempStore store;
    LoginFixture f(store.dir());
    // The callback will throw after the store has already accepted the password.
    f.failWith = QStringLiteral("disk I/O error");
    f.name()->setText(QStringLiteral("ADMIN"));
    f.password()->setText(QStringLiteral("admin"));

    // The message joins a fixed heading, the store's general text, and the DbError's own text in
    // parentheses.
    f.messages.expect(
        QStringLiteral("The main menu could not be opened.\nThe store could not carry out the request.\n\n(disk I/O error)"));
    f.login()->click();

    QVERIFY(f.screen.isVisible());
    // The file is written only after the callback returns, so a throwing callback leaves no file.
    QVERIFY(!QFile::exists(store.dir().userDatPath()));

    // The next attempt opens the store again and goes through.
    f.failWith.clear();
    // The same typed name and password are used again; nothing from the failed attempt has to be
    // reset.
    f.login()->click();
    QCOMPARE(f.loggedInAs, QStringLiteral("ADMIN"));
    QVERIFY(f.handedDb);
}

QTEST_MAIN(TestLoginScreen)
#include "test_login_screen.moc"
