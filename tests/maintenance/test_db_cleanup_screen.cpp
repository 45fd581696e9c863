// The clean-up screen, driven through its widgets.

#include "core/dates.h"
#include "maintenance/db_cleanup_screen.h"
#include "maintenance/maintenance_text.h"
#include "maintenance_fixture.h"
#include "support/screen_harness.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace varnel;
using namespace varnel::test;
namespace text = varnel::maintenanceText;
using Answer = Messages::Answer;

// Polls for up to 120000 ms (two minutes) until the screen reports it is no longer working,
// handling events between checks so that work finishing through the event loop can complete; the
// test fails if the screen is still working at the deadline.
#define WAIT_FOR_WORK(screen) QTRY_VERIFY_WITH_TIMEOUT(!(screen).isWorking(), 120000)

namespace {

// Every date in the fixture falls in 2024, which the screens show as two-digit years such as
// 01/02/24.
QDate day(int month, int d)
{
    return QDate(2024, month, d);
}

// Parts B1 (received 10 and 4, sold 3) and W1 (no movements); ten closed sales, one a day from
// 1 January, and two sales on 5 January of a register that is still open; register records
// closed on 1, 15 and 31 January and one still open.
struct Run : ScreenHarness {
    // B1's balance is 10 + 4 - 3 = 11. That is the quantity the balance row is expected to show.
    Run()
    {
        Database& d = db();
        d.execute("INSERT INTO Inventory (PartNo, PartDescp) VALUES ('B1', 'Bolt'), ('W1', 'Washer')");
        d.execute("INSERT INTO InventoryCount (PartNo, TransCode, ReceiveDate, ReceiveQty, UPCNo) VALUES "
                  "('B1', 100, '2024-01-02', 10, 0), ('B1', 100, '2024-01-09', 4, 0)");
        d.execute("INSERT INTO InventoryCount (PartNo, TransCode, SaleDate, SaleQty, UPCNo) VALUES "
                  "('B1', 88, '2024-01-05', 3, 0)");
        addRegister(d, QStringLiteral("ANN-1"), day(1, 10));
        // OPEN-2 gets no date, which makes it the register still open; removals must keep its
        // sales and its record.
        addRegister(d, QStringLiteral("OPEN-2"), QDate());
        addRegister(d, QStringLiteral("C-3"), day(1, 1));
        addRegister(d, QStringLiteral("C-4"), day(1, 15));
        addRegister(d, QStringLiteral("C-5"), day(1, 31));
        // Gives receipts 1 to 10, one a day from 1 January on ANN-1, as the removal tests' full
        // list "1,...,12" shows.
        addSales(d, { 10, 1, day(1, 1), 1, QStringLiteral("ANN-1") });
        // Receipts 11 and 12, both on 5 January, belong to the open register and survive every
        // sales removal below.
        addSales(d, { 2, 11, day(1, 5), 2, QStringLiteral("OPEN-2") });
    }

    DBCleanupScreen& open() { return ScreenHarness::open<DBCleanupScreen>(); }
    QLineEdit* box(const char* name) { return get<QLineEdit>(name); }
    QPushButton* button(const char* name) { return get<QPushButton>(name); }

    // Every row of the tables the clean-up works on, so that "nothing changed" can be seen.
    QString tables()
    {
        // The values are joined without separators, which is enough to notice any change. ifnull
        // is needed because in SQLite a NULL ReceiveDate would make the whole concatenated row
        // NULL, and group_concat would then skip sale rows silently.
        return scalarText(db(),
                   "SELECT group_concat(r, ';') FROM (SELECT PartNo || TransCode || ifnull(ReceiveDate, '') || "
                   "ReceiveQty || SaleQty AS r FROM InventoryCount ORDER BY 1)")
            + scalarText(db(), "SELECT group_concat(ReceiptNo) FROM (SELECT ReceiptNo FROM Sale ORDER BY 1)")
            + QString::number(scalar(db(), "SELECT count(*) FROM SalesDetail"))
            + scalarText(db(), "SELECT group_concat(TransNo) FROM (SELECT TransNo FROM CashRegister ORDER BY 1)");
    }

