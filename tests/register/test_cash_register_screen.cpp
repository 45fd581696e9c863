/*
 * Drives the cash register screen through a test harness and checks what it shows, stores and
 * prints at each step of a shift. When the till's transaction number names an open register,
 * opening the screen closes that register at once. It stores the figures, backs up the store, asks
 * whether to print and fills its boxes. With no open register the screen waits for a beginning
 * count, and a valid count given by Enter or Save opens a register and hands over to the store
 * front. Each message the screen will show is queued on the harness before the action that shows
 * it, in the order it must appear.
 */
#include "data/store.h"
#include "devices/devices.h"
#include "maintenance/closing_backup.h"
#include "maintenance/maintenance_text.h"
#include "register/cash_register_screen.h"
#include "register/cash_summary.h"
#include "register/register_book.h"
#include "register/register_text.h"
#include "support/screen_harness.h"
#include "support/text_room.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace varnel;
using varnel::test::scalar;
using varnel::test::scalarText;
using varnel::test::ScreenHarness;
using varnel::test::textRoom;
using Answer = varnel::Messages::Answer;

namespace {

// Amounts here are literals known to parse, so the optional that moneyFromText returns is taken as
// filled.
Money amount(const char* text)
{
    return *moneyFromText(QString::fromLatin1(text));
}

// The register screen's own look at its boxes and at the shift in the store.
struct Run : ScreenHarness {
    QLineEdit* box(const char* name) { return get<QLineEdit>(name); }
    // Reads the five boxes in screen order: beginning count, cash, credit, store credit and ending
    // balance. Tests compare the whole list, so a value in the wrong box fails.
    QStringList boxes()
    {
        QStringList texts;
        for (const char* name : { "txtBegCash", "txtTotalCash", "txtTotalCredit", "txtTotalStore", "txtEndCash" })
            texts << box(name)->text();
        return texts;
    }

    // The shift of the closing example: 100 counted, cash 20 and 30.50, card 40, store credit 15.
    // The till starts with it open.
    void openShiftWithSales()
    {
        // Opening through RegisterBook stores the record and moves the counter from 0 to 1, so
        // transNo is CASHIER-1, as later checks expect.
        transNo = RegisterBook(db()).openRegister(cashier, amount("100"));
        const struct {
            const char* total;
            const char* payType;
        } sales[] = { { "20", "Cash" }, { "30.50", "Cash" }, { "40", "Credit Card" }, { "15", "Store Credit" } };
        // Receipts run from 1 to 4. Cash sums to 20 + 30.50 = 50.50, and store credit is taken
        // off, so the ending balance is 100 + 50.50 + 40 - 15 = 175.50.
        qint64 receipt = 0;
        for (const auto& sale : sales)
            db().prepared("INSERT INTO Sale (ReceiptNo, ReceiptTotal, PayType, TransNo) VALUES (?, ?, ?, ?)")
                .with(++receipt, amount(sale.total), QString::fromLatin1(sale.payType), transNo)
                .run();
    }
    // The closing's message and question, answered so.
    void expectClosing(Answer print)
    {
        // Both must be queued before the screen opens, because opening it on an open register
        // closes that register straight away and shows these in this order.
        messages.expect(registerText::registerClosed());
        messages.expectAnswer(registerText::printQuestion(), print);
    }

