/*
 * Drives the sales screen through its harness with real key, mouse and button events on the demo
 * store. It then checks the ticket list, the money boxes, the customer lines, focus, the messages
 * said and the rows written to the database. Each test builds a fresh Run and may change the store
 * with SQL before open(), so the screen loads the changed rows. It sets expected messages or
 * answers on run.messages before the action that raises them. Helpers on Run find widgets by
 * object name. Amounts read back as the boxes format them, such as 5.4 for 5.40, while stored sums
 * are whole ten-thousandths.
 */
#include "core/dates.h"
#include "core/text.h"
#include "devices/devices.h"
#include "sales/receipt.h"
#include "sales/sale_book.h"
#include "sales/sales_text.h"
#include "sales/store_front_screen.h"
#include "sales/ticket_line_delegate.h"
#include "support/screen_harness.h"
#include "support/text_room.h"
#include "ui/kit_text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

using namespace varnel;
using varnel::test::scalar;
using varnel::test::scalarText;
using varnel::test::ScreenHarness;
using varnel::test::TempStore;
using varnel::test::textRoom;
using Answer = varnel::Messages::Answer;

namespace {

// The demo store's first customer by name, and the lines the screen shows for them.
const QString AlvarezCard = QStringLiteral("4000000001");
// The three lines lstCust holds, in this order, once Alvarez is chosen by card or by picker; tests
// compare whole lists, so an extra or reordered line fails them.
const QStringList AlvarezLines { "Alvarez, Maria", "12 Oak St", "Springfield, IL 62701" };
// Scanned alone it gives a sub-total of 4.99 and tax 4.99 × 0.0825 = 0.411675, shown as 0.41, so a
// total of 5.4; most tests build on this ticket.
const QString Batteries = QStringLiteral("BAT-AA4"); // 4.99, taxable at 8.25
// Adding it raises the sub-total but not the tax: with one pack of batteries, 4.99 + 1.10 = 6.09,
// tax still 0.41, total 6.5.
const QString Candy = QStringLiteral("CANDY-BAR"); // 1.10, not taxable

// A run with an open register around the sales screen, on the demo store, and the screen's own
// look at its controls.
struct Run : ScreenHarness {
    // Built over TempStore::Kind::Demo, which holds the customers, parts and prices that the
    // expected values below are worked from.
    Run()
        : ScreenHarness(TempStore::Kind::Demo)
    {
        // Sets the register's transaction number before any screen opens; a stored sale records it
        // as TransNo, and refusesSale empties it to try a sale with no register.
        transNo = QStringLiteral("CASHIER-1");
    }

    // Opens the sales screen through the harness and returns it; tests that change the store do so
    // before this call so the screen loads their rows.
    StoreFrontScreen& open() { return ScreenHarness::open<StoreFrontScreen>(); }
    // Casts screen() to StoreFrontScreen, so it is only valid once open() has opened one.
    const Ticket& ticket() { return static_cast<StoreFrontScreen*>(screen())->ticket(); }

    // Typed lookups by object name, each wrapping the harness's get<> for the widget class that
    // control is on the sales screen.
    QLineEdit* box(const char* name) { return get<QLineEdit>(name); }
    QComboBox* picker(const char* name) { return get<QComboBox>(name); }
    QListWidget* list(const char* name) { return get<QListWidget>(name); }
    QAbstractButton* option(const char* name) { return get<QAbstractButton>(name); }

    // Reads the part's UPC from Inventory so scan() types what a scanner would send for that part.
    QString upcOf(const QString& partNo)
    {
        return scalarText(
            db(), QStringLiteral("SELECT UPCNo FROM Inventory WHERE PartNo = '%1'").arg(partNo).toUtf8().constData());
    }
    // A scanner types into the entry box, where the focus waits for it.
    void scan(const QString& partNo) { typeItem(upcOf(partNo)); }
    // Focus is set first so the keys land where the screen waits for a scanner, and so tests can
    // check where focus went after the lookup.
    void typeItem(const QString& keys)
    {
        box("txtSalesItem")->setFocus();
        QTest::keyClicks(box("txtSalesItem"), keys);
    }

    // Text of every row of the ticket list, tab-separated as part number, quantity, description,
    // unit price and line total.
    QStringList ticketLines()
    {
        QStringList lines;
        for (int i = 0; i < list("lstPartNo")->count(); ++i)
            lines << list("lstPartNo")->item(i)->text();
        return lines;
    }
    // The same walk as ticketLines for any list widget named, used for the customer lines in
    // lstCust.
    QStringList lines(const char* name)
    {
        QStringList texts;
        for (int i = 0; i < list(name)->count(); ++i)
            texts << list(name)->item(i)->text();
        return texts;
    }
    // Sub-total, tax, discount, total and cash due as the boxes read.
    QStringList money()
    {
        // Expected lists in the tests give these five boxes in this order, such as { "4.99",
        // "0.41", "0.00", "5.4", "0.00" } for one pack of batteries.
        QStringList texts;
        for (const char* name : { "txtSubTotal", "txtTax", "txtDisc", "txtGrandTotal", "txtCashDue" })
            texts << box(name)->text();
        return texts;
    }
    // Replaces the box's whole text: selectAll makes the first key overwrite it, and for an empty
    // text a Backspace deletes the selection, so the box ends empty rather than unchanged.
    void typeInto(const char* name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus();
        b->selectAll();
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Backspace);
        else
            QTest::keyClicks(b, text);
    }

