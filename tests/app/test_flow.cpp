// One shift through the program's own windows and screens, wired as main() wires them: log in,
// Store Front, open the register, the sales screen, leave it, and the register closes.
#include "app/app_services.h"
#include "app/launcher.h"
#include "app/login_screen.h"
#include "app/main_menu.h"
#include "devices/devices.h"
#include "register/cash_register_screen.h"
#include "register/register_text.h"
#include "sales/store_front_screen.h"
#include "support/scripted_messages.h"
#include "support/temp_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace varnel;
using varnel::test::scalarText;
using varnel::test::ScriptedFilePicker;
using varnel::test::ScriptedMessages;
using varnel::test::TempStore;
using Answer = varnel::Messages::Answer;

namespace {

// What the event loop would do next: the loads the screens queued when they were shown.
void settle()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace

class TestFlow : public QObject {
    Q_OBJECT
private slots:
    void shiftThroughTheMainMenu();
};

void TestFlow::shiftThroughTheMainMenu()
{
    TempStore store;
    ScriptedMessages messages;
    ScriptedFilePicker files;
    AppServices services;
    services.messages = &messages;
    services.files = &files;
    services.makeDevices = [](const StoreDir&) { return std::make_unique<RecordingDevices>(); };
    services.screens = programScreens();
    Launcher launcher(store.dir(), services);
    launcher.start();

    LoginScreen* login = launcher.loginScreen();
    QVERIFY(login);
    login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("ADMIN"));
    QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("txtPwd")), QStringLiteral("admin"));
    QTest::keyClick(login->findChild<QLineEdit*>(QStringLiteral("txtPwd")), Qt::Key_Return);
    MainMenu* menu = launcher.mainMenu();
    QVERIFY(menu);
    ScreenManager& screens = menu->screens();
    const Till& till = menu->session().till;

    // Store Front opens the register screen, which waits for the count.
    menu->findChild<QPushButton*>(QStringLiteral("cmdStoreFront"))->click();
    settle();
    auto* opening = screens.find<CashRegisterScreen>(QStringLiteral("CashRegister"));
    QVERIFY(opening);
    QVERIFY(opening->isLoaded());
    QLineEdit* count = opening->findChild<QLineEdit*>(QStringLiteral("txtBegCash"));
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("100"));
    QTest::keyClick(count, Qt::Key_Return);

    // The register is open, and the sales screen has taken its place.
    QCOMPARE(till.transNo(), QStringLiteral("ADMIN-1"));
    QVERIFY(!screens.find(QStringLiteral("CashRegister")));
    auto* sales = screens.find<StoreFrontScreen>(QStringLiteral("StoreFront"));
    QVERIFY(sales);
    settle();
    QVERIFY(sales->isVisible());
    QVERIFY(sales->isLoaded());

    // Its "X" hands over to the register screen, which closes the register.
    messages.expect(registerText::registerClosed());
    messages.expectAnswer(registerText::printQuestion(), Answer::No);
    QTest::mouseClick(sales->findChild<QLabel*>(QStringLiteral("Label1")), Qt::LeftButton);
    settle();
    QVERIFY(!screens.find(QStringLiteral("StoreFront")));
    auto* closing = screens.find<CashRegisterScreen>(QStringLiteral("CashRegister"));
    QVERIFY(closing);
    QCOMPARE(messages.unmet(), QStringList());
    QCOMPARE(scalarText(store.db(),
                 "SELECT TransNo || ' ' || BeginningTotal || ' ' || EndingTotal || ' ' || PostDate "
                 "FROM CashRegister"),
        QStringLiteral("ADMIN-1 1000000 1000000 ") + QDate::currentDate().toString(Qt::ISODate));

    closing->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    QVERIFY(!till.isOpen());
    QCOMPARE(screens.openCount(), 0);
}

QTEST_MAIN(TestFlow)
#include "test_flow.moc"
