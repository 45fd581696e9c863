// The inventory screen's window and its first tab, driven through the widgets: the pickers, new
// parts, changes, inactive parts, removal and pictures.

#include "core/text.h"
#include "inv_maint_run.h"
#include "inventory/inventory_text.h"
#include "inventory_fixture.h"
#include "sales/sale_book.h"
#include "ui/picker.h"
#include "ui/session.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

using namespace varnel;
using namespace varnel::test;
using Answer = varnel::Messages::Answer;

namespace {

// Dates in the screen's boxes are shown as MM/dd/yy.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("MM/dd/yy"));
}

// Reads one Inventory row as a single '|'-joined line, with '-' for a missing PostDate; it returns
// an empty string when no row has that part number.
QString partRow(Database& db, const QString& partNo)
{
    const auto row = db.prepare("SELECT PartNo || '|' || UPCNo || '|' || PartDescp || '|' || PartPrice || '|' || "
                                "PartCost || '|' || Taxable || '|' || TaxRate || '|' || InvType || '|' || InvPic "
                                "|| '|' || Inactive || '|' || coalesce(PostDate, '-') FROM Inventory WHERE PartNo = ?")
                         .with(partNo)
                         .one();
    return row ? row->text(0) : QString();
}

// Fills the first tab with a good new part.
void typeNewPart(InvMaintRun& run)
{
    // The part number is typed key by key, while the other boxes are set through type, which runs
    // each box's change handling.
    QTest::keyClicks(run.box("txtPartNum"), QStringLiteral("DRL-2"));
    run.type("txtUPC", QStringLiteral("0000000000055"));
    run.type("txtPartDescp", QStringLiteral("O'Brien drill"));
    run.type("txtRetailPrice", QStringLiteral("49.99"));
    run.type("txtCost", QStringLiteral("30"));
    run.check("chkTax")->setChecked(true);
    run.type("txtTaxRate", QStringLiteral("8.25"));
    // Sets the inventory type through the picker's edit text instead of choosing a line from its
    // list.
    run.picker("combInvType")->setEditText(QStringLiteral("Hardware"));
}

QImage pictureOf(InvMaintRun& run)
{
    // The picture label's pixmap as an image, so two pictures compare pixel by pixel and a missing
    // picture is null.
    return run.get<QLabel>("Picture1")->pixmap().toImage();
}

} // namespace

// The slots are declared here and defined below; each _data slot feeds rows to the slot of the
// same name.
class TestInvMaintScreen : public QObject {
    Q_OBJECT

private slots:
    void opensWithTabsAndActiveParts();
    void tabOrder_data();
    void tabOrder();
    void newPartIsListedEverywhereAndSells();
    void badEntriesStoreNothing_data();
    void badEntriesStoreNothing();
    void editChangesThePartOnScreen();
    void editRefusedKeepsTheBoxes_data();
    void editRefusedKeepsTheBoxes();
    void partGoneSinceListed_data();
    void partGoneSinceListed();
    void partNumberWithTwoBlanks();
    void inactivePartLeavesPickersAndSales();
    void removal_data();
    void removal();
    void upcWarningsOnLeaving_data();
    void upcWarningsOnLeaving();
    void pictures();
};

