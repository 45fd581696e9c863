// The inventory book against a real store: part records, removal, receipts, counts, the
// movement list and re-order quantities, and two connections on one store.

#include "inventory/inventory_book.h"
#include "inventory/inventory_text.h"
#include "inventory_fixture.h"
#include "support/temp_store.h"

#include <QTest>

using namespace varnel;
using namespace varnel::test;
using Outcome = AdjustmentResult::Outcome;

namespace {

// A fixed date, so expected rows can spell 2024-03-15.
const QDate Today(2024, 3, 15);

// The refusal's message, or empty when the call went through.
template <typename F> QString refusalOf(F&& call)
{
    // Only Refusal is caught. Any other exception, such as DbError, passes out and fails the test.
    try {
        call();
    } catch (const Refusal& r) {
        return r.message();
    }
    // An empty string means the call went through.
    return {};
}

QString movementRows(Database& db)
{
    // Unlike the screen tests' helper, this keeps every row, so an empty store gives an empty
    // string.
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
    return rows.join(QLatin1Char(';'));
}

} // namespace

// Every test makes its own TempStore, so the tables start as the test sets them up.
class TestInventoryBook : public QObject {
    Q_OBJECT

private slots:
    void addedPartReadsBackAndIsListed();
    void refusedParts_data();
    void refusedParts();
    void addPartsInTheCallersTransaction();
    void editKeepsPartNumberAndChecksUpc();
    void failedWriteStoresNothing();
    void removal_data();
    void removal();
    void receiving_data();
    void receiving();
    void counting_data();
    void counting();
    void movementList();
    void reorder();
    void twoConnections();
};

void TestInventoryBook::addedPartReadsBackAndIsListed()
{
    TempStore store;
    InventoryBook book(store.db());
    storePart(store.db(), QStringLiteral("ZED-1"));
    storePart(store.db(), QStringLiteral("OLD-1"), QString(), true);
    // The part number has an inner double space and the description a quote. Both must come back
    // unchanged.
    PartRecord r = partRecord(QStringLiteral("AB  12"), QStringLiteral("0123456789012"), QStringLiteral("O'Hara's"));
    r.invPic = QStringLiteral("/pictures/ab.png");
    book.addPart(r);

    // Lookup ignores case and a trailing blank, yet the record returns the key as stored, "AB
    // 12".
    const auto back = book.part(QStringLiteral("ab  12 "));
    QVERIFY(back);
    QCOMPARE(back->partNo, QStringLiteral("AB  12"));
    QCOMPARE(back->upcNo, r.upcNo);
    QCOMPARE(back->descp, r.descp);
    QCOMPARE(back->price, r.price);
    QCOMPARE(back->cost, r.cost);
    QCOMPARE(back->taxRate, r.taxRate);
    QCOMPARE(back->taxable, true);
    QCOMPARE(back->invType, r.invType);
    QCOMPARE(back->invPic, r.invPic);
    QCOMPARE(back->postDate, r.postDate);

    // Active parts only, by part number, each line with its key as stored.
    const PartPickLines lines = book.partLines();
    // Each line is key, three spaces, description. ZED-1 shows the description storePart gave it,
    // and the inactive OLD-1 is left out.
    QCOMPARE(lines.lines, QStringList({ "AB  12   O'Hara's", "ZED-1   Part ZED-1" }));
    QCOMPARE(lines.keys, QStringList({ "AB  12", "ZED-1" }));
    // The book offers eleven inventory types, Hardware among them.
    QCOMPARE(book.inventoryTypes().size(), 11);
    QVERIFY(book.inventoryTypes().contains(QStringLiteral("Hardware")));
}

void TestInventoryBook::refusedParts_data()
{
    QTest::addColumn<QString>("partNo");
    QTest::addColumn<QString>("upc");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("same part number") << "HAM-16"
                                      << "" << inventoryText::partNoTaken("HAM-16");
    // The part-number check ignores case and trailing blanks, and the message names the stored
    // key.
    QTest::newRow("other case, trailing blank") << "ham-16 "
                                                << "" << inventoryText::partNoTaken("HAM-16");
    QTest::newRow("UPC of another part") << "NEW-1"
                                         << "0000000000017" << inventoryText::upcTaken("0000000000017", "HAM-16");
    // A UPC held by an inactive part still blocks a new part.
    QTest::newRow("UPC of an inactive part") << "NEW-1"
                                             << "0000000000024" << inventoryText::upcTaken("0000000000024", "OLD-1");
    QTest::newRow("no description") << "NEW-1"
                                    << "" << inventoryText::needDescp();
}