    // Types into the part picker and takes the completed line with Enter.
    void pickPart(const QString& typed)
    {
        auto* picker = get<QComboBox>("combPartNum");
        picker->setFocus();
        // What is there is typed over.
        picker->lineEdit()->selectAll();
        // Typing lower-case "b1" still selects B1, so completion in the picker ignores case.
        QTest::keyClicks(picker, typed);
        QTest::keyClick(picker, Qt::Key_Return);
    }
    // Gives the five boxes of the balance row in the order part, UPC, transaction code, date,
    // quantity.
    QStringList balanceRow()
    {
        QStringList texts;
        for (const char* name : { "txtPartNo", "txtUpcno", "txtTransCode", "txtRecDate", "txtRecQty" })
            texts << box(name)->text();
        return texts;
    }
    // Turns each top-level row into its columns joined by '|'. An empty column leaves an empty
    // segment, so a receipt row reads "B1|0|100|01/02/24|10||0" with no sale date.
    QStringList listed()
    {
        QStringList lines;
        auto* list = get<QTreeWidget>("lstInvDetail");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList columns;
            for (int c = 0; c < list->columnCount(); ++c)
                columns << list->topLevelItem(i)->text(c);
            lines << columns.join(QLatin1Char('|'));
        }
        return lines;
    }
};

} // namespace

class TestDBCleanupScreen : public QObject {
    Q_OBJECT

private slots:
    void opensOnThePartPicker();
    void choosingAPartShowsItsMovementsAndBalance();
    void partWithoutMovementsShowsZero();
    void makeAdjustmentLeavesOneBalanceRow();
    void adjustmentWithoutAPart();
    void noToEveryQuestionChangesNothing_data();
    void noToEveryQuestionChangesNothing();
    void removeSalesByDate_data();
    void removeSalesByDate();
    void removeAllSalesKeepsTheOpenRegister();
    void cancelledRemovalRemovesNothing();
    void removeCashByDate_data();
    void removeCashByDate();
    void dateBoxes_data();
    void dateBoxes();
};

// On opening, the screen shows three tabs, puts focus on the part picker and lists both fixture
// parts as number and description, with nothing chosen yet.
void TestDBCleanupScreen::opensOnThePartPicker()
{
    Run run;
    DBCleanupScreen& screen = run.open();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Database Clean Up"));
    auto* tabs = run.get<QTabWidget>("SSTab1");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Clear Inventory Transactions"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Clear Sales Receipt Items"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Clear Cash Receipts"));
    auto* picker = run.get<QComboBox>("combPartNum");
    QCOMPARE(ScreenHarness::focus(), picker);
    QCOMPARE(picker->count(), 2);
    QCOMPARE(picker->itemText(0), QStringLiteral("B1   Bolt"));
    QVERIFY(picker->currentText().isEmpty());
}

void TestDBCleanupScreen::choosingAPartShowsItsMovementsAndBalance()
{
    Run run;
    run.open();
    run.pickPart(QStringLiteral("b1"));
    // Rows come in date order (2, 5 and 9 January) rather than grouped by transaction code, with
    // receive and sale columns left blank where they do not apply.
    QCOMPARE(
        run.listed(), QStringList({ "B1|0|100|01/02/24|10||0", "B1|0|88||0|01/05/24|3", "B1|0|100|01/09/24|4||0" }));
    // The balance row uses transaction code 99, today's date and 10 + 4 - 3 = 11.
    QCOMPARE(run.balanceRow(), QStringList({ "B1", "0", "99", typedDateText(QDate::currentDate()), "11" }));
    // The balance is shown, not typed: what is written is counted when it is written.
    QVERIFY(run.box("txtRecQty")->isReadOnly());
}

