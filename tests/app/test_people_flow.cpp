// People through the program's own windows: an employee made and given rights on the employee
// screen logs in to exactly those buttons; one who left, or has no rights, does not get in or
// sees no screen; a customer made on the customer screen is at the counter at once.
#include "app/app_services.h"
#include "app/app_text.h"
#include "app/launcher.h"
#include "app/login_book.h"
#include "app/login_screen.h"
#include "app/main_menu.h"
#include "devices/devices.h"
#include "masterdata/access_book.h"
#include "masterdata/customer_screen.h"
#include "masterdata/employee_book.h"
#include "masterdata/employee_screen.h"
#include "masterdata/masterdata_text.h"
#include "sales/sale_book.h"
#include "support/scripted_messages.h"
#include "support/temp_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace varnel;
using varnel::test::ScriptedFilePicker;
using varnel::test::ScriptedMessages;
using varnel::test::TempStore;

namespace {

// The eight screen buttons; Change Password, Help and Exit are left out because every user gets
// them.
const QStringList ScreenButtons = { "cmdStoreFront", "cmdCustomer", "cmdInventory", "cmdCompany", "cmdReports",
    "cmdEmployee", "cmdBarcode", "cmdDBMain" };

// One run of the program on a store: its own services, launcher and windows.
struct ProgramRun {
    // Services are wired before the launcher is built: the program's own screens, but recording
    // devices. start is expected to leave a login screen for logIn to fill.
    explicit ProgramRun(const StoreDir& dir)
    {
        services.messages = &messages;
        services.files = &files;
        services.makeDevices = [](const StoreDir&) { return std::make_unique<RecordingDevices>(); };
        services.screens = programScreens(services.logins);
        launcher = std::make_unique<Launcher>(dir, services);
        launcher->start();
    }
    // Logs in as a person does; the main menu, or null when the log-in was refused.
    MainMenu* logIn(const QString& name, const QString& password)
    {
        // Without a login screen there is nothing to type into, so the run counts as refused.
        LoginScreen* login = launcher->loginScreen();
        if (!login)
            return nullptr;
        login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(name);
        QLineEdit* pwd = login->findChild<QLineEdit*>(QStringLiteral("txtPwd"));
        pwd->setText(password);
        // Return in the password box submits; afterwards the launcher has a main menu only if the
        // log-in was accepted.
        QTest::keyClick(pwd, Qt::Key_Return);
        return launcher->mainMenu();
    }
    QStringList enabledScreenButtons()
    {
        QStringList enabled;
        for (const QString& name : ScreenButtons) {
            // Needs a main menu, so call it only after a successful logIn.
            if (launcher->mainMenu()->findChild<QPushButton*>(name)->isEnabled())
                enabled << name;
        }
        return enabled;
    }
    template <typename T> T* openFromMenu(const char* button, const char* screen)
    {
        launcher->mainMenu()->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        // Delivers the events the click posted before looking the screen up.
        QCoreApplication::sendPostedEvents();
        // Null if the screen did not open or is not of type T.
        return launcher->mainMenu()->screens().find<T>(QString::fromLatin1(screen));
    }

    ScriptedMessages messages;
    ScriptedFilePicker files;
    AppServices services;
    std::unique_ptr<Launcher> launcher;
};

// A full employee record except its ID, which each test sets.
EmployeeRecord newEmployee()
{
    EmployeeRecord r;
    r.firstName = QStringLiteral("Ann");
    r.lastName = QStringLiteral("Lee");
    r.address = QStringLiteral("1 Elm St");
    r.city = QStringLiteral("Auburn");
    r.state = QStringLiteral("IL");
    r.zip = QStringLiteral("62615");
    r.phone = QStringLiteral("555-0100");
    r.ssn = QStringLiteral("123-45-6789");
    r.birthDate = QDate(1990, 1, 1);
    r.hireDate = QDate(2024, 1, 1);
    r.postDate = QDate::currentDate();
    return r;
}

} // namespace

