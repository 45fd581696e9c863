/*
 * Exercises ImportBook's CSV import of parts and customers against temporary stores, with the day
 * fixed to Today so defaulted dates are predictable. Each test file is checked as a whole before
 * anything is stored. A bad line, a heading fault or a clash with stored rows, each shown here,
 * leaves the tables unchanged. Problems come back with line, column and reason, in the order the
 * tests expect. Other tests cover an export, import and export round trip, quoted fields, a
 * byte-order mark, dry runs, made customer IDs, opening stock as receipts, and a part stored by
 * another connection during the import.
 */
#include "data/database.h"
#include "inventory/inventory_book.h"
#include "inventory/inventory_text.h"
#include "masterdata/customer_book.h"
#include "support/temp_store.h"
#include "transfer/export_book.h"
#include "transfer/import_book.h"
#include "transfer_fixture.h"

#include <QtTest>

using namespace varnel;
using varnel::test::scalar;
using varnel::test::scalarText;
using varnel::test::TempStore;

namespace {

// The day handed to ImportBook; files that give no PostDate or ReceiveDate are expected to get it.
const QDate Today(2026, 12, 12);

// Eight columns ending in CR LF; the rows built on it give eight fields each.
const QByteArray PartHeading = "PartNo,UPCNo,PartDescp,PartPrice,PartCost,Taxable,TaxRate,PostDate\r\n";

// Both helpers build a fresh ImportBook on Today for a single call; dryRun defaults to storing.
ImportResult importParts(Database& db, const QString& path, bool dryRun = false)
{
    return ImportBook(db, Today).importParts(path, dryRun);
}

ImportResult importCustomers(Database& db, const QString& path, bool dryRun = false)
{
    return ImportBook(db, Today).importCustomers(path, dryRun);
}

// All problem lines in one text, for failure messages.
QString problems(const ImportResult& r)
{
    return r.problemLines().join(QLatin1Char('\n'));
}

} // namespace

class TestTransferImport : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsEveryRow_data();
    void roundTripKeepsEveryRow();
    void oneBadLineStoresNothingAndIsNamed_data();
    void oneBadLineStoresNothingAndIsNamed();
    void everyBadLineIsNamed();
    void quotedFieldsKeepCommasQuotesAndLineBreaks();
    void byteOrderMarkAndHeadingCase();
    void headingProblemsAreSaid_data();
    void headingProblemsAreSaid();
    void dryRunStoresNothing_data();
    void dryRunStoresNothing();
    void customersWithoutIdGetOneAsTheScreenMakesIt();
    void openingStockIsAReceipt();
    void aPartStoredMeanwhileStopsTheWholeFile();
};

// Export, import into an empty store, export again: the two files are the same byte for byte,
// and so are the rows they came from.
void TestTransferImport::roundTripKeepsEveryRow_data()
{
    QTest::addColumn<bool>("parts");
    QTest::newRow("parts") << true;
    QTest::newRow("customers") << false;
}

