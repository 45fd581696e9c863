/*
 * Runs the shipped report definitions through ReportJob against the fixture store and checks what
 * they lay out in a RecordingSink. The checks cover grand totals worked by hand from the fixture,
 * grouping and order, masking in lists, long reports, refusals of broken definitions or formulas,
 * the label queue with its Code 39 symbols, and PDF output. Checks that only read share one store
 * made once in initTestCase; tests that insert rows or overwrite a report file make their own, so
 * the shared figures stay as the fixture left them. decodeCode39 reads a symbol back from its bar
 * geometry alone.
 */
#include "data/database.h"
#include "report_fixture.h"
#include "reports/report_catalogue.h"
#include "reports/report_job.h"

#include <QFile>
#include <QTest>

using namespace varnel;
using namespace varnel::test;

namespace {

RecordingSink lay(ReportStore& store, const QString& file, const QString& formula = {}, const QString& range = {})
{
    // The request's fourth member is the range text, which the sales report needs before it draws
    // its chart; the title is fixed, since no check reads it.
    ReportJob job(store.db(), store.dir(), ReportRequest { file, formula, QStringLiteral("Title"), range });
    RecordingSink sink;
    job.lay(sink);
    return sink;
}

const QString march = QStringLiteral("{Sale.ReceiptDate} in Date(2026,03,01) to Date (2026,03,31)");

// The Code 39 patterns of the characters a label may hold: nine elements, bar first, 1 for wide.
QString decodeCode39(const BarSymbol& symbol)
{
    static const std::map<QString, QChar> patterns { { "000110100", '0' }, { "100100001", '1' }, { "001100001", '2' },
        { "101100000", '3' }, { "000110001", '4' }, { "100110000", '5' }, { "001110000", '6' }, { "000100101", '7' },
        { "100100100", '8' }, { "001100100", '9' }, { "010010100", '*' } };
    // The bars are copied and sorted by left edge, so the order in which the symbol stores them
    // does not matter.
    std::vector<QRectF> bars = symbol.bars;
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    // Element widths in order: bar, space, bar, ... (a space is the gap to the next bar).
    std::vector<qreal> widths;
    for (size_t i = 0; i < bars.size(); ++i) {
        widths.push_back(bars[i].width());
        if (i + 1 < bars.size())
            widths.push_back(bars[i + 1].left() - bars[i].right());
    }
    const auto [lo, hi] = std::minmax_element(widths.begin(), widths.end());
    // The cut between narrow and wide is the midpoint of the narrowest and widest elements, so it
    // holds at any scale as long as both widths occur.
    const qreal threshold = (*lo + *hi) / 2;
    QString out;
    // Each character is nine elements, then a narrow gap to the next one.
    for (size_t start = 0; start + 9 <= widths.size(); start += 10) {
        QString bits;
        for (size_t k = start; k < start + 9; ++k)
            bits += widths[k] > threshold ? QLatin1Char('1') : QLatin1Char('0');
        const auto it = patterns.find(bits);
        // An unknown pattern yields '?', so a wrong symbol fails the comparison instead of being
        // skipped.
        out += it == patterns.end() ? QLatin1Char('?') : it->second;
    }
    return out;
}

} // namespace

class TestReportJob : public QObject {
    Q_OBJECT

    // The checks that only read share one store: making a store hashes a password, on purpose slowly.
    std::unique_ptr<ReportStore> m_shared;
    ReportStore& shared() { return *m_shared; }

private slots:
    void initTestCase() { m_shared = std::make_unique<ReportStore>(); }

    // The grand totals of each report against what the store holds, figured independently.
    void grandTotals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("total");

