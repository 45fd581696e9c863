/*
 * Seeds a test store with a small data set whose every figure can be counted by hand, and records
 * what a report lays out instead of drawing it. fillReportStore copies the shipped report
 * definitions into the store's directory, then inserts rows into each table the reports read, so
 * tests can compare printed figures with hand-worked sums. RecordingSink keeps the heading line
 * apart from the other lines, so cell and column can find a value by heading, using the headings
 * seen last.
 */
#include "report_fixture.h"

#include "data/database.h"

#include <QDir>
#include <QFile>

namespace varnel::test {

void fillReportStore(TempStore& store)
{
    // VARNEL_REPORT_FILES is a build-time path; only *.rpt files are copied, and QFile::copy
    // leaves a file that already exists in place.
    const QDir shipped(QStringLiteral(VARNEL_REPORT_FILES));
    for (const QString& name : shipped.entryList({ QStringLiteral("*.rpt") }, QDir::Files))
        QFile::copy(shipped.filePath(name), store.dir().file(name));

    Database& d = store.db();
    d.execute("INSERT INTO COMPANY (CompName, CompID, PrtType) VALUES ('Harbor Goods', 'crsk', 'Serial')");
    // Money is kept in ten-thousandths: 100000 is 10.00.
    d.execute("INSERT INTO Inventory (PartNo, PartDescp, PartPrice, PartCost, Taxable, TaxRate, InvType) VALUES "
              "('P-100', 'Hammer', 100000, 60000, 1, 82500, 'Hardware'), "
              "('P-200', 'Apple', 15000, 5000, 0, 0, 'Food'), "
              "('P-300', 'Lamp', 200000, 120000, 1, 50000, 'Household')");
    // Each row either receives or sells: P-100 takes in 10 and sells 3, leaving 7 on hand; P-200
    // takes in 100 and sells 4, leaving 96; P-300 has no rows here at all.
    d.execute("INSERT INTO InventoryCount (PartNo, TransCode, ReceiveDate, ReceiveQty, SaleDate, SaleQty) VALUES "
              "('P-100', 100, '2026-02-01', 10, NULL, 0), ('P-100', 88, NULL, 0, '2026-02-28', 1), "
              "('P-100', 88, NULL, 0, '2026-03-31', 1), ('P-100', 88, NULL, 0, '2026-04-01', 1), "
              "('P-200', 100, '2026-02-01', 100, NULL, 0), ('P-200', 88, NULL, 0, '2026-03-01', 2), "
              "('P-200', 88, NULL, 0, '2026-03-31', 2)");
    // Against 7 and 96 on hand, P-100 is 1 below its 8 and P-300, with nothing on hand, 2 below
    // its 2; P-200 is not short.
    d.execute("INSERT INTO InventoryReOrder (PartNo, ReOrderQty) VALUES ('P-100', 8), ('P-200', 50), ('P-300', 2)");
    d.execute("INSERT INTO Customer (CustID, CustName) VALUES ('ALZ-1', 'Alvarez, Maria'), ('BKR-2', 'Baker, Tom')");
    // The four receipt totals add to 584900, that is 58.49; the two middle receipts are the ones
    // the tests' march range takes.
    d.execute("INSERT INTO Sale (ReceiptNo, ReceiptDate, CustID, SubTotal, Tax, Disc, ReceiptTotal, PayType, TransNo, "
              "Paid, PostDate) VALUES "
              "(1, '2026-02-28', 'ALZ-1', 100000, 8300, 0, 108300, 'Cash', 'ADMIN-1', 1, '2026-02-28'), "
              "(2, '2026-03-01', 'BKR-2', 230000, 10000, 10000, 230000, 'Credit Card', 'CASHIER-2', 1, '2026-03-01'), "
              "(3, '2026-03-31', 'ALZ-1', 130000, 8300, 0, 138300, 'Store Credit', 'CASHIER-2', 0, '2026-03-31'), "
              "(4, '2026-04-01', 'BKR-2', 100000, 8300, 0, 108300, 'Cash', 'CASHIER-4', 1, '2026-04-01')");
    d.execute("INSERT INTO SalesDetail (PartNo, Qty, Descp, Price, LineTotal, ReceiptNo) VALUES "
              "('P-100', 1, 'Hammer', 100000, 100000, 1), "
              "('P-200', 2, 'Apple', 15000, 30000, 2), ('P-300', 1, 'Lamp', 200000, 200000, 2), "
              "('P-100', 1, 'Hammer', 100000, 100000, 3), ('P-200', 2, 'Apple', 15000, 30000, 3), "
              "('P-100', 1, 'Hammer', 100000, 100000, 4)");
    d.execute("INSERT INTO CashRegister (TransNo, BeginningTotal, TotalCash, TotalCredit, TotalStoreCredit, "
              "EndingTotal, PostDate) VALUES "
              "('ADMIN-1', 1000000, 108300, 0, 0, 1108300, '2026-02-28'), "
              "('CASHIER-2', 500000, 0, 230000, 138300, 591700, '2026-03-31'), "
              "('CASHIER-4', 200000, 108300, 0, 0, 308300, '2026-04-01')");
    // The SSN and birth date are stored whole so the list test can check that the report masks the
    // one and leaves out the other.
    d.execute("INSERT INTO Employee (EmpID, EmpFName, EmpLName, EmpCity, EmpSSN, EmpDOB, EmpHireDate) VALUES "
              "('HARC-1', 'Casey', 'Hart', 'Salem', '123-45-6789', '1980-05-17', '2025-06-01')");
    // Label numbers are stored between asterisks, which the reports leave off; only the second
    // label is marked printed.
    d.execute("INSERT INTO Barcode (UPCNo, Descp, Location, Cost, Printed) VALUES "
              "('*0123456789012*', 'Hammer', 'A1', 60000, 0), ('*4000000001*', 'Card', 'Desk', 0, 1), "
              "('*0123456789029*', 'Apple', 'B2', 5000, 0)");
}

void ReportStore::writeFile(const QString& name, const QByteArray& text)
{
    QFile f(dir().file(name));
    // Truncate drops the old contents, so a shorter definition leaves no tail; if the file cannot
    // be opened, nothing is written and no error is raised.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text);
}

void RecordingSink::beginPage(int, int pageCount)
{
    ++pages;
    // Only the last count is kept; tests compare it with pages to check that the count announced
    // matches the pages begun, and -1 means no page began.
    pageCountSeen = pageCount;
}

void RecordingSink::chart(const std::vector<ChartBar>& b, const QString&, const QRectF&)
{
    bars = b;
}

void RecordingSink::line(LineKind kind, qreal, const QStringList& cells)
{
    // Headings are not stored among lines, so of never returns them, and a later heading line
    // replaces an earlier one.
    if (kind == LineKind::Headings) {
        headings = cells;
        return;
    }
    lines.push_back({ kind, cells });
}

std::vector<QStringList> RecordingSink::of(LineKind kind) const
{
    std::vector<QStringList> out;
    for (const Line& l : lines) {
        if (l.kind == kind)
            out.push_back(l.cells);
    }
    return out;
}

QString RecordingSink::cell(LineKind kind, const QString& heading) const
{
    const auto all = of(kind);
    const qsizetype i = headings.indexOf(heading);
    // value gives an empty string for an index past the row's end, so a row shorter than the
    // headings also yields an empty cell.
    return all.empty() || i < 0 ? QString() : all.front().value(i);
}

QStringList RecordingSink::column(LineKind kind, const QString& heading) const
{
    QStringList out;
    // With an unknown heading i is -1, and every entry comes out empty, one per line of the kind.
    const qsizetype i = headings.indexOf(heading);
    for (const QStringList& cells : of(kind))
        out << cells.value(i);
    return out;
}

} // namespace varnel::test