void TestTransferImport::roundTripKeepsEveryRow()
{
    QFETCH(bool, parts);
    // from gets the awkward rows, to starts empty.
    TempStore from;
    TempStore to;
    QTemporaryDir tmp;
    const QString first = tmp.filePath(QStringLiteral("first.csv"));
    const QString second = tmp.filePath(QStringLiteral("second.csv"));
    if (parts)
        test::addAwkwardParts(from.db());
    else
        test::addAwkwardCustomers(from.db());
    // Writes the chosen kind to path and returns how many rows it wrote.
    const auto exportTo = [parts](Database& db, const QString& path) {
        ExportBook book(db);
        return parts ? book.exportParts(path) : book.exportCustomers(path);
    };
    // 3 awkward parts or 2 awkward customers go out, and the same count must come back in with no
    // problem.
    QCOMPARE(exportTo(from.db(), first), parts ? 3 : 2);
    const ImportResult imported = parts ? importParts(to.db(), first) : importCustomers(to.db(), first);
    QVERIFY2(imported.problems.empty(), qPrintable(problems(imported)));
    QCOMPARE(imported.stored, parts ? 3 : 2);
    QCOMPARE(exportTo(to.db(), second), parts ? 3 : 2);
    // The second export must equal the first byte for byte.
    QCOMPARE(test::readFile(second), test::readFile(first));

    if (parts) {
        InventoryBook a(from.db());
        InventoryBook b(to.db());
        // fromUtf8 because these literals hold accented letters as UTF-8 bytes.
        for (const char* no : { "BOLT 10", "CRÈME-1", "NUT" }) {
            const auto x = a.part(QString::fromUtf8(no));
            const auto y = b.part(QString::fromUtf8(no));
            QVERIFY(x && y);
            QCOMPARE(y->descp, x->descp);
            QCOMPARE(y->price, x->price);
            QCOMPARE(y->taxRate, x->taxRate);
            QCOMPARE(y->invPic, x->invPic);
            QCOMPARE(y->inactive, x->inactive);
            QCOMPARE(y->postDate, x->postDate);
        }
    } else {
        CustomerBook a(from.db());
        CustomerBook b(to.db());
        for (const char* id : { "JTH-1", "ZOË-2" }) {
            const auto x = a.find(QString::fromUtf8(id));
            const auto y = b.find(QString::fromUtf8(id));
            QVERIFY(x && y);
            QCOMPARE(y->name, x->name);
            QCOMPARE(y->address, x->address);
            QCOMPARE(y->comment, x->comment);
            QCOMPARE(y->creditLimit, x->creditLimit);
            QCOMPARE(y->inactive, x->inactive);
            QCOMPARE(y->postDate, x->postDate);
        }
        // CompID is not among the fields compared above, so its value is checked with SQL.
        QCOMPARE(scalarText(to.db(), "SELECT CompID FROM Customer WHERE CustID = 'JTH-1'"), QStringLiteral("crsk"));
    }
}

// A good line, the bad one on line 3, another good line: the bad one is named by line, column
// and reason, and neither good line is stored.
void TestTransferImport::oneBadLineStoresNothingAndIsNamed_data()
{
    QTest::addColumn<QByteArray>("badLine");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("reason");

    QTest::newRow("price not a number") << QByteArray("B2,,Bolt,abc,1,No,,") << "PartPrice"
                                        << "\"abc\" is not an amount";
    QTest::newRow("cost below zero") << QByteArray("B2,,Bolt,1,-1,No,,") << "PartCost"
                                     << "\"-1\" is not an amount";
    QTest::newRow("part number twice in the file") << QByteArray("a1,,Other,1,1,No,,") << "PartNo"
                                                   << "the part number a1 is also on line 2";
    // stored clashes with STORED, put in the store before the import.
    QTest::newRow("part number in the store") << QByteArray("stored,,Other,1,1,No,,") << "PartNo"
                                              << "the part number stored is already in the store";
    QTest::newRow("UPC twice in the file") << QByteArray("B2,0000000000001,Bolt,1,1,No,,") << "UPCNo"
                                           << "the UPC 0000000000001 is also on line 2";
    QTest::newRow("UPC in the store") << QByteArray("B2,9999999999999,Bolt,1,1,No,,") << "UPCNo"
                                      << "the UPC 9999999999999 is already in the store";
    // Sixteen letters, one over the 15 a part number can hold.
    QTest::newRow("16-character part number") << QByteArray("ABCDEFGHIJKLMNOP,,Bolt,1,1,No,,") << "PartNo"
                                              << "has 16 characters; it can hold at most 15";
    // February has no 30th.
    QTest::newRow("bad date") << QByteArray("B2,,Bolt,1,1,No,,02/30/25") << "PostDate"
                              << "\"02/30/25\" is not a date";
    QTest::newRow("not yes or no") << QByteArray("B2,,Bolt,1,1,Maybe,,") << "Taxable"
                                   << "\"Maybe\" is not Yes or No";
    // Taxable Yes needs a TaxRate.
    QTest::newRow("taxable without a rate") << QByteArray("B2,,Bolt,1,1,Yes,,") << "TaxRate"
                                            << "is empty";
    QTest::newRow("rate over 100") << QByteArray("B2,,Bolt,1,1,Yes,101,") << "TaxRate"
                                   << "\"101\" is not a percentage";
    QTest::newRow("no description") << QByteArray("B2,,,1,1,No,,") << "PartDescp"
                                    << "is empty";
    // Nine fields against the heading's eight; the fault belongs to the line, so no column is
    // named.
    QTest::newRow("a field too many") << QByteArray("B2,,Bolt,1,1,No,,,extra") << ""
                                      << "the line has 9 fields but the heading names 8 columns";
    QTest::newRow("quote inside an unquoted field") << QByteArray("B2,,Bo\"lt,1,1,No,,") << ""
                                                    << "is not CSV as written by a spreadsheet";
}

