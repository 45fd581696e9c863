#include "devices/devices.h"
#include "register/cash_register_screen.h"
#include "register/cash_summary.h"
#include "register/register_book.h"
#include "register/register_text.h"
#include "support/scripted_messages.h"
#include "support/temp_store.h"
#include "ui/session.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace varnel;
using varnel::test::scalar;
using varnel::test::scalarText;
using varnel::test::ScriptedMessages;
using varnel::test::TempStore;
using Answer = varnel::Messages::Answer;

namespace {

Money amount(const char* text)
{
    return *moneyFromText(QString::fromLatin1(text));
}

// One logged-in run around the screen, with everything it tells or prints recorded.
struct Run {
    TempStore store;
    ScriptedMessages messages;
    RecordingDevices devices;
    Session session { store.dir() };
    QStringList shown;
    std::unique_ptr<CashRegisterScreen> screen;

    Run()
    {
        session.db = &store.db();
        session.messages = &messages;
        session.devices = &devices;
        session.show = [this](const QString& name) { shown << name; };
        session.cashier = QStringLiteral("CASHIER");
    }

    // Shows the screen as the program does; its load runs from the event queue.
    CashRegisterScreen& open()
    {
        screen = std::make_unique<CashRegisterScreen>(session);
        screen->show();
        QCoreApplication::sendPostedEvents();
        return *screen;
    }

    template <typename T> T* get(const char* name) { return screen->findChild<T*>(QString::fromLatin1(name)); }
    QLineEdit* box(const char* name) { return get<QLineEdit>(name); }
    QStringList boxes()
    {
        QStringList texts;
        for (const char* name : { "txtBegCash", "txtTotalCash", "txtTotalCredit", "txtTotalStore", "txtEndCash" })
            texts << box(name)->text();
        return texts;
    }

    // The shift of the closing example: 100 counted, cash 20 and 30.50, card 40, store credit 15.
    void openShiftWithSales()
    {
        Database& db = store.db();
        session.transNo = RegisterBook(db).openRegister(session.cashier, amount("100"));
        const struct {
            const char* total;
            const char* payType;
        } sales[] = { { "20", "Cash" }, { "30.50", "Cash" }, { "40", "Credit Card" }, { "15", "Store Credit" } };
        qint64 receipt = 0;
        for (const auto& sale : sales)
            db.prepared("INSERT INTO Sale (ReceiptNo, ReceiptTotal, PayType, TransNo) VALUES (?, ?, ?, ?)")
                .with(++receipt, amount(sale.total), QString::fromLatin1(sale.payType), session.transNo)
                .run();
    }

    qint64 registers() { return scalar(store.db(), "SELECT count(*) FROM CashRegister"); }
    qint64 counter() { return scalar(store.db(), "SELECT TransNo FROM TransActionNo"); }
};

} // namespace

class TestCashRegisterScreen : public QObject {
    Q_OBJECT

private slots:
    void startsWaitingForTheCount();
    void opensRegister_data();
    void opensRegister();
    void refusesCountThatIsNoAmount_data();
    void refusesCountThatIsNoAmount();
    void failedOpeningStoresNothing();
    void closesOpenRegister_data();
    void closesOpenRegister();
    void enterAfterClosingOpensNothing();
    void failedClosingKeepsRegisterOpen();
    void unreadableStoreOpensNothing();
    void leaving_data();
    void leaving();
};

void TestCashRegisterScreen::startsWaitingForTheCount()
{
    Run run;
    CashRegisterScreen& screen = run.open();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Cash Register"));
    QCOMPARE(run.boxes(), QStringList({ "0", "0", "0", "0", "0" }));
    QVERIFY(run.get<QPushButton>("cmdSave")->isVisible());
    QVERIFY(!run.get<QPushButton>("cmdClose")->isVisible());
    QCOMPARE(screen.focusWidget(), run.box("txtBegCash"));
    QCOMPARE(run.messages.texts(), QStringList());
}

void TestCashRegisterScreen::opensRegister_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Enter in the count") << true;
    QTest::newRow("Save") << false;
}

void TestCashRegisterScreen::opensRegister()
{
    QFETCH(bool, byEnter);
    Run run;
    run.store.db().execute("UPDATE TransActionNo SET TransNo = 6");
    CashRegisterScreen& screen = run.open();
    run.box("txtBegCash")->setText(QStringLiteral("100"));
    if (byEnter)
        QTest::keyClick(run.box("txtBegCash"), Qt::Key_Return);
    else
        run.get<QPushButton>("cmdSave")->click();

    QCOMPARE(run.session.transNo, QStringLiteral("CASHIER-7"));
    QCOMPARE(scalarText(run.store.db(), "SELECT TransNo || ':' || BeginningTotal FROM CashRegister"),
        QStringLiteral("CASHIER-7:1000000"));
    QCOMPARE(run.counter(), 7);
    QCOMPARE(run.shown, QStringList { "StoreFront" });
    QVERIFY(!screen.isVisible());
    QCOMPARE(run.messages.texts(), QStringList());
}