void TestInvMaintScreen::opensWithTabsAndActiveParts()
{
    InvMaintRun run;
    InvMaintScreen& screen = run.open();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Inventory Maintenance"));
    QTabWidget* tabs = run.tabs();
    QCOMPARE(tabs->count(), 5);
    const QStringList captions { "Add Inventory Item", "Adjustment Inventory Item", "Inventory Detail List",
        "Inventory Re-Order", "Receive Inventory" };
    for (int i = 0; i < 5; ++i)
        QCOMPARE(tabs->tabText(i), captions[i]);
    QCOMPARE(tabs->currentIndex(), 0);
    // Each part picker lists the two active parts by key, since OLD-1 is inactive; a line is the
    // number, three spaces and the description, and no line is chosen yet.
    for (const char* name : InvMaintRun::PartPickers) {
        QCOMPARE(run.keys(name), QStringList({ "HAM-16", "SAW-1" }));
        QCOMPARE(run.picker(name)->itemText(0), QStringLiteral("HAM-16   Claw hammer"));
        QCOMPARE(run.picker(name)->currentText(), QString());
    }
    QVERIFY(run.picker("combInvType")->count() > 0);
    QCOMPARE(run.box("txtPostDate")->text(), today());
    QCOMPARE(run.box("txtRecDate")->text(), today());
    // A new part is the starting mode: Add shows, and Edit stays hidden until a part is chosen.
    QVERIFY(run.button("cmdAddPart")->isVisible());
    QVERIFY(!run.button("cmdEditPart")->isVisible());
    QCOMPARE(run.box("txtRetailPrice")->text(), QStringLiteral("0"));
    QCOMPARE(run.box("txtPartNum")->maxLength(), 15);
    QCOMPARE(run.box("txtUPC")->maxLength(), 13);
    QCOMPARE(run.box("txtPartDescp")->maxLength(), 25);
    // A default picture already shows before any part or file is chosen.
    QVERIFY(!pictureOf(run).isNull());
    // Focus starts on the part number box, and opening shows no message.
    QCOMPARE(screen.focusWidget(), run.box("txtPartNum"));
    QVERIFY(run.messages.texts().isEmpty());
}

void TestInvMaintScreen::tabOrder_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("walk"); // from the tab's first control, by Tab
    // The first tab's walk goes through every entry control and button and ends at the edit picker
    // and the picture path.
    QTest::newRow("Add Inventory Item") << 0
                                        << QStringList { "txtPartNum", "txtUPC", "txtPartDescp", "txtRetailPrice",
                                               "txtCost", "chkTax", "txtTaxRate", "combInvType", "cadSaveUrl",
                                               "cmdAddPart", "cmdClearPart", "chkInactive", "chkRemove", "combEditPart",
                                               "txtPicUrl" };
    // Boxes the screen fills are passed by.
    QTest::newRow("Adjustment Inventory Item")
        << 1 << QStringList { "combAdjPart", "txtAftCount", "cmdSaveAdj", "cmdClearAdj" };
    QTest::newRow("Inventory Detail List") << 2 << QStringList { "combPartList", "cmdClearLst", "lstPartNo" };
    QTest::newRow("Inventory Re-Order") << 3 << QStringList { "combPartNo", "txtReOrder", "cmdSaveData", "cmdClear" };
    QTest::newRow("Receive Inventory") << 4
                                       << QStringList { "txtRecUPC", "combRecPart", "txtRecQty", "txtRecDate",
                                              "cmdRecPart", "cmdRecClear" };
}

