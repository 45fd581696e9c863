/*
 * Drives the main menu through a fixture that wires in scripted messages, a scripted file picker,
 * recording devices, a URL opener that records what it was asked to open, and Customer and
 * CashRegister screens that count how often they are built. The tests check captions and tab
 * order, and that employee rights enable buttons and pick the first focus. They also check that
 * screens opened by button or by name through the session get the same session and need their
 * right, and that each screen is kept as one instance. Finally they cover how unregistered or
 * throwing screens are reported, that every way out closes all screens and removes the logo file,
 * and that help pages are restored and opened.
 */
#include "app/app_services.h"
#include "app/app_text.h"
#include "app/main_menu.h"
#include "app/store_files.h"
#include "data/database.h"
#include "data/seed.h"
#include "devices/devices.h"
#include "inventory/barcode_screen.h"
#include "inventory/inv_maint_screen.h"
#include "masterdata/company_screen.h"
#include "register/cash_register_screen.h"
#include "reports/date_range_screen.h"
#include "reports/report_preview.h"
#include "reports/reports_screen.h"
#include "support/scripted_messages.h"
#include "support/temp_store.h"
#include "ui/focus_frame.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

using namespace varnel;
using varnel::test::ScriptedFilePicker;
using varnel::test::ScriptedMessages;
using varnel::test::TempStore;

namespace {

// Object names of the menu buttons in tab order; the captions loop pairs each with its caption by
// index.
const QStringList AllButtons = { "cmdStoreFront", "cmdCustomer", "cmdInventory", "cmdCompany", "cmdReports",
    "cmdEmployee", "cmdBarcode", "cmdDBMain", "cmdChgPwd", "cmdHelp", "cmdExit" };

// Services of a test run: scripted messages, recorded devices and help, and a few stand-in
// screens that count how often they were made.
struct MenuFixture {
    // Services are wired before MainMenu is built, because the menu takes them in its constructor.
    explicit MenuFixture(const QString& user = QStringLiteral("ADMIN"))
    {
        services.messages = &messages;
        services.files = &files;
        // Every session gets recording devices in place of real hardware.
        services.makeDevices = [](const StoreDir&) { return std::make_unique<RecordingDevices>(); };
        // Records each URL and returns openUrlWorks, so a test can make opening fail by clearing
        // that flag.
        services.openUrl = [this](const QUrl& url) {
            opened << url;
            return openUrlWorks;
        };
        for (const QString& name : { QStringLiteral("Customer"), QStringLiteral("CashRegister") }) {
            // The name is captured by value so each factory counts under its own key; each build
            // also records the session it was handed.
            services.screens.add(name, [this, name](Session& session) {
                ++made[name];
                seen = &session;
                auto* screen = new QWidget;
                screen->setObjectName(name);
                return screen;
            });
        }
        // The menu gets its own connection to the temporary store; the default ADMIN is expected
        // to have every right.
        menu = std::make_unique<MainMenu>(store.dir(), store.open(), user, services);
        menu->show();
    }
    QPushButton* button(const QString& name) { return menu->findChild<QPushButton*>(name); }

    TempStore store;
    ScriptedMessages messages;
    ScriptedFilePicker files;
    AppServices services;
    QList<QUrl> opened;
    bool openUrlWorks = true;
    std::map<QString, int> made;
    Session* seen = nullptr;
    // Declared last so the menu is destroyed before the services, store and recorders it points
    // into.
    std::unique_ptr<MainMenu> menu;
};

} // namespace

class TestMainMenu : public QObject {
    Q_OBJECT
private slots:
    // Turned on once for the whole application, before any menu exists, so a focused button is
    // marked without a key press.
    void initTestCase() { showFocusFromTheStart(qApp); }
    void captionsTitleAndLogo();
    void focusShowsFromTheStart();
    void rightsEnableTheirButtons_data();
    void rightsEnableTheirButtons();
    void screensGetTheSession();
    void screensOpenedByNameNeedTheirRight();
    void oneInstancePerScreen();
    void aScreenNotBuiltSaysSo();
    void aScreenThatFailsToOpenSaysWhy();
    void exitClosesEveryScreen_data();
    void exitClosesEveryScreen();
    void programScreensPlugIn();
    void helpOpensTheStoresPages();
    void helpThatCannotBeShownSaysWhereItIs();
};