void TestDBCleanupScreen::partWithoutMovementsShowsZero()
{
    Run run;
    run.open();
    // Choosing B1 first shows that picking W1 replaces the list and the boxes, rather than only
    // leaving them empty.
    run.pickPart(QStringLiteral("B1"));
    run.pickPart(QStringLiteral("W1"));
    QCOMPARE(run.listed(), QStringList());
    QCOMPARE(run.balanceRow().first(), QStringLiteral("W1"));
    QCOMPARE(run.balanceRow().last(), QStringLiteral("0"));
}

void TestDBCleanupScreen::makeAdjustmentLeavesOneBalanceRow()
{
    Run run;
    run.open();
    run.pickPart(QStringLiteral("B1"));
    // Sold at the counter after the screen showed the part: the balance written counts it.
    run.db().execute("INSERT INTO InventoryCount (PartNo, TransCode, SaleDate, SaleQty, UPCNo) VALUES "
                     "('B1', 88, '2024-01-20', 2, 0)");

    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    run.messages.expectAnswer(text::adjustQuestion(), Answer::Yes);
    run.button("cmdAdj")->click();

    // Every B1 movement is replaced by a single code-99 row with ReceiveQty 9 and no sale date.
    // The numbers read back as reals, such as "9.0".
    QCOMPARE(
        scalarText(run.db(),
            "SELECT group_concat(PartNo || '|' || TransCode || '|' || UPCNo || '|' || ReceiveDate || '|' || "
            "ReceiveQty || '|' || SaleQty || '|' || ifnull(SaleDate, '-')) FROM InventoryCount WHERE PartNo = 'B1'"),
        QStringLiteral("B1|99|0.0|%1|9.0|0.0|-").arg(isoDate(QDate::currentDate())));
    // Clear ran: a new part can be chosen.
    QCOMPARE(run.listed(), QStringList());
    QCOMPARE(run.balanceRow(), QStringList({ "", "", "", "", "" }));
    QVERIFY(run.get<QComboBox>("combPartNum")->currentText().isEmpty());
    QCOMPARE(ScreenHarness::focus(), run.get<QComboBox>("combPartNum"));
}

void TestDBCleanupScreen::adjustmentWithoutAPart()
{
    Run run;
    run.open();
    // This snapshot lets the test show that the refusal wrote nothing.
    const QString before = run.tables();
    run.messages.expect(text::noPartPicked());
    run.button("cmdAdj")->click();
    QCOMPARE(run.tables(), before);
    // After the warning, focus goes back to the picker so a part can be chosen.
    QCOMPARE(ScreenHarness::focus(), run.get<QComboBox>("combPartNum"));
}

void TestDBCleanupScreen::noToEveryQuestionChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("question");
    // Remove Items and Remove by Date ask the same question.
    QTest::newRow("Make Adjustment") << "cmdAdj" << text::adjustQuestion();
    QTest::newRow("Remove Items") << "cmdRemove" << text::removeAllQuestion();
    QTest::newRow("Remove by Date") << "cmdRemoveDate" << text::removeAllQuestion();
    QTest::newRow("Remove cash by Date") << "cmdRemoveCash" << text::removeCashQuestion();
}

void TestDBCleanupScreen::noToEveryQuestionChangesNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, question);
    Run run;
    DBCleanupScreen& screen = run.open();
    // A part and both date ranges are filled in so that each button passes its input checks and
    // reaches its question.
    run.pickPart(QStringLiteral("B1"));
    for (const char* name : { "txtSDate", "txtSDatecash" })
        run.box(name)->setText(QStringLiteral("01/01/24"));
    for (const char* name : { "txtEDate", "txtEDatecash" })
        run.box(name)->setText(QStringLiteral("12/31/24"));
    const QString before = run.tables();

    run.messages.expectAnswer(question, Answer::No);
    run.messages.expect(text::deletionCancelled());
    run.get<QPushButton>(qPrintable(button))->click();
    // Answering No stops the operation before any background work starts, so the screen is idle
    // straight after the click.
    QVERIFY(!screen.isWorking());
    QCOMPARE(run.tables(), before);
}