    // Runs a one-value query and returns it as a number; sales() counts stored Sale rows, which
    // refused or failed saves are checked to leave at zero.
    qint64 count(const char* sql) { return scalar(db(), sql); }
    qint64 sales() { return count("SELECT count(*) FROM Sale"); }
};

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data supplies the rows for
// which the slot of the same name runs once each.
class TestStoreFrontScreen : public QObject {
    Q_OBJECT

private slots:
    void opensReadyForASale();
    void scanning_data();
    void scanning();
    void pickingPart();
    void leavingPickerUntaken_data();
    void leavingPickerUntaken();
    void pickingCustomer();
    void customerCard_data();
    void customerCard();
    void removingLines();
    void longestContentShows_data();
    void longestContentShows();
    void discount_data();
    void discount();
    void cashDueFollowsTotal();
    void cashTendered_data();
    void cashTendered();
    void registersSale_data();
    void registersSale();
    void refusesSale_data();
    void refusesSale();
    void failingStoreKeepsSale();
    void leaving_data();
    void leaving();
    void unreadableStoreOpensNoScreen();
};

void TestStoreFrontScreen::opensReadyForASale()
{
    Run run;
    // Seeds the receipt counter at 41 so the receipt box, which shows the next number, must read
    // 42.
    run.db().execute("UPDATE ReceiptNo SET RecNo = 41");
    StoreFrontScreen& screen = run.open();

    QCOMPARE(screen.windowTitle(), QStringLiteral("StoreFront"));
    QCOMPARE(run.focus(), run.box("txtUPC"));
    QCOMPARE(run.money(), QStringList({ "0.00", "0.00", "0.00", "0.00", "0.00" }));
    QCOMPARE(run.box("txtReceipt")->text(), QStringLiteral("42"));
    QCOMPARE(run.box("txtRecDate")->text(), typedDateText(QDate::currentDate()));
    // The demo store's pickers list 10 customers and 30 parts; a customer line reads as the ID,
    // two spaces, then the name.
    QCOMPARE(run.picker("combCustID")->count(), 10);
    QCOMPARE(run.picker("combCustID")->itemText(0), QStringLiteral("AIA-1  Alvarez, Maria"));
    QCOMPARE(run.picker("combPartNo")->count(), 30);
    QCOMPARE(run.picker("combPartNo")->currentText(), QString());
    // Filling the pickers picks nobody: no customer is shown until one is scanned or picked.
    QCOMPARE(run.lines("lstCust"), QStringList());
    QCOMPARE(run.get<QPlainTextEdit>("txtComm")->toPlainText(), QString());
    for (const char* name : { "optCash", "optCreditCard", "optStoreCredit" })
        QVERIFY(!run.option(name)->isChecked());
    // The cash box and its label stay hidden until the cash option is chosen, as
    // cashDueFollowsTotal checks in turn.
    QVERIFY(!run.box("txtCash")->isVisible());
    QVERIFY(!run.get<QLabel>("Label18")->isVisible());
    // Totals are computed, not typed: sub-total and tax are read-only and total and cash due
    // disabled, while the discount box stays editable for the tests below.
    QVERIFY(run.box("txtSubTotal")->isReadOnly() && run.box("txtTax")->isReadOnly());
    QVERIFY(!run.box("txtGrandTotal")->isEnabled() && !run.box("txtCashDue")->isEnabled());
    QVERIFY(run.get<QPlainTextEdit>("txtComm")->isReadOnly());

    // Tab walks the controls in the order the cashier works through a sale.
    const QStringList order { "txtUPC", "combCustID", "txtSalesItem", "combPartNo", "optCash", "optCreditCard",
        "optStoreCredit", "lstPartNo", "txtCash", "cmdSave", "txtDisc", "cmdClear" };
    // Walks the focus chain from txtUPC, keeping the first visit of each listed name and ignoring
    // other widgets, so unlisted controls may sit between them; the 80-step bound ends the loop if
    // the chain cycles before all twelve are seen.
    QStringList walked;
    QWidget* w = run.box("txtUPC");
    for (int i = 0; i < 80 && walked.size() < order.size(); ++i, w = w->nextInFocusChain()) {
        if (order.contains(w->objectName()) && !walked.contains(w->objectName()))
            walked << w->objectName();
    }
    QCOMPARE(walked, order);
}

void TestStoreFrontScreen::scanning_data()
{
    QTest::addColumn<QStringList>("scans"); // part numbers, or "12:" and the digits typed as they are
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("money");
    QTest::addColumn<QString>("entryAfter");
    QTest::addColumn<QString>("message");

    // Tax 4.99 × 0.0825 rounds to 0.41, and 4.99 + 0.41 = 5.40 reads 5.4.
    QTest::newRow("one taxable part") << QStringList { Batteries } << 1
                                      << QStringList { "4.99", "0.41", "0.00", "5.4", "0.00" } << ""
                                      << "";
    // Each scan adds its own line rather than raising a quantity; tax 9.98 × 0.0825 = 0.82335
    // shows as 0.82, and the total 10.80 reads 10.8.
    QTest::newRow("the same part twice: two lines")
        << QStringList { Batteries, Batteries } << 2 << QStringList { "9.98", "0.82", "0.00", "10.8", "0.00" } << ""
        << "";
    QTest::newRow("untaxed part") << QStringList { Candy } << 1 << QStringList { "1.1", "0.00", "0.00", "1.1", "0.00" }
                                  << ""
                                  << "";
    // Twelve typed digits are not yet looked up: no line is added and the digits stay in the entry
    // box.
    QTest::newRow("12 characters add nothing")
        << QStringList { "12:012345600001" } << 0 << QStringList { "0.00", "0.00", "0.00", "0.00", "0.00" }
        << "012345600001"
        << "";
    // A thirteen-digit code with no part raises the message naming it and leaves the entry box
    // empty.
    QTest::newRow("unknown UPC") << QStringList { "12:9999999999999" } << 0
                                 << QStringList { "0.00", "0.00", "0.00", "0.00", "0.00" } << ""
                                 << salesText::unknownPartUpc(QStringLiteral("9999999999999"));
}