void TestInvMaintScreen::tabOrder()
{
    QFETCH(int, tab);
    QFETCH(QStringList, walk);
    InvMaintRun run;
    run.open();
    // A 13-digit UPC keeps the UPC box's leaving warnings quiet when Tab passes it on the first
    // tab.
    run.type("txtUPC", QStringLiteral("0000000000093")); // no warnings on the way
    run.tabs()->setCurrentIndex(tab);
    // Focus is put on the tab's first control, and each step records focusName, so a picker's
    // inner line edit counts as the picker.
    run.get<QWidget>(qPrintable(walk.first()))->setFocus();
    QStringList walked;
    for (int i = 0; i < walk.size(); ++i) {
        walked << run.focusName();
        // The key goes to the widget that really holds focus, which for a picker is its line edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(walked, walk);
}

void TestInvMaintScreen::newPartIsListedEverywhereAndSells()
{
    InvMaintRun run;
    run.open();
    typeNewPart(run);
    run.button("cmdAddPart")->click();

    QVERIFY(run.messages.texts().isEmpty());
    // Figures are stored in ten-thousandths: 49.99 becomes 499900, 30 becomes 300000 and the 8.25
    // rate becomes 82500; PostDate is today in ISO form.
    QCOMPARE(partRow(run.db(), QStringLiteral("DRL-2")),
        QStringLiteral("DRL-2|0000000000055|O'Brien drill|499900|300000|1|82500|Hardware||0|%1")
            .arg(QDate::currentDate().toString(Qt::ISODate)));
    // The tab is ready for the next part.
    QCOMPARE(run.box("txtPartNum")->text(), QString());
    QCOMPARE(run.box("txtRetailPrice")->text(), QStringLiteral("0"));
    QVERIFY(!run.check("chkTax")->isChecked());
    // Every picker lists it in part-number order, with its key, and the others keep theirs.
    for (const char* name : InvMaintRun::PartPickers) {
        QCOMPARE(run.keys(name), QStringList({ "DRL-2", "HAM-16", "SAW-1" }));
        QCOMPARE(run.picker(name)->itemText(0), QStringLiteral("DRL-2   O'Brien drill"));
    }
    // Typing 'dr' into the adjustment picker completes to DRL-2 and fills that tab's description
    // box.
    run.pick("combAdjPart", QStringLiteral("dr"));
    QCOMPARE(run.box("txtAdjDescp")->text(), QStringLiteral("O'Brien drill"));
    // The counter scans it at once.
    const auto sold = SaleBook(run.db()).partByUpc(QStringLiteral("0000000000055"));
    QVERIFY(sold);
    QCOMPARE(sold->partNo, QStringLiteral("DRL-2"));
}

void TestInvMaintScreen::badEntriesStoreNothing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    using namespace inventoryText;
    // Each row overwrites one box of the good part, and focus is the box the screen should return
    // to after the message.
    QTest::newRow("no part number") << "txtPartNum"
                                    << "" << needPartNo() << "txtPartNum";
    // The number check ignores case, so ham-16 is refused as taken by HAM-16.
    QTest::newRow("part number stored") << "txtPartNum"
                                        << "ham-16" << partNotSaved(partNoTaken("HAM-16")) << "txtPartNum";
    QTest::newRow("UPC of another part") << "txtUPC"
                                         << "0000000000031" << partNotSaved(upcTaken("0000000000031", "SAW-1"))
                                         << "txtUPC";
    QTest::newRow("no description") << "txtPartDescp"
                                    << "" << needDescp() << "txtPartDescp";
    QTest::newRow("no price") << "txtRetailPrice"
                              << "" << needPrice() << "txtRetailPrice";
    QTest::newRow("letters in price") << "txtRetailPrice"
                                      << "abc" << typedAmountRule("Retail Price") << "txtRetailPrice";
    QTest::newRow("negative cost") << "txtCost"
                                   << "-5" << typedAmountRule("Unit Cost") << "txtCost";
    // Three hundred nines are refused with the same amount message as a negative cost.
    QTest::newRow("300 digits of cost") << "txtCost" << QString(300, QLatin1Char('9')) << typedAmountRule("Unit Cost")
                                        << "txtCost";
    QTest::newRow("taxable without rate") << "txtTaxRate"
                                          << "" << needTaxRate() << "txtTaxRate";
    // An apostrophe inside the rate gives the range message, not the need-rate message.
    QTest::newRow("apostrophe as rate") << "txtTaxRate"
                                        << "8'25" << taxRateRange() << "txtTaxRate";
    // The message ends in the store's own words.
    QTest::newRow("store refuses") << ""
                                   << "" << partNotSaved(QString()) << "";
}

void TestInvMaintScreen::badEntriesStoreNothing()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    InvMaintRun run;
    InvMaintScreen& screen = run.open();
    // The trigger is created after the screen opens but before Add, so every box passes its checks
    // and only the insert fails.
    if (box.isEmpty())
        run.db().execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON Inventory BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    typeNewPart(run);
    if (!box.isEmpty())
        run.type(qPrintable(box), value);
    // The six boxes are read after typing, so the test can show that the refusal leaves them
    // unchanged.
    QStringList typed;
    for (const char* name : { "txtPartNum", "txtUPC", "txtPartDescp", "txtRetailPrice", "txtCost", "txtTaxRate" })
        typed << run.box(name)->text();
    if (box.isEmpty())
        run.messages.expectStart(message);
    else
        run.messages.expect(message);
    run.button("cmdAddPart")->click();
    if (box.isEmpty())
        QVERIFY(run.messages.last().contains(QStringLiteral("disk full")));
    // The store still holds the three parts the run started with: HAM-16, SAW-1 and OLD-1.
    QCOMPARE(rowCount(run.db(), "Inventory"), 3);
    // Nothing typed is lost.
    QStringList kept;
    for (const char* name : { "txtPartNum", "txtUPC", "txtPartDescp", "txtRetailPrice", "txtCost", "txtTaxRate" })
        kept << run.box(name)->text();
    QCOMPARE(kept, typed);
    QVERIFY(run.check("chkTax")->isChecked());
    if (!focus.isEmpty())
        QCOMPARE(screen.focusWidget(), run.box(qPrintable(focus)));
    // The edit picker still lists only the two active parts, so no half-added part appears.
    QCOMPARE(run.keys("combEditPart"), QStringList({ "HAM-16", "SAW-1" }));
}