void TestTransferImport::oneBadLineStoresNothingAndIsNamed()
{
    QFETCH(QByteArray, badLine);
    QFETCH(QString, column);
    QFETCH(QString, reason);
    TempStore store;
    InventoryBook book(store.db());
    // Stored before the import so the file can clash with both its part number and its UPC.
    PartRecord stored;
    stored.partNo = QStringLiteral("STORED");
    stored.upcNo = QStringLiteral("9999999999999");
    stored.descp = QStringLiteral("Already here");
    stored.postDate = Today;
    book.addPart(stored);

    QTemporaryDir tmp;
    const QString path = test::writeFile(tmp, QStringLiteral("parts.csv"),
        PartHeading + "A1,0000000000001,Anchor,2.50,1.25,Yes,8.25,01/02/25\r\n" + badLine
            + "\r\nC3,,Clamp,3,1.5,No,,\r\n");
    const ImportResult result = importParts(store.db(), path);
    // One problem only: the good lines add none, yet neither is stored.
    QCOMPARE(result.problems.size(), std::size_t(1));
    const ImportProblem& p = result.problems.front();
    QCOMPARE(p.line, 3);
    QCOMPARE(p.column, column);
    QVERIFY2(p.reason.contains(reason), qPrintable(p.reason));
    QCOMPARE(result.stored, 0);
    // Only the part stored beforehand.
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Inventory"), 1);
}

// A file with several bad lines gets all of them said, each once per fault, in order.
void TestTransferImport::everyBadLineIsNamed()
{
    TempStore store;
    QTemporaryDir tmp;
    const QString path = test::writeFile(tmp, QStringLiteral("parts.csv"),
        PartHeading + "A1,,Anchor,x,1,No,,\n" + "A2,,Bolt,1,1,No,,\n" + "A3,,,1,y,No,,\n");
    const ImportResult result = importParts(store.db(), path);
    QCOMPARE(result.problemLines(),
        QStringList({ "Line 2, PartPrice: \"x\" is not an amount from 0 to 99,999,999.99, such as 20.00 or 1,234.50",
            "Line 4, PartDescp: is empty; every line needs it",
            "Line 4, PartCost: \"y\" is not an amount from 0 to 99,999,999.99, such as 20.00 or 1,234.50" }));
    // badLines counts lines, not problems: 3 problems on 2 lines.
    QCOMPARE(result.badLines(), 2);
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Inventory"), 0);
}

// Quoted fields hold commas, doubled quotes and line breaks; the lines after a record that spans
// three lines are still named by their own line number.
void TestTransferImport::quotedFieldsKeepCommasQuotesAndLineBreaks()
{
    TempStore store;
    QTemporaryDir tmp;
    const QByteArray heading = "CustName,CustAdd,CustCity,CustState,CustZip,CustPhone,Comm\n";
    const QByteArray good = heading
        + "\"Smith, John\",\"1 \"\"Elm\"\" Rd\",Salem,or,97301,503-555-0101,\"Line one,\nline \"\"two\"\"\r\nthree\"\n";
    const QString goodPath = test::writeFile(tmp, QStringLiteral("good.csv"), good);
    const ImportResult stored = importCustomers(store.db(), goodPath);
    QVERIFY2(stored.problems.empty(), qPrintable(problems(stored)));
    // With no CustID in the file one is made; this name is expected to get SHN-1.
    const auto c = CustomerBook(store.db()).find(QStringLiteral("SHN-1"));
    QVERIFY(c);
    QCOMPARE(c->name, QStringLiteral("Smith, John"));
    QCOMPARE(c->address, QStringLiteral("1 \"Elm\" Rd"));
    QCOMPARE(c->comment, QStringLiteral("Line one,\nline \"two\"\r\nthree"));
    // The state is written or and stored upper case.
    QCOMPARE(c->state, QStringLiteral("OR"));
    QCOMPARE(c->postDate, Today);

    const QString badPath = test::writeFile(tmp, QStringLiteral("bad.csv"),
        good + "Ann Lee,2 Oak St,Salem,OR,97301,,\n" + "\"Unclosed,2 Oak St,Salem,OR,97301,1,\n");
    const ImportResult bad = importCustomers(store.db(), badPath);
    QCOMPARE(bad.problemLines(),
        QStringList({ "Line 5, CustPhone: is empty; every line needs it",
            "Line 6: the line is not CSV as written by a spreadsheet (error parsing data while strict checking "
            "enabled); a field holding commas, quotes or line breaks must be in double quotes, with each quote "
            "inside doubled" }));
    // Still the one customer of the first file: the second file stored nothing, its good record
    // included.
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Customer"), 1);
}