void TestInventoryBook::refusedParts()
{
    QFETCH(QString, partNo);
    QFETCH(QString, upc);
    QFETCH(QString, refusal);
    TempStore store;
    InventoryBook book(store.db());
    storePart(store.db(), QStringLiteral("HAM-16"), QStringLiteral("0000000000017"));
    storePart(store.db(), QStringLiteral("OLD-1"), QStringLiteral("0000000000024"), true);
    PartRecord r = partRecord(partNo, upc);
    // The description is cleared only for the row expecting that refusal.
    if (refusal == inventoryText::needDescp())
        r.descp.clear();

    QCOMPARE(refusalOf([&] { book.addPart(r); }), refusal);
    QCOMPARE(rowCount(store.db(), "Inventory"), 2);
    // A batch keeps the same rules and names the part refused; the caller's rollback takes the
    // parts before it back with it.
    {
        // The transaction is never committed, so leaving the block rolls back FIRST-1 and its
        // receipt of 2 along with the refused part.
        Transaction tx(store.db());
        std::size_t refused = 0;
        const std::vector<NewPart> batch { { partRecord(QStringLiteral("FIRST-1")), 2, Today }, { r, 0, QDate() } };
        QCOMPARE(refusalOf([&] { book.addParts(batch, refused); }), refusal);
        // refused gives the batch index of the refused part, 1 here.
        QCOMPARE(refused, std::size_t(1));
    }
    QCOMPARE(rowCount(store.db(), "Inventory"), 2);
    QCOMPARE(rowCount(store.db(), "InventoryCount"), 0);
    // Parts without a UPC do not stand in each other's way.
    book.addPart(partRecord(QStringLiteral("NO-UPC-1")));
    book.addPart(partRecord(QStringLiteral("NO-UPC-2")));
    QCOMPARE(rowCount(store.db(), "Inventory"), 4);
}

void TestInventoryBook::addPartsInTheCallersTransaction()
{
    TempStore store;
    InventoryBook book(store.db());
    std::size_t refused = 0;
    const std::vector<NewPart> parts { { partRecord(QStringLiteral("A-1"), QStringLiteral("0000000000017")), 5, Today },
        { partRecord(QStringLiteral("B-1")), 0, QDate() } };
    // Alone it would store each part without the all-or-nothing of a transaction.
    QVERIFY_THROWS_EXCEPTION(DbError, book.addParts(parts, refused));
    QCOMPARE(rowCount(store.db(), "Inventory"), 0);

    std::vector<std::size_t> told;
    {
        Transaction tx(store.db());
        // The callback is told once, with 2, the number of parts stored.
        book.addParts(parts, refused, [&told](std::size_t stored) { told.push_back(stored); });
        tx.commit();
    }
    // With nothing refused, refused is set to the batch size.
    QCOMPARE(refused, parts.size());
    QCOMPARE(told, std::vector<std::size_t> { 2 });
    // Only A-1, with quantity 5 and a date, gets a receipt row. B-1 with 0 gets none.
    QCOMPARE(movementRows(store.db()), QStringLiteral("A-1|100|2024-03-15|5|-|0"));
    QCOMPARE(book.part(QStringLiteral("B-1"))->descp, partRecord(QStringLiteral("B-1")).descp);

    // A part number twice in one batch is refused at its second place.
    Transaction tx(store.db());
    const std::vector<NewPart> twice { { partRecord(QStringLiteral("C-1")), 0, QDate() },
        { partRecord(QStringLiteral("c-1 ")), 0, QDate() } };
    // "c-1 " clashes with C-1 from earlier in the same batch, so it is refused at index 1. The
    // transaction is left to roll back.
    QCOMPARE(refusalOf([&] { book.addParts(twice, refused); }), inventoryText::partNoTaken("C-1"));
    QCOMPARE(refused, std::size_t(1));
}