void TestInvMaintScreen::editChangesThePartOnScreen()
{
    InvMaintRun run;
    run.open();
    // Typing 'h' picks HAM-16 and switches the tab to edit mode: Edit shows, Add hides and the
    // part number becomes read-only.
    run.pick("combEditPart", QStringLiteral("h"));
    QCOMPARE(run.picker("combEditPart")->currentText(), QStringLiteral("HAM-16   Claw hammer"));
    QVERIFY(run.button("cmdEditPart")->isVisible());
    QVERIFY(!run.button("cmdAddPart")->isVisible());
    QCOMPARE(run.box("txtPartNum")->text(), QStringLiteral("HAM-16"));
    QVERIFY(run.box("txtPartNum")->isReadOnly());
    // Stored units are shown as money: 129900 as 12.99, 72500 as 7.25 and 82500 as 8.25.
    QCOMPARE(run.box("txtRetailPrice")->text(), QStringLiteral("12.99"));
    QCOMPARE(run.box("txtCost")->text(), QStringLiteral("7.25"));
    QCOMPARE(run.box("txtTaxRate")->text(), QStringLiteral("8.25"));
    QVERIFY(run.check("chkTax")->isChecked());
    QCOMPARE(run.picker("combInvType")->currentText(), QStringLiteral("Hardware"));

    // A part chosen on another tab does not change what this tab writes.
    run.pick("combPartNo", QStringLiteral("s"));
    run.tabs()->setCurrentIndex(0);
    run.type("txtPartDescp", QStringLiteral("Framing hammer"));
    run.type("txtRetailPrice", QStringLiteral("14.5"));
    run.button("cmdEditPart")->click();

    QVERIFY(run.messages.texts().isEmpty());
    // 14.5 is stored as 145000, and the UPC stays as it was.
    QVERIFY(partRow(run.db(), QStringLiteral("HAM-16")).startsWith("HAM-16|0000000000017|Framing hammer|145000|"));
    QVERIFY(partRow(run.db(), QStringLiteral("SAW-1")).contains("|Part SAW-1|"));
    // Every picker shows HAM-16's new description, and the tab returns to add mode with an empty,
    // editable number box.
    for (const char* name : InvMaintRun::PartPickers)
        QCOMPARE(run.picker(name)->itemText(0), QStringLiteral("HAM-16   Framing hammer"));
    QVERIFY(run.button("cmdAddPart")->isVisible());
    QCOMPARE(run.box("txtPartNum")->text(), QString());
    QVERIFY(!run.box("txtPartNum")->isReadOnly());
    QCOMPARE(run.picker("combEditPart")->currentText(), QString());
}

void TestInvMaintScreen::editRefusedKeepsTheBoxes_data()
{
    QTest::addColumn<QString>("upc");
    QTest::addColumn<bool>("storeRefuses");
    QTest::addColumn<QString>("message"); // the whole message, or its start when it ends in the store's words
    // The UPC check on edit treats SAW-1's UPC as taken, while HAM-16 may keep its own
    // 0000000000017.
    QTest::newRow("UPC of another part") << "0000000000031" << false
                                         << inventoryText::partNotSaved(
                                                inventoryText::upcTaken("0000000000031", "SAW-1"));
    QTest::newRow("store refuses") << "0000000000017" << true << inventoryText::partNotSaved(QString());
}