    qint64 registers() { return scalar(db(), "SELECT count(*) FROM CashRegister"); }
    // The counter reads 0 in a fresh harness store, as the refusal tests check.
    qint64 counter() { return scalar(db(), "SELECT TransNo FROM TransActionNo"); }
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
    void closesOverWrappedTotals();
    void failedClosingKeepsRegisterOpen();
    void closingBacksUpTheStore();
    void closingWithBackupsTurnedOff();
    void failedBackupStillCloses();
    void unreadableStoreOpensNothing();
    void leaving_data();
    void leaving();
};

// With no register in the till the screen shows zeros, offers Save but not Close, and puts the
// cursor in the beginning count.
void TestCashRegisterScreen::startsWaitingForTheCount()
{
    Run run;
    CashRegisterScreen& screen = run.open<CashRegisterScreen>();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Cash Register"));
    QCOMPARE(run.boxes(), QStringList({ "0", "0", "0", "0", "0" }));
    QVERIFY(run.get<QPushButton>("cmdSave")->isVisible());
    QVERIFY(!run.get<QPushButton>("cmdClose")->isVisible());
    QCOMPARE(screen.focusWidget(), run.box("txtBegCash"));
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
    // With the counter at 6 the next opening takes number 7. The till gets CASHIER-7 and the
    // counter is left at 7.
    run.db().execute("UPDATE TransActionNo SET TransNo = 6");
    CashRegisterScreen& screen = run.open<CashRegisterScreen>();
    run.box("txtBegCash")->setText(QStringLiteral("100"));
    if (byEnter)
        QTest::keyClick(run.box("txtBegCash"), Qt::Key_Return);
    else
        run.get<QPushButton>("cmdSave")->click();

    QCOMPARE(run.till().transNo(), QStringLiteral("CASHIER-7"));
    // BeginningTotal is stored in ten-thousandths, so 100 becomes 1000000.
    QCOMPARE(scalarText(run.db(), "SELECT TransNo || ':' || BeginningTotal FROM CashRegister"),
        QStringLiteral("CASHIER-7:1000000"));
    QCOMPARE(run.counter(), 7);
    // Opening hands over to the store front, which the harness records by name, and hides the
    // register screen.
    QCOMPARE(run.shown, QStringList { "StoreFront" });
    QVERIFY(!screen.isVisible());
}

void TestCashRegisterScreen::refusesCountThatIsNoAmount_data()
{
    // Each row pairs a bad count with the way the box is left. Tab leaves by a focus change alone.
    // Save makes the box lose focus and also makes the button check the count.
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("leaveBy");
    QTest::newRow("letters") << "abc"
                             << "Enter";
    QTest::newRow("empty") << ""
                           << "Enter";
    QTest::newRow("negative") << "-5"
                              << "Enter";
    QTest::newRow("a comma for a point") << "12,34"
                                         << "Save";
    QTest::newRow("beyond the range") << "100000000"
                                      << "Enter";
    QTest::newRow("negative, left by Tab") << "-5"
                                           << "Tab";
    QTest::newRow("a comma for a point, left by Tab") << "12,34"
                                                      << "Tab";
}

void TestCashRegisterScreen::refusesCountThatIsNoAmount()
{
    QFETCH(QString, count);
    QFETCH(QString, leaveBy);
    Run run;
    CashRegisterScreen& screen = run.open<CashRegisterScreen>();
    QLineEdit* box = run.box("txtBegCash");
    // Focus plus a full selection make the typed keys replace the box's 0. For the empty row,
    // Backspace clears it.
    box->setFocus();
    box->selectAll();
    if (count.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, count);
    // Said once, also where leaving the box and pressing Save both look at the count.
    run.messages.expect(registerText::beginningCashNotAmount());
    if (leaveBy == QLatin1String("Save"))
        QTest::mouseClick(run.get<QPushButton>("cmdSave"), Qt::LeftButton);
    else
        QTest::keyClick(box, leaveBy == QLatin1String("Tab") ? Qt::Key_Tab : Qt::Key_Return);

    // Nothing is stored and the counter is untouched, so a refused count uses up no number.
    QCOMPARE(run.registers(), 0);
    QCOMPARE(run.counter(), 0);
    QCOMPARE(run.till().transNo(), QString());
    QCOMPARE(run.shown, QStringList());
    QVERIFY(screen.isVisible());
    // Focus returns to the box with the bad text selected, so the next count typed replaces it,
    // which the retry below relies on.
    QCOMPARE(screen.focusWidget(), box);
    QCOMPARE(box->selectedText(), count);

    // Put right, the count opens the register without a further word.
    QTest::keyClicks(box, "100");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(scalarText(run.db(), "SELECT TransNo || ':' || BeginningTotal FROM CashRegister"),
        QStringLiteral("CASHIER-1:1000000"));
}

void TestCashRegisterScreen::failedOpeningStoresNothing()
{
    Run run;
    // The trigger makes the INSERT fail inside the database with the given detail.
    run.db().execute("CREATE TRIGGER refuse BEFORE INSERT ON CashRegister BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    CashRegisterScreen& screen = run.open<CashRegisterScreen>();
    run.box("txtBegCash")->setText(QStringLiteral("100"));
    // Only the start of the message is matched, since it ends with the database's own detail,
    // which is checked below.
    run.messages.expectStart(registerText::openFailed(QString()));
    run.get<QPushButton>("cmdSave")->click();

    QVERIFY(run.messages.last().contains(QStringLiteral("disk full")));
    QCOMPARE(run.registers(), 0);
    QCOMPARE(run.counter(), 0);
    QCOMPARE(run.till().transNo(), QString());
    QCOMPARE(run.shown, QStringList());
    QVERIFY(screen.isVisible());
}

void TestCashRegisterScreen::closesOpenRegister_data()
{
    QTest::addColumn<QString>("printer"); // the company's PrtType; empty for no company record
    QTest::addColumn<bool>("print");
    QTest::addColumn<QString>("failWith");
    QTest::addColumn<QStringList>("shownAfter");

    // Without a printout the boxes show the plain amount text. Once printing is asked for they
    // show two decimals, even when the printer then fails.
    const QStringList plain { "100", "50.5", "40", "15", "175.5" };
    const QStringList formatted { "100.00", "50.50", "40.00", "15.00", "175.50" };
    QTest::newRow("no printout") << "Serial" << false << "" << plain;
    QTest::newRow("serial printout") << "Serial" << true << "" << formatted;
    QTest::newRow("no company: serial") << "" << true << "" << formatted;
    QTest::newRow("parallel printout") << "Parallel" << true << "" << formatted;
    QTest::newRow("printer fails") << "Serial" << true << "port busy" << formatted;
}

void TestCashRegisterScreen::closesOpenRegister()
{
    QFETCH(QString, printer);
    QFETCH(bool, print);
    QFETCH(QString, failWith);
    QFETCH(QStringList, shownAfter);
    Run run;
    // An empty printer column leaves COMPANY without a row, and the screen then prints serially.
    if (!printer.isEmpty())
        run.db().prepared("INSERT INTO COMPANY (CompName, PrtType) VALUES ('Shop', ?)").with(printer).run();
    run.openShiftWithSales();
    // A non-empty failWith makes the recording devices throw instead of recording, so a failed
    // print leaves no call.
    run.devices.failWith = failWith;
    run.messages.expect(QStringLiteral("The register has been close"));
    run.messages.expectAnswer(QStringLiteral("Print Cash Receipts?"), print ? Answer::Yes : Answer::No);
    if (!failWith.isEmpty())
        run.messages.expect(registerText::summaryNotPrinted(failWith));

    // Opening the screen on the till's open register carries out the whole closing that the checks
    // below inspect.
    CashRegisterScreen& screen = run.open<CashRegisterScreen>();

    QCOMPARE(run.boxes(), shownAfter);
    QVERIFY(run.get<QPushButton>("cmdClose")->isVisible());
    QVERIFY(!run.get<QPushButton>("cmdSave")->isVisible());
    QCOMPARE(run.till().transNo(), QStringLiteral("CASHIER-1"));
    // The figures are stored in ten-thousandths (100, 50.50, 40, 15 and 175.50), with today's date
    // as PostDate.
    QCOMPARE(scalarText(run.db(),
                 "SELECT BeginningTotal || ' ' || TotalCash || ' ' || TotalCredit || ' ' || TotalStoreCredit || ' ' "
                 "|| EndingTotal || ' ' || PostDate FROM CashRegister"),
        QStringLiteral("1000000 505000 400000 150000 1755000 ") + QDate::currentDate().toString(Qt::ISODate));
    // The screen stays up after closing, with Close shown in place of Save.
    QVERIFY(screen.isVisible());

    if (!print || !failWith.isEmpty()) {
        QCOMPARE(run.devices.calls.size(), 0);
        return;
    }
    QCOMPARE(run.devices.calls.size(), 1);
    const RecordingDevices::Call& call = run.devices.calls.first();
    // The parallel printout is a document of lines, and index 12 is the ending balance after the
    // caption block and its blank spacers. Serial output goes to COM1 as bytes joined by CR LF.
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
    run.expectClosing(Answer::No);
    run.open<CashRegisterScreen>();
    // Enter in the count box after a closing opens no second register. The till keeps CASHIER-1
    // until Close is clicked, and no other screen is shown.
    QTest::keyClick(run.box("txtBegCash"), Qt::Key_Return);
    QCOMPARE(run.registers(), 1);
    QCOMPARE(run.counter(), 1);
    QCOMPARE(run.till().transNo(), QStringLiteral("CASHIER-1"));
    QCOMPARE(run.shown, QStringList());
}

void TestCashRegisterScreen::closesOverWrappedTotals()
{
    Run run;
    run.transNo = RegisterBook(run.db()).openRegister(run.cashier, amount("100"));
    // Two sales whose totals a discount of -922337203685477 wrapped, before amounts had a range.
    for (const qint64 receipt : { 1, 2 }) {
        run.db()
            .prepared("INSERT INTO Sale (ReceiptNo, ReceiptTotal, PayType, TransNo) VALUES (?, ?, 'Cash', ?)")
            .with(receipt, Money::fromUnits(-9223372036854662616), run.transNo)
            .run();
    }
    run.expectClosing(Answer::No);
    run.open<CashRegisterScreen>();

    QVERIFY(run.get<QPushButton>("cmdClose")->isVisible());
    // The closing went through even over sums beyond the range, so PostDate is set.
    QVERIFY(!scalarText(run.db(), "SELECT PostDate FROM CashRegister").isEmpty());
    // Every box holds the longest amount anyone may type; the far longer sums show their sign.
    for (const char* name : { "txtBegCash", "txtTotalCash", "txtTotalCredit", "txtTotalStore", "txtEndCash" }) {
        QLineEdit* box = run.box(name);
        const QFontMetrics metrics(box->font());
        QVERIFY2(metrics.horizontalAdvance(QStringLiteral("-99,999,999.9999")) <= textRoom(box), name);
        if (metrics.horizontalAdvance(box->text()) > textRoom(box))
            QVERIFY2(box->text().startsWith(QLatin1Char('-')) && box->cursorPosition() == 0, name);
    }
    // The two wrapped sales sum to the clamped negative limit, shown in full with four decimals.
    // The book's tests check the same clamp in units.
    QCOMPARE(run.box("txtTotalCash")->text(), QStringLiteral("-922337203685477.5807"));

    // Closed, the register lets a new one be opened.
    run.get<QPushButton>("cmdClose")->click();
    // Close makes the till let go of the number, and only then can a new register be opened.
    QCOMPARE(run.till().transNo(), QString());
    run.open<CashRegisterScreen>();
    run.box("txtBegCash")->setText(QStringLiteral("50"));
    run.get<QPushButton>("cmdSave")->click();
    // The first opening moved the counter to 1, so the second gets 2.
    QCOMPARE(run.till().transNo(), QStringLiteral("CASHIER-2"));
    QCOMPARE(run.registers(), 2);
}

void TestCashRegisterScreen::failedClosingKeepsRegisterOpen()
{
    Run run;
    run.openShiftWithSales();
    run.db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON CashRegister BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // No closing message and no question: nothing was closed.
    run.messages.expectStart(registerText::closeFailed(QString()));
    run.open<CashRegisterScreen>();

    // The failure message ends with the database's detail.
    QVERIFY(run.messages.last().contains(QStringLiteral("disk full")));
    // ifnull shows that the record still has no PostDate, and its EndingTotal is still 0.
    QCOMPARE(scalarText(run.db(), "SELECT ifnull(PostDate, 'open') || ' ' || EndingTotal FROM CashRegister"),
        QStringLiteral("open 0"));
    QCOMPARE(run.till().transNo(), QStringLiteral("CASHIER-1"));
    // Close would let go of a register that is still open.
    QVERIFY(!run.get<QPushButton>("cmdClose")->isVisible());
    // Save is hidden as well, so the screen offers neither action.
    QVERIFY(!run.get<QPushButton>("cmdSave")->isVisible());
}

void TestCashRegisterScreen::closingBacksUpTheStore()
{
    Run run;
    run.openShiftWithSales();
    run.expectClosing(Answer::No);
    run.open<CashRegisterScreen>();

    // Backups go into a backups folder under the store's folder, and one closing makes one file.
    const QDir folder(run.store.dir().file(QStringLiteral("backups")));
    const QStringList backups = folder.entryList(QDir::Files);
    QCOMPARE(backups.size(), 1);
    // The file name must be one that isClosingBackupName recognises.
    QVERIFY2(isClosingBackupName(backups.first()), qPrintable(backups.first()));
    // Taken after the closing was stored: the copy holds the closed register.
    auto copy = Database::open(folder.filePath(backups.first()), storeKey(), Database::Mode::ReadOnly);
    QCOMPARE(scalarText(*copy, "SELECT TransNo || ' ' || EndingTotal || ' ' || PostDate FROM CashRegister"),
        QStringLiteral("CASHIER-1 1755000 ") + QDate::currentDate().toString(Qt::ISODate));
}

void TestCashRegisterScreen::closingWithBackupsTurnedOff()
{
    Run run;
    run.openShiftWithSales();
    // Writing on-close=no into the store's settings file turns the closing backup off. The closing
    // itself still stores its figures.
    QFile ini(run.store.dir().settingsPath());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[backup]\non-close=no\n");
    ini.close();
    run.expectClosing(Answer::No);
    run.open<CashRegisterScreen>();

    QCOMPARE(scalarText(run.db(), "SELECT EndingTotal FROM CashRegister"), QStringLiteral("1755000"));
    // Not even the backups folder is created.
    QVERIFY(!QFileInfo::exists(run.store.dir().file(QStringLiteral("backups"))));
}

void TestCashRegisterScreen::failedBackupStillCloses()
{
    Run run;
    run.openShiftWithSales();
    // The backups' folder would be a file of the store's folder: no backup can be taken.
    QFile ini(run.store.dir().settingsPath());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[backup]\nfolder=pos-e.mdb\n");
    ini.close();
    // The messages come in order: the closed message, then the backup failure, then the print
    // question. A failed backup does not stop the closing.
    run.messages.expect(registerText::registerClosed());
    run.messages.expectStart(maintenanceText::closingBackupFailed(QString()).trimmed());
    run.messages.expectAnswer(registerText::printQuestion(), Answer::No);
    run.open<CashRegisterScreen>();

    // The second message shown is the backup failure.
    QVERIFY2(run.messages.texts().at(1).contains(QStringLiteral("could not be made")),
        qPrintable(run.messages.texts().at(1)));
    QCOMPARE(scalarText(run.db(), "SELECT EndingTotal || ' ' || PostDate FROM CashRegister"),
        QStringLiteral("1755000 ") + QDate::currentDate().toString(Qt::ISODate));
    QVERIFY(run.get<QPushButton>("cmdClose")->isVisible());
    QCOMPARE(run.till().transNo(), QStringLiteral("CASHIER-1"));

    // The next closing tries again, and with the setting mended it is taken.
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.close();
    // Close clears the till, and Save with 50 opens CASHIER-2. Reopening the screen on that
    // register closes it and takes the backup.
    run.get<QPushButton>("cmdClose")->click();
    run.open<CashRegisterScreen>();
    run.box("txtBegCash")->setText(QStringLiteral("50"));
    run.get<QPushButton>("cmdSave")->click();
    // The sales screen is a name the harness records; the till holds the new register.
    run.expectClosing(Answer::No);
    run.open<CashRegisterScreen>();
    // Only the second closing produced a file.
    QCOMPARE(QDir(run.store.dir().file(QStringLiteral("backups"))).entryList(QDir::Files).size(), 1);
}

void TestCashRegisterScreen::unreadableStoreOpensNothing()
{
    Run run;
    // The till names a register while the CashRegister table is gone, so the screen cannot tell
    // whether that register is open or closed.
    run.transNo = QStringLiteral("CASHIER-3");
    run.db().execute("DROP TABLE CashRegister");
    run.messages.expectStart(registerText::stateUnknown(QString()));
    run.open<CashRegisterScreen>();
    QVERIFY(run.messages.last().contains(QStringLiteral("neither opened nor closed")));
    // Save is disabled and Enter does nothing: the till keeps CASHIER-3 and the counter stays at
    // 0.
    QVERIFY(!run.get<QPushButton>("cmdSave")->isEnabled());
    run.box("txtBegCash")->setText(QStringLiteral("100"));
    QTest::keyClick(run.box("txtBegCash"), Qt::Key_Return);
    QCOMPARE(run.till().transNo(), QStringLiteral("CASHIER-3"));
    QCOMPARE(run.counter(), 0);
}

void TestCashRegisterScreen::leaving_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("transNoAfter");
    // Only Close lets go of the register number. The Label6 X and the window manager hide the
    // screen but leave CASHIER-1 in the till.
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
    run.expectClosing(Answer::No);
    CashRegisterScreen& screen = run.open<CashRegisterScreen>();

    // Clicking Label8 minimises the screen, and showNormal brings it back before each way of
    // leaving is tried.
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
    QCOMPARE(run.till().transNo(), transNoAfter);
    // Leaving the screen never removes the closed record.
    QCOMPARE(run.registers(), 1);
}

QTEST_MAIN(TestCashRegisterScreen)
#include "test_cash_register_screen.moc"