class TestPeopleFlow : public QObject {
    Q_OBJECT
private slots:
    void newEmployeeLogsInToExactlyItsRights()
    {
        TempStore store(TempStore::Kind::Demo);
        // With the counter at 4, the next ID the screen makes ends in 5, as JQS-5 below shows.
        store.db().execute("UPDATE EmployeeCount SET EmpNo = 4");
        {
            ProgramRun admin(store.dir());
            QVERIFY(admin.logIn(QStringLiteral("ADMIN"), QStringLiteral("admin")));
            auto* screen = admin.openFromMenu<EmployeeScreen>("cmdEmployee", "Employee");
            QVERIFY(screen);
            // Fills Text1_0 to Text1_9 in this order.
            const QStringList entries = { "John", "Smith", "9 Elm St", "Auburn", "IL", "62615", "555-0150",
                "123-45-6789", "01/02/03", "06/01/24" };
            for (int i = 0; i < entries.size(); ++i)
                screen->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i))->setText(entries.at(i));
            // Focus, and so leaving a box, is only for the active window.
            screen->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(screen));
            QLineEdit* middle = screen->findChild<QLineEdit*>(QStringLiteral("Text6"));
            middle->setFocus();
            // Typing q as the middle initial and tabbing out gives an ID from the initials J, Q
            // and S and the next counter number: JQS-5.
            QTest::keyClicks(middle, "q");
            QTest::keyClick(middle, Qt::Key_Tab);
            QCOMPARE(screen->findChild<QLineEdit*>(QStringLiteral("Text1_11"))->text(), QStringLiteral("JQS-5"));
            screen->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();

            // The second tab holds the rights; the new employee's line is found by its start,
            // which is the ID.
            screen->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
            QComboBox* picker = screen->findChild<QComboBox*>(QStringLiteral("combEmpAccess"));
            const int line = picker->findText(QStringLiteral("JQS-5 "), Qt::MatchStartsWith);
            QVERIFY(line >= 0);
            picker->setCurrentIndex(line);
            // setCurrentIndex does not emit activated, which Qt only sends for a user's pick, so
            // the test emits it to act as one.
            emit picker->activated(line);
            screen->findChild<QCheckBox*>(QStringLiteral("Check_7"))->setChecked(true); // StoreFront
            screen->findChild<QCheckBox*>(QStringLiteral("Check_6"))->setChecked(true); // Reports
            screen->findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(QStringLiteral("Secret-5"));
            // The message is queued before the save that must raise it.
            admin.messages.expect(masterdataText::accessAdded());
            screen->findChild<QPushButton*>(QStringLiteral("cmdEmpAccSave"))->click();
            // Closing the menu ends this run; leaving the block then destroys it before the next
            // run opens the same store.
            admin.launcher->mainMenu()->close();
        }

        // The next run: the new employee logs in by the ID the screen showed.
        ProgramRun john(store.dir());
        // The ID typed in lower case is still accepted; the password is the one set on the access
        // tab.
        QVERIFY(john.logIn(QStringLiteral("jqs-5"), QStringLiteral("Secret-5")));
        QCOMPARE(john.enabledScreenButtons(), QStringList({ "cmdStoreFront", "cmdReports" }));
        // The last user is kept in upper case, as the ID.
        QCOMPARE(readLastUser(store.dir()), QStringLiteral("JQS-5"));
        // A screen without the right stays shut, also when asked for by name.
        john.messages.expect(appText::noRight(QStringLiteral("Employee Setup")));
        john.launcher->mainMenu()->session().show(QStringLiteral("Employee"));
    }

    void leftOrRightlessEmployees_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message"); // empty: logs in
        QTest::newRow("removed") << "remove" << appText::wrongLogin();
        // The inactive refusal names the employee's ID.
        QTest::newRow("made inactive") << "inactive" << loginRefusedText({ LoginCheck::Outcome::Inactive, "ANN-3" });
        // Without rights the log-in still goes through, but no screen button is enabled.
        QTest::newRow("without any rights") << "no rights"
                                            << "";
    }
    void leftOrRightlessEmployees()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        TempStore store(TempStore::Kind::Demo);
        EmployeeRecord ann = newEmployee();
        ann.empId = QStringLiteral("ANN-3");
        EmployeeBook book(store.db());
        book.add(ann);
        AccessRights all {};
        // Every right is on, so only the change below decides the outcome.
        all.fill(true);
        AccessBook(store.db()).save(QStringLiteral("ANN-3"), all, QStringLiteral("ann"), QStringLiteral("ADMIN"));
        if (change == QLatin1String("remove")) {
            book.remove(QStringLiteral("ANN-3"), QStringLiteral("ADMIN"));
        } else if (change == QLatin1String("inactive")) {
            ann.inactive = true;
            book.update(QStringLiteral("ANN-3"), ann, QStringLiteral("ADMIN"));
        } else {
            // All rights off with an empty password. The row expects ann to still log in, so an
            // empty password here must keep the one saved before.
            AccessBook(store.db()).save(QStringLiteral("ANN-3"), AccessRights {}, QString(), QStringLiteral("ADMIN"));
        }

        ProgramRun run(store.dir());
        if (!message.isEmpty())
            run.messages.expect(message);
        MainMenu* menu = run.logIn(QStringLiteral("ANN-3"), QStringLiteral("ann"));
        // A menu appears exactly when no refusal message was expected.
        QCOMPARE(menu != nullptr, message.isEmpty());
        if (menu)
            QCOMPARE(run.enabledScreenButtons(), QStringList());
    }

    // A customer made on the customer screen is on the sales screen's list at once and its card
    // scans; made inactive, it leaves both.
    void newCustomerIsAtTheCounterAtOnce()
    {
        TempStore store(TempStore::Kind::Demo);
        ProgramRun admin(store.dir());
        QVERIFY(admin.logIn(QStringLiteral("ADMIN"), QStringLiteral("admin")));
        auto* screen = admin.openFromMenu<CustomerScreen>("cmdCustomer", "Customer");
        QVERIFY(screen);
        const QStringList entries = { "John Smith", "1 Main St", "Springfield", "IL", "62701", "555-0111" };
        for (int i = 0; i < entries.size(); ++i)
            screen->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 1))->setText(entries.at(i));
        screen->findChild<QLineEdit*>(QStringLiteral("txtUPC"))->setText(QStringLiteral("4000000099"));
        screen->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();

        // A second connection acts as the counter, showing the new customer is visible to another
        // connection without reopening it.
        const auto counterDb = store.open(); // the counter's own connection
        SaleBook counter(*counterDb);
        // value_or gives an empty custId when no card matches, which then fails the startsWith
        // check.
        const QString custId = counter.customerByUpc(QStringLiteral("4000000099")).value_or(SaleCustomer {}).custId;
        QVERIFY(custId.startsWith(QLatin1String("JTH-")));
        QVERIFY(counter.customerLines().filter(QStringLiteral("John Smith")).size() == 1);

        // Made inactive through the store's own connection; the counter's lookups must drop the
        // customer at once.
        store.db().prepare("UPDATE Customer SET Inactive = 1 WHERE CustID = ?").with(custId).run();
        QVERIFY(!counter.customerByUpc(QStringLiteral("4000000099")));
        QVERIFY(counter.customerLines().filter(QStringLiteral("John Smith")).isEmpty());
    }
};

QTEST_MAIN(TestPeopleFlow)
#include "test_people_flow.moc"