void TestMainMenu::captionsTitleAndLogo()
{
    MenuFixture f;
    QCOMPARE(f.menu->objectName(), QStringLiteral("Varnel"));
    QCOMPARE(f.menu->windowTitle(), QStringLiteral("Varnel Store Front"));
    const QStringList captions = { "Store Front", "Customer Setup", "Inventory Setup", "Company Setup", "Reports",
        "Employee Setup", "Barcode Setup", "Database Maintenance", "Change Password", "Help", "Exit" };
    for (int i = 0; i < AllButtons.size(); ++i) {
        QCOMPARE(f.button(AllButtons.at(i))->text(), captions.at(i));
        // Tab order follows the buttons as listed, Store Front first.
        if (i > 0)
            QCOMPARE(f.button(AllButtons.at(i - 1))->nextInFocusChain(), f.button(AllButtons.at(i)));
    }
    QCOMPARE(f.menu->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Varnel v 2.2"));
    QCOMPARE(f.menu->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("X"));
    QCOMPARE(f.menu->findChild<QLabel*>(QStringLiteral("Label18"))->text(), QStringLiteral("-"));
    // The menu writes its logo to a file; exitClosesEveryScreen expects that file gone after exit.
    QVERIFY(QFile::exists(f.menu->logoPath()));
    QVERIFY(!f.menu->findChild<QLabel*>(QStringLiteral("Image2"))->pixmap().isNull());
}

void TestMainMenu::focusShowsFromTheStart()
{
    MenuFixture f;
    f.menu->activateWindow();
    // Focus only lands in an active window, so the test waits for activation before checking it.
    QVERIFY(QTest::qWaitForWindowActive(f.menu.get()));
    QPushButton* storeFront = f.button("cmdStoreFront");
    QVERIFY(storeFront->hasFocus());
    // No key pressed yet: the button with the focus must still look different from one without.
    const QImage focused = storeFront->grab().toImage();
    f.button("cmdCustomer")->setFocus();
    QVERIFY(!storeFront->hasFocus());
    // The same button grabbed after losing focus must give a different image.
    QVERIFY(storeFront->grab().toImage() != focused);
}

void TestMainMenu::rightsEnableTheirButtons_data()
{
    QTest::addColumn<QList<bool>>("rights"); // empty: no EmployeeAccess row at all
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QString>("focus");
    const QStringList always = { "cmdChgPwd", "cmdHelp", "cmdExit" };

    // Each rights list has eight entries in the order addEmployeeWithLogin takes. The focus column
    // is the first enabled button in tab order; with no screen right at all it falls to Change
    // Password.
    QTest::newRow("store front only") << QList<bool> { false, false, false, false, false, false, false, true }
                                      << QStringList { "cmdStoreFront" } + always << "cmdStoreFront";
    QTest::newRow("barcode and reports") << QList<bool> { true, false, false, false, false, false, true, false }
                                         << QStringList { "cmdReports", "cmdBarcode" } + always << "cmdReports";
    QTest::newRow("company, database, employee, inventory")
        << QList<bool> { false, true, false, true, true, true, false, false }
        << QStringList { "cmdInventory", "cmdCompany", "cmdEmployee", "cmdDBMain" } + always << "cmdInventory";
    QTest::newRow("customer only") << QList<bool> { false, false, true, false, false, false, false, false }
                                   << QStringList { "cmdCustomer" } + always << "cmdCustomer";
    QTest::newRow("all") << QList<bool> { true, true, true, true, true, true, true, true } << AllButtons
                         << "cmdStoreFront";
    QTest::newRow("none") << QList<bool> { false, false, false, false, false, false, false, false } << always
                          << "cmdChgPwd";
    QTest::newRow("no rights row") << QList<bool> {} << always << "cmdChgPwd";
}

void TestMainMenu::rightsEnableTheirButtons()
{
    QFETCH(QList<bool>, rights);
    QFETCH(QStringList, enabled);
    QFETCH(QString, focus);
    // The user is set up before the menu opens, as the employee screen would have.
    TempStore setup;
    // Shorter lists, the empty one included, leave the remaining rights false.
    bool given[8] = {};
    for (int i = 0; i < rights.size(); ++i)
        given[i] = rights.at(i);
    addEmployeeWithLogin(
        setup.db(), QStringLiteral("JOHN"), QStringLiteral("John"), QStringLiteral("Doe"), QStringLiteral("pw"), given);
    // Removing the row checks a user with no EmployeeAccess entry at all, not just one whose
    // rights are all off.
    if (rights.isEmpty())
        setup.db().execute("DELETE FROM EmployeeAccess WHERE EmpID = 'JOHN'");

    ScriptedMessages messages;
    AppServices services;
    services.messages = &messages;
    // Only messages are wired here, since the test looks at nothing but button states and focus.
    MainMenu menu(setup.dir(), setup.open(), QStringLiteral("JOHN"), services);

    for (const QString& name : AllButtons) {
        auto* b = menu.findChild<QPushButton*>(name);
        QVERIFY2(b->isEnabled() == enabled.contains(name), qPrintable(name));
    }
    QCOMPARE(menu.focusWidget()->objectName(), focus);
}

void TestMainMenu::screensGetTheSession()
{
    MenuFixture f;
    // Store Front builds the CashRegister screen, as the find below confirms.
    f.button(QStringLiteral("cmdStoreFront"))->click();
    QVERIFY(f.seen);
    QCOMPARE(f.seen, &f.menu->session());
    // The till is set up for the logged-in user but not yet opened.
    QCOMPARE(f.seen->till.cashier(), QStringLiteral("ADMIN"));
    QVERIFY(!f.seen->till.isOpen());
    QCOMPARE(f.seen->store.path(), f.store.dir().path());
    // The session's connection sees the same store, where ADMIN has exactly one log-in row.
    QCOMPARE(test::scalar(f.seen->db, "SELECT COUNT(*) FROM Login WHERE UserName = 'ADMIN'"), 1);
    QCOMPARE(&f.seen->messages, &f.messages);
    QCOMPARE(&f.seen->files, &f.files);
    // The devices come from the fixture's makeDevices.
    QVERIFY(dynamic_cast<RecordingDevices*>(&f.seen->devices));
    QVERIFY(f.menu->screens().find(QStringLiteral("CashRegister")));

    // The session shows a screen by its name, as the register and sales screens do.
    f.seen->show(QStringLiteral("Customer"));
    QVERIFY(f.menu->screens().find(QStringLiteral("Customer")));
    QCOMPARE(f.made[QStringLiteral("Customer")], 1);
}

// The rights hold wherever a screen opens, not only on the menu's buttons.
void TestMainMenu::screensOpenedByNameNeedTheirRight()
{
    MenuFixture f(QStringLiteral("NOBODY")); // a user without an access row has no rights
    QVERIFY(!f.button(QStringLiteral("cmdCustomer"))->isEnabled());
    // Each expect queues the one message the next show must raise. The message names Customer
    // Setup for Customer, and the name as asked for StoreFront and SalesReport.
    f.messages.expect(appText::noRight(QStringLiteral("Customer Setup")));
    f.menu->session().show(QStringLiteral("Customer"));
    f.messages.expect(appText::noRight(QStringLiteral("StoreFront")));
    f.menu->session().show(QStringLiteral("StoreFront"));
    f.messages.expect(appText::noRight(QStringLiteral("SalesReport")));
    f.menu->session().show(QStringLiteral("SalesReport"));
    QCOMPARE(f.made[QStringLiteral("Customer")], 0);
    // Refused screens are not counted among the open ones.
    QCOMPARE(f.menu->screens().openCount(), 0);
    // Changing a password needs no right.
    f.messages.expect(QStringLiteral("This screen is not available in this version."));
    // ChangePass passes the rights check but has no factory registered in this fixture, so it gets
    // the not-available message.
    f.menu->session().show(QStringLiteral("ChangePass"));
}

void TestMainMenu::oneInstancePerScreen()
{
    MenuFixture f;
    f.button(QStringLiteral("cmdCustomer"))->click();
    // QPointer turns null if the screen is deleted, so a rebuild would show up as a different or
    // null pointer.
    QPointer<QWidget> first = f.menu->screens().find(QStringLiteral("Customer"));
    QVERIFY(first);
    first->showMinimized();

    // The second click must bring the minimized screen back rather than build another.
    f.button(QStringLiteral("cmdCustomer"))->click();

    QCOMPARE(f.made[QStringLiteral("Customer")], 1);
    QCOMPARE(f.menu->screens().find(QStringLiteral("Customer")), first.data());
    QCOMPARE(f.menu->screens().openCount(), 1);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isMinimized());
}

