/*
 * Checks ExportBook's sales exports against a store filled by addTwoDaysOfSales. readSheet pulls
 * one worksheet's XML out of the .xlsx with the external unzip tool. It gathers each cell's value,
 * type and style into a map keyed by cell reference. serial turns a date into the day number that
 * date cells must hold. The tests cover typed cells and the per-day totals sheet, CSV output for
 * several date ranges, and a failed export onto a folder's name.
 */
#include "data/database.h"
#include "support/temp_store.h"
#include "transfer/export_book.h"
#include "transfer_fixture.h"

#include <QProcess>
#include <QXmlStreamReader>
#include <QtTest>
#include <map>

using namespace varnel;
using varnel::test::TempStore;

namespace {

// A sheet read back from the spreadsheet's XML: cells by reference ("B2"), each with its value
// as written and whether it is a number (typed) or a text.
struct Cell {
    // Text of the cell's v or t element; for a date or number cell it is the number as written.
    QString value;
    // True when the cell has no t attribute or its t is n.
    bool number = false;
    bool styled = false; // carries a number format (amount or date)
};
using Sheet = std::map<QString, Cell>;

// index counts from 1, as the archive names sheet1.xml, sheet2.xml. A timeout after 30 seconds, a
// non-zero exit of unzip or an XML error each give an empty Sheet, which the tests treat as
// unreadable.
Sheet readSheet(const QString& xlsx, int index)
{
    QProcess unzip;
    // unzip -p writes the one archive member to standard output, read below in one piece.
    unzip.start(QStringLiteral("unzip"),
        { QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet%1.xml").arg(index) });
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    Sheet sheet;
    QXmlStreamReader xml(unzip.readAllStandardOutput());
    // ref keeps the reference of the last c element, so the v or t element nested in it lands on
    // that cell.
    QString ref;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            // Indexing with [] creates the cell's entry at its first mention.
            sheet[ref].number = type.isEmpty() || type == QLatin1String("n");
            sheet[ref].styled = xml.attributes().hasAttribute(QLatin1String("s"));
        } else if (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")) {
            sheet[ref].value = xml.readElementText();
        }
    }
    return xml.hasError() ? Sheet {} : sheet;
}

// The day as a spreadsheet counts it.
QString serial(const QDate& day)
{
    // Counting from 1899-12-30 gives the day numbers spreadsheets use for modern dates: 2025-03-01
    // gives 45717.
    return QString::number(QDate(1899, 12, 30).daysTo(day));
}

} // namespace

class TestTransferExport : public QObject {
    Q_OBJECT
private slots:
    void spreadsheetOpensBackWithTypedCellsAndDailyTotals();
    void salesRange_data();
    void salesRange();
    void aFailedExportLeavesTheOldFile();
};

void TestTransferExport::spreadsheetOpensBackWithTypedCellsAndDailyTotals()
{
    TempStore store;
    test::addTwoDaysOfSales(store.db());
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("sales.xlsx"));
    // 4 is the number of sales lines: three on March 1 and one on March 2.
    QCOMPARE(ExportBook(store.db()).exportSalesXlsx(path, {}), 4);

    // The first sheet holds one row per sales line under a heading row, in columns A to J.
    const Sheet lines = readSheet(path, 1);
    QVERIFY2(!lines.empty(), "unzip -p could not read the first sheet's XML");
    QCOMPARE(lines.at("A1").value, QStringLiteral("ReceiptNo"));
    QCOMPARE(lines.at("J1").value, QStringLiteral("LineTotal"));
    // Receipt 1, its first line: typed number, date, texts, quantity and amounts.
    QCOMPARE(lines.at("A2").value, QStringLiteral("1"));
    QVERIFY(lines.at("A2").number);
    QCOMPARE(lines.at("B2").value, serial(QDate(2025, 3, 1)));
    // A date is a styled number, its serial with a number format, not a text.
    QVERIFY(lines.at("B2").number && lines.at("B2").styled);
    QCOMPARE(lines.at("C2").value, QStringLiteral("JTH-1"));
    QVERIFY(!lines.at("C2").number);
    QCOMPARE(lines.at("F2").value, QStringLiteral("BOLT 10"));
    QCOMPARE(lines.at("G2").value, QStringLiteral("Bolt, 10 mm"));
    QCOMPARE(lines.at("H2").value, QStringLiteral("2"));
    QCOMPARE(lines.at("I2").value.toDouble(), 1.25);
    QCOMPARE(lines.at("J2").value.toDouble(), 2.5);
    QVERIFY(lines.at("J2").number && lines.at("J2").styled);
    // Row 5 is the fourth and last line, the one of March 2, and its accented text comes back as
    // written; row 6 must not exist.
    QCOMPARE(lines.at("G5").value, QStringLiteral("Crème brûlée set"));
    QCOMPARE(lines.count("A6"), std::size_t(0));
    // The line totals of each day add up to the day's sub-total on the second sheet.
    double firstDay = 0;
    // J2 to J4 are the three lines of March 1: 2.5 + 1.25 + 0.125 = 3.875.
    for (const char* cell : { "J2", "J3", "J4" })
        firstDay += lines.at(cell).value.toDouble();

    // The second sheet has one row per day under its heading.
    const Sheet days = readSheet(path, 2);
    QVERIFY2(!days.empty(), "unzip -p could not read the second sheet's XML");
    QCOMPARE(days.at("A1").value, QStringLiteral("ReceiptDate"));
    QCOMPARE(days.at("A2").value, serial(QDate(2025, 3, 1)));
    // 2 matches the two receipt numbers, 1 and 2, of March 1.
    QCOMPARE(days.at("B2").value, QStringLiteral("2"));
    QCOMPARE(days.at("C2").value.toDouble(), firstDay);
    QCOMPARE(days.at("C2").value.toDouble(), 3.875);
    QCOMPARE(days.at("D2").value.toDouble(), 0.3094);
    QCOMPARE(days.at("E2").value.toDouble(), 0.1);
    // F2 equals C2 plus D2 less E2: 3.875 + 0.3094 - 0.1 = 4.0844.
    QCOMPARE(days.at("F2").value.toDouble(), 4.0844);
    QCOMPARE(days.at("A3").value, serial(QDate(2025, 3, 2)));
    QCOMPARE(days.at("B3").value, QStringLiteral("1"));
    QCOMPARE(days.at("F3").value.toDouble(), 108.2392);
    // Two days of sales, so no fourth row.
    QCOMPARE(days.count("A4"), std::size_t(0));
}