void TestInventoryBook::editKeepsPartNumberAndChecksUpc()
{
    TempStore store;
    InventoryBook book(store.db());
    book.addPart(partRecord(QStringLiteral("HAM-16"), QStringLiteral("0000000000017")));
    book.addPart(partRecord(QStringLiteral("SAW-1"), QStringLiteral("0000000000031")));

    // The edit names the part in another case with a trailing blank. The stored key stays HAM-16.
    PartRecord edit = partRecord(QStringLiteral("ham-16 "), QStringLiteral("0000000000017"), QStringLiteral("Bigger"));
    edit.inactive = true;
    edit.postDate = Today;
    book.updatePart(edit); // its own UPC is no clash
    const auto back = book.part(QStringLiteral("HAM-16"));
    QCOMPARE(back->partNo, QStringLiteral("HAM-16"));
    QCOMPARE(back->descp, QStringLiteral("Bigger"));
    QCOMPARE(back->inactive, true);
    QCOMPARE(back->postDate, Today);
    // Marking the part inactive drops it from the pick lines.
    QCOMPARE(book.partLines().keys, QStringList { "SAW-1" });

    edit.upcNo = QStringLiteral("0000000000031");
    // Taking SAW-1's UPC is refused and leaves the stored UPC as it was.
    QCOMPARE(refusalOf([&] { book.updatePart(edit); }), inventoryText::upcTaken("0000000000031", "SAW-1"));
    QCOMPARE(book.part(QStringLiteral("HAM-16"))->upcNo, QStringLiteral("0000000000017"));

    edit.partNo = QStringLiteral("GONE-1");
    QCOMPARE(refusalOf([&] { book.updatePart(edit); }), inventoryText::partGone("GONE-1"));
}

void TestInventoryBook::failedWriteStoresNothing()
{
    TempStore store;
    InventoryBook book(store.db());
    storePart(store.db(), QStringLiteral("HAM-16"));
    // Both tables refuse inserts, so every write below reaches the store and fails there.
    store.db().execute("CREATE TRIGGER refuse_part BEFORE INSERT ON Inventory BEGIN SELECT RAISE(ABORT, 'disk full'); "
                       "END; CREATE TRIGGER refuse_move BEFORE INSERT ON InventoryCount BEGIN "
                       "SELECT RAISE(ABORT, 'disk full'); END;");
    QVERIFY_THROWS_EXCEPTION(DbError, book.addPart(partRecord(QStringLiteral("NEW-1"))));
    QVERIFY_THROWS_EXCEPTION(DbError, book.receive(ReceiptEntry { QString(), QStringLiteral("HAM-16"), Today, 24 }));
    QVERIFY_THROWS_EXCEPTION(DbError, book.adjust(QStringLiteral("HAM-16"), 0, 4, Today));
    QCOMPARE(rowCount(store.db(), "Inventory"), 1);
    QCOMPARE(rowCount(store.db(), "InventoryCount"), 0);
    // No failed write leaves a transaction open on the connection.
    QVERIFY(!store.db().inTransaction());
}

void TestInventoryBook::removal_data()
{
    // Each list of receipts is followed by a sale of 3. With {10}, 7 remain and removal is
    // refused. With {1}, -2 remain. With {1, 2}, 0 remain and removal goes through.
    QTest::addColumn<QList<double>>("received"); // then sold 3
    QTest::addColumn<QString>("partNo");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("stock on hand") << QList<double> { 10 } << "HAM-16" << inventoryText::stockOnHand();
    QTest::newRow("negative on hand") << QList<double> { 1 } << "HAM-16" << inventoryText::negativeOnHand();
    QTest::newRow("zero after movements") << QList<double> { 1, 2 } << "HAM-16" << QString();
    QTest::newRow("no movements") << QList<double> {} << "HAM-16" << QString();
    // An empty part number is refused as a missing part, with an empty name in the message.
    QTest::newRow("no part chosen") << QList<double> {} << "" << inventoryText::partGone("");
    QTest::newRow("part gone") << QList<double> {} << "GONE-1" << inventoryText::partGone("GONE-1");
}

