/*
 * Checks how receipts are built and printed, against a fresh temporary store for each test. Sales
 * are registered through SaleBook and turned into ReceiptData by receiptFor. receiptLines lays
 * them out for the serial or parallel path, and printReceipt sends them to a recording device
 * double. init sets the receipt counter so the first sale is receipt 100, and cleanup drops the
 * book before its store. The expected texts pin down column widths, number formats, line order and
 * the order of device calls. They also check that a failing bell is ignored, while a failing
 * printout is reported and the stored sale is kept.
 */
#include "sales/receipt.h"
#include "sales/sales_text.h"

#include "sales_fixture.h"
#include "temp_store.h"

#include <QTest>
#include <memory>

using namespace varnel;
using namespace varnel::test;

// Lets PrinterChoice be a QTest data column.
Q_DECLARE_METATYPE(varnel::PrinterChoice)

namespace {

// A fixed sale time, so the receipt's date and time lines can be compared as text.
const QDateTime SaleTime(QDate(2026, 3, 4), QTime(23, 59, 58));

// The serial receipt of a two-item card sale: Widget 2.50 taxed at 8 % and a 35-character
// gadget at 0.04 taxed at 10 %, registered as receipt 100.
const QStringList CardSaleLines = {
    "Varnel Hardware",
    "12 High St Springfield IL",
    "555-0100",
    "",
    "Receipt # 100  Receipt Date 03/04/26",
    "Cashier:  CASHIER",
    "",
    "1  Widget                         2.5",
    "1  Gadget with a rather long name 0.04",
    "",
    "2 Item",
    "",
    "SubTotal                      2.54",
    "Tax                           0.20",
    "Discount                      0.00",
    "Total                         2.74",
    "",
    "Cash Tendered                 ",
    "Cash Due                      0.00",
    "",
    "Paid by:  Credit card",
    "Date: 03/04/26 Time: 23:59:58",
    "",
    "",
    "",
    "         Thanks for shopping at",
    "               Varnel Hardware",
    "",
    "",
    "",
    "",
    "",
    "",
    "`",
};

// Prints receipts, but has no device behind the port names, as at a counter with a system
// printer and no parallel port.
struct NoPortDevices : RecordingDevices {
    // Throws without recording, so the calls list holds only the non-port writes.
    void writePort(const QString& port, const QByteArray&) override
    {
        throw DeviceError(QStringLiteral("The printer port %1 (/dev/lp0) could not be opened").arg(port));
    }
};

} // namespace

class TestReceipt : public QObject {
    Q_OBJECT

    std::unique_ptr<TempStore> m_store;
    std::unique_ptr<SaleBook> m_book;

    // Registers a sale of the given parts the way the screen does and returns its receipt.
    ReceiptData registerSale(const QStringList& partNos, PayType type, const QString& cash = {})
    {
        // Built the way the sales screen builds a sale: the shown number comes from the book, the
        // customer is C1, and the time is fixed.
        SaleRecord r;
        r.shownReceiptNo = QString::number(m_book->nextReceiptNo());
        r.custId = QStringLiteral("C1");
        for (const QString& no : partNos)
            r.ticket.add(*m_book->partByNo(no));
        if (!cash.isEmpty())
            r.ticket.setCashText(cash);
        r.payType = type;
        r.now = SaleTime;
        const RegisteredSale done = m_book->registerSale(r);
        // The receipt is built from the committed sale, so it carries the receipt number the book
        // assigned.
        return receiptFor(m_book->company(), r.ticket, type, done, QStringLiteral("CASHIER"));
    }

private slots:
    void init()
    {
        m_store = std::make_unique<TempStore>();
        // Puts the counter at 99 so the first sale registered is receipt 100, as the expected
        // lines and the count queries assume.
        m_store->db().execute("UPDATE ReceiptNo SET RecNo = 99");
        // The book is built on this store's database.
        m_book = std::make_unique<SaleBook>(m_store->db());
    }

    void cleanup()
    {
        // The book goes before the store it was built on.
        m_book.reset();
        m_store.reset();
    }

    void serialCardSaleBytes()
    {
        seedSales(m_store->db(), QStringLiteral("Serial"));
        const ReceiptData receipt = registerSale({ "P1", "P2" }, PayType::CreditCard);
        RecordingDevices devices;
        printReceipt(devices, receipt, m_book->company().prtType);

        // Serial order: the port write first, then the lines over the serial port at 9600,N,8,1.
        QCOMPARE(devices.calls.size(), 2);
        QCOMPARE(devices.calls[0].kind, RecordingDevices::Call::Port);
        QCOMPARE(devices.calls[0].port, QStringLiteral("COM1"));
        QCOMPARE(devices.calls[0].bytes, QByteArray("\x07\r\n"));
        const auto& serial = devices.calls[1];
        QCOMPARE(serial.kind, RecordingDevices::Call::Serial);
        QCOMPARE(serial.port, QStringLiteral("COM1"));
        QCOMPARE(serial.settings, QStringLiteral("9600,N,8,1"));
        QVERIFY(serial.bytes.endsWith("`\r\n"));
        QStringList sent = QString::fromLatin1(serial.bytes).split(QStringLiteral("\r\n"));
        // Splitting on CR LF leaves one empty piece after the final terminator.
        QCOMPARE(sent.takeLast(), QString()); // after the last CR LF
        // Compares line by line before comparing counts, so a mismatch names the first differing
        // line.
        for (int i = 0; i < qMin(sent.size(), CardSaleLines.size()); ++i)
            QCOMPARE(sent[i], CardSaleLines[i]);
        QCOMPARE(sent.size(), CardSaleLines.size());
    }