// A file saved as "CSV UTF-8" starts with a byte-order mark; its heading may be written in any
// case.
void TestTransferImport::byteOrderMarkAndHeadingCase()
{
    TempStore store;
    QTemporaryDir tmp;
    // The first three bytes are the byte-order mark; the column names mix cases, and there is no
    // PostDate column.
    const QString path = test::writeFile(tmp, QStringLiteral("parts.csv"),
        QByteArray("\xEF\xBB\xBFpartno,PARTDESCP,PartPrice,partcost,taxable,TAXRATE\r\n")
            + QStringLiteral("Ü-1,Crème brûlée,4.5,2,yes,8.25\r\n").toUtf8());
    const ImportResult result = importParts(store.db(), path);
    QVERIFY2(result.problems.empty(), qPrintable(problems(result)));
    const auto part = InventoryBook(store.db()).part(QStringLiteral("Ü-1"));
    QVERIFY(part);
    QCOMPARE(part->descp, QStringLiteral("Crème brûlée"));
    // Amounts are kept in units of 1/10000: 4.5 is 45000 and the rate 8.25 is 82500.
    QCOMPARE(part->price, Money::fromUnits(45000));
    // Taxable written yes in lower case still counts.
    QVERIFY(part->taxable);
    QCOMPARE(part->taxRate, Money::fromUnits(82500));
    QCOMPARE(part->postDate, Today);
}

void TestTransferImport::headingProblemsAreSaid_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("said");

    // The message lists all thirteen columns a parts file may have.
    QTest::newRow("unknown column") << QByteArray("PartNo,PartDescp,PartPrice,PartCost,Colour\nA,B,1,1,red\n")
                                    << QStringList { "Line 1, Colour: \"Colour\" is not a column of parts; the "
                                                     "columns are PartNo, UPCNo, PartDescp, PartPrice, PartCost, "
                                                     "Taxable, TaxRate, InvType, InvPic, Inactive, PostDate, "
                                                     "ReceiveQty, ReceiveDate" };
    // PartPrice is missing from both the heading and the data.
    QTest::newRow("missing column") << QByteArray("PartNo,PartDescp,PartCost\nA,B,1\n")
                                    << QStringList { "Line 1, PartPrice: the heading has no column PartPrice, which "
                                                     "every line needs" };
    // The trailing comma gives a fifth column with an empty name.
    QTest::newRow("column without a name")
        << QByteArray("PartNo,PartDescp,PartPrice,PartCost,\nA,B,1,1,\n")
        << QStringList { "Line 1: column 5 of the heading has no name; name it or delete the column" };
    // partno repeats PartNo in another case; the file has no data line.
    QTest::newRow("column twice") << QByteArray("PartNo,PartDescp,PartPrice,PartCost,partno\n")
                                  << QStringList { "Line 1, PartNo: the column PartNo is named more than once" };
    // A byte-order mark and a line break alone count as empty; this problem names no line.
    QTest::newRow("empty file") << QByteArray("\xEF\xBB\xBF\r\n")
                                << QStringList { "the file is empty; its first line must name the columns" };
    QTest::newRow("not UTF-8") << QByteArray("PartNo,PartDescp,PartPrice,PartCost\nA,Cr\xE8me,1,1\n")
                               << QStringList { "Line 2: the line is not UTF-8 text; save the file as \"CSV UTF-8\"" };
}