void TestCashRegisterScreen::refusesCountThatIsNoAmount_data()
{
    QTest::addColumn<QString>("count");
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("negative") << "-5";
}

void TestCashRegisterScreen::refusesCountThatIsNoAmount()
{
    QFETCH(QString, count);
    Run run;
    CashRegisterScreen& screen = run.open();
    QLineEdit* box = run.box("txtBegCash");
    box->setText(count);
    QTest::keyClick(box, Qt::Key_Return);

    QCOMPARE(run.messages.texts(), QStringList { registerText::beginningCashNotAmount() });
    QCOMPARE(run.registers(), 0);
    QCOMPARE(run.counter(), 0);
    QCOMPARE(run.session.transNo, QString());
    QCOMPARE(run.shown, QStringList());
    QVERIFY(screen.isVisible());
    QCOMPARE(screen.focusWidget(), box);
    QCOMPARE(box->selectedText(), count);
}

void TestCashRegisterScreen::failedOpeningStoresNothing()
{
    Run run;
    run.store.db().execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON CashRegister BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    CashRegisterScreen& screen = run.open();
    run.box("txtBegCash")->setText(QStringLiteral("100"));
    run.get<QPushButton>("cmdSave")->click();

    QCOMPARE(run.messages.texts().size(), 1);
    QVERIFY(run.messages.last().startsWith(registerText::openFailed(QString())));
    QVERIFY(run.messages.last().contains(QStringLiteral("disk full")));
    QCOMPARE(run.registers(), 0);
    QCOMPARE(run.counter(), 0);
    QCOMPARE(run.session.transNo, QString());
    QCOMPARE(run.shown, QStringList());
    QVERIFY(screen.isVisible());
}

void TestCashRegisterScreen::closesOpenRegister_data()
{
    QTest::addColumn<QString>("printer"); // the company's PrtType; empty for no company record
    QTest::addColumn<bool>("print");
    QTest::addColumn<QString>("failWith");
    QTest::addColumn<QStringList>("shownAfter");
    QTest::addColumn<QString>("lastMessage");

    const QStringList plain { "100", "50.5", "40", "15", "175.5" };
    const QStringList formatted { "100.00", "50.50", "40.00", "15.00", "175.50" };
    QTest::newRow("no printout") << "Serial" << false << "" << plain << registerText::printQuestion();
    QTest::newRow("serial printout") << "Serial" << true << "" << formatted << registerText::printQuestion();
    QTest::newRow("no company: serial") << "" << true << "" << formatted << registerText::printQuestion();
    QTest::newRow("parallel printout") << "Parallel" << true << "" << formatted << registerText::printQuestion();
    QTest::newRow("printer fails") << "Serial" << true << "port busy" << formatted
                                   << registerText::summaryNotPrinted(QStringLiteral("port busy"));
}

void TestCashRegisterScreen::closesOpenRegister()
{
    QFETCH(QString, printer);
    QFETCH(bool, print);
    QFETCH(QString, failWith);
    QFETCH(QStringList, shownAfter);
    QFETCH(QString, lastMessage);
    Run run;
    if (!printer.isEmpty())
        run.store.db().prepared("INSERT INTO COMPANY (CompName, PrtType) VALUES ('Shop', ?)").with(printer).run();
    run.openShiftWithSales();
    run.devices.failWith = failWith;
    run.messages.answer(print ? Answer::Yes : Answer::No);

    CashRegisterScreen& screen = run.open();

    QCOMPARE(run.messages.texts().mid(0, 2), QStringList({ "The register has been close", "Print Cash Receipts?" }));
    QCOMPARE(run.messages.last(), lastMessage);
    QCOMPARE(run.boxes(), shownAfter);
    QVERIFY(run.get<QPushButton>("cmdClose")->isVisible());
    QVERIFY(!run.get<QPushButton>("cmdSave")->isVisible());
    QCOMPARE(run.session.transNo, QStringLiteral("CASHIER-1"));
    QCOMPARE(scalarText(run.store.db(),
                 "SELECT BeginningTotal || ' ' || TotalCash || ' ' || TotalCredit || ' ' || TotalStoreCredit || ' ' "
                 "|| EndingTotal || ' ' || PostDate FROM CashRegister"),
        QStringLiteral("1000000 505000 400000 150000 1755000 ") + QDate::currentDate().toString(Qt::ISODate));
    QVERIFY(screen.isVisible());

    if (!print || !failWith.isEmpty()) {
        QCOMPARE(run.devices.calls.size(), 0);
        return;
    }
    QCOMPARE(run.devices.calls.size(), 1);
    const RecordingDevices::Call& call = run.devices.calls.first();
    if (printer == QLatin1String("Parallel")) {
        QCOMPARE(call.kind, RecordingDevices::Call::Document);
        QCOMPARE(call.lines.first().text, QStringLiteral("Cashier & Trans #: CASHIER-1"));
        QCOMPARE(call.lines.at(12).text, QStringLiteral("Ending Balance:          175.50"));
        QCOMPARE(call.lines.at(12).fontName, QStringLiteral("Courier"));
    } else {
        QCOMPARE(call.kind, RecordingDevices::Call::Serial);
        QCOMPARE(call.port, QStringLiteral("COM1"));
        QCOMPARE(call.settings, QStringLiteral("9600,N,8,1"));
        QVERIFY(call.bytes.startsWith("Cashier & Trans#: CASHIER-1\r\nSales Date: "));
        QVERIFY(call.bytes.contains("\r\nTotal Cash Sales:           50.50\r\n"));
        QVERIFY(call.bytes.endsWith("\r\nEnding balance:             175.50\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n`\r\n"));
    }
}