void TestStoreFrontScreen::scanning()
{
    QFETCH(QStringList, scans);
    QFETCH(QString, message);
    Run run;
    run.open();
    // The expectation goes in first because the message is said during the key clicks below.
    if (!message.isEmpty())
        run.messages.expect(message);
    for (const QString& scan : scans) {
        // Rows starting with 12: are typed raw through typeItem with the prefix cut off by mid(3);
        // the others are turned into their UPC and scanned.
        if (scan.startsWith(QLatin1String("12:")))
            run.typeItem(scan.mid(3));
        else
            run.scan(scan);
    }
    QTEST(int(run.ticketLines().size()), "lines");
    QTEST(run.money(), "money");
    QTEST(run.box("txtSalesItem")->text(), "entryAfter");
    // Whatever the outcome, focus stays in the entry box, ready for the next scan.
    QCOMPARE(run.focus(), run.box("txtSalesItem"));
    if (scans.first() == Batteries)
        QCOMPARE(run.ticketLines().first(), QStringLiteral("BAT-AA4\t1 \tAA Batteries 4 pack\t4.99\t4.99"));
}

void TestStoreFrontScreen::pickingPart()
{
    Run run;
    run.open();
    QComboBox* picker = run.picker("combPartNo");
    picker->setFocus();
    QTest::keyClicks(picker, "c");
    // Completing is not picking: nothing on the ticket yet, and the cashier types on.
    QCOMPARE(picker->currentText(), QStringLiteral("CABLE-USB  USB Cable 1m"));
    QCOMPARE(run.ticketLines(), QStringList());
    QTest::keyClicks(picker, "an");
    QCOMPARE(picker->currentText(), QStringLiteral("CANDY-BAR  Chocolate Bar"));
    QCOMPARE(run.ticketLines(), QStringList());
    QCOMPARE(run.focus(), picker);

    // Return takes the completed line: it is added once, the picker is cleared and focus goes to
    // txtSalesItem for the next scan.
    QTest::keyClick(picker, Qt::Key_Return);
    QCOMPARE(run.ticketLines(), QStringList { "CANDY-BAR\t1 \tChocolate Bar\t1.1\t1.1" });
    QCOMPARE(run.money(), QStringList({ "1.1", "0.00", "0.00", "1.1", "0.00" }));
    QCOMPARE(picker->currentText(), QString());
    QCOMPARE(run.focus(), run.box("txtSalesItem"));

    // A part taken out of the catalogue since the screen opened is not sold.
    run.db().execute("UPDATE Inventory SET Inactive = 1 WHERE PartNo = 'YOYO'");
    picker->setFocus();
    QTest::keyClicks(picker, "y");
    run.messages.expect(salesText::unknownPartNo(QStringLiteral("YOYO")));
    QTest::keyClick(picker, Qt::Key_Return);
    QCOMPARE(run.ticketLines().size(), 1);
    QCOMPARE(picker->currentText(), QString());

    // A line chosen from the open list is taken at once.
    picker->showPopup();
    picker->view()->setCurrentIndex(picker->model()->index(1, 0));
    QTest::keyClick(picker->view(), Qt::Key_Return);
    QCOMPARE(run.ticketLines().size(), 2);
    QVERIFY(run.ticketLines().last().startsWith(QLatin1String("BAT-AA4\t")));
    QCOMPARE(picker->currentText(), QString());
    QCOMPARE(run.focus(), run.box("txtSalesItem"));
}

void TestStoreFrontScreen::leavingPickerUntaken_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("completed");
    QTest::addColumn<QString>("card"); // typed into the UPC box first
    QTest::addColumn<QStringList>("customerAfter");
    QTest::newRow("part") << "combPartNo"
                          << "ham"
                          << "HAMMER-16  Claw Hammer 16 oz"
                          << "" << QStringList();
    QTest::newRow("customer") << "combCustID"
                              << "ch"
                              << "CLI-3  Chen, Li"
                              << "" << QStringList();
    // The card is typed first so Alvarez is already shown; completing Chen and tabbing away must
    // leave Alvarez's lines rather than clear or replace them.
    QTest::newRow("customer over a card") << "combCustID"
                                          << "ch"
                                          << "CLI-3  Chen, Li" << AlvarezCard << AlvarezLines;
}

// A line that only completed is not chosen: Tab leaves the picker empty, so nothing on the screen
// looks chosen that the sale would not use.
void TestStoreFrontScreen::leavingPickerUntaken()
{
    QFETCH(QString, picker);
    QFETCH(QString, typed);
    QFETCH(QString, card);
    Run run;
    run.open();
    if (!card.isEmpty())
        QTest::keyClicks(run.box("txtUPC"), card);
    // Turns the picker name from the row into the const char* that Run's lookups take.
    QComboBox* box = run.picker(picker.toLatin1().constData());
    box->setFocus();
    QTest::keyClicks(box, typed);
    QTEST(box->currentText(), "completed");
    // Tab leaves the picker with only a completion in it; the checks after it find the picker
    // emptied and unselected, and the ticket and totals untouched.
    QTest::keyClick(box, Qt::Key_Tab);

    QCOMPARE(box->currentText(), QString());
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(run.ticketLines(), QStringList());
    QCOMPARE(run.money(), QStringList({ "0.00", "0.00", "0.00", "0.00", "0.00" }));
    QTEST(run.lines("lstCust"), "customerAfter");
    QVERIFY(run.focus() != box);
}