void TestInventoryBook::removal()
{
    QFETCH(QList<double>, received);
    QFETCH(QString, partNo);
    QFETCH(QString, refusal);
    TempStore store;
    Database& db = store.db();
    InventoryBook book(db);
    storePart(db, QStringLiteral("HAM-16"));
    for (double q : received)
        storeReceipt(db, QStringLiteral("HAM-16"), q);
    if (!received.isEmpty())
        storeSale(db, QStringLiteral("HAM-16"), 3);
    // A re-order row exists before removal, so it can be checked afterwards.
    book.setReorderQty(QStringLiteral("HAM-16"), 6);
    const qint64 movements = rowCount(db, "InventoryCount");

    QCOMPARE(refusalOf([&] { book.removePart(partNo); }), refusal);
    // The part's record is gone only when there was no refusal.
    QCOMPARE(rowCount(db, "Inventory"), refusal.isEmpty() ? 0 : 1);
    // Only the part's own record goes.
    QCOMPARE(rowCount(db, "InventoryCount"), movements);
    QCOMPARE(rowCount(db, "InventoryReOrder"), 1);
}

void TestInventoryBook::receiving_data()
{
    QTest::addColumn<QString>("upc");
    QTest::addColumn<QString>("partNo");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("storedUnder");
    using namespace inventoryText;
    QTest::newRow("by part") << ""
                             << "HAM-16" << Today << 24LL << ""
                             << "HAM-16";
    QTest::newRow("by picked key in other case") << ""
                                                 << "ham-16 " << Today << 24LL << ""
                                                 << "HAM-16";
    QTest::newRow("by UPC") << "0000000000017"
                            << "" << Today << 24LL << ""
                            << "HAM-16";
    QTest::newRow("by UPC, same part chosen") << "0000000000017"
                                              << "HAM-16" << Today << 24LL << ""
                                              << "HAM-16";
    // A UPC of an inactive part is accepted and the receipt goes to OLD-1.
    QTest::newRow("UPC of an inactive part") << "0000000000024"
                                             << "" << Today << 2LL << ""
                                             << "OLD-1";
    QTest::newRow("unknown UPC") << "9999999999999"
                                 << "" << Today << 24LL << unknownUpc("9999999999999") << "";
    QTest::newRow("UPC of another part") << "0000000000017"
                                         << "SAW-1" << Today << 24LL
                                         << upcOfOtherPart("0000000000017", "HAM-16", "SAW-1") << "";
    QTest::newRow("nothing chosen") << ""
                                    << "" << Today << 24LL << receiveNoPart() << "";
    QTest::newRow("part gone") << ""
                               << "GONE-1" << Today << 24LL << noSuchPart("GONE-1") << "";
    QTest::newRow("no date") << ""
                             << "HAM-16" << QDate() << 24LL << receiveDateInvalid() << "";
    QTest::newRow("zero") << ""
                          << "HAM-16" << Today << 0LL << receiveQtyInvalid() << "";
    QTest::newRow("negative") << ""
                              << "HAM-16" << Today << -3LL << receiveQtyInvalid() << "";
    // 1000001 is refused while 24 passes.
    QTest::newRow("huge") << ""
                          << "HAM-16" << Today << 1000001LL << receiveQtyInvalid() << "";
}

void TestInventoryBook::receiving()
{
    QFETCH(QString, upc);
    QFETCH(QString, partNo);
    QFETCH(QDate, date);
    QFETCH(qint64, quantity);
    QFETCH(QString, refusal);
    QFETCH(QString, storedUnder);
    TempStore store;
    InventoryBook book(store.db());
    storePart(store.db(), QStringLiteral("HAM-16"), QStringLiteral("0000000000017"));
    storePart(store.db(), QStringLiteral("SAW-1"));
    storePart(store.db(), QStringLiteral("OLD-1"), QStringLiteral("0000000000024"), true);

    QString received;
    // receive returns the key the receipt was stored under, in stored case. It stays empty when
    // refused.
    QCOMPARE(refusalOf([&] { received = book.receive(ReceiptEntry { upc, partNo, date, quantity }); }), refusal);
    QCOMPARE(received, storedUnder);
    if (refusal.isEmpty())
        QCOMPARE(movementRows(store.db()), QStringLiteral("%1|100|2024-03-15|%2|-|0").arg(storedUnder).arg(quantity));
    else
        QCOMPARE(rowCount(store.db(), "InventoryCount"), 0);
}

