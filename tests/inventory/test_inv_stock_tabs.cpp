// The inventory screen's stock tabs, driven through the widgets: receiving, count adjustment,
// the movement list and re-order quantities.

#include "inv_maint_run.h"
#include "inventory/inventory_book.h"
#include "inventory/inventory_text.h"
#include "inventory/movement_model.h"
#include "inventory_fixture.h"
#include "ui/picker.h"

#include <QHeaderView>
#include <QTreeView>

using namespace varnel;
using namespace varnel::test;
using Answer = varnel::Messages::Answer;

namespace {

// Gives today's date as yyyy-MM-dd. The date columns of InventoryCount come back as text in that
// form, so expected rows that carry the current date can be built from it.
QString isoToday()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

// The movements written since the fixture's receipt of 10 HAM-16.
QString newMovements(Database& db)
{
    // Reads every InventoryCount row in rowid order, which is insertion order. Each row is
    // formatted as PartNo|TransCode|ReceiveDate|ReceiveQty|SaleDate|SaleQty, with '-' for a null
    // date. Quantities are read as doubles, and arg(double) prints 24.0 as "24", which is why the
    // expected strings show whole numbers.
    QStringList rows;
    db.prepare("SELECT PartNo, TransCode, coalesce(ReceiveDate, '-'), ReceiveQty, coalesce(SaleDate, '-'), SaleQty "
               "FROM InventoryCount ORDER BY rowid")
        .each([&rows](const RowCursor& r) {
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(r.text(0))
                        .arg(r.integer(1))
                        .arg(r.text(2))
                        .arg(r.real(3))
                        .arg(r.text(4))
                        .arg(r.real(5));
        });
    // Drops the first row, so the result holds only what the screen wrote during the test. It is
    // an empty string when the screen wrote nothing.
    rows.removeFirst();
    return rows.join(QLatin1Char(';'));
}

// Flattens the movement tree's model into one string per row, joining cells with '|'. An empty
// cell shows as nothing between bars, e.g. a receipt line ends in "||" because its sale date and
// sale quantity are blank.
QStringList listLines(InvMaintRun& run)
{
    auto* view = run.get<QTreeView>("lstPartNo");
    QAbstractItemModel* model = view->model();
    QStringList lines;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

} // namespace

// Each slot with a _data partner runs once per data row. Every test builds its own InvMaintRun, so
// no stored rows or widget state carry from one row to the next.
class TestInvStockTabs : public QObject {
    Q_OBJECT

private slots:
    void receive_data();
    void receive();
    void receiveRefusals_data();
    void receiveRefusals();
    void adjust_data();
    void adjust();
    void adjustmentUnderARunningCounter_data();
    void adjustmentUnderARunningCounter();
    void adjustmentRefusals_data();
    void adjustmentRefusals();
    void detailList();
    void reorderModes();
    void reorderRefusals_data();
    void reorderRefusals();
};

void TestInvStockTabs::receive_data()
{
    QTest::addColumn<QString>("upc");
    QTest::addColumn<QString>("picked"); // typed into the Part # picker
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("stored");
    // The screen's date box takes and shows MM/dd/yy. The stored row uses yyyy-MM-dd, which is why
    // the expected values use isoToday().
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yy"));
    // All three rows expect the same single receipt: 24 of SAW-1 with TransCode 100. They differ
    // only in how the part is found and how the date is typed.
    QTest::newRow("by part") << ""
                             << "s" << today << QStringLiteral("SAW-1|100|%1|24|-|0").arg(isoToday());
    // The picker is left empty here, so the part can come only from the UPC typed in.
    QTest::newRow("by UPC") << "0000000000031"
                            << "" << today << QStringLiteral("SAW-1|100|%1|24|-|0").arg(isoToday());
    // A bare six-digit date is read month, day, year: 031424 is stored as 2024-03-14.
    QTest::newRow("six-digit date") << ""
                                    << "s"
                                    << "031424"
                                    << "SAW-1|100|2024-03-14|24|-|0";
}

void TestInvStockTabs::receive()
{
    QFETCH(QString, upc);
    QFETCH(QString, picked);
    QFETCH(QString, date);
    QFETCH(QString, stored);
    InvMaintRun run;
    InvMaintScreen& screen = run.open();
    // The receiving widgets are driven with tab 4 current.
    run.tabs()->setCurrentIndex(4);
    run.type("txtRecUPC", upc);
    // An empty picked value leaves the picker untouched, so the "by UPC" row tests the UPC lookup
    // alone.
    if (!picked.isEmpty())
        run.pick("combRecPart", picked);
    run.type("txtRecQty", QStringLiteral("24"));
    run.type("txtRecDate", date);
    run.button("cmdRecPart")->click();

    // No message box was raised for a valid receipt.
    QVERIFY(run.messages.texts().isEmpty());
    QCOMPARE(newMovements(run.store.db()), stored);
    // After a receipt the form is reset for the next one. UPC, part and quantity are emptied, the
    // date goes back to today, and focus returns to the UPC box.
    QCOMPARE(run.box("txtRecUPC")->text(), QString());
    QCOMPARE(run.picker("combRecPart")->currentText(), QString());
    QCOMPARE(run.box("txtRecQty")->text(), QString());
    QCOMPARE(run.box("txtRecDate")->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yy")));
    QCOMPARE(screen.focusWidget(), run.box("txtRecUPC"));
}

void TestInvStockTabs::receiveRefusals_data()
{
    QTest::addColumn<QString>("upc");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    using namespace inventoryText;
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yy"));
    QTest::newRow("nothing chosen") << ""
                                    << ""
                                    << "24" << today << receiveNoPart() << "combRecPart";
    QTest::newRow("unknown UPC") << "9999999999999"
                                 << ""
                                 << "24" << today << notReceived(unknownUpc("9999999999999")) << "txtRecUPC";
    // The UPC belongs to HAM-16 while SAW-1 is picked. The message names the UPC, the part that
    // owns it and the part chosen.
    QTest::newRow("UPC of another part") << "0000000000017"
                                         << "s"
                                         << "24" << today
                                         << notReceived(upcOfOtherPart("0000000000017", "HAM-16", "SAW-1"))
                                         << "txtRecUPC";
    // A UPC containing a quote is still reported as an unknown UPC, with the quote kept in the
    // message text.
    QTest::newRow("apostrophe in UPC") << "00000'"
                                       << ""
                                       << "24" << today << notReceived(unknownUpc("00000'")) << "txtRecUPC";
    QTest::newRow("no quantity") << ""
                                 << "s"
                                 << "" << today << receiveQtyInvalid() << "txtRecQty";
    QTest::newRow("letters") << ""
                             << "s"
                             << "two dozen" << today << receiveQtyInvalid() << "txtRecQty";
    // Negative, fractional and oversized quantities are all refused with the same message as
    // letters. The focus goes back to the quantity box.
    QTest::newRow("negative") << ""
                              << "s"
                              << "-3" << today << receiveQtyInvalid() << "txtRecQty";
    QTest::newRow("fraction") << ""
                              << "s"
                              << "2.5" << today << receiveQtyInvalid() << "txtRecQty";
    QTest::newRow("huge") << ""
                          << "s"
                          << "99999999999" << today << receiveQtyInvalid() << "txtRecQty";
    // 02/30/24 has the right shape but is no real date, so it is refused like an empty date.
    QTest::newRow("bad date") << ""
                              << "s"
                              << "24"
                              << "02/30/24" << receiveDateInvalid() << "txtRecDate";
    QTest::newRow("no date") << ""
                             << "s"
                             << "24"
                             << "" << receiveDateInvalid() << "txtRecDate";
    // The message ends in the store's own words.
    QTest::newRow("store refuses") << ""
                                   << "s"
                                   << "24" << today << notReceived(QString()) << "";
}

void TestInvStockTabs::receiveRefusals()
{
    QFETCH(QString, upc);
    QFETCH(QString, picked);
    QFETCH(QString, quantity);
    QFETCH(QString, date);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    InvMaintRun run;
    // For the store-refusal row, a trigger aborts every insert into InventoryCount. The input then
    // passes the screen's checks and fails only at the write. The trigger is created before the
    // screen opens.
    if (focus.isEmpty())
        run.store.db().execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON InventoryCount BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    InvMaintScreen& screen = run.open();
    run.tabs()->setCurrentIndex(4);
    run.type("txtRecUPC", upc);
    if (!picked.isEmpty())
        run.pick("combRecPart", picked);
    run.type("txtRecQty", quantity);
    run.type("txtRecDate", date);
    // A store refusal ends in the database's own text, so only the message's opening, built from
    // an empty detail, is matched.
    if (focus.isEmpty())
        run.messages.expectStart(message);
    else
        run.messages.expect(message);
    run.button("cmdRecPart")->click();

    // A refused receipt writes no movement and leaves every field as typed. The picker still holds
    // SAW-1 when it was picked, so the entry can be corrected.
    QCOMPARE(newMovements(run.store.db()), QString());
    QCOMPARE(run.box("txtRecUPC")->text(), upc);
    QCOMPARE(run.box("txtRecQty")->text(), quantity);
    QCOMPARE(run.box("txtRecDate")->text(), date);
    QCOMPARE(pickedKey(run.picker("combRecPart")), picked.isEmpty() ? QString() : QStringLiteral("SAW-1"));
    // No focus is required after a store refusal.
    if (!focus.isEmpty())
        QCOMPARE(run.focusName(), focus);
}

void TestInvStockTabs::adjust_data()
{
    // sold is the quantity sold before the screen opens, so the before count shown is 10 minus
    // sold.
    QTest::addColumn<double>("sold"); // from the 10 received
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("adjustment");
    // adjustment is before minus after as the screen shows it. The stored row carries TransCode
    // 99, with a fall in SaleQty and a rise in ReceiveQty. For example, 10 -> 7 stores a sale
    // quantity of 3.
    QTest::addColumn<QString>("stored"); // empty: nothing written
    const QString day = isoToday();
    QTest::newRow("10 -> 7") << 0.0 << "7"
                             << "10"
                             << "3" << QStringLiteral("HAM-16|99|-|0|%1|3").arg(day);
    QTest::newRow("7 -> 10") << 3.0 << "10"
                             << "7"
                             << "-3" << QStringLiteral("HAM-16|99|%1|3|-|0").arg(day);
    // The two half-way rows show the rounding: 2.5 is counted as 2 (10 - 2 = 8) and 3.5 as 4 (10 -
    // 4 = 6), each going to the even neighbour.
    QTest::newRow("2.5 counts as 2") << 0.0 << "2.5"
                                     << "10"
                                     << "8" << QStringLiteral("HAM-16|99|-|0|%1|8").arg(day);
    QTest::newRow("3.5 counts as 4") << 0.0 << "3.5"
                                     << "10"
                                     << "6" << QStringLiteral("HAM-16|99|-|0|%1|6").arg(day);
    // An unchanged nonzero count is still recorded, as a zero-quantity row.
    QTest::newRow("5 -> 5 is still a count") << 5.0 << "5"
                                             << "5"
                                             << "0" << QStringLiteral("HAM-16|99|-|0|%1|0").arg(day);
    // Zero before and zero after is the only case that writes nothing.
    QTest::newRow("0 -> 0 writes nothing") << 10.0 << "0"
                                           << "0"
                                           << "0"
                                           << "";
    // Selling 12 of 10 leaves -2 on hand. A count of 0 is then an increase of 2, stored as a
    // receipt.
    QTest::newRow("negative -> 0") << 12.0 << "0"
                                   << "-2"
                                   << "-2" << QStringLiteral("HAM-16|99|%1|2|-|0").arg(day);
}

void TestInvStockTabs::adjust()
{
    QFETCH(double, sold);
    QFETCH(QString, after);
    QFETCH(QString, before);
    QFETCH(QString, adjustment);
    QFETCH(QString, stored);
    InvMaintRun run;
    if (sold > 0)
        storeSale(run.store.db(), QStringLiteral("HAM-16"), sold);
    InvMaintScreen& screen = run.open();
    // Typing "ha" into the picker selects HAM-16, whose description and current count fill in at
    // once.
    run.pick("combAdjPart", QStringLiteral("ha"));
    QCOMPARE(run.box("txtAdjDescp")->text(), QStringLiteral("Claw hammer"));
    QCOMPARE(run.box("txtBeforeCount")->text(), before);
    QTest::keyClicks(run.box("txtAftCount"), after);
    // The adjustment box is filled only when the after-count box loses focus, so leave() must come
    // before reading it.
    run.leave(run.box("txtAftCount"));
    QCOMPARE(run.box("txtAdjCount")->text(), adjustment);
    run.button("cmdSaveAdj")->click();

    QVERIFY(run.messages.texts().isEmpty());
    const QString written = newMovements(run.store.db());
    // When a sale was stored first, it is the first new row. section(';', 1) keeps everything
    // after it, so only the adjustment row is compared.
    QCOMPARE(sold > 0 ? written.section(QLatin1Char(';'), 1) : written, stored);
    if (stored.isEmpty()) {
        // With nothing written, the form is not cleared.
        QCOMPARE(run.box("txtAftCount")->text(), after); // nothing to do, nothing cleared
        return;
    }
    // On hand now equals the counted figure after rounding, so the 2.5 row expects 2.
    QCOMPARE(InventoryBook(run.store.db()).quantityOnHand(QStringLiteral("HAM-16")), double(*countedQuantity(after)));
    // A saved adjustment empties all four boxes and the picker, and puts focus back on the picker.
    for (const char* name : { "txtAdjDescp", "txtBeforeCount", "txtAftCount", "txtAdjCount" })
        QCOMPARE(run.box(name)->text(), QString());
    QCOMPARE(run.picker("combAdjPart")->currentText(), QString());
    QCOMPARE(screen.focusWidget(), run.picker("combAdjPart"));
}

void TestInvStockTabs::adjustmentUnderARunningCounter_data()
{
    // The answer is carried as int because the data column holds a plain type. It is cast back to
    // Answer in the test.
    QTest::addColumn<int>("answer");
    QTest::newRow("save at the new figure") << int(Answer::Yes);
    QTest::newRow("leave it") << int(Answer::No);
}

void TestInvStockTabs::adjustmentUnderARunningCounter()
{
    QFETCH(int, answer);
    InvMaintRun run;
    run.open();
    run.pick("combAdjPart", QStringLiteral("h"));
    QCOMPARE(run.box("txtBeforeCount")->text(), QStringLiteral("10"));
    run.type("txtAftCount", QStringLiteral("7"));
    run.leave(run.box("txtAftCount"));
    // The counter sells two while the shelf is counted.
    auto counter = run.store.open();
    storeSale(*counter, QStringLiteral("HAM-16"), 2);
    // On save the screen finds 8 on hand instead of the 10 it showed. It asks with the part, the
    // shown figure, the current figure and the count (10, 8, 7), and the canned answer decides
    // what follows.
    run.messages.expectAnswer(inventoryText::quantityMoved("HAM-16", "10", "8", "7"), Answer(answer));
    run.button("cmdSaveAdj")->click();

    InventoryBook book(run.store.db());
    // Yes stores the count of 7 regardless of the sale and clears the form.
    if (Answer(answer) == Answer::Yes) {
        QCOMPARE(book.quantityOnHand(QStringLiteral("HAM-16")), 7.0);
        QCOMPARE(run.box("txtAftCount")->text(), QString());
        return;
    }
    // No writes nothing, so on hand stays 8. The form is refreshed to before 8 and adjustment 8 -
    // 7 = 1, and the typed count is kept.
    QCOMPARE(book.quantityOnHand(QStringLiteral("HAM-16")), 8.0);
    QCOMPARE(run.box("txtBeforeCount")->text(), QStringLiteral("8"));
    QCOMPARE(run.box("txtAdjCount")->text(), QStringLiteral("1"));
    QCOMPARE(run.box("txtAftCount")->text(), QStringLiteral("7"));
}

void TestInvStockTabs::adjustmentRefusals_data()
{
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");
    using namespace inventoryText;
    QTest::newRow("no part") << false << "7" << adjustFillIn();
    QTest::newRow("no count") << true << "" << adjustFillIn();
    // Letters, a negative count, 1e9 and a 300-digit number are all refused with the same message.
    QTest::newRow("letters") << true << "seven" << afterCountInvalid();
    QTest::newRow("negative") << true << "-1" << afterCountInvalid();
    QTest::newRow("huge") << true << "1e9" << afterCountInvalid();
    QTest::newRow("300 nines") << true << QString(300, QLatin1Char('9')) << afterCountInvalid();
    QTest::newRow("store refuses") << true << "4" << adjustmentNotSaved(QString());
}

void TestInvStockTabs::adjustmentRefusals()
{
    QFETCH(bool, picked);
    QFETCH(QString, after);
    QFETCH(QString, message);
    InvMaintRun run;
    // The store-refusal row is recognised by its message, because this data has no separate column
    // for it.
    const bool storeRefuses = message == inventoryText::adjustmentNotSaved(QString());
    if (storeRefuses)
        run.store.db().execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON InventoryCount BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    run.open();
    if (picked)
        run.pick("combAdjPart", QStringLiteral("h"));
    // The after count is typed with tab 1 current.
    run.tabs()->setCurrentIndex(1);
    run.type("txtAftCount", after);
    if (storeRefuses)
        run.messages.expectStart(message);
    else
        run.messages.expect(message);
    run.button("cmdSaveAdj")->click();
    // A refused adjustment writes nothing and keeps the typed count.
    QCOMPARE(newMovements(run.store.db()), QString());
    QCOMPARE(run.box("txtAftCount")->text(), after);
}

void TestInvStockTabs::detailList()
{
    InvMaintRun run;
    // A sale of 3 dated 2024-01-03 follows the fixture's receipt of 10 dated 2024-01-02, as the
    // lines below show.
    storeSale(run.store.db(), QStringLiteral("HAM-16"), 3, QDate(2024, 1, 3));
    run.open();
    auto* view = run.get<QTreeView>("lstPartNo");
    QStringList headings;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        headings << view->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(
        headings, QStringList({ "Part Number", "Trans Code", "Receive Date", "Receive Qty", "Sale Date", "Sale Qty" }));

    run.pick("combPartList", QStringLiteral("h"));
    // Rows appear in stored order, dates in MM/dd/yy form, and the unused side of each movement is
    // left blank.
    QCOMPARE(listLines(run), QStringList({ "HAM-16|100|01/02/24|10||", "HAM-16|88|||01/03/24|3" }));
    // On hand is 10 received minus 3 sold.
    QCOMPARE(run.box("txtQtyHand")->text(), QStringLiteral("7"));
    // Only the alignment bit is tested, so other alignment flags in the role do not matter.
    QCOMPARE(view->model()->index(0, MovementModel::ReceiveQty).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
        int(Qt::AlignRight));

    // A part without movements: the one line, and no figure of the part before.
    run.pick("combPartList", QStringLiteral("s"));
    // With no movements the list shows a single message line whose first cell spans the whole row.
    // On hand shows 0.
    QCOMPARE(listLines(run), QStringList { "No records for that part number|||||" });
    QVERIFY(view->isFirstColumnSpanned(0, QModelIndex()));
    QCOMPARE(run.box("txtQtyHand")->text(), QStringLiteral("0"));

    // Clearing empties the list, the on-hand box and the picker without raising any message.
    run.button("cmdClearLst")->click();
    QCOMPARE(listLines(run), QStringList());
    QCOMPARE(run.box("txtQtyHand")->text(), QString());
    QCOMPARE(run.picker("combPartList")->currentText(), QString());
    QVERIFY(run.messages.texts().isEmpty());
}

void TestInvStockTabs::reorderModes()
{
    InvMaintRun run;
    run.open();
    // HAM-16 has no re-order row yet. Its box is blank and the form is in Save mode, with Save
    // shown and Edit hidden.
    run.pick("combPartNo", QStringLiteral("h"));
    QCOMPARE(run.box("txtDescp")->text(), QStringLiteral("Claw hammer"));
    QCOMPARE(run.box("txtQtyOnHand")->text(), QStringLiteral("10"));
    QCOMPARE(run.box("txtReOrder")->text(), QString());
    QVERIFY(run.button("cmdSaveData")->isVisible());
    QVERIFY(!run.button("cmdEdit")->isVisible());

    run.type("txtReOrder", QStringLiteral("12"));
    // Saving clears the form.
    run.button("cmdSaveData")->click();
    QCOMPARE(run.box("txtDescp")->text(), QString());
    QCOMPARE(run.picker("combPartNo")->currentText(), QString());

    // Picking the part again shows the stored 12 and switches to Edit mode.
    run.pick("combPartNo", QStringLiteral("h"));
    QCOMPARE(run.box("txtReOrder")->text(), QStringLiteral("12"));
    QVERIFY(run.button("cmdEdit")->isVisible());
    QVERIFY(!run.button("cmdSaveData")->isVisible());
    // Edit accepts 0, although Save refuses 0 (see reorderRefusals_data). Afterwards the form is
    // back in Save mode.
    run.type("txtReOrder", QStringLiteral("0"));
    run.button("cmdEdit")->click();
    QVERIFY(run.button("cmdSaveData")->isVisible());
    // The single row shows the edit changed the saved quantity without adding a row.
    QCOMPARE(scalarText(run.store.db(), "SELECT group_concat(PartNo || '=' || ReOrderQty) FROM InventoryReOrder"),
        QStringLiteral("HAM-16=0"));

    // A part without movements shows 0 on hand and its stored quantity, in Edit.
    InventoryBook(run.store.db()).setReorderQty(QStringLiteral("SAW-1"), 4);
    run.pick("combPartNo", QStringLiteral("s"));
    QCOMPARE(run.box("txtQtyOnHand")->text(), QStringLiteral("0"));
    QCOMPARE(run.box("txtReOrder")->text(), QStringLiteral("4"));
    QVERIFY(run.button("cmdEdit")->isVisible());
    // Clear returns the form to Save mode with an empty quantity.
    run.button("cmdClear")->click();
    QVERIFY(run.button("cmdSaveData")->isVisible());
    QCOMPARE(run.box("txtReOrder")->text(), QString());
    QVERIFY(run.messages.texts().isEmpty());
}

void TestInvStockTabs::reorderRefusals_data()
{
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("message");
    using namespace inventoryText;
    QTest::newRow("no part") << false << "12" << reorderFillIn();
    QTest::newRow("no quantity") << true << "" << reorderFillIn();
    // Zero is refused on Save, along with letters, negatives and 5000000.
    QTest::newRow("zero") << true << "0" << reorderQtyInvalid(false);
    QTest::newRow("letters") << true << "a dozen" << reorderQtyInvalid(false);
    QTest::newRow("negative") << true << "-12" << reorderQtyInvalid(false);
    QTest::newRow("huge") << true << "5000000" << reorderQtyInvalid(false);
    // The message ends in the store's own words.
    QTest::newRow("store refuses") << true << "12" << reorderNotSaved(QString());
}

void TestInvStockTabs::reorderRefusals()
{
    QFETCH(bool, picked);
    QFETCH(QString, quantity);
    QFETCH(QString, message);
    InvMaintRun run;
    // The store-refusal row is recognised by its message. Its trigger aborts inserts into
    // InventoryReOrder only.
    const bool storeRefuses = message == inventoryText::reorderNotSaved(QString());
    if (storeRefuses)
        run.db().execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON InventoryReOrder BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    run.open();
    if (picked)
        run.pick("combPartNo", QStringLiteral("h"));
    // The re-order quantity is typed with tab 3 current.
    run.tabs()->setCurrentIndex(3);
    run.type("txtReOrder", quantity);
    if (storeRefuses)
        run.messages.expectStart(message);
    else
        run.messages.expect(message);
    run.button("cmdSaveData")->click();
    // A refused save leaves InventoryReOrder empty and the typed quantity in place.
    QCOMPARE(rowCount(run.store.db(), "InventoryReOrder"), 0);
    QCOMPARE(run.box("txtReOrder")->text(), quantity);
}

// QTEST_MAIN starts a widget application, which the screen tests need.
QTEST_MAIN(TestInvStockTabs)
#include "test_inv_stock_tabs.moc"