void TestMainMenu::aScreenNotBuiltSaysSo()
{
    MenuFixture f;
    // ADMIN has the Company right, so the message comes from Company having no factory in this
    // fixture.
    QVERIFY(f.button(QStringLiteral("cmdCompany"))->isEnabled());
    f.messages.expect(QStringLiteral("This screen is not available in this version."));
    f.button(QStringLiteral("cmdCompany"))->click();
    QCOMPARE(f.menu->screens().openCount(), 0);
}

void TestMainMenu::aScreenThatFailsToOpenSaysWhy()
{
    MenuFixture f;
    // The factory throws a busy DbError. The menu must catch it and show the screen's caption, a
    // plain explanation for Busy, and the raw error text in brackets.
    f.services.screens.add(QStringLiteral("Reports"),
        [](Session&) -> QWidget* { throw DbError(DbError::Kind::Busy, QStringLiteral("database is locked")); });
    f.messages.expect(QStringLiteral("Reports could not be opened.\nThe store is busy with another program and did not "
                                     "answer in time. Please try again in a moment.\n\n(database is locked)"));
    f.button(QStringLiteral("cmdReports"))->click();
    // A screen whose factory threw is not counted as open.
    QCOMPARE(f.menu->screens().openCount(), 0);
}

void TestMainMenu::exitClosesEveryScreen_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit") << "cmdExit";
    // Label3 is the X label; a mouse click on it must exit just as the Exit button does.
    QTest::newRow("X") << "Label3";
    QTest::newRow("window closed") << "close";
}