void TestTransferImport::headingProblemsAreSaid()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, said);
    TempStore store;
    QTemporaryDir tmp;
    const ImportResult result = importParts(store.db(), test::writeFile(tmp, QStringLiteral("parts.csv"), file));
    QCOMPARE(result.problemLines(), said);
    // A heading or encoding fault stores nothing either.
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Inventory"), 0);
}

void TestTransferImport::dryRunStoresNothing_data()
{
    QTest::addColumn<bool>("parts");
    QTest::newRow("parts") << true;
    QTest::newRow("customers") << false;
}

void TestTransferImport::dryRunStoresNothing()
{
    QFETCH(bool, parts);
    TempStore store;
    QTemporaryDir tmp;
    // Two valid records of the chosen kind; the customers give no CustID.
    const QString path = parts
        ? test::writeFile(tmp, QStringLiteral("p.csv"), PartHeading + "A1,,Anchor,1,1,No,,\nA2,,Bolt,1,1,No,,\n")
        : test::writeFile(tmp, QStringLiteral("c.csv"),
            "CustName,CustAdd,CustCity,CustState,CustZip,CustPhone\nAl Bo,1 A St,X,OR,1,2\nCy Do,2 B St,Y,OR,1,2\n");
    // dryRun true: check everything, store nothing.
    const ImportResult result = parts ? importParts(store.db(), path, true) : importCustomers(store.db(), path, true);
    QVERIFY2(result.problems.empty(), qPrintable(problems(result)));
    // records counts the records checked and stored those written: 2 and 0.
    QCOMPARE(result.records, 2);
    QCOMPARE(result.stored, 0);
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Inventory"), 0);
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Customer"), 0);
    // The customer counter stays 0, so a dry run takes no IDs from it.
    QCOMPARE(store.db().currentNumber(Counter::Customer), 0);
}

// IDs the file gives are kept; the others are made from the name and the counter, and never
// land on an ID the file gives further down.
void TestTransferImport::customersWithoutIdGetOneAsTheScreenMakesIt()
{
    TempStore store;
    QTemporaryDir tmp;
    const QString path = test::writeFile(tmp, QStringLiteral("c.csv"),
        "CustID,CustName,CustAdd,CustCity,CustState,CustZip,CustPhone,UPCNo\n"
        ",John Smith,1 A St,X,OR,1,2,\n"
        "JTH-1,Jake Roth,2 B St,Y,OR,1,2,1234567890\n"
        "Q-77,Al Bo,3 C St,Z,OR,1,2,\n");
    const ImportResult result = importCustomers(store.db(), path);
    QVERIFY2(result.problems.empty(), qPrintable(problems(result)));
    QCOMPARE(result.stored, 3);
    QCOMPARE(
        scalarText(store.db(), "SELECT CustName FROM Customer WHERE CustID = 'JTH-1'"), QStringLiteral("Jake Roth"));
    // John Smith is read first but gets JTH-2, because JTH-1 is given further down the file.
    QCOMPARE(
        scalarText(store.db(), "SELECT CustName FROM Customer WHERE CustID = 'JTH-2'"), QStringLiteral("John Smith"));
    QCOMPARE(scalarText(store.db(), "SELECT CustName FROM Customer WHERE CustID = 'Q-77'"), QStringLiteral("Al Bo"));

    // The card is now an active customer's: a second file naming it is refused as a whole.
    const QString again = test::writeFile(tmp, QStringLiteral("again.csv"),
        "CustName,CustAdd,CustCity,CustState,CustZip,CustPhone,UPCNo,CustID\n"
        "Ann Lee,1 A St,X,OR,1,2,1234567890,\n"
        "Bo Ray,1 A St,X,OR,1,2,123456789,q-77\n");
    QCOMPARE(importCustomers(store.db(), again).problemLines(),
        QStringList({ "Line 2, UPCNo: the card number 1234567890 is already in the store",
            "Line 3, UPCNo: The UPC # must have 10 numbers.",
            "Line 3, CustID: the customer ID q-77 is already in the store" }));
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Customer"), 3);
}