    void parallelCashSaleDocument()
    {
        seedSales(m_store->db(), QStringLiteral("Parallel"));
        const ReceiptData receipt = registerSale({ "P1", "P2", "P3" }, PayType::Cash, QStringLiteral("20"));
        RecordingDevices devices;
        printReceipt(devices, receipt, m_book->company().prtType);

        QCOMPARE(devices.calls.size(), 2);
        QCOMPARE(devices.calls[0].kind, RecordingDevices::Call::Document);
        const QList<PrinterLine>& doc = devices.calls[0].lines;
        // One line per item on top of the fixed 32, so three items give 35.
        QCOMPARE(doc.size(), 32 + 3);
        QCOMPARE(doc[0].text, QStringLiteral("Varnel Hardware"));
        // Unlike the serial text, the parallel address puts two spaces before the state.
        QCOMPARE(doc[1].text, QStringLiteral("12 High St Springfield  IL"));
        // The parallel path pads the description to 25 characters, then uses a tab and prints the
        // price with two places.
        QCOMPARE(doc[7].text, QStringLiteral("1  Widget                   \t2.50"));
        QCOMPARE(doc[9].text, QStringLiteral("1  Nut                      \t12.50"));
        // Worked total: 2.50 + 0.04 + 12.50 = 15.04, plus 0.20 tax, gives 15.24. Cash of 20 leaves
        // 4.76 due.
        QCOMPARE(doc[16].text, QStringLiteral("Total                         15.24"));
        QCOMPARE(doc[18].text, QStringLiteral("Cash Tendered                 20"));
        QCOMPARE(doc[19].text, QStringLiteral("Cash Due                      4.76"));
        QCOMPARE(doc[21].text, QStringLiteral("Paid by:  Cash"));
        QCOMPARE(doc.last().text, QStringLiteral("`"));
        QList<int> sizes;
        for (const PrinterLine& line : doc) {
            QCOMPARE(line.fontName, QStringLiteral("Courier"));
            sizes << line.pointSize;
        }
        // Only the first four lines differ in size, one at 14 and three at 7; every other line is
        // 9.
        QCOMPARE(sizes.mid(0, 6), QList<int>({ 14, 7, 7, 7, 9, 9 }));
        QCOMPARE(sizes.count(9), doc.size() - 4);

        // On the parallel path the port write to LPT1 follows the document.
        QCOMPARE(devices.calls[1].kind, RecordingDevices::Call::Port);
        QCOMPARE(devices.calls[1].port, QStringLiteral("LPT1"));
        QCOMPARE(devices.calls[1].bytes, QByteArray("\x07\r\n"));
    }

    void itemLineWidths_data()
    {
        QTest::addColumn<PrinterChoice>("path");
        QTest::addColumn<QString>("descp");
        QTest::addColumn<QString>("line");
        // Serial widths: the description is padded or cut to 30, then a space and the price in its
        // short form. Parallel widths: the description is padded or cut to 25, then a tab and the
        // price with two places.
        QTest::newRow("serial short is padded") << PrinterChoice::Serial << "Nut"
                                                << "1  Nut                            12.5";
        QTest::newRow("serial exactly 30") << PrinterChoice::Serial << "Exactly thirty characters long"
                                           << "1  Exactly thirty characters long 12.5";
        QTest::newRow("serial long is cut") << PrinterChoice::Serial << "Gadget with a rather long name here"
                                            << "1  Gadget with a rather long name 12.5";
        QTest::newRow("parallel short is padded") << PrinterChoice::Parallel << "Nut"
                                                  << "1  Nut                      \t12.50";
        QTest::newRow("parallel long is cut") << PrinterChoice::Parallel << "Gadget with a rather long name here"
                                              << "1  Gadget with a rather long\t12.50";
    }

    void itemLineWidths()
    {
        QFETCH(PrinterChoice, path);
        QFETCH(QString, descp);
        QFETCH(QString, line);
        Ticket t;
        t.add(SalePart { QStringLiteral("P3"), descp, *moneyFromText(QStringLiteral("12.5")), false, Money() });
        // Receipt number 5 with an empty company shows that receiptFor needs no registered sale or
        // seeded company for these lines.
        const ReceiptData receipt = receiptFor({}, t, PayType::Cash, RegisteredSale { 5, SaleTime, "C1" }, "CASHIER");
        const QStringList lines = receiptLines(receipt, path);
        // One item gives 33 lines, so the date line moves up to index 20.
        QCOMPARE(lines.size(), 33);
        QCOMPARE(lines[7], line);
        QCOMPARE(lines[4], QStringLiteral("Receipt # 5  Receipt Date 03/04/26"));
        QCOMPARE(lines[20], QStringLiteral("Date: 03/04/26 Time: 23:59:58"));
    }