void TestMainMenu::exitClosesEveryScreen()
{
    QFETCH(QString, how);
    MenuFixture f;
    f.button(QStringLiteral("cmdCustomer"))->click();
    f.button(QStringLiteral("cmdStoreFront"))->click();
    // These pointers go null when the screens are deleted, which is how the test sees they were
    // closed.
    QPointer<QWidget> customer = f.menu->screens().find(QStringLiteral("Customer"));
    QPointer<QWidget> register_ = f.menu->screens().find(QStringLiteral("CashRegister"));
    QVERIFY(customer && register_);
    const QString logo = f.menu->logoPath();
    QVERIFY(QFile::exists(logo));

    if (how == QLatin1String("cmdExit"))
        f.button(how)->click();
    else if (how == QLatin1String("Label3"))
        QTest::mouseClick(f.menu->findChild<QLabel*>(how), Qt::LeftButton);
    else
        f.menu->close();

    QVERIFY(!f.menu->isVisible());
    QVERIFY(!customer);
    QVERIFY(!register_);
    QCOMPARE(f.menu->screens().openCount(), 0);
    // The logo file written for the menu must be removed on exit.
    QVERIFY(!QFile::exists(logo));
}

void TestMainMenu::programScreensPlugIn()
{
    MenuFixture f;
    // Swaps in the program's real screens after the menu is built, so the test relies on the menu
    // reading the fixture's services when a button is clicked.
    f.services.screens = programScreens(f.services.logins);
    f.button(QStringLiteral("cmdStoreFront"))->click();
    f.button(QStringLiteral("cmdCompany"))->click();
    // find with a type gives the screen only if it is of that type.
    QVERIFY(f.menu->screens().find<CashRegisterScreen>(QStringLiteral("CashRegister")));
    QVERIFY(f.menu->screens().find<CompanyScreen>(QStringLiteral("Company")));
    // Inventory Setup and Barcode Setup open their screens instead of saying they are not there.
    f.button(QStringLiteral("cmdInventory"))->click();
    f.button(QStringLiteral("cmdBarcode"))->click();
    QVERIFY(f.menu->screens().find<InvMaintScreen>(QStringLiteral("InvMaint")));
    QVERIFY(f.menu->screens().find<BarcodeScreen>(QStringLiteral("Barcode")));
    // A store without its report files gets them when Reports opens.
    QVERIFY(!QFile::exists(f.store.dir().file(QStringLiteral("Sales Tax.rpt"))));
    f.button(QStringLiteral("cmdReports"))->click();
    auto* reports = f.menu->screens().find<ReportsScreen>(QStringLiteral("Reports"));
    QVERIFY(reports);
    QVERIFY(QFile::exists(f.store.dir().file(QStringLiteral("Sales Tax.rpt"))));
    // The catalogue's dated reports and its previews open by their names.
    QCoreApplication::sendPostedEvents(); // the catalogue's load
    // Sales Tax by date first opens a date range screen registered as SaleTax.
    reports->findChild<QRadioButton*>(QStringLiteral("optSalesTaxDate"))->click();
    reports->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    QVERIFY(f.menu->screens().find<DateRangeScreen>(QStringLiteral("SaleTax")));
    // Customer List is expected to go straight to a ReportPreview, whose job carries the report
    // title.
    reports->findChild<QRadioButton*>(QStringLiteral("optCustList"))->click();
    reports->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    auto* preview = f.menu->screens().find<ReportPreview>(QStringLiteral("ReportPreview"));
    QVERIFY(preview);
    QCOMPARE(preview->job().request().title, QStringLiteral("Customer List"));

    // Exit must close the real screens as well.
    f.button(QStringLiteral("cmdExit"))->click();
    QCOMPARE(f.menu->screens().openCount(), 0);
}

