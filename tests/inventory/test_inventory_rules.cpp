// The pure rules of the inventory and barcode screens: what typed boxes make, and the
// arithmetic of a count.

#include "inventory/barcode_book.h"
#include "inventory/inventory_text.h"
#include "inventory/part_entry.h"

#include <QTest>

using namespace varnel;

// PartBox and LabelBox must be registered as metatypes before QTest::addColumn and QFETCH can
// carry them as row data; the same holds for any new enum column.
Q_DECLARE_METATYPE(varnel::PartBox)
Q_DECLARE_METATYPE(varnel::LabelBox)

namespace {

// A fixed day keeps every check independent of the clock: each accepted record must carry it as
// postDate, and the six-digit label date "031424" must read as 2024-03-14.
const QDate Today(2024, 3, 15);

// Every box here passes checkPartEntry, so a refused row that overwrites one box sees only that
// box's problem. The cost "7.25" is never overwritten and is expected back as 72500 units.
PartEntry goodPart()
{
    PartEntry e;
    e.partNo = QStringLiteral("HAM-16");
    e.upc = QStringLiteral("0123456789012");
    e.descp = QStringLiteral("Claw hammer 16 oz");
    e.price = QStringLiteral("12.50");
    e.cost = QStringLiteral("7.25");
    e.taxable = true;
    e.taxRate = QStringLiteral("8.25");
    e.invType = QStringLiteral("Hardware");
    return e;
}

// The cost "0" and the empty purchase date both pass, so accepted label rows expect a default
// Money cost and a null QDate unless the row types a date.
LabelEntry goodLabel()
{
    return LabelEntry { QStringLiteral("4000000001"), QStringLiteral("Member card"), QStringLiteral("A-12"),
        QStringLiteral("0"), QString() };
}

} // namespace

class TestInventoryRules : public QObject {
    Q_OBJECT

private slots:
    // Each test slot has a _data twin that QTest runs first to build named rows; the test slot
    // then runs once per row and reads the columns with QFETCH.
    void partEntryRefused_data();
    void partEntryRefused();
    void partEntryAccepted_data();
    void partEntryAccepted();
    void upcWarnings_data();
    void upcWarnings();
    void adjustment_data();
    void adjustment();
    void quantities_data();
    void quantities();
    void quantityText_data();
    void quantityText();
    void labelEntry_data();
    void labelEntry();
    void labelUpcTyping_data();
    void labelUpcTyping();
};

// Each row names the box to overwrite, the text to put there, the inventoryText message expected,
// and the box the screen should point at.
void TestInventoryRules::partEntryRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<PartBox>("at");
    using namespace inventoryText;
    // Required entries, in the order the screen asks for them.
    QTest::newRow("no part number") << "partNo"
                                    << "" << needPartNo() << PartBox::PartNo;
    // Blanks alone count as no part number, matching the trimming seen in the accepted rows.
    QTest::newRow("blank part number") << "partNo"
                                       << "   " << needPartNo() << PartBox::PartNo;
    QTest::newRow("no description") << "descp"
                                    << "" << needDescp() << PartBox::Descp;
    QTest::newRow("no price") << "price"
                              << "" << needPrice() << PartBox::Price;
    QTest::newRow("no cost") << "cost"
                             << "" << needCost() << PartBox::Cost;
    // goodPart is taxable, so an empty rate is refused here; the same empty rate passes when the
    // part is not taxable.
    QTest::newRow("taxable, no rate") << "taxRate"
                                      << "" << needTaxRate() << PartBox::TaxRate;
    // Lengths: the boxes limit typing, but pasted or handed-over text must not get through.
    QTest::newRow("300 characters of part number")
        << "partNo" << QString(300, QLatin1Char('P')) << tooLong("Part Number", 15) << PartBox::PartNo;
    // The limit is 13, so 14 digits are refused with the UPC label and its maximum.
    QTest::newRow("14-digit UPC") << "upc"
                                  << "01234567890123" << tooLong("UPC Number", 13) << PartBox::Upc;
    // The description allows 25 characters; 26 is the first refused length.
    QTest::newRow("26-character description")
        << "descp" << QString(26, QLatin1Char('d')) << tooLong("Part Description", 25) << PartBox::Descp;
    // Amounts are amounts.
    QTest::newRow("letters in price") << "price"
                                      << "12,5O" << typedAmountRule("Retail Price") << PartBox::Price;
    QTest::newRow("apostrophe in cost") << "cost"
                                        << "7'25" << typedAmountRule("Unit Cost") << PartBox::Cost;
    QTest::newRow("negative price") << "price"
                                    << "-1" << typedAmountRule("Retail Price") << PartBox::Price;
    // Amounts have an upper bound below this value, so eight zeros after a one are refused as an
    // amount.
    QTest::newRow("huge cost") << "cost"
                               << "100000000" << typedAmountRule("Unit Cost") << PartBox::Cost;
    // Three hundred nines must come back as the amount rule, not as a number that overflows into
    // an accepted value.
    QTest::newRow("endless digits") << "price" << QString(300, QLatin1Char('9')) << typedAmountRule("Retail Price")
                                    << PartBox::Price;
    // A rate that is not a number gets the same range message as one outside 0 to 100.
    QTest::newRow("rate not a number") << "taxRate"
                                       << "8.25%" << taxRateRange() << PartBox::TaxRate;
    // "12,50" is refused because the comma does not group thousands, while "$1,234.5" is accepted
    // in the rows below.
    QTest::newRow("comma not between thousands") << "price"
                                                 << "12,50" << typedAmountRule("Retail Price") << PartBox::Price;
    // 100.01 is the first refused value above the top, since a rate of exactly 100 is accepted.
    QTest::newRow("rate above 100") << "taxRate"
                                    << "100.01" << taxRateRange() << PartBox::TaxRate;
    QTest::newRow("negative rate") << "taxRate"
                                   << "-8" << taxRateRange() << PartBox::TaxRate;
}

