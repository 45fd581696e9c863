/*
 * Checks the login functions against temporary stores. checkLogin returns the stored user name
 * only for an exact password, readAccessRights reads eight rights by position, verifyLogin tells
 * inactive and removed employees apart from wrong passwords, and changePassword replaces one
 * user's password. Names match regardless of case and trailing blanks, but a leading blank is
 * kept; passwords must match exactly, and quotes in either are plain characters. Default stores
 * hold ADMIN with password admin, and Demo stores also hold CASHIER with password cashier.
 */
#include "app/login_book.h"
#include "data/db_error.h"
#include "data/seed.h"
#include "support/scripted_messages.h"
#include "support/temp_store.h"

#include <QtTest>

using namespace varnel;
using varnel::test::TempStore;

namespace {

// Eight false rights, for an extra employee whose rights play no part in the test.
constexpr bool NoRights[8] = {};

} // namespace

class TestLoginBook : public QObject {
    Q_OBJECT
private slots:
    void checkLogin_data();
    void checkLogin();
    void accessRightsByPosition_data();
    void accessRightsByPosition();
    void noAccessRowMeansNoRights();
    void leftEmployeesCannotLogIn_data();
    void leftEmployeesCannotLogIn();
    void changePassword_data();
    void changePassword();
    void changePasswordNeedsANewOne();
};

void TestLoginBook::checkLogin_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected"); // the stored user name, or empty when refused

    QTest::newRow("right") << "ADMIN"
                           << "admin"
                           << "ADMIN";
    // A lower-case name with trailing blanks still finds the account, and the result is the name
    // as stored, in upper case.
    QTest::newRow("name in lower case with trailing blanks") << "admin  "
                                                             << "admin"
                                                             << "ADMIN";
    QTest::newRow("wrong password") << "ADMIN"
                                    << "admim"
                                    << "";
    QTest::newRow("password in the wrong case") << "ADMIN"
                                                << "Admin"
                                                << "";
    // The password is compared as typed, so even one trailing blank makes it wrong.
    QTest::newRow("password with a trailing blank") << "ADMIN"
                                                    << "admin "
                                                    << "";
    QTest::newRow("unknown user") << "NOBODY"
                                  << "admin"
                                  << "";
    // Only trailing blanks are dropped from the name, so a leading blank makes it an unknown user.
    QTest::newRow("leading blank is part of the name") << " ADMIN"
                                                       << "admin"
                                                       << "";
    QTest::newRow("apostrophes are characters") << "O'NEIL"
                                                << "it's"
                                                << "O'NEIL";
    // These would only get in if the quotes altered the query; they must be refused like any
    // unknown user.
    QTest::newRow("quote tricks match nothing") << "ADMIN' OR '1'='1"
                                                << "x' OR '1'='1"
                                                << "";
    // Each password opens only its own account.
    QTest::newRow("another user's password") << "O'NEIL"
                                             << "admin"
                                             << "";
}

void TestLoginBook::checkLogin()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    TempStore store;
    // O'NEIL with password it's puts apostrophes in both the name and the password; the account
    // gets no rights.
    addEmployeeWithLogin(store.db(), QStringLiteral("O'NEIL"), QStringLiteral("Pat"), QStringLiteral("O'Neil"),
        QStringLiteral("it's"), NoRights);

    const std::optional<QString> user = varnel::checkLogin(store.db(), name, password);
    // A refusal is an empty optional, read here as an empty string so it matches the row's empty
    // expected value.
    QCOMPARE(user.value_or(QString()), expected);
}

void TestLoginBook::accessRightsByPosition_data()
{
    QTest::addColumn<QList<bool>>("rights");
    // Positions 0 to 7 are given to addEmployeeWithLogin in this order; single, scattered and full
    // patterns make any shifted or swapped read show up.
    QTest::newRow("store front only") << QList<bool> { false, false, false, false, false, false, false, true };
    QTest::newRow("barcode and reports") << QList<bool> { true, false, false, false, false, false, true, false };
    QTest::newRow("company and employee") << QList<bool> { false, true, false, false, true, false, false, false };
    QTest::newRow("all") << QList<bool> { true, true, true, true, true, true, true, true };
    QTest::newRow("none") << QList<bool> { false, false, false, false, false, false, false, false };
}

void TestLoginBook::accessRightsByPosition()
{
    QFETCH(QList<bool>, rights);
    TempStore store;
    // addEmployeeWithLogin takes a plain array of eight bools, so the row's list is copied into
    // one.
    bool given[8];
    for (int i = 0; i < 8; ++i)
        given[i] = rights.at(i);
    addEmployeeWithLogin(
        store.db(), QStringLiteral("JOHN"), QStringLiteral("John"), QStringLiteral("Doe"), QStringLiteral("pw"), given);

    // Looked up as typed: case and trailing blanks do not matter.
    const AccessRights read = readAccessRights(store.db(), QStringLiteral("john "));
    for (int i = 0; i < 8; ++i)
        QVERIFY2(read[size_t(i)] == rights.at(i), qPrintable(QStringLiteral("position %1").arg(i)));
}

void TestLoginBook::noAccessRowMeansNoRights()
{
    TempStore store;
    // Removing the ADMIN access row leaves the login itself working, as the next line shows, and
    // the missing row reads as eight false rights instead of failing.
    store.db().execute("DELETE FROM EmployeeAccess WHERE EmpID = 'ADMIN'");
    QVERIFY(varnel::checkLogin(store.db(), QStringLiteral("ADMIN"), QStringLiteral("admin")).has_value());
    const AccessRights read = readAccessRights(store.db(), QStringLiteral("ADMIN"));
    QCOMPARE(std::count(read.begin(), read.end(), true), 0);
}