void TestInvMaintScreen::editRefusedKeepsTheBoxes()
{
    QFETCH(QString, upc);
    QFETCH(bool, storeRefuses);
    QFETCH(QString, message);
    InvMaintRun run;
    if (storeRefuses)
        run.db().execute(
            "CREATE TRIGGER refuse BEFORE UPDATE ON Inventory BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    run.open();
    // The row is read before any edit, so after the refusal it can be compared with what was
    // stored.
    const QString before = partRow(run.db(), QStringLiteral("HAM-16"));
    run.pick("combEditPart", QStringLiteral("h"));
    run.type("txtUPC", upc);
    run.type("txtPartDescp", QStringLiteral("Framing hammer"));
    if (storeRefuses)
        run.messages.expectStart(message);
    else
        run.messages.expect(message);
    run.button("cmdEditPart")->click();

    // After either refusal the stored row is unchanged, the tab stays in edit mode with the typed
    // text, and the other pickers keep the old description.
    QCOMPARE(partRow(run.db(), QStringLiteral("HAM-16")), before);
    QVERIFY(run.button("cmdEditPart")->isVisible());
    QCOMPARE(run.box("txtPartNum")->text(), QStringLiteral("HAM-16"));
    QCOMPARE(run.box("txtUPC")->text(), upc);
    QCOMPARE(run.box("txtPartDescp")->text(), QStringLiteral("Framing hammer"));
    QCOMPARE(run.picker("combPartNo")->itemText(0), QStringLiteral("HAM-16   Claw hammer"));
}

void TestInvMaintScreen::partGoneSinceListed_data()
{
    QTest::addColumn<QString>("picker");
    for (const char* name : { "combEditPart", "combAdjPart", "combPartNo" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestInvMaintScreen::partGoneSinceListed()
{
    QFETCH(QString, picker);
    InvMaintRun run;
    run.open();
    // Another program removes the part after the lists were filled.
    run.store.open()->execute("DELETE FROM Inventory WHERE PartNo = 'SAW-1'");
    run.messages.expect(inventoryText::noSuchPart(QStringLiteral("SAW-1")));
    run.pick(qPrintable(picker), QStringLiteral("s"));
    // Picking the vanished part gives the no-such-part message and removes SAW-1 from all five
    // pickers.
    for (const char* name : InvMaintRun::PartPickers)
        QCOMPARE(run.keys(name), QStringList { "HAM-16" });
    // With the edit picker, the tab must fall back to add mode, while the other pickers never left
    // it; in every case the part number box stays empty.
    QVERIFY(run.button("cmdAddPart")->isVisible() || picker != QLatin1String("combEditPart"));
    QCOMPARE(run.box("txtPartNum")->text(), QString());
}

void TestInvMaintScreen::partNumberWithTwoBlanks()
{
    InvMaintRun run;
    // These part numbers contain inner blanks, and the picker must keep 'AB  12' apart from 'AB',
    // whose line starts with the same letters and blanks.
    storePart(run.db(), QStringLiteral("AB  12"));
    storePart(run.db(), QStringLiteral("AB"));
    run.open();
    // "AB  " would complete to AB, whose line ("AB   Part AB") comes first.
    run.pick("combEditPart", QStringLiteral("AB  1"));
    // The whole number reaches the part box, both blanks included.
    QCOMPARE(run.box("txtPartNum")->text(), QStringLiteral("AB  12"));
    run.type("txtRetailPrice", QStringLiteral("3"));
    run.type("txtCost", QStringLiteral("1"));
    run.button("cmdEditPart")->click();
    QVERIFY(run.messages.texts().isEmpty());
    // Only AB  12 changes, with 3 stored as 30000 and 1 as 10000; AB keeps storePart's price of
    // 50000 and a cost of 0.
    QVERIFY(partRow(run.db(), QStringLiteral("AB  12")).contains("|30000|10000|"));
    QVERIFY(partRow(run.db(), QStringLiteral("AB")).contains("|50000|0|"));
}

void TestInvMaintScreen::inactivePartLeavesPickersAndSales()
{
    InvMaintRun run;
    run.open();
    // SAW-1 can be found by the sales side before it is made inactive.
    QVERIFY(SaleBook(run.db()).partByUpc(QStringLiteral("0000000000031")));
    run.pick("combEditPart", QStringLiteral("s"));
    // SAW-1 is also chosen on the receive tab, so the test can check that this choice gets
    // cleared.
    run.pick("combRecPart", QStringLiteral("s"));
    run.tabs()->setCurrentIndex(0);
    run.check("chkInactive")->setChecked(true);
    run.button("cmdEditPart")->click();

    QVERIFY(run.messages.texts().isEmpty());
    // Marking SAW-1 inactive removes it from every picker and from the sales lookups, which leaves
    // HAM-16 as the one line sales can list.
    for (const char* name : InvMaintRun::PartPickers)
        QCOMPARE(run.keys(name), QStringList { "HAM-16" });
    QCOMPARE(run.picker("combRecPart")->currentText(), QString());
    QVERIFY(!SaleBook(run.db()).partByUpc(QStringLiteral("0000000000031")));
    QCOMPARE(SaleBook(run.db()).partLines().size(), 1);
}

void TestInvMaintScreen::removal_data()
{
    QTest::addColumn<QString>("part"); // typed into the Edit Part # picker; empty: none chosen
    QTest::addColumn<double>("sold"); // sold from the 10 received
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<bool>("removed");
    using namespace inventoryText;
    // HAM-16 starts with 10 received, so selling 0, 12 or 10 leaves 10, -2 or 0 on hand; only 0
    // leads to the removal question.
    QTest::newRow("stock on hand") << "h" << 0.0 << -1 << QStringList { stockOnHand() } << false;
    QTest::newRow("negative on hand") << "h" << 12.0 << -1 << QStringList { negativeOnHand() } << false;
    QTest::newRow("zero, Yes") << "h" << 10.0 << int(Answer::Yes) << QStringList { removeQuestion("HAM-16"), deleted() }
                               << true;
    QTest::newRow("zero, No") << "h" << 10.0 << int(Answer::No)
                              << QStringList { removeQuestion("HAM-16"), deletionCancelled() } << false;
    QTest::newRow("no part chosen") << "" << 10.0 << -1 << QStringList { removeNoPart() } << false;
}

void TestInvMaintScreen::removal()
{
    QFETCH(QString, part);
    QFETCH(double, sold);
    QFETCH(int, answer);
    QFETCH(QStringList, told);
    QFETCH(bool, removed);
    InvMaintRun run;
    // A sale is stored only when sold > 0, which is why the movement count then becomes 2 instead
    // of 1.
    if (sold > 0)
        storeSale(run.db(), QStringLiteral("HAM-16"), sold);
    run.open();
    // A part chosen on another tab is never the one removed.
    run.pick("combAdjPart", QStringLiteral("h"));
    if (!part.isEmpty())
        run.pick("combEditPart", part);
    run.tabs()->setCurrentIndex(0);
    // Only the removal question gets a scripted answer; the other texts are plain messages,
    // expected in the listed order.
    for (const QString& text : told) {
        if (text == inventoryText::removeQuestion("HAM-16"))
            run.messages.expectAnswer(text, Answer(answer));
        else
            run.messages.expect(text);
    }
    // Removal starts when the box is ticked, and the box ends up unticked whatever the outcome.
    run.check("chkRemove")->click();

    QCOMPARE(run.messages.texts(), told);
    QVERIFY(!run.check("chkRemove")->isChecked());
    // A Yes leaves SAW-1 and OLD-1, two rows, while every other case keeps three; movement rows
    // stay even when the part goes, one receipt plus the sale when one was stored.
    QCOMPARE(rowCount(run.db(), "Inventory"), removed ? 2 : 3);
    QCOMPARE(rowCount(run.db(), "InventoryCount"), sold > 0 ? 2 : 1);
    const QStringList listed = removed ? QStringList { "SAW-1" } : QStringList { "HAM-16", "SAW-1" };
    for (const char* name : InvMaintRun::PartPickers)
        QCOMPARE(run.keys(name), listed);
    // Add shows again after a removal or when no part was chosen; otherwise the tab stays in edit
    // mode on the chosen part.
    QCOMPARE(run.button("cmdAddPart")->isVisible(), removed || part.isEmpty());
    if (removed)
        QCOMPARE(run.picker("combAdjPart")->currentText(), QString());
}

void TestInvMaintScreen::upcWarningsOnLeaving_data()
{
    QTest::addColumn<QString>("upc");
    QTest::addColumn<QStringList>("told");
    using namespace inventoryText;
    // An empty box fails both checks, the numeric check first; 12 digits fail only the length
    // check, and a letter among 13 characters fails only the numeric check.
    QTest::newRow("empty: both, in order") << "" << QStringList { upcNotNumeric(), upcNot13() };
    QTest::newRow("12 digits") << "000000000001" << QStringList { upcNot13() };
    QTest::newRow("letter") << "000000000001X" << QStringList { upcNotNumeric() };
    QTest::newRow("13 digits") << "0000000000017" << QStringList();
}

void TestInvMaintScreen::upcWarningsOnLeaving()
{
    QFETCH(QString, upc);
    QFETCH(QStringList, told);
    InvMaintRun run;
    run.open();
    // The UPC is set and then left by Tab, so only the lost-focus checks produce messages.
    run.type("txtUPC", upc);
    for (const QString& text : told)
        run.messages.expect(text);
    run.leave(run.box("txtUPC"));
    QCOMPARE(run.messages.texts(), told);
    // The warnings leave the typed text in the box as it was.
    QCOMPARE(run.box("txtUPC")->text(), upc);
}

void TestInvMaintScreen::pictures()
{
    InvMaintRun run;
    QTemporaryDir dir;
    // The good file has an uppercase extension, and the bad file has a picture extension with
    // plain text inside, so a file passes only if its content loads.
    const QString good = dir.filePath(QStringLiteral("drill.PNG"));
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(good, "PNG"));
    const QString bad = dir.filePath(QStringLiteral("notes.jpg"));
    QFile notes(bad);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    run.open();
    // The picture shown at opening is kept so later pictures can be compared with it.
    const QImage defaultPicture = pictureOf(run);

    // Cancelling changes nothing.
    run.button("cadSaveUrl")->click();
    QCOMPARE(run.box("txtPicUrl")->text(), QString());
    // Each queued path is what the next file dialog returns.
    run.files.queue(good);
    run.button("cadSaveUrl")->click();
    QCOMPARE(run.box("txtPicUrl")->text(), good);
    QVERIFY(pictureOf(run) != defaultPicture);
    QVERIFY(run.messages.texts().isEmpty());

    // A file that is no picture: the default shows, the path goes, the person is told.
    run.files.queue(bad);
    run.messages.expect(inventoryText::pictureNotLoaded(bad));
    run.button("cadSaveUrl")->click();
    QCOMPARE(run.messages.texts(), QStringList { inventoryText::pictureNotLoaded(bad) });
    QCOMPARE(run.box("txtPicUrl")->text(), QString());
    QCOMPARE(pictureOf(run), defaultPicture);
    // Three clicks so far, each opening a dialog captioned Add Picture, the cancelled one
    // included.
    QCOMPARE(run.files.captions(), QStringList({ "Add Picture", "Add Picture", "Add Picture" }));
    // The first entry offers every picture form the screen shows, in either case.
    const QString all = run.files.filters().first().section(QStringLiteral(";;"), 0, 0);
    QVERIFY2(all.startsWith(QStringLiteral("All image files (")), qPrintable(all));
    for (const char* form : { "*.bmp", "*.BMP", "*.jpg", "*.JPG", "*.jpeg", "*.png", "*.PNG", "*.pcx" })
        QVERIFY2(all.contains(QLatin1String(form)), form);

    // A stored picture shows when the part is chosen; a part without one shows the default.
    run.db().prepare("UPDATE Inventory SET InvPic = ? WHERE PartNo = 'HAM-16'").with(good).run();
    run.db().prepare("UPDATE Inventory SET InvPic = ? WHERE PartNo = 'SAW-1'").with(bad).run();
    run.pick("combEditPart", QStringLiteral("h"));
    QCOMPARE(run.box("txtPicUrl")->text(), good);
    QVERIFY(pictureOf(run) != defaultPicture);
    // A stored path whose file does not load stays (Edit must not lose it), and the person is told.
    run.messages.expect(inventoryText::pictureNotLoaded(bad));
    run.pick("combEditPart", QStringLiteral("s"));
    QCOMPARE(run.box("txtPicUrl")->text(), bad);
    QCOMPARE(pictureOf(run), defaultPicture);
}

// QTEST_MAIN is used rather than the GUI-less form because the screen's widgets need a full
// application.
QTEST_MAIN(TestInvMaintScreen)
#include "test_inv_maint_screen.moc"