void TestInventoryBook::counting_data()
{
    QTest::addColumn<double>("onHand");
    // onHand is the real figure in the store. shown is what the caller last displayed, and a
    // difference between them means stock moved since then.
    QTest::addColumn<double>("shown");
    QTest::addColumn<qint64>("counted");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("written"); // the row appended, or empty
    QTest::newRow("10 -> 7") << 10.0 << 10.0 << 7LL << int(Outcome::Written) << "HAM-16|99|-|0|2024-03-15|3";
    QTest::newRow("7 -> 10") << 7.0 << 7.0 << 10LL << int(Outcome::Written) << "HAM-16|99|2024-03-15|3|-|0";
    QTest::newRow("5 -> 5 still recorded")
        << 5.0 << 5.0 << 5LL << int(Outcome::Written) << "HAM-16|99|-|0|2024-03-15|0";
    QTest::newRow("0 -> 0 writes nothing") << 0.0 << 0.0 << 0LL << int(Outcome::Unchanged) << "";
    QTest::newRow("no movements -> 4") << 0.0 << 0.0 << 4LL << int(Outcome::Written) << "HAM-16|99|2024-03-15|4|-|0";
    // Shown 10 against 8 on hand gives Moved, and nothing is written.
    QTest::newRow("sold since shown") << 8.0 << 10.0 << 7LL << int(Outcome::Moved) << "";
}

void TestInventoryBook::counting()
{
    QFETCH(double, onHand);
    QFETCH(double, shown);
    QFETCH(qint64, counted);
    QFETCH(int, outcome);
    QFETCH(QString, written);
    TempStore store;
    Database& db = store.db();
    InventoryBook book(db);
    storePart(db, QStringLiteral("HAM-16"));
    // A receipt is stored only when a stock figure is wanted, so the zero rows start with no
    // movements.
    if (onHand > 0)
        storeReceipt(db, QStringLiteral("HAM-16"), onHand);
    const QString before = movementRows(db);

    // The key is given in another case with a trailing blank. result.onHand reports the stored
    // figure, not the shown one.
    const AdjustmentResult result = book.adjust(QStringLiteral("ham-16 "), shown, counted, Today);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.onHand, onHand);
    if (written.isEmpty()) {
        QCOMPARE(movementRows(db), before);
        return;
    }
    // The adjustment row is appended after any earlier receipt row.
    QCOMPARE(movementRows(db), before.isEmpty() ? written : before + QLatin1Char(';') + written);
    QCOMPARE(book.quantityOnHand(QStringLiteral("HAM-16")), double(counted));
}

void TestInventoryBook::movementList()
{
    TempStore store;
    Database& db = store.db();
    InventoryBook book(db);
    storePart(db, QStringLiteral("HAM-16"));
    storePart(db, QStringLiteral("SAW-1"));
    storeReceipt(db, QStringLiteral("HAM-16"), 10, QDate(2024, 1, 2));
    storeReceipt(db, QStringLiteral("SAW-1"), 4);
    storeSale(db, QStringLiteral("HAM-16"), 3, QDate(2024, 1, 3));

    // Only HAM-16's rows come back, not SAW-1's receipt, in the order receipt then sale. On hand
    // is 10 - 3 = 7.
    const MovementList list = book.movements(QStringLiteral("ham-16"));
    QCOMPARE(list.rows.size(), size_t(2));
    QCOMPARE(list.onHand, 7.0);
    const Movement& receipt = list.rows[0];
    QCOMPARE(receipt.transCode, 100);
    QCOMPARE(receipt.receiveDate, QDate(2024, 1, 2));
    QCOMPARE(receipt.receiveQty, 10.0);
    QVERIFY(receipt.saleDate.isNull());
    const Movement& sale = list.rows[1];
    QCOMPARE(sale.transCode, 88);
    QVERIFY(sale.receiveDate.isNull());
    QCOMPARE(sale.saleDate, QDate(2024, 1, 3));
    QCOMPARE(sale.saleQty, 3.0);
    QCOMPARE(book.quantityOnHand(QStringLiteral("HAM-16")), 7.0);

    // An unknown part gives no rows and 0, with no refusal.
    const MovementList none = book.movements(QStringLiteral("SAW-2"));
    QVERIFY(none.rows.empty());
    QCOMPARE(none.onHand, 0.0);
    QCOMPARE(book.quantityOnHand(QStringLiteral("SAW-2")), 0.0);
}

