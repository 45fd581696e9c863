/*
 * Exercises EmployeeBook and AccessBook against a temporary store, covering adding, finding,
 * updating and removing employee records, drawing employee numbers from the EmployeeCount table,
 * and saving access rights together with a hashed log-in. Each test builds its own TempStore, so
 * no state carries between tests. A plain store already holds one employee, and the demo kind
 * holds two, each with rights and a log-in. Rule breaches arrive as Refusal, with messages built
 * by masterdataText, while database failures arrive as DbError. After either kind of failure the
 * tests check that counts are unchanged and that no transaction is left open.
 */
#include "data/passwords.h"
#include "data/seed.h"
#include "masterdata/access_book.h"
#include "masterdata/employee_book.h"
#include "masterdata/masterdata_text.h"
#include "masterdata/person_rules.h"
#include "support/temp_store.h"

#include <QTest>

using namespace varnel;
using varnel::test::scalar;
using varnel::test::scalarText;
using varnel::test::TempStore;

namespace {

// Builds a complete record with a quote in the address, blanks in the SS# and picture path, and
// quotes in the comments, so each round trip shows these survive storage. No empId is set, so add
// composes one.
EmployeeRecord sample()
{
    EmployeeRecord r;
    r.upc = QStringLiteral("6000000001");
    r.firstName = QStringLiteral("John");
    r.middleInitial = QStringLiteral("Q");
    r.lastName = QStringLiteral("Smith");
    r.address = QStringLiteral("9 D'Arcy Ln");
    r.city = QStringLiteral("Auburn");
    r.state = QStringLiteral("IL");
    r.zip = QStringLiteral("62615");
    r.phone = QStringLiteral("217-555-0150");
    r.ssn = QStringLiteral("123 45 6789");
    r.birthDate = QDate(2003, 1, 2);
    r.hireDate = QDate(2024, 6, 1);
    r.comments = QStringLiteral("Says \"yes\".");
    r.picture = QStringLiteral("/pics/john q.jpg");
    r.male = true;
    r.postDate = QDate(2026, 2, 3);
    return r;
}

// Sets only the listed rights, indexed by each Right's numeric value. A duplicate just sets the
// same slot again, and an empty list gives no rights.
AccessRights rightsOf(std::initializer_list<Right> given)
{
    AccessRights r {};
    for (Right g : given)
        r[size_t(g)] = true;
    return r;
}

// All eight rights, Employee Setup among them, handed to addEmployeeWithLogin to make extra
// keepers.
constexpr bool AllRights[8] = { true, true, true, true, true, true, true, true };

} // namespace

class TestEmployeeBook : public QObject {
    Q_OBJECT

private slots:
    void addAndFindKeepEveryField()
    {
        TempStore store;
        EmployeeBook book(store.db());
        // The drawn number is the counter plus one, so a counter of 4 yields 5. The ID joins the
        // initials of the first name, middle initial and last name with that number: JQS-5.
        store.db().execute("UPDATE EmployeeCount SET EmpNo = 4");
        const std::int64_t n = book.drawNumber();
        EmployeeRecord r = sample();
        r.empId = composeEmployeeId(r.firstName, r.middleInitial, r.lastName, n);
        QCOMPARE(book.add(r), QStringLiteral("JQS-5"));

        // The lookup is given lower case and a trailing blank, yet finds JQS-5, so find ignores
        // both.
        const EmployeeRecord back = *book.find(QStringLiteral("jqs-5 "));
        QCOMPARE(back.empId, QStringLiteral("JQS-5"));
        QCOMPARE(back.upc, r.upc);
        QCOMPARE(back.address, r.address);
        // The SS# was given with blanks and comes back in its dashed form.
        QCOMPARE(back.ssn, QStringLiteral("123-45-6789"));
        QCOMPARE(back.birthDate, QDate(2003, 1, 2));
        QCOMPARE(back.hireDate, QDate(2024, 6, 1));
        QCOMPARE(back.comments, r.comments);
        QCOMPARE(back.picture, r.picture);
        QCOMPARE(back.male, true);
        // The sample never sets female, so it must read back false.
        QCOMPARE(back.female, false);
        QCOMPARE(back.postDate, QDate(2026, 2, 3));
        // A pick-list line joins the ID, first name and last name with four blanks, and the newest
        // employee is the last line.
        QCOMPARE(book.pickList().lines.last(), QStringLiteral("JQS-5    John    Smith"));
    }