void TestDBCleanupScreen::removeSalesByDate_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // An empty focus column marks a valid range, which leads to the question and then a removal.
    QTest::addColumn<QString>("message"); // after Yes, or the refusal before any question
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("focus"); // where a refusal puts the focus

    const QString all = "1,2,3,4,5,6,7,8,9,10,11,12";
    // 3 to 5 January removes receipts 3, 4 and 5. Receipts 11 and 12 also fall on 5 January but
    // stay, because their register is open, and the message reports the 2 that were kept.
    QTest::newRow("both ends included") << "01/03/24"
                                        << "01/05/24" << text::salesRemoved() + "\n\n" + text::keptOfOpenRegisters(2)
                                        << "1,2,6,7,8,9,10,11,12"
                                        << "";
    // 010624 to 011024 reads as 6 to 10 January and removes receipts 6 to 10. No open-register
    // sale falls in that range, so the message has no note about kept sales.
    QTest::newRow("six digits") << "010624"
                                << "011024" << text::salesRemoved() << "1,2,3,4,5,11,12"
                                << "";
    QTest::newRow("start after end") << "01/05/24"
                                     << "01/03/24" << text::startAfterEnd() << all << "txtSDate";
    QTest::newRow("no start") << ""
                              << "01/03/24" << text::noStartDate() << all << "txtSDate";
    QTest::newRow("no end") << "01/03/24"
                            << "" << text::noEndDate() << all << "txtEDate";
    // There is no 30 February, so the end date is refused.
    QTest::newRow("end no date") << "01/03/24"
                                 << "02/30/24" << text::notADate() << all << "txtEDate";
}

void TestDBCleanupScreen::removeSalesByDate()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    QFETCH(QString, left);
    QFETCH(QString, focus);
    Run run;
    DBCleanupScreen& screen = run.open();
    run.get<QTabWidget>("SSTab1")->setCurrentIndex(1);
    run.box("txtSDate")->setText(start);
    run.box("txtEDate")->setText(end);
    // Removing sales must not touch inventory movements, so their count is taken here and compared
    // afterwards.
    const qint64 movements = scalar(run.db(), "SELECT count(*) FROM InventoryCount");

    // The question is expected only when both dates are valid; a refusal shows its message before
    // any question.
    if (focus.isEmpty())
        run.messages.expectAnswer(text::removeAllQuestion(), Answer::Yes);
    run.messages.expect(message);
    run.button("cmdRemoveDate")->click();
    // For a refusal the screen never starts working, so this wait returns at once.
    WAIT_FOR_WORK(screen);

    QCOMPARE(scalarText(run.db(), "SELECT group_concat(ReceiptNo) FROM (SELECT ReceiptNo FROM Sale ORDER BY 1)"), left);
    // brokenSales, from the fixture, must stay at zero: the removal leaves no sale half removed.
    QCOMPARE(brokenSales(run.db()), 0);
    QCOMPARE(scalar(run.db(), "SELECT count(*) FROM InventoryCount"), movements);
    if (!focus.isEmpty())
        QCOMPARE(ScreenHarness::focus(), run.box(qPrintable(focus)));
}

// Removes every sale except receipts 11 and 12 of the open register.
void TestDBCleanupScreen::removeAllSalesKeepsTheOpenRegister()
{
    Run run;
    DBCleanupScreen& screen = run.open();
    run.messages.expectAnswer(text::removeAllQuestion(), Answer::Yes);
    run.messages.expect(text::allSalesRemoved() + "\n\n" + text::keptOfOpenRegisters(2));
    run.button("cmdRemove")->click();
    WAIT_FOR_WORK(screen);
    QCOMPARE(scalarText(run.db(), "SELECT group_concat(ReceiptNo) FROM Sale"), QStringLiteral("11,12"));
    QCOMPARE(brokenSales(run.db()), 0);
}