void TestStoreFrontScreen::pickingCustomer()
{
    Run run;
    run.open();
    QComboBox* picker = run.picker("combCustID");
    picker->setFocus();
    // Unlike parts, a completed customer is shown at once: the lines and the stored comment follow
    // the completion while focus stays in the picker.
    QTest::keyClicks(picker, "c");
    QCOMPARE(picker->currentText(), QStringLiteral("CLI-3  Chen, Li"));
    QCOMPARE(run.lines("lstCust"), QStringList({ "Chen, Li", "77 Elm Ave", "Chatham, IL 62629" }));
    QCOMPARE(run.get<QPlainTextEdit>("txtComm")->toPlainText(), QStringLiteral("Store credit approved."));
    QCOMPARE(run.focus(), picker); // still typing: another letter may lead elsewhere

    // With the cursor at the start, typing a makes the completion lead to Alvarez, and the shown
    // lines and comment switch with it.
    picker->lineEdit()->setCursorPosition(0);
    QTest::keyClicks(picker, "a");
    QCOMPARE(run.lines("lstCust"), AlvarezLines);
    QCOMPARE(run.get<QPlainTextEdit>("txtComm")->toPlainText(), QStringLiteral("Prefers paper receipts."));
    // Return takes the customer, keeping the picker text and moving focus to the item entry.
    QTest::keyClick(picker, Qt::Key_Return);
    // Taken: the line stays when the focus moves on.
    QCOMPARE(run.focus(), run.box("txtSalesItem"));
    QCOMPARE(picker->currentText(), QStringLiteral("AIA-1  Alvarez, Maria"));
    QCOMPARE(run.lines("lstCust"), AlvarezLines);
}

void TestStoreFrontScreen::customerCard_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("message");
    QTest::newRow("active customer") << AlvarezCard << AlvarezLines << "";
    // Nine characters are not yet looked up, so nothing is shown or said and focus stays in
    // txtUPC.
    QTest::newRow("nine characters wait") << "400000000" << QStringList() << "";
    QTest::newRow("inactive customer") << "4000000003" << QStringList()
                                       << salesText::unknownCustomerUpc(QStringLiteral("4000000003"));
    QTest::newRow("unknown card") << "4000000099" << QStringList()
                                  << salesText::unknownCustomerUpc(QStringLiteral("4000000099"));
}

void TestStoreFrontScreen::customerCard()
{
    QFETCH(QString, card);
    QFETCH(QStringList, shown);
    QFETCH(QString, message);
    Run run;
    // Makes Chen's customer inactive before the screen loads, so the inactive row has a known
    // card, 4000000003, to refuse.
    run.db().execute("UPDATE Customer SET Inactive = 1 WHERE CustID = 'CLI-3'");
    run.open();
    QLineEdit* upc = run.box("txtUPC");
    if (!message.isEmpty())
        run.messages.expect(message);
    QTest::keyClicks(upc, card);

    QCOMPARE(run.lines("lstCust"), shown);
    // A found customer moves focus on to the item entry; when nothing is shown focus stays in the
    // UPC box for another try.
    QCOMPARE(run.focus(), shown.isEmpty() ? upc : run.box("txtSalesItem"));
    if (message.isEmpty())
        return;
    // Said once: a further keystroke on the same card does not say it again, a new card does.
    upc->setCursorPosition(int(upc->text().size()));
    QTest::keyClicks(upc, "7");
    QTest::keyClicks(upc, "1111111111"); // the selection after the message is typed over
    // Only the first refusal was said, despite the further keys.
    QCOMPARE(run.messages.texts().size(), 1);
    // Selecting all and typing a different ten-character card counts as a new card, so its refusal
    // is expected once more.
    upc->selectAll();
    run.messages.expect(salesText::unknownCustomerUpc(QStringLiteral("4000000098")));
    QTest::keyClicks(upc, "4000000098");
}