    void takenIdDrawsTheNextFreeOne()
    {
        TempStore store;
        EmployeeBook book(store.db());
        EmployeeRecord first = sample();
        first.empId = QStringLiteral("JQS-5");
        book.add(first);
        // Winding the counter back means the next drawn number produces an ID that is already
        // stored.
        store.db().execute("UPDATE EmployeeCount SET EmpNo = 4"); // restored from an older copy

        EmployeeRecord second = sample();
        second.upc = QStringLiteral("6000000002");
        second.empId = QStringLiteral("JQS-5");
        // add does not overwrite a taken ID; it draws again until one is free. The counter goes 4
        // → 5 (taken) → 6, and the counter is left at 6.
        QCOMPARE(book.add(second), QStringLiteral("JQS-6"));
        // The first record still holds its own card, so the clash changed nothing already stored.
        QCOMPARE(book.find(QStringLiteral("JQS-5"))->upc, QStringLiteral("6000000001"));
        QCOMPARE(scalar(store.db(), "SELECT EmpNo FROM EmployeeCount"), 6);
    }

    // Each row names one field to spoil and the exact refusal. The length messages show a limit of
    // 30 for the first name and 1 for the middle initial.
    void refusedRecordsStoreNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const QString required = masterdataText::employeeRequired();
        QTest::newRow("hire date empty") << "hire"
                                         << "" << required;
        QTest::newRow("phone empty") << "phone"
                                     << "" << required;
        QTest::newRow("SS# empty") << "ssn"
                                   << "" << required;
        QTest::newRow("SS# of five digits") << "ssn"
                                            << "12345" << masterdataText::employeeSsnForm();
        // Three hundred quote characters check that the length is counted in characters and that
        // quotes do not break the check or the message.
        QTest::newRow("300 characters of first name") << "first" << QString(300, QLatin1Char('\''))
                                                      << "The first name can hold at most 30 characters; it has 300.";
        QTest::newRow("middle initial of two") << "middle"
                                               << "QR"
                                               << "The middle initial can hold at most 1 characters; it has 2.";
        QTest::newRow("card of eleven digits") << "upc"
                                               << "60000000011" << masterdataText::upcNotTenDigits();
        QTest::newRow("card with a sign") << "upc"
                                          << "+600000001" << masterdataText::upcNotNumeric();
    }
    void refusedRecordsStoreNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TempStore store;
        EmployeeBook book(store.db());
        EmployeeRecord r = sample();
        r.empId = QStringLiteral("JQS-1");
        // For the hire row the date is cleared, and the row's value is not used.
        if (field == QLatin1String("hire"))
            r.hireDate = QDate();
        else if (field == QLatin1String("phone"))
            r.phone = value;
        else if (field == QLatin1String("ssn"))
            r.ssn = value;
        else if (field == QLatin1String("first"))
            r.firstName = value;
        else if (field == QLatin1String("middle"))
            r.middleInitial = value;
        else if (field == QLatin1String("upc"))
            r.upc = value;
        try {
            book.add(r);
            // Reached only if add returned, which means the record was stored.
            QFAIL("a record the rules refuse was stored");
        } catch (const Refusal& e) {
            QCOMPARE(e.message(), message);
        }
        // The plain store starts with one employee, so a count of 1 means the refused record left
        // no row behind.
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Employee"), 1); // the store's ADMIN
    }

    void cardBelongsToOneEmployee()
    {
        TempStore store;
        EmployeeBook book(store.db());
        // With no empId given, add composes one and returns it; the refusal message below names
        // that ID.
        const QString john = book.add(sample());
        EmployeeRecord other = sample();
        other.firstName = QStringLiteral("Ann");
        // Even an inactive employee's card stays its own: an employee card logs nobody else in.
        other.inactive = true;
        try {
            book.add(other);
            QFAIL("two employees got one card");
        } catch (const Refusal& e) {
            QCOMPARE(e.message(), masterdataText::employeeCardTaken(QStringLiteral("6000000001"), john));
        }
        other.upc = QStringLiteral("6000000009");
        const QString ann = book.add(other);
        EmployeeRecord changed = *book.find(ann);
        changed.upc = QStringLiteral("6000000001");
        // update runs the same card check as add, and on refusal the stored card stays as it was.
        QVERIFY_THROWS_EXCEPTION(Refusal, book.update(ann, changed, QStringLiteral("ADMIN")));
        QCOMPARE(book.find(ann)->upc, QStringLiteral("6000000009"));
    }

    void updateWritesTheCardAndKeepsTheId()
    {
        TempStore store;
        EmployeeBook book(store.db());
        const QString id = book.add(sample());
        EmployeeRecord changed = sample();
        // The record's own empId is not used by update: the row stays under the ID passed in, and
        // no row ZZZ-1 appears.
        changed.empId = QStringLiteral("ZZZ-1");
        changed.upc = QStringLiteral("6000000077");
        changed.lastName = QStringLiteral("Smythe");
        changed.male = false;
        changed.female = true;
        // Nine bare digits are stored in dashed form, as the check on the read-back record shows.
        changed.ssn = QStringLiteral("987654321");
        changed.postDate = QDate(2026, 5, 5);
        book.update(id, changed, QStringLiteral("ADMIN"));
        const EmployeeRecord back = *book.find(id);
        QCOMPARE(back.upc, QStringLiteral("6000000077"));
        QCOMPARE(back.lastName, QStringLiteral("Smythe"));
        QCOMPARE(back.female, true);
        QCOMPARE(back.ssn, QStringLiteral("987-65-4321"));
        QCOMPARE(back.postDate, QDate(2026, 5, 5));
        QVERIFY(!book.find(QStringLiteral("ZZZ-1")));
    }

    // An empty ID and an ID that no longer exists must both be refused.
    void actingOnNoEmployeeChangesNothing_data()
    {
        QTest::addColumn<QString>("empId");
        QTest::newRow("none chosen") << "";
        QTest::newRow("removed meanwhile") << "GONE-1";
    }
    void actingOnNoEmployeeChangesNothing()
    {
        QFETCH(QString, empId);
        TempStore store(TempStore::Kind::Demo);
        EmployeeBook book(store.db());
        AccessBook access(store.db());
        // remove, update and AccessBook::save all refuse. The demo store's two employees, two
        // rights rows and two log-ins must be untouched, and no transaction may be left open.
        QVERIFY_THROWS_EXCEPTION(Refusal, book.remove(empId, QStringLiteral("ADMIN")));
        QVERIFY_THROWS_EXCEPTION(Refusal, book.update(empId, sample(), QStringLiteral("ADMIN")));
        QVERIFY_THROWS_EXCEPTION(
            Refusal, access.save(empId, rightsOf({ Right::Reports }), QStringLiteral("pw"), QStringLiteral("ADMIN")));
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Employee"), 2);
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM EmployeeAccess"), 2);
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Login"), 2);
        QVERIFY(!store.db().inTransaction());
    }

    // Removing an employee takes its rights and log-in with it, all in one write.
    void removeTakesRightsAndLogIn()
    {
        TempStore store(TempStore::Kind::Demo);
        EmployeeBook book(store.db());
        // Lower case still finds CASHIER.
        book.remove(QStringLiteral("cashier"), QStringLiteral("ADMIN"));
        QVERIFY(!book.find(QStringLiteral("CASHIER")));
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM EmployeeAccess WHERE EmpID = 'CASHIER'"), 0);
        // Log-ins are matched on both EmpID and UserName, so neither kind of reference may
        // survive.
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Login WHERE EmpID = 'CASHIER' OR UserName = 'CASHIER'"), 0);
        // Only ADMIN's log-in remains.
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Login"), 1);
    }

    void failedRemoveLeavesAll()
    {
        TempStore store(TempStore::Kind::Demo);
        Database& db = store.db();
        // The trigger makes the employee delete fail, while the rights and log-in rows must still
        // be there. This shows that remove's three deletes commit or roll back together.
        db.execute("CREATE TRIGGER refuse BEFORE DELETE ON Employee BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
        // The database failure passes through as DbError, not as a Refusal.
        QVERIFY_THROWS_EXCEPTION(DbError, EmployeeBook(db).remove(QStringLiteral("CASHIER"), QStringLiteral("ADMIN")));
        QVERIFY(!db.inTransaction());
        QCOMPARE(scalar(db, "SELECT count(*) FROM Login WHERE EmpID = 'CASHIER'"), 1);
        QCOMPARE(scalar(db, "SELECT count(*) FROM EmployeeAccess WHERE EmpID = 'CASHIER'"), 1);
    }

    // Nobody locks the store out of the employee screen, and nobody does it to themselves.
    void employeeSetupKeepers_data()
    {
        QTest::addColumn<QString>("action"); // remove, inactive, take
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("actingUser");
        QTest::addColumn<bool>("secondKeeper"); // BOSS also holds Employee Setup with a log-in
        QTest::addColumn<QString>("refusal"); // empty: allowed
        const QString last = QStringLiteral("last");
        const QString self = QStringLiteral("self");
        // Every action runs through the same four cases, with columns in the order action, target,
        // acting user.
        for (const char* action : { "remove", "inactive", "take" }) {
            const QByteArray a(action);
            // ADMIN is the only active keeper with a log-in, so CASHIER may not take it away.
            QTest::newRow(a + " the last keeper") << action << "ADMIN"
                                                  << "CASHIER" << false << last;
            // The acting user is given in lower case with a trailing blank, yet still counts as
            // ADMIN. The self refusal applies even though another keeper exists.
            QTest::newRow(a + " oneself") << action << "ADMIN"
                                          << "admin " << true << self;
            // With BOSS also a keeper, BOSS may act on ADMIN.
            QTest::newRow(a + " a keeper with another one left") << action << "ADMIN"
                                                                 << "BOSS" << true << "";
            // CASHIER holds no Employee Setup, so acting on it never threatens the last keeper.
            QTest::newRow(a + " someone who is no keeper") << action << "CASHIER"
                                                           << "ADMIN" << false << "";
        }
    }
    void employeeSetupKeepers()
    {
        QFETCH(QString, action);
        QFETCH(QString, target);
        QFETCH(QString, actingUser);
        QFETCH(bool, secondKeeper);
        QFETCH(QString, refusal);
        TempStore store(TempStore::Kind::Demo);
        Database& db = store.db();
        if (secondKeeper)
            addEmployeeWithLogin(db, QStringLiteral("BOSS"), QStringLiteral("Bo"), QStringLiteral("Ss"),
                QStringLiteral("boss"), AllRights);
        // An inactive keeper, or one without a log-in, keeps nobody in.
        addEmployeeWithLogin(
            db, QStringLiteral("OLD"), QStringLiteral("Ol"), QStringLiteral("D"), QStringLiteral("x"), AllRights);
        // OLD is a keeper but inactive, and NOLOG holds Employee Setup but has no Login row. In
        // the "last keeper" rows ADMIN must still count as alone.
        db.execute("UPDATE Employee SET Inactive = 1 WHERE EmpID = 'OLD'");
        db.execute("INSERT INTO Employee (EmpID) VALUES ('NOLOG')");
        db.execute("INSERT INTO EmployeeAccess (EmployeeSetup, EmpID) VALUES (1, 'NOLOG')");

        EmployeeBook book(db);
        AccessBook access(db);
        const auto act = [&] {
            if (action == QLatin1String("remove")) {
                book.remove(target, actingUser);
            } else if (action == QLatin1String("inactive")) {
                // update checks the whole record, so the demo record gets the required address,
                // phone, SS# and dates filled in before the inactive flag is set.
                EmployeeRecord r = *book.find(target);
                r.address = r.city = r.state = r.zip = r.phone = QStringLiteral("x");
                r.state = QStringLiteral("IL");
                r.ssn = QStringLiteral("123456789");
                r.birthDate = r.hireDate = QDate(2000, 1, 1);
                r.inactive = true;
                book.update(target, r, actingUser);
            } else {
                // An empty password is passed; for an employee who already has a log-in, save
                // keeps the stored password, as a later test shows.
                access.save(target, rightsOf({ Right::StoreFront }), QString(), actingUser);
            }
        };
        // Snapshots every employee's ID with its inactive flag, plus the total of Employee Setup
        // flags. A refusal must leave both exactly as they were.
        const QString before = scalarText(db,
            "SELECT group_concat(EmpID || Inactive, ',') FROM (SELECT EmpID, Inactive FROM Employee ORDER BY EmpID)");
        const qint64 setupBefore = scalar(db, "SELECT sum(EmployeeSetup) FROM EmployeeAccess");
        try {
            act();
            // An allowed row passes only when act returns; a refused row must throw instead.
            QVERIFY2(refusal.isEmpty(), "a lock-out was allowed");
        } catch (const Refusal& e) {
            QVERIFY2(!refusal.isEmpty(), qPrintable(e.message()));
            // Maps the action to the KeeperChange that the expected message wording depends on.
            const KeeperChange change = action == QLatin1String("remove") ? KeeperChange::Remove
                : action == QLatin1String("inactive")                     ? KeeperChange::MakeInactive
                                                                          : KeeperChange::TakeEmployeeSetup;
            QCOMPARE(e.message(),
                refusal == QLatin1String("self") ? masterdataText::employeeNotOnYourself(target, change)
                                                 : masterdataText::employeeLastKeeper(target, change));
            QCOMPARE(scalarText(db,
                         "SELECT group_concat(EmpID || Inactive, ',') FROM (SELECT EmpID, Inactive FROM Employee "
                         "ORDER BY EmpID)"),
                before);
            QCOMPARE(scalar(db, "SELECT sum(EmployeeSetup) FROM EmployeeAccess"), setupBefore);
        }
    }

    void accessSaveMakesRightsAndLogIn()
    {
        TempStore store;
        Database& db = store.db();
        EmployeeBook book(db);
        AccessBook access(db);
        const QString id = book.add(sample());
        // A new employee has no rights row (rights is empty) and no log-in.
        QVERIFY(!access.find(id).rights);
        QVERIFY(!access.find(id).hasLogin);

        // No log-in without a password: nothing at all is stored then.
        try {
            // An empty password for an employee without a log-in is refused, and not even the
            // rights are stored.
            access.save(id, rightsOf({ Right::StoreFront }), QString(), QStringLiteral("ADMIN"));
            QFAIL("a log-in without a password was made");
        } catch (const Refusal& e) {
            QCOMPARE(e.message(), masterdataText::accessPasswordForNewLogin());
        }
        QVERIFY(!access.find(id).rights);

        const AccessRights granted = rightsOf({ Right::StoreFront, Right::Reports });
        // A trailing blank in the ID and quotes in the password must both pass. A first save
        // reports Added.
        QCOMPARE(access.save(id + QLatin1Char(' '), granted, QStringLiteral("Pa'ss \"w\""), QStringLiteral("ADMIN")),
            AccessSaved::Added);
        const EmployeeAccess back = access.find(id);
        QVERIFY(back.hasLogin);
        QCOMPARE(*back.rights, granted);
        // The log-in's user name is the employee ID; JQS-1 is what add composes for the sample on
        // a plain store.
        QCOMPARE(scalarText(db, "SELECT UserName || '|' || EmpID FROM Login WHERE EmpID = 'JQS-1'"),
            QStringLiteral("JQS-1|JQS-1"));
        const QString hash = scalarText(db, "SELECT Pwd FROM Login WHERE UserName = 'JQS-1'");
        // Pwd holds an Argon2id hash string, not the password.
        QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(verifyPassword(QStringLiteral("Pa'ss \"w\""), hash));
        // Verification is case-sensitive, so a password differing only in one letter's case fails.
        QVERIFY(!verifyPassword(QStringLiteral("pa'ss \"w\""), hash));
    }

    // Save on an employee who has rights or a log-in changes them, as Edit does.
    void accessSaveUpdatesWhatIsThere()
    {
        TempStore store(TempStore::Kind::Demo);
        Database& db = store.db();
        AccessBook access(db);
        const QString oldHash = scalarText(db, "SELECT Pwd FROM Login WHERE UserName = 'CASHIER'");

        // An empty password keeps the stored one.
        QCOMPARE(
            access.save(QStringLiteral("CASHIER"), rightsOf({ Right::Customer }), QString(), QStringLiteral("ADMIN")),
            AccessSaved::Updated);
        // The rights were replaced, and with the empty password the stored hash is unchanged.
        QCOMPARE(*access.find(QStringLiteral("CASHIER")).rights, rightsOf({ Right::Customer }));
        QCOMPARE(scalarText(db, "SELECT Pwd FROM Login WHERE UserName = 'CASHIER'"), oldHash);

        access.save(
            QStringLiteral("CASHIER"), rightsOf({ Right::Customer }), QStringLiteral("new"), QStringLiteral("ADMIN"));
        QVERIFY(
            verifyPassword(QStringLiteral("new"), scalarText(db, "SELECT Pwd FROM Login WHERE UserName = 'CASHIER'")));
        // Saving again updates in place and adds no second log-in or rights row.
        QCOMPARE(scalar(db, "SELECT count(*) FROM Login WHERE EmpID = 'CASHIER'"), 1);
        QCOMPARE(scalar(db, "SELECT count(*) FROM EmployeeAccess WHERE EmpID = 'CASHIER'"), 1);

        // Edit on an employee with rights but no log-in changes the rights only.
        db.execute("DELETE FROM Login WHERE EmpID = 'CASHIER'");
        // With the log-in gone, this call (with the extra false argument) changes the rights only,
        // reports Updated, and creates no log-in even though no password is given.
        QCOMPARE(access.save(QStringLiteral("CASHIER"), rightsOf({ Right::Barcode }), QString(),
                     QStringLiteral("ADMIN"), false),
            AccessSaved::Updated);
        QCOMPARE(*access.find(QStringLiteral("CASHIER")).rights, rightsOf({ Right::Barcode }));
        QCOMPARE(scalar(db, "SELECT count(*) FROM Login WHERE EmpID = 'CASHIER'"), 0);
    }

    void failedAccessWriteLeavesNothing()
    {
        TempStore store;
        Database& db = store.db();
        const QString id = EmployeeBook(db).add(sample());
        // Makes the log-in insert fail after the rights row would have been written.
        db.execute("CREATE TRIGGER refuse BEFORE INSERT ON Login BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
        QVERIFY_THROWS_EXCEPTION(DbError,
            AccessBook(db).save(id, rightsOf({ Right::Reports }), QStringLiteral("pw"), QStringLiteral("ADMIN")));
        QVERIFY(!db.inTransaction());
        // The rights row was rolled back along with the failed log-in.
        QCOMPARE(scalar(db, "SELECT count(*) FROM EmployeeAccess WHERE EmpID = 'JQS-1'"), 0);
    }

    void secondConnectionSeesAndWrites()
    {
        TempStore store(TempStore::Kind::Demo);
        // Two separate connections open on the same store.
        auto a = store.open();
        auto b = store.open();
        EmployeeBook bookA(*a);
        EmployeeBook bookB(*b);
        // The demo store's two employees.
        QCOMPARE(bookA.pickList().lines.size(), 2);
        const QString idB = bookB.add(sample());
        // A row added through the second connection shows at once in the first connection's pick
        // list.
        QCOMPARE(bookA.pickList().lines.size(), 3);
        QCOMPARE(AccessBook(*a).find(idB).hasLogin, false);
        AccessBook(*b).save(idB, rightsOf({ Right::Reports }), QStringLiteral("pw"), QStringLiteral("ADMIN"));
        QCOMPARE(AccessBook(*a).find(idB).hasLogin, true);
        // Saving with an empty password through the first connection changes only the rights, and
        // the second connection sees the change.
        AccessBook(*a).save(idB, rightsOf({ Right::Inventory }), QString(), QStringLiteral("ADMIN"));
        QCOMPARE(*AccessBook(*b).find(idB).rights, rightsOf({ Right::Inventory }));
        // A removal through one connection is seen by the other.
        bookA.remove(idB, QStringLiteral("ADMIN"));
        QVERIFY(!bookB.find(idB));
    }
};

// Runs the tests without a GUI application, since this file uses no widgets.
QTEST_GUILESS_MAIN(TestEmployeeBook)
#include "test_employee_book.moc"