void TestDBCleanupScreen::cancelledRemovalRemovesNothing()
{
    Run run;
    DBCleanupScreen& screen = run.open();
    const QString before = run.tables();
    run.messages.expectAnswer(text::removeAllQuestion(), Answer::Yes);
    run.messages.expect(text::removalCancelled());
    run.button("cmdRemove")->click();
    // Cancel comes while the removal is still opening its connection to the store.
    QVERIFY(screen.isWorking());
    // Other removal buttons are disabled while work runs and come back once it ends.
    QVERIFY(!run.button("cmdRemoveDate")->isEnabled());
    run.button("cmdCancel")->click();
    WAIT_FOR_WORK(screen);
    QCOMPARE(run.tables(), before);
    QVERIFY(run.button("cmdRemoveDate")->isEnabled());
}

void TestDBCleanupScreen::removeCashByDate_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("left");
    QTest::newRow("both ends included") << "01/01/24"
                                        << "01/15/24" << text::cashRemoved() << "C-5,OPEN-2";
    QTest::newRow("a year: the open register stays") << "01/01/24"
                                                     << "12/31/24" << text::cashRemoved() << "OPEN-2";
    QTest::newRow("start after end") << "01/15/24"
                                     << "01/01/24" << text::startAfterEnd() << "ANN-1,C-3,C-4,C-5,OPEN-2";
}

void TestDBCleanupScreen::removeCashByDate()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    QFETCH(QString, left);
    Run run;
    run.open();
    run.get<QTabWidget>("SSTab1")->setCurrentIndex(2);
    run.box("txtSDatecash")->setText(start);
    run.box("txtEDatecash")->setText(end);
    // The question is expected only for a valid range.
    if (message == text::cashRemoved())
        run.messages.expectAnswer(text::removeCashQuestion(), Answer::Yes);
    run.messages.expect(message);
    run.button("cmdRemoveCash")->click();
    // The comparison follows the click directly, with no wait, so this removal is complete by the
    // time the click returns.
    QCOMPARE(
        scalarText(run.db(), "SELECT group_concat(TransNo) FROM (SELECT TransNo FROM CashRegister ORDER BY 1)"), left);
}

void TestDBCleanupScreen::dateBoxes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // told says whether the screen warns that the text is not a date.
    QTest::addColumn<bool>("told");
    // Six digits are rewritten into month/day/year form.
    QTest::newRow("six digits") << "013124"
                                << "01/31/24" << false;
    // A date that already has slashes is kept exactly as typed.
    QTest::newRow("a date") << "1/31/24"
                            << "1/31/24" << false;
    // The text is typed in lower case but shown as "JAN", so the box upper-cases what is typed.
    QTest::newRow("letters") << "JAN"
                             << "JAN" << true;
    // Six digits that do not form a real day are refused and left as typed.
    QTest::newRow("no such day") << "023024"
                                 << "023024" << true;
    // An empty box is accepted without a warning.
    QTest::newRow("empty") << ""
                           << "" << false;
}

void TestDBCleanupScreen::dateBoxes()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, told);
    Run run;
    run.open();
    run.get<QTabWidget>("SSTab1")->setCurrentIndex(1);
    QLineEdit* start = run.box("txtSDate");
    start->setFocus();
    QTest::keyClicks(start, typed.toLower());
    if (told)
        run.messages.expect(text::notADate());
    // Enter moves on to the end date, as Tab would.
    QTest::keyClick(start, Qt::Key_Return);
    // Focus moves to the end date even when the start date was refused.
    QCOMPARE(ScreenHarness::focus(), run.box("txtEDate"));
    QCOMPARE(start->text(), shown);
}

QTEST_MAIN(TestDBCleanupScreen)
#include "test_db_cleanup_screen.moc"