// The test starts from the good part and replaces only the named box, so a refused row proves the
// check stops on that box.
void TestInventoryRules::partEntryRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, problem);
    QFETCH(PartBox, at);
    PartEntry e = goodPart();
    // The box pointers and names are parallel arrays; a column name missing from names leaves the
    // entry unchanged, and the taxable flag cannot be set this way.
    QString* boxes[] = { &e.partNo, &e.upc, &e.descp, &e.price, &e.cost, &e.taxRate };
    const char* names[] = { "partNo", "upc", "descp", "price", "cost", "taxRate" };
    // The bound of 6 must match the length of both arrays.
    for (int i = 0; i < 6; ++i) {
        if (box == QLatin1String(names[i]))
            *boxes[i] = value;
    }
    // A PartCheck carries an optional record plus the problem text and the box at fault.
    const PartCheck check = checkPartEntry(e, Today);
    // A refusal must produce no record at all, not a record with a problem attached.
    QVERIFY(!check.record);
    QCOMPARE(check.problem, problem);
    QCOMPARE(check.box, at);
}

// Stored amounts are whole units, for example "12.5" becomes 125000 and "$1,234.5" becomes
// 12345000.
void TestInventoryRules::partEntryAccepted_data()
{
    QTest::addColumn<QString>("partNo");
    QTest::addColumn<bool>("taxable");
    QTest::addColumn<QString>("taxRate");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("storedPartNo");
    QTest::addColumn<qint64>("storedRate"); // ten-thousandths
    QTest::addColumn<qint64>("storedPrice");
    QTest::newRow("as typed") << "HAM-16" << true << "8.25"
                              << "12.50"
                              << "HAM-16" << 82500LL << 125000LL;
    // The trailing blank is trimmed from the part number, and "12.5" stores the same as "12.50".
    QTest::newRow("trailing blank trimmed") << "HAM-16 " << true << "8.25"
                                            << "12.5"
                                            << "HAM-16" << 82500LL << 125000LL;
    // Only outer blanks are trimmed; the two inner ones survive.
    QTest::newRow("two blanks inside kept") << "AB  12" << true << "8.25"
                                            << "1"
                                            << "AB  12" << 82500LL << 10000LL;
    QTest::newRow("apostrophe kept") << "O'NEIL-1" << true << "8.25"
                                     << "1"
                                     << "O'NEIL-1" << 82500LL << 10000LL;
    // With taxable off, an empty rate is accepted and stored as 0.
    QTest::newRow("not taxable, no rate") << "HAM-16" << false << ""
                                          << "0"
                                          << "HAM-16" << 0LL << 0LL;
    QTest::newRow("dollar and grouping") << "HAM-16" << false << "0"
                                         << "$1,234.5"
                                         << "HAM-16" << 0LL << 12345000LL;
    // The top of the rate range is included: 100 becomes 1000000.
    QTest::newRow("rate of 100") << "HAM-16" << true << "100"
                                 << "1"
                                 << "HAM-16" << 1000000LL << 10000LL;
}