void TestStoreFrontScreen::removingLines()
{
    Run run;
    run.open();
    // Batteries, candy, batteries, then a discount of 1: sub-total 4.99 + 1.10 + 4.99 = 11.08, tax
    // 0.82 on the two taxed packs, total 11.08 + 0.82 − 1 = 10.9.
    run.scan(Batteries);
    run.scan(Candy);
    run.scan(Batteries);
    run.typeInto("txtDisc", QStringLiteral("1"));
    QCOMPARE(run.money(), QStringList({ "11.08", "0.82", "1", "10.9", "0.00" }));

    QListWidget* ticket = run.list("lstPartNo");
    const auto doubleClick = [&](int row) {
        const QRect rect = ticket->visualItemRect(ticket->item(row));
        // As the window system delivers one: press, release, then the double click and its release.
        QTest::mouseClick(ticket->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(ticket->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseRelease(ticket->viewport(), Qt::LeftButton, {}, rect.center());
    };
    // Row 1 is the candy; removing it gives 9.98 + 0.82 − 1 = 9.8 with the tax unchanged.
    doubleClick(1);
    QCOMPARE(run.ticketLines().size(), 2);
    QVERIFY(!run.ticketLines().join(QLatin1Char('|')).contains(Candy));
    QCOMPARE(run.money(), QStringList({ "9.98", "0.82", "1", "9.8", "0.00" }));
    // Row 0 twice: after the first removal the other pack of batteries moves up to row 0.
    doubleClick(0);
    doubleClick(0);
    // An empty ticket keeps no discount or tax behind.
    QCOMPARE(run.ticketLines(), QStringList());
    // An emptied ticket reads 0, not 0.00, in the sub-total, discount and total boxes, unlike a
    // freshly opened screen, and the discount of 1 is gone.
    QCOMPARE(run.money(), QStringList({ "0", "0.00", "0", "0", "0.00" }));
}

void TestStoreFrontScreen::longestContentShows_data()
{
    QTest::addColumn<QString>("partNo");
    QTest::addColumn<qint64>("price"); // ten-thousandths
    // Prices go to Money::fromUnits in ten-thousandths, so 12345678 is 1234.5678 and 999999999999
    // is 99,999,999.9999.
    QTest::newRow("15 characters at 1234.5678") << "LONGPARTNUMBER1" << qint64(12345678);
    QTest::newRow("widest capitals at the largest price") << "WWWWWWWWWWWWWWW" << qint64(999999999999);
    QTest::newRow("a price below zero") << "MMMMMMMMMMMMMMM" << qint64(-999999999999);
    // The negated Money::MaxUnits lies beyond any typed amount, so for this row only the part
    // number column is checked and money boxes may be too narrow for their text.
    QTest::newRow("a price beyond any typed amount") << "P-BEYOND" << qint64(-Money::MaxUnits);
}

void TestStoreFrontScreen::longestContentShows()
{
    QFETCH(QString, partNo);
    QFETCH(qint64, price);
    Run run;
    // A new part with the row's price under a code not in the demo store, inserted before open so
    // typing that code finds it.
    run.db()
        .prepared("INSERT INTO Inventory (PartNo, UPCNo, PartDescp, PartPrice) VALUES (?, '0999999999999', 'Part', ?)")
        .with(partNo, Money::fromUnits(price))
        .run();
    run.open();
    run.typeItem(QStringLiteral("0999999999999"));
    QCOMPARE(run.ticketLines().size(), 1);
    // Prices a cashier could type must fit every column; other prices need only keep the part
    // number whole.
    const bool typeable = Money::fromUnits(price) >= -MaxTypedAmount && Money::fromUnits(price) <= MaxTypedAmount;

    // The part number, unit price and line total of a line stand whole in their columns.
    QListWidget* ticket = run.list("lstPartNo");
    const QFontMetrics metrics(ticket->font());
    // Item text is inset by the style's focus-frame margin plus one pixel on each side, so the
    // room shared by the columns is the viewport width less twice that.
    const int itemMargin = ticket->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ticket) + 1;
    const int area = ticket->viewport()->width() - 2 * itemMargin;
    const QStringList columns = run.ticketLines().first().split(QLatin1Char('\t'));
    // Columns 0, 3 and 4 of the tab-split line are part number, unit price and line total;
    // TicketLineDelegate::columnRoom gives each one's width for this font and area.
    for (const int c : { 0, 3, 4 }) {
        if (c > 0 && !typeable)
            break;
        QVERIFY2(metrics.horizontalAdvance(columns[c]) <= TicketLineDelegate::columnRoom(c, metrics, area),
            qPrintable(columns[c]));
    }

    // Every money box holds the longest amount anyone may type; a longer sum shows its sign.
    for (const char* name : { "txtSubTotal", "txtTax", "txtDisc", "txtGrandTotal", "txtCash", "txtCashDue" }) {
        QLineEdit* box = run.box(name);
        const QFontMetrics boxMetrics(box->font());
        // The longest typeable amount, with sign and grouping, must fit every money box, shown or
        // hidden.
        QVERIFY2(boxMetrics.horizontalAdvance(QStringLiteral("-99,999,999.9999")) <= textRoom(box), name);
        // A text wider than its box is allowed only for an untypeable amount, and then it must
        // start with a minus with the cursor at 0, so the sign stays in view.
        if (boxMetrics.horizontalAdvance(box->text()) > textRoom(box)) {
            QVERIFY2(!typeable, name);
            QVERIFY2(box->text().startsWith(QLatin1Char('-')) && box->cursorPosition() == 0, name);
        }
    }
    // The sub-total shows the price exactly as moneyText formats it, even beyond the typeable
    // range.
    QCOMPARE(run.box("txtSubTotal")->text(), moneyText(Money::fromUnits(price)));
}

void TestStoreFrontScreen::discount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("totalWhileTyping");
    QTest::addColumn<bool>("leaveByTab"); // else by Enter
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QString>("totalAfter");
    QTest::addColumn<bool>("refused");

    // The ticket: one taxable part, 4.99 + 0.41 tax = 5.4, with a discount of 1 typed before.
    QTest::newRow("amount") << "2"
                            << "3.4" << false << "2"
                            << "3.4" << false;
    // 0.40 off 5.4 leaves 5.0, which reads 5, while the discount box keeps the text as typed.
    QTest::newRow("cents, left by Tab") << "0.40"
                                        << "5" << true << "0.40"
                                        << "5" << false;
    // An empty box counts as no discount and then reads 0.
    QTest::newRow("empty means 0") << ""
                                   << "5.4" << false << "0"
                                   << "5.4" << false;
    // A discount larger than the total is taken and drives it below zero: 5.4 − 6 = −0.6.
    QTest::newRow("larger than the total") << "6"
                                           << "-0.6" << false << "6"
                                           << "-0.6" << false;
    // An x before the digits never forms an amount, so the earlier discount of 1 holds while
    // typing and comes back to the box.
    QTest::newRow("letters refused") << "x2"
                                     << "4.4" << false << "1"
                                     << "4.4" << true;
    // 2 is an amount after its first key, so the total already follows it; the trailing x is
    // refused on leaving and 2 is the discount that stays.
    QTest::newRow("the last amount typed stays") << "2x"
                                                 << "3.4" << false << "2"
                                                 << "3.4" << true;
    QTest::newRow("a lone minus refused, left by Tab") << "-"
                                                       << "4.4" << true << "1"
                                                       << "4.4" << true;
    QTest::newRow("negative refused") << "-5"
                                      << "4.4" << false << "1"
                                      << "4.4" << true;
    QTest::newRow("one that wrapped the total refused") << "-922337203685477"
                                                        << "4.4" << true << "1"
                                                        << "4.4" << true;
    // A comma in place of the point is refused, yet grouped thousands with a point are taken, as
    // the next row shows: 5.4 − 1234.5 = −1229.1.
    QTest::newRow("a comma for a point refused") << "1,5"
                                                 << "4.4" << false << "1"
                                                 << "4.4" << true;
    QTest::newRow("grouped thousands") << "1,234.50"
                                       << "-1229.1" << true << "1,234.50"
                                       << "-1229.1" << false;
    // The box ends with eight of the nine digits, 10000000, and the total follows it (5.4 −
    // 10000000 = −9999994.6), yet leaving still reports a refusal naming 10000000 as the discount
    // that stays.
    QTest::newRow("beyond the range refused") << "100000000"
                                              << "-9999994.6" << false << "10000000"
                                              << "-9999994.6" << true;
}