        // 58.49 is the four receipt totals added: 10.83 + 23.00 + 13.83 + 10.83.
        QTest::newRow("sales: total") << "salesreport.rpt"
                                      << ""
                                      << "Total"
                                      << "58.49";
        QTest::newRow("sales: tax") << "salesreport.rpt"
                                    << ""
                                    << "Tax"
                                    << "3.49";
        QTest::newRow("sales: discount") << "salesreport.rpt"
                                         << ""
                                         << "Discount"
                                         << "1.00";
        // Only receipts 2 and 3 fall in the range: 23.00 + 13.83 = 36.83.
        QTest::newRow("sales in march, both ends") << "salesreport.rpt" << march << "Total"
                                                   << "36.83";
        // 8 is the quantities of all six detail lines added; 56.00 is their line totals, 10 + 3 +
        // 20 + 10 + 3 + 10.
        QTest::newRow("by type: quantity") << "salebytype.rpt"
                                           << ""
                                           << "Quantity"
                                           << "8";
        QTest::newRow("by type: amount") << "salebytype.rpt"
                                         << ""
                                         << "Amount"
                                         << "56.00";
        QTest::newRow("by type in march") << "salebytype.rpt" << march << "Amount"
                                          << "36.00";
        // Taxable is the lamp's 20.00 plus the hammer's 10.00; non-taxable is the two apple lines
        // of 3.00.
        QTest::newRow("tax in march: taxable") << "Sales Tax.rpt" << march << "Taxable Sales"
                                               << "30.00";
        QTest::newRow("tax in march: non-taxable") << "Sales Tax.rpt" << march << "Non-Taxable Sales"
                                                   << "6.00";
        // 20.00 at 5 % and 10.00 at 8.25 %: 1.00 + 0.825, rounded once.
        QTest::newRow("tax in march: tax") << "Sales Tax.rpt" << march << "Tax"
                                           << "1.83";
        // 200.83 equals the three registers' EndingTotal values added, 110.83 + 59.17 + 30.83;
        // only the second register's PostDate falls in the range.
        QTest::newRow("cash receipts: total") << "cashreceipt.rpt"
                                              << ""
                                              << "Total"
                                              << "200.83";
        QTest::newRow("cash receipts in march") << "cashreceipt.rpt"
                                                << "{CashRegister.PostDate} in Date(2026,03,01) to Date (2026,03,31)"
                                                << "Total"
                                                << "59.17";
        // On hand 7 + 96 = 103; at cost 7 × 6.00 + 96 × 0.50 = 90.00; at retail 7 × 10.00 + 96 ×
        // 1.50 = 214.00; the part without movements adds nothing.
        QTest::newRow("inventory: on hand") << "invlist.rpt"
                                            << ""
                                            << "On Hand"
                                            << "103";
        QTest::newRow("inventory: at cost") << "invlist.rpt"
                                            << ""
                                            << "Value at Cost"
                                            << "90.00";
        QTest::newRow("inventory: at retail") << "invlist.rpt"
                                              << ""
                                              << "Value at Retail"
                                              << "214.00";
        // A short of 3 is the hammer's 1 below 8 plus the lamp's 2 below 2 with nothing on hand.
        QTest::newRow("re-order: short") << "invreorder.rpt"
                                         << ""
                                         << "Short"
                                         << "3";
    }

    void grandTotals()
    {
        QFETCH(QString, file);
        QFETCH(QString, formula);
        QFETCH(QString, heading);
        QFETCH(QString, total);
        ReportStore& store = shared();
        const RecordingSink sink = lay(store, file, formula);
        // Exactly one grand total line is expected, so cell cannot read a stray one.
        QCOMPARE(sink.of(LineKind::GrandTotal).size(), size_t(1));
        QCOMPARE(sink.cell(LineKind::GrandTotal, heading), total);
    }

    // One line per sale grouped by day, each day closed by its totals, the days in order.
    void salesReportGroupsByDay()
    {
        ReportStore& store = shared();
        const RecordingSink sink = lay(store, QStringLiteral("salesreport.rpt"));
        // The Cashier cells match each TransNo up to its dash.
        QCOMPARE(sink.column(LineKind::Row, QStringLiteral("Receipt")), (QStringList { "1", "2", "3", "4" }));
        QCOMPARE(sink.column(LineKind::Row, QStringLiteral("Cashier")),
            (QStringList { "ADMIN", "CASHIER", "CASHIER", "CASHIER" }));
        std::vector<QStringList> headings = sink.of(LineKind::GroupHeading);
        QCOMPARE(headings.size(), size_t(4));
        QCOMPARE(headings.front().value(0), QStringLiteral("Sales of 02/28/26"));
        QCOMPARE(sink.column(LineKind::GroupTotal, QStringLiteral("Total")),
            (QStringList { "10.83", "23.00", "13.83", "10.83" }));
        QCOMPARE(sink.of(LineKind::GroupTotal).at(1).value(0), QStringLiteral("Total for 03/01/26"));
        // The page count passed to beginPage must equal the pages actually begun.
        QCOMPARE(sink.pageCountSeen, sink.pages);
        // The chart is for a report over a range only.
        QVERIFY(sink.bars.empty());
        const RecordingSink dated = lay(store, QStringLiteral("salesreport.rpt"), march, QStringLiteral("range"));
        // Two bars, one per sales day in the range; the second holds receipt 3's total in
        // ten-thousandths.
        QCOMPARE(dated.bars.size(), size_t(2));
        QCOMPARE(dated.bars[0].label, QStringLiteral("03/01/26"));
        QCOMPARE(dated.bars[1].value, qint64(138300));
    }

    void salesTaxPerDayAndRate()
    {
        ReportStore& store = shared();
        const RecordingSink sink = lay(store, QStringLiteral("Sales Tax.rpt"), march);
        const auto rows = sink.of(LineKind::Row);
        QCOMPARE(rows.size(), size_t(4));
        // Rows go by day, then by rate: the apples with a blank rate and only non-taxable sales
        // first, then the lamp at 5 %.
        QCOMPARE(rows.at(0), (QStringList { "03/01/26", "", "0.00", "3.00", "0.00" }));
        QCOMPARE(rows.at(1), (QStringList { "03/01/26", "5%", "20.00", "0.00", "1.00" }));
        QCOMPARE(rows.at(3), (QStringList { "03/31/26", "8.25%", "10.00", "0.00", "0.83" }));
        QCOMPARE(sink.column(LineKind::GroupTotal, QStringLiteral("Tax")), (QStringList { "1.00", "0.83" }));
    }

    // Each receipt rounds its tax once; the report adds up what the receipts collected, not a
    // figure taxed anew per day: two sales of 1.00 at 8.25 % collected 0.08 each.
    void salesTaxIsWhatTheReceiptsCollected()
    {
        // Its own store, since the rows added here would change the shared totals.
        ReportStore store;
        Database& db = store.db();
        db.execute("INSERT INTO Sale (ReceiptNo, ReceiptDate, SubTotal, Tax, ReceiptTotal) VALUES "
                   "(10, '2026-05-01', 10000, 800, 10800), (11, '2026-05-01', 10000, 800, 10800)");
        db.execute("INSERT INTO SalesDetail (PartNo, Qty, Descp, Price, LineTotal, ReceiptNo) VALUES "
                   "('P-100', 1, 'Hammer', 10000, 10000, 10), ('P-100', 1, 'Hammer', 10000, 10000, 11)");
        const RecordingSink sink
            = lay(store, QStringLiteral("Sales Tax.rpt"), QStringLiteral("{Sale.ReceiptDate} = Date(2026,5,1)"));
        // Taxing the day's 2.00 anew at 8.25 % would give 0.165; the report must show the 0.08 +
        // 0.08 the receipts hold.
        QCOMPARE(sink.cell(LineKind::GrandTotal, QStringLiteral("Tax")), QStringLiteral("0.16"));
        // The stored receipts agree: 800 + 800 = 1600 ten-thousandths.
        QCOMPARE(scalar(db, "SELECT SUM(Tax) FROM Sale WHERE ReceiptDate = '2026-05-01'"), 1600);
    }

    void listsShowWhatTheyShould()
    {
        ReportStore& store = shared();
        const RecordingSink employees = lay(store, QStringLiteral("emplist.rpt"));
        QString printed;
        for (const QStringList& row : employees.of(LineKind::Row)) {
            if (row.value(0) == QLatin1String("HARC-1"))
                printed = row.join(QLatin1Char('|'));
        }
        // The SSN must show only its last four digits, with stars before them, and the birth date
        // must appear in neither form.
        QVERIFY2(printed.contains(QStringLiteral("***-**-6789")), qPrintable(printed));
        QVERIFY(!printed.contains(QStringLiteral("123-45")));
        QVERIFY(!printed.contains(QStringLiteral("1980")) && !printed.contains(QStringLiteral("05/17/80")));

        const RecordingSink parts = lay(store, QStringLiteral("invlist.rpt"));
        // A part without movements has no quantity on hand, and no value.
        QCOMPARE(parts.column(LineKind::Row, QStringLiteral("On Hand")), (QStringList { "7", "96", "" }));
        const RecordingSink reorder = lay(store, QStringLiteral("invreorder.rpt"));
        QCOMPARE(reorder.column(LineKind::Row, QStringLiteral("Part #")), (QStringList { "P-100", "P-300" }));

        const RecordingSink detail = lay(store, QStringLiteral("Invdlist.rpt"));
        QCOMPARE(detail.of(LineKind::GroupHeading).front().value(0), QStringLiteral("P-100  Hammer    On hand: 7"));
        // mid(3) skips the first three cells of the first part's total line, leaving received and
        // sold.
        QCOMPARE(detail.of(LineKind::GroupTotal).front().mid(3), (QStringList { "10", "3" }));

        const RecordingSink queue = lay(store, QStringLiteral("barcodelist.rpt"));
        // The numbers appear without their stored asterisks, in the order the labels were queued.
        QCOMPARE(queue.column(LineKind::Row, QStringLiteral("Number")),
            (QStringList { "0123456789012", "4000000001", "0123456789029" }));
        QCOMPARE(queue.column(LineKind::Row, QStringLiteral("Printed")), (QStringList { "No", "Yes", "No" }));
    }

    // A long report reads its rows twice rather than keeping them; a short one keeps them for
    // the drawing pass. Both print every row once, on the pages they counted.
    void longReportsPrintEveryRowOnce()
    {
        ReportStore store;
        Database& db = store.db();
        {
            // One transaction holds all 20100 inserts, and the statement is prepared once and
            // reused for each row.
            Transaction tx(db);
            Statement& add = db.prepared("INSERT INTO Barcode (UPCNo, Descp) VALUES (?, ?)");
            for (int i = 0; i < 20100; ++i)
                add.with(QStringLiteral("*%1*").arg(1000000000 + i), QStringLiteral("Label %1").arg(i)).run();
            tx.commit();
        }
        const RecordingSink sink = lay(store, QStringLiteral("barcodelist.rpt"));
        const QStringList numbers = sink.column(LineKind::Row, QStringLiteral("Number"));
        // 20100 added plus the fixture's three; the last added number is 1000000000 + 20099.
        QCOMPARE(numbers.size(), qsizetype(20103));
        QCOMPARE(numbers.last(), QStringLiteral("1000020099"));
        QCOMPARE(sink.pageCountSeen, sink.pages);
    }

    // What is wrong is said with the file, the line or the position, and nothing runs.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("definition"); // empty: the file is removed
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("words");

        QTest::newRow("missing") << QByteArray() << ""
                                 << "custlist.rpt cannot be used: the file is missing";
        QTest::newRow("not a definition") << QByteArray("hello\n") << ""
                                          << "line 1: a report file begins";
        QTest::newRow("bad statement") << QByteArray("varnel-report 1\nsource customers\ncolum \"A\" CustID 5\n") << ""
                                       << "line 3: \"colum\" is not a statement";
        QTest::newRow("unknown source") << QByteArray("varnel-report 1\nsource ledger\ncolumn \"A\" X 5\n") << ""
                                        << "there is no data called \"ledger\"";
        QTest::newRow("unknown column") << QByteArray("varnel-report 1\nsource customers\ncolumn \"Ssn\" EmpSSN 5\n")
                                        << ""
                                        << "names EmpSSN, which the customers data does not have";
        // The formula is 20 characters long and ends early, so the error points at 21.
        QTest::newRow("formula") << QByteArray("varnel-report 1\nsource customers\ncolumn \"A\" CustID 5\n")
                                 << "{Customer.CustID} = "
                                 << "at position 21";
    }

    void refusals()
    {
        QFETCH(QByteArray, definition);
        QFETCH(QString, formula);
        QFETCH(QString, words);
        // Each case overwrites or removes custlist.rpt, so every run gets a fresh store.
        ReportStore store;
        if (definition.isEmpty())
            QFile::remove(store.dir().file(QStringLiteral("custlist.rpt")));
        else
            store.writeFile(QStringLiteral("custlist.rpt"), definition);
        try {
            // The constructor alone must throw; reaching QFAIL means the definition or formula was
            // accepted.
            ReportJob job(store.db(), store.dir(),
                ReportRequest { QStringLiteral("custlist.rpt"), formula, QStringLiteral("Customer List"), {} });
            QFAIL("the report was accepted");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains(words), qPrintable(e.message()));
        }
    }

    // The labels of a job are those queued when it was made: printing marks exactly those, and a
    // label queued meanwhile waits for the next run.
    void labelsMarkExactlyWhatWasPrinted()
    {
        ReportStore store;
        Database& db = store.db();
        // This choice's formula selects unprinted labels: two in the fixture, the first read back
        // without its asterisks.
        const ReportChoice* barcodes = catalogueChoice(QStringLiteral("optBarcode"));
        const ReportRequest request { barcodes->file, barcodes->formula, barcodes->title, {} };
        ReportJob first(db, store.dir(), request);
        QCOMPARE(first.labels().size(), size_t(2));
        QCOMPARE(first.labels().front().number, QStringLiteral("0123456789012"));
        // A label queued after the job was made is not among its labelIds, so marking leaves it
        // unprinted for the second job.
        db.execute("INSERT INTO Barcode (UPCNo, Descp) VALUES ('*5555555555*', 'Queued while printing')");
        markLabelsPrinted(db, first.labelIds());

        ReportJob second(db, store.dir(), request);
        QCOMPARE(second.labels().size(), size_t(1));
        QCOMPARE(second.labels().front().description, QStringLiteral("Queued while printing"));
        markLabelsPrinted(db, second.labelIds());
        // With both runs marked, no label is left in the queue.
        QVERIFY(ReportJob(db, store.dir(), request).labels().empty());

        const ReportChoice* reprint = catalogueChoice(QStringLiteral("optBarRePrt"));
        ReportJob all(db, store.dir(), ReportRequest { reprint->file, reprint->formula, reprint->title, {} });
        // The reprint choice takes every label, printed or not: the fixture's three and the one
        // added here.
        QCOMPARE(all.labels().size(), size_t(4));
    }

    void labelSymbolsDecodeToTheirNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("13 digits") << "0123456789012";
        QTest::newRow("10 digits") << "4000000001";
        QTest::newRow("every digit") << "9876543210";
    }

    void labelSymbolsDecodeToTheirNumbers()
    {
        QFETCH(QString, number);
        // The decoded symbol must hold the number between the asterisks that open and close it.
        QCOMPARE(decodeCode39(code39Symbol(number)), QLatin1Char('*') + number + QLatin1Char('*'));
    }

    // A PDF is written whole or not at all.
    void pdfIsWholeOrNothing()
    {
        ReportStore store;
        ReportJob job(store.db(), store.dir(),
            ReportRequest { QStringLiteral("salesreport.rpt"), {}, QStringLiteral("Sales Report"), {} });
        const QString path = store.dir().file(QStringLiteral("out.pdf"));
        // writePdf returns the pages it wrote, and laying the same job again must count as many.
        const int pages = job.writePdf(path);
        RecordingSink sink;
        QCOMPARE(job.lay(sink), pages);
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        pdf.close();

        const QString stopped = store.dir().file(QStringLiteral("stopped.pdf"));
        // A progress callback that returns false stops the job with ReportCancelled, and the
        // half-written file must be gone.
        QVERIFY_THROWS_EXCEPTION(ReportCancelled, job.writePdf(stopped, [](int, int) { return false; }));
        QVERIFY(!QFile::exists(stopped));
    }
};

QTEST_MAIN(TestReportJob)
#include "test_report_job.moc"