// QVERIFY2 prints the refusal text, so a row that unexpectedly fails shows why.
void TestInventoryRules::partEntryAccepted()
{
    QFETCH(QString, partNo);
    QFETCH(bool, taxable);
    QFETCH(QString, taxRate);
    QFETCH(QString, price);
    QFETCH(QString, storedPartNo);
    QFETCH(qint64, storedRate);
    QFETCH(qint64, storedPrice);
    PartEntry e = goodPart();
    e.partNo = partNo;
    e.taxable = taxable;
    e.taxRate = taxRate;
    e.price = price;
    const PartCheck check = checkPartEntry(e, Today);
    QVERIFY2(check.record, qPrintable(check.problem));
    QCOMPARE(check.record->partNo, storedPartNo);
    QCOMPARE(check.record->taxRate.units(), storedRate);
    QCOMPARE(check.record->price.units(), storedPrice);
    QCOMPARE(check.record->cost.units(), 72500LL);
    QCOMPARE(check.record->taxable, taxable);
    // postDate comes from the day passed in, not from the clock.
    QCOMPARE(check.record->postDate, Today);
}

// Unlike refusals, these warnings come as an ordered list: not-numeric is always listed before
// not-13.
void TestInventoryRules::upcWarnings_data()
{
    QTest::addColumn<QString>("upc");
    QTest::addColumn<QStringList>("warnings");
    const QString numbers = inventoryText::upcNotNumeric();
    const QString thirteen = inventoryText::upcNot13();
    QTest::newRow("13 digits") << "0123456789012" << QStringList();
    QTest::newRow("empty: both, numbers first") << "" << QStringList { numbers, thirteen };
    QTest::newRow("12 digits") << "012345678901" << QStringList { thirteen };
    QTest::newRow("13 with a letter") << "012345678901A" << QStringList { numbers };
    // "-12345678.012" has 13 characters, so only the not-numeric warning applies; the sign and the
    // point are not digits.
    QTest::newRow("sign and point") << "-12345678.012" << QStringList { numbers };
}

void TestInventoryRules::upcWarnings()
{
    QFETCH(QString, upc);
    QFETCH(QStringList, warnings);
    // The varnel:: prefix is needed because the slot of the same name hides the free function
    // inside the class.
    QCOMPARE(varnel::upcWarnings(upc), warnings);
}

// The count is before minus the counted figure, for example 10 to 7 gives 3 missing. A negative
// count goes on the receive side, and the row quantity is its size.
void TestInventoryRules::adjustment_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("computed");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("receiveSide");
    QTest::addColumn<double>("quantity");
    QTest::newRow("10 -> 7: three missing") << "10"
                                            << "7" << true << 3LL << false << 3.0;
    QTest::newRow("7 -> 10: three found") << "7"
                                          << "10" << true << -3LL << true << 3.0;
    QTest::newRow("5 -> 5") << "5"
                            << "5" << true << 0LL << false << 0.0;
    QTest::newRow("0 -> 4") << "0"
                            << "4" << true << -4LL << true << 4.0;
    // A counted half-way value goes to the even whole number: 2.5 becomes 2, so 10 - 2 = 8, while
    // 3.5 becomes 4, so 10 - 4 = 6.
    QTest::newRow("2.5 counts as 2") << "10"
                                     << "2.5" << true << 8LL << false << 8.0;
    QTest::newRow("3.5 counts as 4") << "10"
                                     << "3.5" << true << 6LL << false << 6.0;
    // -2 to 0 gives a count of -2, so 2 are received to bring the part up to zero.
    QTest::newRow("negative on hand to 0") << "-2"
                                           << "0" << true << -2LL << true << 2.0;
    // No count comes out when either text is not a number, and the row fields stay unused.
    QTest::newRow("after not a number") << "10"
                                        << "ten" << false << 0LL << false << 0.0;
    QTest::newRow("before empty") << ""
                                  << "3" << false << 0LL << false << 0.0;
}