void TestStoreFrontScreen::discount()
{
    QFETCH(QString, typed);
    QFETCH(bool, leaveByTab);
    QFETCH(bool, refused);
    QFETCH(QString, boxAfter);
    Run run;
    run.open();
    run.scan(Batteries);
    // A discount of 1 is set and confirmed with Return first, so each row starts from a total of
    // 4.4 and a refused value has that 1 to fall back to.
    run.typeInto("txtDisc", QStringLiteral("1"));
    QTest::keyClick(run.box("txtDisc"), Qt::Key_Return);
    QCOMPARE(run.box("txtGrandTotal")->text(), QStringLiteral("4.4"));

    run.typeInto("txtDisc", typed); // nothing is said while typing
    QTEST(run.box("txtGrandTotal")->text(), "totalWhileTyping");
    // The message names the discount that stays, which the box then shows.
    if (refused)
        run.messages.expect(salesText::discountRefused(boxAfter));
    // Leaving by Tab or Return is when the discount is judged and any message said.
    QTest::keyClick(run.box("txtDisc"), leaveByTab ? Qt::Key_Tab : Qt::Key_Return);

    QCOMPARE(run.box("txtDisc")->text(), boxAfter);
    QTEST(run.box("txtGrandTotal")->text(), "totalAfter");
    QCOMPARE(run.box("txtSubTotal")->text(), QStringLiteral("4.99"));
    // A refused discount keeps focus in its box for correction.
    if (refused)
        QCOMPARE(run.focus(), run.box("txtDisc"));
}

void TestStoreFrontScreen::cashDueFollowsTotal()
{
    Run run;
    run.open();
    run.scan(Batteries);
    // Choosing cash shows the cash box and its label and puts focus in it; cash due reads 0.00
    // until cash is typed.
    run.option("optCash")->click();
    QVERIFY(run.box("txtCash")->isVisible());
    QVERIFY(run.get<QLabel>("Label18")->isVisible());
    QCOMPARE(run.focus(), run.box("txtCash"));
    QCOMPARE(run.box("txtCashDue")->text(), QStringLiteral("0.00"));

    // Cash due is cash less total, redone on every change: 20 − 5.4 = 14.6, then 20 − 6.5 = 13.5
    // after the candy, 20 − 5.0 = 15 after a 1.5 discount, and 5.5 − 5.0 = 0.5.
    QTest::keyClicks(run.box("txtCash"), "20");
    QCOMPARE(run.box("txtCashDue")->text(), QStringLiteral("14.6"));
    run.scan(Candy);
    QCOMPARE(run.box("txtCashDue")->text(), QStringLiteral("13.5"));
    run.typeInto("txtDisc", QStringLiteral("1.5"));
    QCOMPARE(run.box("txtCashDue")->text(), QStringLiteral("15"));
    run.typeInto("txtCash", QStringLiteral("5.5"));
    QCOMPARE(run.box("txtCashDue")->text(), QStringLiteral("0.5"));

    // Text that is not an amount keeps the last good cash.
    run.typeInto("txtCash", QStringLiteral("five"));
    // The refusal comes on Return, not while the letters are typed.
    run.messages.expect(salesText::cashRefused());
    QTest::keyClick(run.box("txtCash"), Qt::Key_Return);
    QCOMPARE(run.box("txtCash")->text(), QStringLiteral("5.5"));
    QCOMPARE(run.box("txtCashDue")->text(), QStringLiteral("0.5"));

    // Switching to card hides and empties the cash box, resets cash due and drops the cash from
    // the ticket.
    run.option("optCreditCard")->click();
    QVERIFY(!run.box("txtCash")->isVisible());
    QVERIFY(!run.get<QLabel>("Label18")->isVisible());
    QCOMPARE(run.box("txtCash")->text(), QString());
    QCOMPARE(run.box("txtCashDue")->text(), QStringLiteral("0.00"));
    QCOMPARE(run.ticket().cash(), std::nullopt);
}

void TestStoreFrontScreen::cashTendered_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QString>("cashDueAfter");
    QTest::addColumn<bool>("refused");
    // The ticket: 5.4 in all, with 20 typed as the cash before (cash due 14.6).
    QTest::newRow("as typed") << "2000.00"
                              << "2000.00"
                              << "1994.6" << false;
    // −50 is refused on leaving and the earlier 20 returns, with cash due back at 14.6.
    QTest::newRow("negative refused") << "-50"
                                      << "20"
                                      << "14.6" << true;
    // 2 was an amount before the comma came, so the box falls back to it and cash due goes below
    // zero: 2 − 5.4 = −3.4.
    QTest::newRow("a comma for a point refused") << "2,5"
                                                 << "2"
                                                 << "-3.4" << true;
    QTest::newRow("beyond the range refused") << "-922337203685477"
                                              << "20"
                                              << "14.6" << true;
}

void TestStoreFrontScreen::cashTendered()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    Run run;
    run.open();
    run.scan(Batteries);
    run.option("optCash")->click();
    QTest::keyClicks(run.box("txtCash"), "20");
    // Tab confirms the 20 so the refused rows have it as their last good cash.
    QTest::keyClick(run.box("txtCash"), Qt::Key_Tab);
    QCOMPARE(run.box("txtCashDue")->text(), QStringLiteral("14.6"));

    run.typeInto("txtCash", typed); // nothing is said while typing
    if (refused)
        run.messages.expect(salesText::cashRefused());
    QTest::keyClick(run.box("txtCash"), Qt::Key_Tab);
    QTEST(run.box("txtCash")->text(), "boxAfter");
    QTEST(run.box("txtCashDue")->text(), "cashDueAfter");
    // Accepted cash moves focus on to the save button; refused cash keeps it in the cash box.
    QCOMPARE(run.focus(), refused ? run.box("txtCash") : run.get<QWidget>("cmdSave"));
}