    void bellThatCannotRingIsNoFailure_data()
    {
        QTest::addColumn<QString>("prtType");
        QTest::addColumn<int>("kind");
        QTest::newRow("parallel, bell after the document") << "Parallel" << int(RecordingDevices::Call::Document);
        QTest::newRow("serial, bell before the lines") << "Serial" << int(RecordingDevices::Call::Serial);
    }

    void bellThatCannotRingIsNoFailure()
    {
        QFETCH(QString, prtType);
        seedSales(m_store->db(), prtType);
        const ReceiptData receipt = registerSale({ "P1" }, PayType::Cash, QStringLiteral("5"));
        NoPortDevices devices;
        try {
            // The port write throws inside printReceipt, which must not let it escape. Only the
            // one recorded call remains, of the row's kind.
            printReceipt(devices, receipt, m_book->company().prtType);
        } catch (const DeviceError& e) {
            QFAIL(qPrintable(salesText::receiptFailed(e.message())));
        }
        QCOMPARE(devices.calls.size(), 1);
        QTEST(int(devices.calls.first().kind), "kind");
    }

    void amountsPrintAsTheBoxesShowThem_data()
    {
        QTest::addColumn<QString>("discount"); // as typed into the boxes
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QStringList>("printed"); // the total and cash lines
        // Worked: 12.5 − 1.50 = 11 and 2000.00 − 11 = 1989. The typed discount and cash print
        // exactly as typed, while the subtotal, total and amount due print in short form and tax
        // always prints with two places.
        QTest::newRow("two places") << "1.50"
                                    << "2000.00"
                                    << QStringList { "SubTotal                      12.5",
                                           "Tax                           0.00", "Discount                      1.50",
                                           "Total                         11", "",
                                           "Cash Tendered                 2000.00",
                                           "Cash Due                      1989" };
        QTest::newRow("grouped") << "0"
                                 << "1,000"
                                 << QStringList { "SubTotal                      12.5",
                                        "Tax                           0.00", "Discount                      0",
                                        "Total                         12.5", "", "Cash Tendered                 1,000",
                                        "Cash Due                      987.5" };
        // With nothing typed, the discount prints 0.00 and cash tendered prints blank.
        QTest::newRow("nothing typed") << ""
                                       << ""
                                       << QStringList { "SubTotal                      12.5",
                                              "Tax                           0.00",
                                              "Discount                      0.00",
                                              "Total                         12.5", "",
                                              "Cash Tendered                 ", "Cash Due                      0.00" };
    }

    void amountsPrintAsTheBoxesShowThem()
    {
        QFETCH(QString, discount);
        QFETCH(QString, cash);
        QFETCH(QStringList, printed);
        Ticket t;
        t.add(SalePart {
            QStringLiteral("P3"), QStringLiteral("Nut"), *moneyFromText(QStringLiteral("12.5")), false, Money() });
        if (!discount.isEmpty())
            QVERIFY(t.setDiscountText(discount));
        if (!cash.isEmpty())
            QVERIFY(t.setCashText(cash));
        const ReceiptData receipt = receiptFor({}, t, PayType::Cash, RegisteredSale { 5, SaleTime, "C1" }, "CASHIER");
        for (const PrinterChoice path : { PrinterChoice::Serial, PrinterChoice::Parallel })
            QCOMPARE(receiptLines(receipt, path).mid(11, 7), printed);
    }

    void failedPrintoutLeavesSaleStored()
    {
        seedSales(m_store->db());
        const ReceiptData receipt = registerSale({ "P1" }, PayType::Cash, QStringLiteral("5"));
        RecordingDevices devices;
        // Makes the recording device fail with this message.
        devices.failWith = QStringLiteral("COM1 (/dev/ttyS0) could not be opened: Permission denied");
        try {
            printReceipt(devices, receipt, m_book->company().prtType);
            QFAIL("the printout was reported as done");
        } catch (const DeviceError& e) {
            // The failure text wraps the device's message after saying that the sale is stored.
            QCOMPARE(salesText::receiptFailed(e.message()),
                QStringLiteral("The sale is stored, but the receipt could not be printed: "
                               "COM1 (/dev/ttyS0) could not be opened: Permission denied"));
        }
        // Receipt 100 and its single detail row stay stored after the failed printout.
        QCOMPARE(scalar(m_store->db(), "SELECT count(*) FROM Sale WHERE ReceiptNo = 100"), 1);
        QCOMPARE(scalar(m_store->db(), "SELECT count(*) FROM SalesDetail WHERE ReceiptNo = 100"), 1);
    }
};

// No GUI application is needed, since only text and recorded device calls are checked.
QTEST_GUILESS_MAIN(TestReceipt)
#include "test_receipt.moc"