// adjustmentCount gives the figure the screen shows, and adjustmentRow splits the same change into
// a side and a non-negative quantity; equal figures give the sale side with 0.
void TestInventoryRules::adjustment()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, computed);
    QFETCH(qint64, count);
    QFETCH(bool, receiveSide);
    QFETCH(double, quantity);
    const auto shown = adjustmentCount(before, after);
    QCOMPARE(shown.has_value(), computed);
    if (!computed)
        return;
    QCOMPARE(*shown, count);
    // Only rows with a computed count get here, and each of them has an after text that
    // countedQuantity accepts.
    const AdjustmentRow row = adjustmentRow(before.toDouble(), *countedQuantity(after));
    QCOMPARE(row.receiveSide, receiveSide);
    QCOMPARE(row.quantity, quantity);
}

// Four parsers share one text. Receiving refuses 0 and fractions, counting accepts 0 and rounds
// half-way values to even, and reorder accepts 0 only when editing. All cap at 1000000.
void TestInventoryRules::quantities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("received"); // -1: refused
    QTest::addColumn<qint64>("counted");
    QTest::addColumn<qint64>("reorderSave");
    QTest::addColumn<qint64>("reorderEdit");
    QTest::newRow("24") << "24" << 24LL << 24LL << 24LL << 24LL;
    QTest::newRow("0") << "0" << -1LL << 0LL << -1LL << 0LL;
    QTest::newRow("negative") << "-3" << -1LL << -1LL << -1LL << -1LL;
    QTest::newRow("half-way 2.5") << "2.5" << -1LL << 2LL << 2LL << 2LL;
    QTest::newRow("half-way 3.5") << "3.5" << -1LL << 4LL << 4LL << 4LL;
    QTest::newRow("1000000") << "1000000" << 1000000LL << 1000000LL << 1000000LL << 1000000LL;
    QTest::newRow("huge") << "1000001" << -1LL << -1LL << -1LL << -1LL;
    QTest::newRow("letters") << "12a" << -1LL << -1LL << -1LL << -1LL;
    QTest::newRow("empty") << "" << -1LL << -1LL << -1LL << -1LL;
    QTest::newRow("endless digits") << QString(300, QLatin1Char('9')) << -1LL << -1LL << -1LL << -1LL;
}

void TestInventoryRules::quantities()
{
    QFETCH(QString, text);
    QFETCH(qint64, received);
    QFETCH(qint64, counted);
    QFETCH(qint64, reorderSave);
    QFETCH(qint64, reorderEdit);
    // An empty optional maps to -1 so one qint64 column can express both a refusal and a value.
    const auto value = [](std::optional<std::int64_t> q) { return q ? qint64(*q) : -1LL; };
    QCOMPARE(value(receivedQuantity(text)), received);
    QCOMPARE(value(countedQuantity(text)), counted);
    // The flag separates saving from editing; the only row where the two differ is "0".
    QCOMPARE(value(reorderQuantity(text, false)), reorderSave);
    QCOMPARE(value(reorderQuantity(text, true)), reorderEdit);
}

// Whole quantities print without a decimal point, while 2.5 keeps its fraction.
void TestInventoryRules::quantityText_data()
{
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 7.0 << "7";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("half") << 2.5 << "2.5";
}

void TestInventoryRules::quantityText()
{
    QFETCH(double, quantity);
    QFETCH(QString, text);
    QCOMPARE(varnel::quantityText(quantity), text);
}