void TestStoreFrontScreen::registersSale_data()
{
    QTest::addColumn<bool>("byCard"); // else picked
    QTest::addColumn<Answer>("print");
    QTest::addColumn<QString>("failWith");
    // Rows choose the customer by card or by picker, the answer to the print question, and a
    // device failure text that makes printing fail.
    QTest::newRow("card, receipt printed") << true << Answer::Yes << "";
    QTest::newRow("picked, no receipt") << false << Answer::No << "";
    QTest::newRow("printer fails") << true << Answer::Yes << "out of paper";
}

void TestStoreFrontScreen::registersSale()
{
    QFETCH(bool, byCard);
    QFETCH(Answer, print);
    QFETCH(QString, failWith);
    Run run;
    // Counter at 6, so the sale is stored as receipt 7 and the screen then shows 8.
    run.db().execute("UPDATE ReceiptNo SET RecNo = 6");
    // The print question is answered with the row's answer; with failWith set the devices fail
    // with that text and the receiptFailed message is expected as well.
    run.devices.failWith = failWith;
    run.messages.expectAnswer(salesText::printQuestion(), print);
    if (!failWith.isEmpty())
        run.messages.expect(salesText::receiptFailed(failWith));
    run.open();

    if (byCard) {
        QTest::keyClicks(run.box("txtUPC"), AlvarezCard);
    } else {
        // Typing a then Return picks Alvarez, the same customer the card gives, so both paths
        // store AIA-1.
        QTest::keyClicks(run.picker("combCustID"), "a");
        QTest::keyClick(run.picker("combCustID"), Qt::Key_Return);
    }
    run.scan(Batteries);
    run.scan(Candy);
    run.option("optCash")->click();
    QTest::keyClicks(run.box("txtCash"), "10.00");
    // Sub-total 6.09, tax 0.41 on the batteries only, total 6.5, and 10.00 − 6.5 = 3.5 cash due.
    QCOMPARE(run.money(), QStringList({ "6.09", "0.41", "0.00", "6.5", "3.5" }));
    run.get<QPushButton>("cmdSave")->click();

    // Sums are stored in ten-thousandths: 6.09 is 60900, 0.41 is 4100 and 6.5 is 65000, next to
    // the register's transaction number and the cash pay type.
    QCOMPARE(scalarText(run.db(),
                 "SELECT ReceiptNo || ' ' || CustID || ' ' || SubTotal || ' ' || Tax || ' ' || Disc || ' ' || "
                 "ReceiptTotal || ' ' || PayType || ' ' || TransNo || ' ' || Paid FROM Sale"),
        QStringLiteral("7 AIA-1 60900 4100 0 65000 Cash CASHIER-1 1"));
    // Two sale lines, and one stock row for each part with quantity 1.0.
    QCOMPARE(run.count("SELECT count(*) FROM SalesDetail WHERE ReceiptNo = 7"), 2);
    QCOMPARE(scalarText(run.db(),
                 "SELECT group_concat(PartNo || ':' || SaleQty, ' ') FROM InventoryCount "
                 "WHERE TransCode = 88"),
        QStringLiteral("BAT-AA4:1.0 CANDY-BAR:1.0"));
    // The counter moves up to the stored receipt number.
    QCOMPARE(run.count("SELECT RecNo FROM ReceiptNo"), 7);

    if (!failWith.isEmpty()) {
        // A failing device records no calls.
        QCOMPARE(run.devices.calls.size(), 0);
    } else if (print == Answer::Yes) {
        // Printing makes two device calls: the first one's bytes are compared whole, and the
        // second carries the receipt text, checked piece by piece.
        QCOMPARE(run.devices.calls.size(), 2);
        QCOMPARE(run.devices.calls.at(0).bytes, QByteArray("\x07\r\n"));
        const QByteArray bytes = run.devices.calls.at(1).bytes;
        // The expected date is built from the stored ReceiptDate in the printed format rather than
        // from the clock.
        const QString day = printedDate(*dateFromIso(scalarText(run.db(), "SELECT ReceiptDate FROM Sale")));
        QVERIFY(bytes.startsWith("Varnel Corner Store\r\n100 Market St Springfield IL\r\n"));
        QVERIFY(bytes.contains(("\r\nReceipt # 7  Receipt Date " + day + "\r\nCashier:  CASHIER\r\n").toLatin1()));
        QVERIFY(
            bytes.contains("\r\n1  AA Batteries 4 pack            4.99\r\n1  Chocolate Bar                  1.1\r\n"));
        // The cash as typed, not as the amount reads back.
        QVERIFY(bytes.contains("\r\nCash Tendered                 10.00\r\nCash Due                      3.5\r\n"));
        QVERIFY(bytes.contains("\r\nPaid by:  Cash\r\nDate: " + day.toLatin1() + " Time: "));
    } else {
        QCOMPARE(run.devices.calls.size(), 0);
    }

    // Empty for the next sale, under the next number.
    QCOMPARE(run.ticketLines(), QStringList());
    QCOMPARE(run.money(), QStringList({ "0.00", "0.00", "0.00", "0.00", "0.00" }));
    QCOMPARE(run.box("txtUPC")->text(), QString());
    QCOMPARE(run.picker("combCustID")->currentText(), QString());
    QCOMPARE(run.lines("lstCust"), QStringList());
    for (const char* name : { "optCash", "optCreditCard", "optStoreCredit" })
        QVERIFY(!run.option(name)->isChecked());
    QVERIFY(!run.box("txtCash")->isVisible());
    // Receipt box shows 8, one past the stored 7.
    QCOMPARE(run.box("txtReceipt")->text(), QStringLiteral("8"));
    QCOMPARE(run.box("txtRecDate")->text(), typedDateText(QDate::currentDate()));
    QCOMPARE(run.focus(), run.box("txtUPC"));
}