void TestTransferExport::salesRange_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QByteArray>("csv");
    // Each CSV line ends in CR LF.
    const QByteArray heading = "ReceiptNo,ReceiptDate,CustID,PayType,TransNo,PartNo,Descp,Qty,Price,LineTotal\r\n";
    // A field with a comma is quoted; dates are written mm/dd/yyyy and amounts drop trailing
    // zeros, as in 2.5 and 0.125.
    const QByteArray first = "1,03/01/2025,JTH-1,Cash,ADMIN-1,BOLT 10,\"Bolt, 10 mm\",2,1.25,2.5\r\n"
                             "1,03/01/2025,JTH-1,Cash,ADMIN-1,NUT,Nut,1,1.25,1.25\r\n"
                             "2,03/01/2025,,Credit Card,ADMIN-1,NUT,Nut,1,0.125,0.125\r\n";
    // Built from a QString and turned into UTF-8 because the line holds accented letters.
    const QByteArray second = QStringLiteral("3,03/02/2025,,Store Credit,ADMIN-1,CRÈME-1,Crème brûlée set,1,99.99,"
                                             "99.99\r\n")
                                  .toUtf8();
    // An invalid QDate in a row leaves that end of the range open.
    QTest::newRow("all") << QDate() << QDate() << heading + first + second;
    QTest::newRow("first day") << QDate(2025, 3, 1) << QDate(2025, 3, 1) << heading + first;
    QTest::newRow("from the second day") << QDate(2025, 3, 2) << QDate() << heading + second;
    QTest::newRow("up to the first day") << QDate() << QDate(2025, 3, 1) << heading + first;
    // A range with no sale still gets the heading line.
    QTest::newRow("no sale") << QDate(2025, 4, 1) << QDate(2025, 4, 30) << heading;
}

void TestTransferExport::salesRange()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QByteArray, csv);
    TempStore store;
    test::addTwoDaysOfSales(store.db());
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("sales.csv"));
    SalesRange range;
    // Only valid dates are set, so a row's invalid QDate exports without that bound.
    if (from.isValid())
        range.from = from;
    if (to.isValid())
        range.to = to;
    ExportBook(store.db()).exportSalesCsv(path, range);
    // The whole file is compared byte for byte.
    QCOMPARE(test::readFile(path), csv);
}

// A file that cannot take the export's name says why and leaves nothing half-written behind: here
// the name is a folder's, which neither the spreadsheet nor the CSV file may replace.
void TestTransferExport::aFailedExportLeavesTheOldFile()
{
    TempStore store;
    test::addTwoDaysOfSales(store.db());
    QTemporaryDir tmp;
    // A folder takes the export's name, with a file inside that must survive.
    QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("sales.xlsx")));
    const QString inside = test::writeFile(tmp, QStringLiteral("sales.xlsx/kept.txt"), "kept");
    const QString target = tmp.filePath(QStringLiteral("sales.xlsx"));
    // The same target is tried as spreadsheet and as CSV; each must throw Refusal, and reaching
    // QFAIL means an export went through.
    for (const bool spreadsheet : { true, false }) {
        try {
            ExportBook book(store.db());
            spreadsheet ? book.exportSalesXlsx(target, {}) : book.exportSalesCsv(target, {});
            QFAIL("an export replaced a folder");
        } catch (const Refusal& r) {
            // The message starts with the target path and the words was not written, then gives
            // the reason.
            QVERIFY2(r.message().startsWith(target + QStringLiteral(" was not written: ")), qPrintable(r.message()));
        }
    }
    // The file inside is unchanged, and the scratch folder holds nothing but that folder, hidden
    // entries included, so no partly written file is left beside it.
    QCOMPARE(test::readFile(inside), QByteArray("kept"));
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("sales.xlsx") });
}

QTEST_GUILESS_MAIN(TestTransferExport)
#include "test_transfer_export.moc"