void TestMainMenu::helpOpensTheStoresPages()
{
    MenuFixture f;
    // A store whose pages went missing gets them back.
    const QString index = f.store.dir().helpPath();
    QFile::remove(index);

    f.button(QStringLiteral("cmdHelp"))->click();

    // The URL opened is the local index file, which has been written back before being opened.
    QCOMPARE(f.opened, QList<QUrl> { QUrl::fromLocalFile(index) });
    QFile page(index);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    QVERIFY(html.contains("Logging in"));
    QVERIFY(html.contains("access rights"));

    // Every page the contents link to is there, with its way back to the contents.
    static const QRegularExpression link(QStringLiteral("href=\"([a-z_]+\\.html)\""));
    int pages = 0;
    for (const QRegularExpressionMatch& m : link.globalMatch(QString::fromUtf8(html))) {
        QFile linked(QFileInfo(index).dir().filePath(m.captured(1)));
        QVERIFY2(linked.open(QIODevice::ReadOnly), qPrintable(m.captured(1)));
        QVERIFY2(linked.readAll().contains("href=\"index.html\""), qPrintable(m.captured(1)));
        ++pages;
    }
    // At least six linked pages are expected.
    QVERIFY(pages >= 6);
}

void TestMainMenu::helpThatCannotBeShownSaysWhereItIs()
{
    MenuFixture f;
    // With opening failing, the menu must tell the user where the index lies instead.
    f.openUrlWorks = false;
    f.messages.expect(
        QStringLiteral("The help pages could not be shown. Open %1 in a web browser.").arg(f.store.dir().helpPath()));
    f.button(QStringLiteral("cmdHelp"))->click();
}

QTEST_MAIN(TestMainMenu)
#include "test_main_menu.moc"