void TestInventoryBook::reorder()
{
    TempStore store;
    Database& db = store.db();
    InventoryBook book(db);
    storePart(db, QStringLiteral("HAM-16"));
    storePart(db, QStringLiteral("NEW-1"));
    storeReceipt(db, QStringLiteral("HAM-16"), 10);

    // A view exists for a part with no re-order row. Its reorderQty is then empty, not zero.
    auto view = book.reorderView(QStringLiteral("HAM-16"));
    QVERIFY(view);
    QCOMPARE(view->descp, QStringLiteral("Part HAM-16"));
    QCOMPARE(view->onHand, 10.0);
    QVERIFY(!view->reorderQty);

    book.setReorderQty(QStringLiteral("ham-16 "), 12);
    QCOMPARE(*book.reorderView(QStringLiteral("HAM-16"))->reorderQty, 12);
    // A second save changes the row instead of adding one.
    book.setReorderQty(QStringLiteral("HAM-16"), 0);
    QCOMPARE(*book.reorderView(QStringLiteral("HAM-16"))->reorderQty, 0);
    QCOMPARE(rowCount(db, "InventoryReOrder"), 1);
    // The row keeps the stored key, although the first save used "ham-16 ".
    QCOMPARE(test::scalarText(db, "SELECT PartNo FROM InventoryReOrder"), QStringLiteral("HAM-16"));

    // A part without movements shows 0 on hand and its re-order row all the same.
    book.setReorderQty(QStringLiteral("NEW-1"), 5);
    view = book.reorderView(QStringLiteral("NEW-1"));
    QCOMPARE(view->onHand, 0.0);
    QCOMPARE(*view->reorderQty, 5);

    // An unknown part has no view, and saving for it is refused.
    QVERIFY(!book.reorderView(QStringLiteral("GONE-1")));
    QCOMPARE(refusalOf([&] { book.setReorderQty(QStringLiteral("GONE-1"), 5); }), inventoryText::noSuchPart("GONE-1"));
    QCOMPARE(
        refusalOf([&] { book.setReorderQty(QStringLiteral("NEW-1"), -1); }), inventoryText::reorderQtyInvalid(true));
    // The refused saves added no rows. Only HAM-16 and NEW-1 have one.
    QCOMPARE(rowCount(db, "InventoryReOrder"), 2);
}

void TestInventoryBook::twoConnections()
{
    TempStore store;
    Database& a = store.db();
    // A second connection to the same store file plays the other counter.
    auto b = store.open();
    InventoryBook bookA(a);
    InventoryBook bookB(*b);
    bookA.addPart(partRecord(QStringLiteral("HAM-16"), QStringLiteral("0000000000017")));
    bookA.receive(ReceiptEntry { QString(), QStringLiteral("HAM-16"), Today, 10 });

    const double shown = bookA.quantityOnHand(QStringLiteral("HAM-16"));
    QCOMPARE(shown, 10.0);
    // The other counter receives and sells meanwhile.
    bookB.receive(ReceiptEntry { QStringLiteral("0000000000017"), QString(), Today, 5 });
    storeSale(*b, QStringLiteral("HAM-16"), 1);
    // A sees B's writes at once: 10 + 5 - 1 = 14 on hand over three movements.
    QCOMPARE(bookA.quantityOnHand(QStringLiteral("HAM-16")), 14.0);
    QCOMPARE(bookA.movements(QStringLiteral("HAM-16")).rows.size(), size_t(3));

    // A count based on the old figure is not stored; based on the new one it is.
    QCOMPARE(bookA.adjust(QStringLiteral("HAM-16"), shown, 12, Today).outcome, Outcome::Moved);
    QCOMPARE(bookA.adjust(QStringLiteral("HAM-16"), 14, 12, Today).outcome, Outcome::Written);
    QCOMPARE(bookB.quantityOnHand(QStringLiteral("HAM-16")), 12.0);
    bookB.setReorderQty(QStringLiteral("HAM-16"), 8);
    QCOMPARE(*bookA.reorderView(QStringLiteral("HAM-16"))->reorderQty, 8);
}

// No widgets here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestInventoryBook)
#include "test_inventory_book.moc"