// An empty problem means the label is made, with LabelBox::None, a stored UPC wrapped in
// asterisks, and the parsed purchase date.
void TestInventoryRules::labelEntry_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("problem"); // empty: the label is made
    QTest::addColumn<LabelBox>("at");
    QTest::addColumn<QString>("storedUpc");
    QTest::addColumn<QDate>("purchased");
    using namespace inventoryText;
    // Label UPCs must have 10 to 13 digits; 9 and 14 are refused for length, and so is the single
    // "0".
    QTest::newRow("ten digits") << "upc"
                                << "4000000001"
                                << "" << LabelBox::None << "*4000000001*" << QDate();
    QTest::newRow("thirteen digits") << "upc"
                                     << "0123456789012"
                                     << "" << LabelBox::None << "*0123456789012*" << QDate();
    QTest::newRow("the initial 0") << "upc"
                                   << "0" << labelUpcLength() << LabelBox::Upc << "" << QDate();
    QTest::newRow("nine digits") << "upc"
                                 << "123456789" << labelUpcLength() << LabelBox::Upc << "" << QDate();
    QTest::newRow("fourteen digits") << "upc"
                                     << "01234567890123" << labelUpcLength() << LabelBox::Upc << "" << QDate();
    // "-123456789" is refused as not only numbers, even though it is ten characters long.
    QTest::newRow("sign") << "upc"
                          << "-123456789" << labelOnlyNumbers() << LabelBox::Upc << "" << QDate();
    QTest::newRow("decimal point") << "upc"
                                   << "12345.67890" << labelOnlyNumbers() << LabelBox::Upc << "" << QDate();
    // The same message covers a missing UPC and a missing description, but the box it points at
    // differs.
    QTest::newRow("no UPC") << "upc"
                            << "" << labelNeedUpcAndDescp() << LabelBox::Upc << "" << QDate();
    QTest::newRow("no description") << "descp"
                                    << "" << labelNeedUpcAndDescp() << LabelBox::Descp << "" << QDate();
    // The location allows 8 characters; "SHELF-123" has 9.
    QTest::newRow("long location") << "location"
                                   << "SHELF-123" << labelTooLong("Location", 8) << LabelBox::Location << "" << QDate();
    // An empty cost is accepted and stored as zero.
    QTest::newRow("empty cost is 0") << "cost"
                                     << ""
                                     << "" << LabelBox::None << "*4000000001*" << QDate();
    QTest::newRow("letters in cost") << "cost"
                                     << "two" << typedAmountRule("Cost") << LabelBox::Cost << "" << QDate();
    QTest::newRow("negative cost") << "cost"
                                   << "-2" << typedAmountRule("Cost") << LabelBox::Cost << "" << QDate();
    QTest::newRow("six-digit date") << "purchDate"
                                    << "031424"
                                    << "" << LabelBox::None << "*4000000001*" << QDate(2024, 3, 14);
    // The two-digit year 99 reads as 1999 here, while 24 reads as 2024 in the row above.
    QTest::newRow("typed date") << "purchDate"
                                << "12/31/99"
                                << "" << LabelBox::None << "*4000000001*" << QDate(1999, 12, 31);
    QTest::newRow("four digits") << "purchDate"
                                 << "0314" << labelDateFormat() << LabelBox::PurchDate << "" << QDate();
    // A well-formed date for a day that does not exist is refused with the date format message.
    QTest::newRow("no such day") << "purchDate"
                                 << "02/30/24" << labelDateFormat() << LabelBox::PurchDate << "" << QDate();
    QTest::newRow("letters as date") << "purchDate"
                                     << "today" << labelDateFormat() << LabelBox::PurchDate << "" << QDate();
}

// As in partEntryRefused, only the named box changes. A record exists exactly when the problem
// text is empty.
void TestInventoryRules::labelEntry()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, problem);
    QFETCH(LabelBox, at);
    QFETCH(QString, storedUpc);
    QFETCH(QDate, purchased);
    LabelEntry e = goodLabel();
    QString* boxes[] = { &e.upc, &e.descp, &e.location, &e.cost, &e.purchDate };
    const char* names[] = { "upc", "descp", "location", "cost", "purchDate" };
    for (int i = 0; i < 5; ++i) {
        if (box == QLatin1String(names[i]))
            *boxes[i] = value;
    }
    const LabelCheck check = checkLabelEntry(e, Today);
    QCOMPARE(check.problem, problem);
    QCOMPARE(check.box, at);
    QCOMPARE(check.record.has_value(), problem.isEmpty());
    if (check.record) {
        QCOMPARE(check.record->upcNo, storedUpc);
        QCOMPARE(check.record->purchDate, purchased);
        QCOMPARE(check.record->postDate, Today);
        // Each accepted row leaves the cost at "0" or empty, so the stored cost is always the
        // default Money.
        QCOMPARE(check.record->cost, Money());
    }
}

// This filters keystrokes in the label UPC box: only digits pass, and empty text is allowed so the
// box can be cleared.
void TestInventoryRules::labelUpcTyping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typable");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("digits") << "0123" << true;
    QTest::newRow("letter") << "012a" << false;
    QTest::newRow("plus sign") << "+12" << false;
    QTest::newRow("minus sign") << "-12" << false;
    QTest::newRow("decimal point") << "1.2" << false;
    QTest::newRow("blank") << "12 3" << false;
    // Digits from other scripts are refused; only 0 to 9 are typable.
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0661\u0662") << false;
}

void TestInventoryRules::labelUpcTyping()
{
    QFETCH(QString, text);
    QFETCH(bool, typable);
    QCOMPARE(labelUpcTypable(text), typable);
}

// No application object is created, since every slot tests plain functions. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_APPLESS_MAIN(TestInventoryRules)
#include "test_inventory_rules.moc"