// An employee made inactive or removed has no business at the counter; the password alone tells
// nothing about that to someone who does not know it.
void TestLoginBook::leftEmployeesCannotLogIn_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("password");
    // outcome holds a LoginCheck::Outcome as an int so that it can be stored in a test column.
    QTest::addColumn<int>("outcome");
    QTest::newRow("inactive, right password") << "UPDATE Employee SET Inactive = 1 WHERE EmpID = 'CASHIER'"
                                              << "cashier" << int(LoginCheck::Outcome::Inactive);
    // An inactive employee with a wrong password gets plain Wrong, so the inactive state is
    // reported only to someone who typed the right password.
    QTest::newRow("inactive, wrong password") << "UPDATE Employee SET Inactive = 1 WHERE EmpID = 'CASHIER'"
                                              << "guess" << int(LoginCheck::Outcome::Wrong);
    // With the Employee row deleted, the right password gives Removed rather than Wrong.
    QTest::newRow("employee row gone") << "DELETE FROM Employee WHERE EmpID = 'CASHIER'"
                                       << "cashier" << int(LoginCheck::Outcome::Removed);
    // Setting Inactive back to 0 makes the demo cashier acceptable again, showing that only
    // Inactive = 1 blocks the login.
    QTest::newRow("active again") << "UPDATE Employee SET Inactive = 0 WHERE EmpID = 'CASHIER'"
                                  << "cashier" << int(LoginCheck::Outcome::Accepted);
}

void TestLoginBook::leftEmployeesCannotLogIn()
{
    QFETCH(QString, change);
    QFETCH(QString, password);
    QFETCH(int, outcome);
    TempStore store(TempStore::Kind::Demo);
    // execute takes a C string here, so the row's SQL is converted to UTF-8 first.
    store.db().execute(change.toUtf8().constData());
    // The name is given in lower case; verifyLogin matches it the same way checkLogin does.
    const LoginCheck check = verifyLogin(store.db(), QStringLiteral("cashier"), password);
    QCOMPARE(int(check.outcome), outcome);
    // checkLogin agrees with verifyLogin and accepts only in the Accepted case.
    QCOMPARE(varnel::checkLogin(store.db(), QStringLiteral("CASHIER"), password).has_value(),
        outcome == int(LoginCheck::Outcome::Accepted));
    // For inactive and removed accounts, the refusal text must name the employee as stored.
    if (outcome == int(LoginCheck::Outcome::Inactive) || outcome == int(LoginCheck::Outcome::Removed))
        QVERIFY(loginRefusedText(check).contains(QLatin1String("CASHIER")));
}

void TestLoginBook::changePassword_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("result");
    QTest::newRow("right") << "CASHIER"
                           << "cashier" << int(PasswordChange::Changed);
    // Trailing blanks are dropped from the name here, as they are at login.
    QTest::newRow("trailing blanks of the name are not part of it") << "CASHIER  "
                                                                    << "cashier" << int(PasswordChange::Changed);
    QTest::newRow("password in the wrong case") << "CASHIER"
                                                << "Cashier" << int(PasswordChange::NotMatching);
    QTest::newRow("wrong password") << "CASHIER"
                                    << "nope" << int(PasswordChange::NotMatching);
    // Unlike at login, a name in another case does not match, and the result is NotMatching rather
    // than UnknownUser.
    QTest::newRow("name in another case") << "Cashier"
                                          << "cashier" << int(PasswordChange::NotMatching);
    QTest::newRow("no such account") << "NOBODY"
                                     << "cashier" << int(PasswordChange::UnknownUser);
    // A name full of quotes is just an unknown user.
    QTest::newRow("quote tricks") << "CASHIER' OR '1'='1"
                                  << "x' OR '1'='1" << int(PasswordChange::UnknownUser);
}

void TestLoginBook::changePassword()
{
    QFETCH(QString, name);
    QFETCH(QString, current);
    QFETCH(int, result);
    TempStore store(TempStore::Kind::Demo);
    // The new password mixes case and holds an apostrophe; the checkLogin calls that follow show
    // it was stored exactly as given.
    QCOMPARE(int(varnel::changePassword(store.db(), name, current, QStringLiteral("N3w'pass"))), result);
    const bool changed = result == int(PasswordChange::Changed);
    // After each row exactly one of the new and old passwords works, depending on whether the
    // change went through.
    QCOMPARE(
        varnel::checkLogin(store.db(), QStringLiteral("CASHIER"), QStringLiteral("N3w'pass")).has_value(), changed);
    QCOMPARE(
        varnel::checkLogin(store.db(), QStringLiteral("CASHIER"), QStringLiteral("cashier")).has_value(), !changed);
    // Nobody else's password moved.
    QVERIFY(varnel::checkLogin(store.db(), QStringLiteral("ADMIN"), QStringLiteral("admin")).has_value());
}

void TestLoginBook::changePasswordNeedsANewOne()
{
    TempStore store(TempStore::Kind::Demo);
    // An empty new password throws Refusal, and the old password still works afterwards.
    QVERIFY_THROWS_EXCEPTION(
        Refusal, varnel::changePassword(store.db(), QStringLiteral("CASHIER"), QStringLiteral("cashier"), QString()));
    QVERIFY(varnel::checkLogin(store.db(), QStringLiteral("CASHIER"), QStringLiteral("cashier")).has_value());
}

QTEST_GUILESS_MAIN(TestLoginBook)
#include "test_login_book.moc"
