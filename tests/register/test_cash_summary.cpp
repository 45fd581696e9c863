/*
 * Checks the cash summary printed at closing. cashSummaryLines builds its lines for a serial or
 * parallel printer, and printCashSummary sends them to the device chosen from the company's
 * PrtType. expectedLines rebuilds the printout by hand, so any change of caption, padding or
 * spacing fails the layout tests. A device failure is thrown to the caller after the register's
 * figures are already stored.
 */
#include "devices/devices.h"
#include "register/cash_summary.h"
#include "register/register_text.h"
#include "support/temp_store.h"

#include <QTest>

using namespace varnel;

namespace {

Money amount(const char* text)
{
    return *moneyFromText(QString::fromLatin1(text));
}

// The figures of the closing example: 100 + 50.50 + 40 - 15 store credit = 175.50.
const ClosingFigures Figures { amount("100"), amount("50.5"), amount("40"), amount("15"), amount("175.5") };
// Day prints as 03/04/26, with the month first and a two-digit year.
const QDate Day(2026, 3, 4);

// The summary as the receipt printer has always printed it: captions padded to a fixed width
// so that the amounts stand in one column.
QStringList expectedLines(bool parallel)
{
    // Padding "Total Cash Sales:" (17 characters) to 28 leaves 11 spaces before 50.50 on the
    // serial printer. The parallel printer pads to 25, and its first and last captions are spelled
    // differently.
    const int width = parallel ? 25 : 28;
    const auto pad = [width](const char* caption) { return QString::fromLatin1(caption).leftJustified(width); };
    QStringList lines { parallel ? "Cashier & Trans #: JSMITH-12" : "Cashier & Trans#: JSMITH-12",
        "Sales Date: 03/04/26", "", "", pad("Beginning Balance:") + "100.00", "", pad("Total Cash Sales:") + "50.50",
        "", pad("Total Credit Sales:") + "40.00", "", pad("Total Store Credits:") + "15.00", "",
        pad(parallel ? "Ending Balance:" : "Ending balance:") + "175.50" };
    // Seven blank lines and a backquote end the summary, giving 13 + 7 + 1 = 21 lines.
    for (int i = 0; i < 7; ++i)
        lines << QString();
    lines << QStringLiteral("`");
    return lines;
}

} // namespace

class TestCashSummary : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void printsOnTheChosenPrinter_data();
    void printsOnTheChosenPrinter();
    void deviceFailurePropagates();
};

void TestCashSummary::layout_data()
{
    QTest::addColumn<bool>("parallel");
    QTest::newRow("serial") << false;
    QTest::newRow("parallel") << true;
}

void TestCashSummary::layout()
{
    QFETCH(bool, parallel);
    const QStringList lines = cashSummaryLines(
        Figures, QStringLiteral("JSMITH-12"), Day, parallel ? PrinterChoice::Parallel : PrinterChoice::Serial);
    QCOMPARE(lines.size(), 21);
    QCOMPARE(lines, expectedLines(parallel));
}

void TestCashSummary::printsOnTheChosenPrinter_data()
{
    QTest::addColumn<QString>("prtType");
    QTest::addColumn<bool>("parallel");
    QTest::newRow("Parallel") << "Parallel" << true;
    QTest::newRow("Serial") << "Serial" << false;
    // PrtType is compared exactly. Only "Parallel" picks the document printer, and any other text,
    // or none, prints serially.
    QTest::newRow("lower-case parallel is serial") << "parallel" << false;
    QTest::newRow("no company record") << "" << false;
}

void TestCashSummary::printsOnTheChosenPrinter()
{
    QFETCH(QString, prtType);
    QFETCH(bool, parallel);
    RecordingDevices devices;
    printCashSummary(devices, Figures, QStringLiteral("JSMITH-12"), Day, prtType);
    QCOMPARE(devices.calls.size(), 1);
    const RecordingDevices::Call& call = devices.calls.first();
    if (parallel) {
        QCOMPARE(call.kind, RecordingDevices::Call::Document);
        QStringList texts;
        for (const PrinterLine& line : call.lines) {
            texts << line.text;
            QCOMPARE(line.fontName, QStringLiteral("Courier"));
            // Every parallel line is set in 10-point Courier, keeping the padded amounts in one
            // column.
            QCOMPARE(line.pointSize, 10);
        }
        QCOMPARE(texts, expectedLines(true));
    } else {
        QCOMPARE(call.kind, RecordingDevices::Call::Serial);
        QCOMPARE(call.port, QStringLiteral("COM1"));
        QCOMPARE(call.settings, QStringLiteral("9600,N,8,1"));
        // Serial output is the lines joined by CR LF, plus one more CR LF at the end, as Latin-1
        // bytes.
        QCOMPARE(call.bytes, (expectedLines(false).join(QStringLiteral("\r\n")) + "\r\n").toLatin1());
        QVERIFY(call.bytes.startsWith("Cashier & Trans#: JSMITH-12\r\nSales Date: 03/04/26\r\n\r\n\r\n"));
        QVERIFY(call.bytes.endsWith("175.50\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n`\r\n"));
    }
}

void TestCashSummary::deviceFailurePropagates()
{
    test::TempStore store;
    Database& db = store.db();
    RegisterBook book(db);
    const QString trans = book.openRegister(QStringLiteral("JSMITH"), amount("100"));
    db.prepared("INSERT INTO Sale (ReceiptNo, ReceiptTotal, PayType, TransNo) VALUES (1, ?, 'Cash', ?)")
        .with(amount("50.5"), trans)
        .run();
    // Closing stores the figures before anything is printed.
    const ClosingFigures figures = book.closeRegister(trans, Day);

    RecordingDevices devices;
    devices.failWith = QStringLiteral("COM1 did not answer");
    try {
        printCashSummary(devices, figures, trans, Day, QStringLiteral("Serial"));
        QFAIL("a failed printout was reported as printed");
    } catch (const DeviceError& e) {
        QCOMPARE(registerText::summaryNotPrinted(e.message()),
            QStringLiteral("The register is closed and its figures are stored, but the cash receipts summary could "
                           "not be printed: COM1 did not answer"));
    }
    // The failed device call is not recorded.
    QVERIFY(devices.calls.isEmpty());
    // The stored figures stay in place: 100 + 50.50 = 150.50, stored as 1505000.
    QCOMPARE(test::scalarText(db, "SELECT TotalCash || ',' || EndingTotal || ',' || PostDate FROM CashRegister"),
        QStringLiteral("505000,1505000,2026-03-04"));
}

QTEST_GUILESS_MAIN(TestCashSummary)
#include "test_cash_summary.moc"
