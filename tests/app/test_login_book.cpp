#include "app/login_book.h"
#include "data/seed.h"
#include "support/scripted_messages.h"
#include "support/temp_store.h"

#include <QtTest>

using namespace varnel;
using varnel::test::TempStore;

namespace {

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
};

void TestLoginBook::checkLogin_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected"); // the stored user name, or empty when refused

    QTest::newRow("right") << "ADMIN"
                           << "admin"
                           << "ADMIN";
    QTest::newRow("name in lower case with trailing blanks") << "admin  "
                                                             << "admin"
                                                             << "ADMIN";
    QTest::newRow("wrong password") << "ADMIN"
                                    << "admim"
                                    << "";
    QTest::newRow("password in the wrong case") << "ADMIN"
                                                << "Admin"
                                                << "";
    QTest::newRow("password with a trailing blank") << "ADMIN"
                                                    << "admin "
                                                    << "";
    QTest::newRow("unknown user") << "NOBODY"
                                  << "admin"
                                  << "";
    QTest::newRow("leading blank is part of the name") << " ADMIN"
                                                       << "admin"
                                                       << "";
    QTest::newRow("apostrophes are characters") << "O'NEIL"
                                                << "it's"
                                                << "O'NEIL";
    QTest::newRow("quote tricks match nothing") << "ADMIN' OR '1'='1"
                                                << "x' OR '1'='1"
                                                << "";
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
    addEmployeeWithLogin(store.db(), QStringLiteral("O'NEIL"), QStringLiteral("Pat"), QStringLiteral("O'Neil"),
        QStringLiteral("it's"), NoRights);

    const std::optional<QString> user = varnel::checkLogin(store.db(), name, password);
    QCOMPARE(user.value_or(QString()), expected);
}

void TestLoginBook::accessRightsByPosition_data()
{
    QTest::addColumn<QList<bool>>("rights");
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
    store.db().execute("DELETE FROM EmployeeAccess WHERE EmpID = 'ADMIN'");
    QVERIFY(varnel::checkLogin(store.db(), QStringLiteral("ADMIN"), QStringLiteral("admin")).has_value());
    const AccessRights read = readAccessRights(store.db(), QStringLiteral("ADMIN"));
    QCOMPARE(std::count(read.begin(), read.end(), true), 0);
}

QTEST_GUILESS_MAIN(TestLoginBook)
#include "test_login_book.moc"