void TestStoreFrontScreen::refusesSale_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<bool>("pay");
    QTest::addColumn<QString>("transNo");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Each row stops the save at a different check; focus names the control the cashier is sent
    // to, and is empty where the test checks none.
    QTest::newRow("no customer") << "" << true << "CASHIER-1" << salesText::noCustomer() << "txtUPC";
    QTest::newRow("no pay type") << AlvarezCard << false << "CASHIER-1" << salesText::noPayType() << "optCash";
    QTest::newRow("card names nobody") << "4000000099" << true << "CASHIER-1"
                                       << salesText::unknownCustomerUpc(QStringLiteral("4000000099")) << "txtUPC";
    // An empty transNo means no register is open, and that alone refuses the sale.
    QTest::newRow("no register open") << AlvarezCard << true << "" << salesText::noRegister() << "";
}

void TestStoreFrontScreen::refusesSale()
{
    QFETCH(QString, card);
    QFETCH(bool, pay);
    QFETCH(QString, transNo);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Run run;
    run.transNo = transNo;
    run.open();
    // A card that names nobody is said so as it is scanned, and again when the sale is refused.
    if (message == salesText::unknownCustomerUpc(card))
        run.messages.expect(message);
    QTest::keyClicks(run.box("txtUPC"), card);
    run.scan(Batteries);
    if (pay)
        run.option("optCreditCard")->click();
    // For every row the refusal message is expected on save.
    run.messages.expect(message);
    run.get<QPushButton>("cmdSave")->click();

    // A refused sale stores nothing and leaves the ticket, the total and receipt number 1 as they
    // were.
    QCOMPARE(run.sales(), 0);
    QCOMPARE(run.ticketLines().size(), 1);
    QCOMPARE(run.box("txtGrandTotal")->text(), QStringLiteral("5.4"));
    QCOMPARE(run.box("txtReceipt")->text(), QStringLiteral("1"));
    if (!focus.isEmpty())
        QCOMPARE(run.focus()->objectName(), focus);
}

void TestStoreFrontScreen::failingStoreKeepsSale()
{
    Run run;
    // The trigger makes every SalesDetail insert fail with disk full, so the save fails part way;
    // the checks then find no Sale row, no stock rows and the counter unmoved.
    run.db().execute("CREATE TRIGGER refuse BEFORE INSERT ON SalesDetail BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    run.open();
    QTest::keyClicks(run.box("txtUPC"), AlvarezCard);
    run.scan(Batteries);
    run.scan(Candy);
    run.option("optStoreCredit")->click();
    // No question: nothing was stored, so there is no receipt to offer.
    run.messages.expectStart(QStringLiteral("The sale was not registered and nothing of it was stored."));
    run.get<QPushButton>("cmdSave")->click();

    // The message carries the store's own error text.
    QVERIFY(run.messages.last().contains(QLatin1String("disk full")));
    QCOMPARE(run.sales(), 0);
    QCOMPARE(run.count("SELECT count(*) FROM SalesDetail"), 0);
    QCOMPARE(run.count("SELECT count(*) FROM InventoryCount WHERE TransCode = 88"), 0);
    QCOMPARE(run.count("SELECT RecNo FROM ReceiptNo"), 0);
    // Everything the cashier entered stays, so the same sale can be saved again.
    QCOMPARE(run.ticketLines().size(), 2);
    QCOMPARE(run.money(), QStringList({ "6.09", "0.41", "0.00", "6.5", "0.00" }));
    QCOMPARE(run.lines("lstCust"), AlvarezLines);
    QVERIFY(run.option("optStoreCredit")->isChecked());
    QCOMPARE(run.box("txtReceipt")->text(), QStringLiteral("1"));

    // Once the store takes it again, the same sale goes through.
    run.db().execute("DROP TRIGGER refuse");
    run.messages.expectAnswer(salesText::printQuestion(), Answer::No);
    run.get<QPushButton>("cmdSave")->click();
    QCOMPARE(run.sales(), 1);
    QCOMPARE(run.count("SELECT count(*) FROM SalesDetail"), 2);
}

void TestStoreFrontScreen::leaving_data()
{
    QTest::addColumn<QString>("how");
    // X is the label the screen uses as its close button; the third row closes the screen again
    // from inside the register's show.
    QTest::newRow("X") << "X";
    QTest::newRow("window manager") << "close";
    QTest::newRow("closed again while the register shows") << "reentry";
}

void TestStoreFrontScreen::leaving()
{
    QFETCH(QString, how);
    Run run;
    StoreFrontScreen& screen = run.open();
    // A click on Label17 minimizes the screen; it is restored before closing so each way out
    // starts from a shown window.
    QTest::mouseClick(run.get<QLabel>("Label17"), Qt::LeftButton);
    QVERIFY(screen.isMinimized());
    screen.showNormal();

    // onShow is handed to the harness here so that, while the register is being shown, the sales
    // screen is closed a second time.
    if (how == QLatin1String("reentry"))
        run.onShow = [&screen](const QString&) { screen.close(); };
    if (how == QLatin1String("X"))
        QTest::mouseClick(run.get<QLabel>("Label1"), Qt::LeftButton);
    else
        screen.close();
    QVERIFY(!screen.isVisible());
    // Every way out hands over to the register exactly once, even with the nested close.
    QCOMPARE(run.shown, QStringList { "CashRegister" });
}

// A screen that could not be filled does not stay half filled, and leaving it is no hand-over to
// the register: the register stays open for the next sales screen.
void TestStoreFrontScreen::unreadableStoreOpensNoScreen()
{
    Run run;
    // Without the Customer table the customer picker cannot be filled, so opening fails with the
    // screenNotOpened message.
    run.db().execute("DROP TABLE Customer");
    run.messages.expectStart(kitText::screenNotOpened(QStringLiteral("StoreFront"), QString()));
    StoreFrontScreen& screen = run.open();
    QVERIFY(!screen.isVisible());
    QVERIFY(!screen.isLoaded());
    QCOMPARE(run.shown, QStringList());
    // The register keeps its transaction number, as the screen never handed over to it.
    QCOMPARE(run.till().transNo(), QStringLiteral("CASHIER-1"));
}

QTEST_MAIN(TestStoreFrontScreen)
#include "test_store_front_screen.moc"