void TestCashRegisterScreen::enterAfterClosingOpensNothing()
{
    Run run;
    run.openShiftWithSales();
    run.messages.answer(Answer::No);
    run.open();
    QTest::keyClick(run.box("txtBegCash"), Qt::Key_Return);
    QCOMPARE(run.registers(), 1);
    QCOMPARE(run.counter(), 1);
    QCOMPARE(run.session.transNo, QStringLiteral("CASHIER-1"));
    QCOMPARE(run.shown, QStringList());
}

void TestCashRegisterScreen::failedClosingKeepsRegisterOpen()
{
    Run run;
    run.openShiftWithSales();
    run.store.db().execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON CashRegister BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    run.open();

    // No closing message and no question: nothing was closed.
    QCOMPARE(run.messages.texts().size(), 1);
    QVERIFY(run.messages.last().startsWith(registerText::closeFailed(QString())));
    QVERIFY(run.messages.last().contains(QStringLiteral("disk full")));
    QCOMPARE(scalarText(run.store.db(), "SELECT ifnull(PostDate, 'open') || ' ' || EndingTotal FROM CashRegister"),
        QStringLiteral("open 0"));
    QCOMPARE(run.session.transNo, QStringLiteral("CASHIER-1"));
    // Close would let go of a register that is still open.
    QVERIFY(!run.get<QPushButton>("cmdClose")->isVisible());
    QVERIFY(!run.get<QPushButton>("cmdSave")->isVisible());
}

void TestCashRegisterScreen::unreadableStoreOpensNothing()
{
    Run run;
    run.session.transNo = QStringLiteral("CASHIER-3");
    run.store.db().execute("DROP TABLE CashRegister");
    run.open();
    QCOMPARE(run.messages.texts().size(), 1);
    QVERIFY(run.messages.last().contains(QStringLiteral("neither opened nor closed")));
    QVERIFY(!run.get<QPushButton>("cmdSave")->isEnabled());
    run.box("txtBegCash")->setText(QStringLiteral("100"));
    QTest::keyClick(run.box("txtBegCash"), Qt::Key_Return);
    QCOMPARE(run.session.transNo, QStringLiteral("CASHIER-3"));
    QCOMPARE(run.counter(), 0);
}

void TestCashRegisterScreen::leaving_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("transNoAfter");
    QTest::newRow("Close") << "cmdClose"
                           << "";
    QTest::newRow("X") << "Label6"
                       << "CASHIER-1";
    QTest::newRow("window manager") << ""
                                    << "CASHIER-1";
}

void TestCashRegisterScreen::leaving()
{
    QFETCH(QString, how);
    QFETCH(QString, transNoAfter);
    Run run;
    run.openShiftWithSales();
    run.messages.answer(Answer::No);
    CashRegisterScreen& screen = run.open();

    QTest::mouseClick(run.get<QLabel>("Label8"), Qt::LeftButton);
    QVERIFY(screen.isMinimized());
    screen.showNormal();

    if (how == QLatin1String("cmdClose"))
        run.get<QPushButton>("cmdClose")->click();
    else if (how == QLatin1String("Label6"))
        QTest::mouseClick(run.get<QLabel>("Label6"), Qt::LeftButton);
    else
        screen.close();
    QVERIFY(!screen.isVisible());
    QCOMPARE(run.session.transNo, transNoAfter);
    QCOMPARE(run.registers(), 1);
}

QTEST_MAIN(TestCashRegisterScreen)
#include "test_cash_register_screen.moc"