void TestTransferImport::openingStockIsAReceipt()
{
    TempStore store;
    QTemporaryDir tmp;
    // A1 receives 12 on a given date, A2 receives nothing, and A3 receives 5 with no date.
    const QString path = test::writeFile(tmp, QStringLiteral("p.csv"),
        "PartNo,PartDescp,PartPrice,PartCost,ReceiveQty,ReceiveDate\n"
        "A1,Anchor,1,1,12,03/15/26\n"
        "A2,Bolt,1,1,,\n"
        "A3,Clamp,1,1,5,\n");
    const ImportResult result = importParts(store.db(), path);
    QVERIFY2(result.problems.empty(), qPrintable(problems(result)));
    // received counts the parts with stock received: A1 and A3.
    QCOMPARE(result.received, 2);
    InventoryBook book(store.db());
    const MovementList a1 = book.movements(QStringLiteral("A1"));
    QCOMPARE(a1.rows.size(), std::size_t(1));
    // A1's one movement is a receipt on its given date, leaving 12 on hand.
    QCOMPARE(a1.rows[0].transCode, ReceiptCode);
    QCOMPARE(a1.rows[0].receiveDate, QDate(2026, 3, 15));
    QCOMPARE(a1.onHand, 12.0);
    QCOMPARE(book.movements(QStringLiteral("A2")).rows.size(), std::size_t(0));
    // A3 gave no ReceiveDate, so its receipt is dated Today.
    QCOMPARE(book.movements(QStringLiteral("A3")).rows[0].receiveDate, Today);

    // A fractional quantity and a date with no quantity are both refused.
    const QString bad = test::writeFile(tmp, QStringLiteral("bad.csv"),
        "PartNo,PartDescp,PartPrice,PartCost,ReceiveQty,ReceiveDate\n"
        "B1,Anchor,1,1,2.5,\n"
        "B2,Bolt,1,1,,01/01/26\n");
    QCOMPARE(importParts(store.db(), bad).problemLines(),
        QStringList({ "Line 2, ReceiveQty: \"2.5\" is not a whole quantity from 1 to 1000000",
            "Line 3, ReceiveDate: gives a date but ReceiveQty is empty" }));
}

// Another back office stores one of the file's parts between the check and the storing: the
// storing is refused as a whole and names that line.
void TestTransferImport::aPartStoredMeanwhileStopsTheWholeFile()
{
    TempStore store;
    QTemporaryDir tmp;
    const QString path = test::writeFile(tmp, QStringLiteral("p.csv"),
        "PartNo,PartDescp,PartPrice,PartCost,ReceiveQty\nA1,Anchor,1,1,4\nA2,Bolt,1,1,\nA3,Clamp,1,1,\n");
    // A second connection to the same store, used by the callback below.
    auto other = store.open();
    bool storedMeanwhile = false;
    // On the first call in the Checking stage the callback stores a3 through the other connection;
    // storedMeanwhile limits that to once.
    const ImportProgress progress = [&](ImportStage stage, std::int64_t, std::int64_t, std::int64_t) {
        if (stage != ImportStage::Checking || storedMeanwhile)
            return;
        PartRecord r;
        r.partNo = QStringLiteral("a3");
        r.descp = QStringLiteral("Theirs");
        r.postDate = Today;
        InventoryBook(*other).addPart(r);
        storedMeanwhile = true;
    };
    const ImportResult result = ImportBook(store.db(), Today).importParts(path, false, progress);
    QVERIFY(storedMeanwhile);
    QCOMPARE(result.problemLines(),
        QStringList { QStringLiteral("Line 4, PartNo: ") + inventoryText::partNoTaken(QStringLiteral("a3")) });
    QCOMPARE(result.stored, 0);
    // Only the other connection's part is in Inventory, A1's quantity of 4 left no InventoryCount
    // row, and no transaction is left open.
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Inventory"), 1);
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM InventoryCount"), 0);
    QVERIFY(!store.db().inTransaction());
}

QTEST_GUILESS_MAIN(TestTransferImport)
#include "test_transfer_import.moc"
