/*
 * Writes the store's parts, customers and sales out as CSV, and sales also as an xlsx workbook
 * through libxlsxwriter. Each export first counts its rows so progress has a total, then streams
 * one query row by row into a writer: CsvOut over a QSaveFile for CSV, or Sheets over a workbook
 * written to a file that PartFile reserves beside the target. Both writers keep the new file under
 * another name until the last row is written, and any write failure throws Refusal. The sales
 * exports bind one RangeBinding to both the count and the rows, so both queries select by the same
 * range.
 */
#include "transfer/export_book.h"

#include "core/dates.h"
#include "core/money.h"
#include "data/database.h"
#include "transfer/csv_file.h"
#include "transfer/import_book.h"
#include "transfer/transfer_text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace varnel {

namespace {

QString flagText(bool value)
{
    // Yes and No are words the import's yes/no reading takes back, so an exported flag imports
    // unchanged.
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString quantityText(double q)
{
    // Up to 15 significant digits without padding: 2.5 is written as 2.5 and 3 as 3.
    return QString::number(q, 'g', 15);
}

// The range's ends as bound to the sales queries: every sale when both are open, else from the
// first day up to (not including) the day after the last, which also takes in a date kept with
// its time.
struct RangeBinding {
    // True when neither end is set; bound to the first placeholder, where 1 makes the WHERE clause
    // take every sale and leaves the two dates unused.
    bool all = true;
    QString from;
    QString toExclusive;
};

RangeBinding bindingOf(const SalesRange& range)
{
    RangeBinding b;
    b.all = !range.from && !range.to;
    // An open first end binds a text below any stored date, so only the other end limits the
    // range.
    b.from = range.from ? isoDate(*range.from) : QStringLiteral("0000-01-01");
    // The upper bound is exclusive, so the last day is taken whole: with the last day set to a
    // month's end, every ReceiptDate below the first of the next month matches.
    b.toExclusive = range.to ? isoDate(range.to->addDays(1)) : QStringLiteral("9999-99-99");
    return b;
}

// A CSV file written in one go: rows go to a file beside the target that takes its name only
// once everything is written.
class CsvOut {
public:
    // QSaveFile writes to a file of its own until commit(); if the object is destroyed without a
    // commit, as when a Refusal leaves the export, the target is untouched.
    explicit CsvOut(const QString& path)
        : m_path(path)
        , m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            fail(m_file.errorString());
    }
    void row(const QStringList& fields)
    {
        // write() returns -1 on failure; any failed row ends the export with a Refusal naming the
        // target.
        if (m_file.write(csvLine(fields)) < 0)
            fail(m_file.errorString());
    }
    void commit()
    {
        // commit() is the step that replaces the target; it also fails when an earlier write
        // failed, and then the old file stays.
        if (!m_file.commit())
            fail(m_file.errorString());
    }

private:
    // Every failure leaves as a Refusal about the path, carrying the reason the device gave.
    [[noreturn]] void fail(const QString& why) const
    {
        throw Refusal(transferText::exportFailed(m_path, why), Refusal::Subject::Path);
    }
    QString m_path;
    QSaveFile m_file;
};

// Counts rows as they are written and reports at each 4096th row and at the row that reaches the
// total: for 10000 rows progress is called at 4096, 8192 and 10000.
class Every {
public:
    Every(const ExportProgress& progress, std::int64_t total)
        : m_progress(progress)
        , m_total(total)
    {
    }
    void step()
    {
        ++m_done;
        if (m_progress && (m_done % 4096 == 0 || m_done == m_total))
            m_progress(m_done, m_total);
    }
    std::int64_t done() const { return m_done; }

private:
    // Held by reference: the progress function must outlive this object, which each export ensures
    // by making both within one call.
    const ExportProgress& m_progress;
    std::int64_t m_total;
    std::int64_t m_done = 0;
};

// The LEFT JOIN keeps a sale without detail lines as one row whose detail columns are null; the
// first placeholder takes RangeBinding::all, the next two its dates.
constexpr const char* SalesLinesSql
    = "SELECT s.ReceiptNo, s.ReceiptDate, s.CustID, s.PayType, s.TransNo, d.PartNo, d.Descp, d.Qty, d.Price, "
      "d.LineTotal FROM Sale s LEFT JOIN SalesDetail d ON d.ReceiptNo = s.ReceiptNo "
      "WHERE ? = 1 OR (s.ReceiptDate >= ? AND s.ReceiptDate < ?) ORDER BY s.ReceiptNo";
// Counts over the same join and filter as SalesLinesSql, so its total is the number of rows that
// query gives.
constexpr const char* SalesLinesCountSql
    = "SELECT count(*) FROM Sale s LEFT JOIN SalesDetail d ON d.ReceiptNo = s.ReceiptNo "
      "WHERE ? = 1 OR (s.ReceiptDate >= ? AND s.ReceiptDate < ?)";
// One row per distinct ReceiptDate, with its sales counted and their amounts summed, in date
// order.
constexpr const char* DailyTotalsSql
    = "SELECT ReceiptDate, count(*), sum(SubTotal), sum(Tax), sum(Disc), sum(ReceiptTotal) FROM Sale "
      "WHERE ? = 1 OR (ReceiptDate >= ? AND ReceiptDate < ?) GROUP BY ReceiptDate ORDER BY ReceiptDate";

const QStringList& salesHeadings()
{
    // Heading row for sales in both CSV and spreadsheet, in the order of SalesLinesSql's columns.
    static const QStringList headings = { "ReceiptNo", "ReceiptDate", "CustID", "PayType", "TransNo", "PartNo", "Descp",
        "Qty", "Price", "LineTotal" };
    return headings;
}

const QStringList& dailyHeadings()
{
    static const QStringList headings = { "ReceiptDate", "Sales", "SubTotal", "Tax", "Disc", "ReceiptTotal" };
    return headings;
}

// The spreadsheet's calls report failure by code; any of them ends the export.
class Sheets {
public:
    // path is the file actually written; target is only named in failure messages.
    Sheets(const QString& path, const QString& target)
        : m_target(target)
    {
        lxw_workbook_options options {};
        // Each row goes to disk as it is written, so a year of sales takes no more memory than
        // a day of them.
        options.constant_memory = LXW_TRUE;
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!m_book)
            fail(QStringLiteral("the workbook could not be made"));
        // Three formats shared by every sheet: bold headings, two-decimal amounts with thousands
        // separators, and month/day/year dates in the order the CSV uses.
        m_heading = workbook_add_format(m_book);
        format_set_bold(m_heading);
        m_amount = workbook_add_format(m_book);
        format_set_num_format(m_amount, "#,##0.00");
        m_date = workbook_add_format(m_book);
        format_set_num_format(m_date, "mm/dd/yyyy");
    }
    ~Sheets()
    {
        if (m_book)
            workbook_close(m_book); // only when a failure already ended the export
    }
    // Sets column widths in order, freezes row 0 so the headings stay on screen while scrolling,
    // and writes the headings bold into it; data rows start at 1.
    lxw_worksheet* sheet(const QString& name, const QStringList& headings, const std::vector<double>& widths)
    {
        lxw_worksheet* s = workbook_add_worksheet(m_book, name.toUtf8().constData());
        if (!s)
            fail(QStringLiteral("the sheet %1 could not be added").arg(name));
        for (std::size_t i = 0; i < widths.size(); ++i)
            worksheet_set_column(s, lxw_col_t(i), lxw_col_t(i), widths[i], nullptr);
        worksheet_freeze_panes(s, 1, 0);
        for (qsizetype c = 0; c < headings.size(); ++c)
            text(s, 0, int(c), headings.at(c), m_heading);
        return s;
    }
    void text(lxw_worksheet* s, lxw_row_t row, int col, const QString& value, lxw_format* format = nullptr)
    {
        // An empty value leaves the cell unwritten, so a blank field stays an empty cell.
        if (value.isEmpty())
            return;
        check(worksheet_write_string(s, row, lxw_col_t(col), value.toUtf8().constData(), format));
    }
    void number(lxw_worksheet* s, lxw_row_t row, int col, double value, lxw_format* format = nullptr)
    {
        check(worksheet_write_number(s, row, lxw_col_t(col), value, format));
    }
    void amount(lxw_worksheet* s, lxw_row_t row, int col, Money value)
    {
        number(s, row, col, value.toDouble(), m_amount);
    }
    void date(lxw_worksheet* s, lxw_row_t row, int col, const QDate& value)
    {
        // An invalid date, as a null column gives, leaves the cell blank.
        if (!value.isValid())
            return;
        // Time set to midnight; the date format shows the day only.
        lxw_datetime when { value.year(), value.month(), value.day(), 0, 0, 0.0 };
        check(worksheet_write_datetime(s, row, lxw_col_t(col), &when, m_date));
    }
    void close()
    {
        // workbook_close is what writes the file out; m_book is cleared first so the destructor
        // does not close it a second time when this throws.
        const lxw_error e = workbook_close(m_book);
        m_book = nullptr;
        if (e != LXW_NO_ERROR)
            fail(QString::fromUtf8(lxw_strerror(e)));
    }

private:
    void check(lxw_error e)
    {
        // Turns any libxlsxwriter error code into the export's Refusal.
        if (e != LXW_NO_ERROR)
            fail(QString::fromUtf8(lxw_strerror(e)));
    }
    [[noreturn]] void fail(const QString& why) const
    {
        throw Refusal(
            transferText::exportFailed(m_target, transferText::spreadsheetFailed(why)), Refusal::Subject::Path);
    }

    QString m_target;
    lxw_workbook* m_book = nullptr;
    lxw_format* m_heading = nullptr;
    lxw_format* m_amount = nullptr;
    lxw_format* m_date = nullptr;
};

// A name beside the target for the spreadsheet while it is written; removed unless it became
// the target.
class PartFile {
public:
    explicit PartFile(const QString& target)
        : m_target(target)
    {
        // QTemporaryFile creates a file with a unique name; it lies in the target's directory so
        // the final std::rename moves it within one file system.
        QTemporaryFile reserve(QFileInfo(target).absolutePath() + QStringLiteral("/.varnel-export-XXXXXX.xlsx"));
        // Without this the reserved file would be deleted when reserve goes out of scope, before
        // the workbook is written to that path.
        reserve.setAutoRemove(false);
        if (!reserve.open())
            throw Refusal(transferText::exportFailed(target, reserve.errorString()), Refusal::Subject::Path);
        m_path = reserve.fileName();
    }
    ~PartFile()
    {
        // Removes the part file after a failure, including the one a failed export's workbook
        // wrote when Sheets closed it.
        if (!m_kept)
            QFile::remove(m_path);
    }
    const QString& path() const { return m_path; }
    void keep()
    {
        // As any file the program writes: the temporary name was made for the owner only.
        QFile::setPermissions(
            m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // rename() replaces the target in one step: a reader sees the old file or the new one.
        if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0)
            throw Refusal(transferText::exportFailed(m_target, QString::fromLocal8Bit(std::strerror(errno))),
                Refusal::Subject::Path);
        // Set only after the rename succeeds, so a failed rename still removes the part file.
        m_kept = true;
    }

private:
    QString m_target;
    QString m_path;
    bool m_kept = false;
};

} // namespace

QString exportedDate(const QDate& date)
{
    // An invalid date, as a null column gives, becomes an empty field.
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

std::int64_t ExportBook::exportParts(const QString& path, const ExportProgress& progress)
{
    // Counted before writing so progress has a total.
    const std::int64_t total = m_db.prepare("SELECT count(*) FROM Inventory").scalar();
    CsvOut out(path);
    QStringList headings;
    for (const ImportColumn& c : partColumns()) {
        // Stock is a history of movements, not a field of the part: it is not written back as
        // an opening quantity.
        if (qstrcmp(c.name, "ReceiveQty") != 0 && qstrcmp(c.name, "ReceiveDate") != 0)
            headings << QString::fromLatin1(c.name);
    }
    out.row(headings);
    Every every(progress, total);
    // Columns are selected in partColumns() order less the two stock columns, the order of the
    // heading row; changing one means changing the other.
    m_db.prepare("SELECT PartNo, UPCNo, PartDescp, PartPrice, PartCost, Taxable, TaxRate, InvType, InvPic, "
                 "Inactive, PostDate FROM Inventory ORDER BY PartNo")
        .each([&](const RowCursor& r) {
            out.row(
                { r.text(0), r.text(1), r.text(2), moneyText(r.money(3)), moneyText(r.money(4)), flagText(r.flag(5)),
                    moneyText(r.money(6)), r.text(7), r.text(8), flagText(r.flag(9)), exportedDate(r.date(10)) });
            every.step();
        });
    // Only here does the file reach the path; a throw from the query or a row leaves the old file
    // in place.
    out.commit();
    // Rows written, not counting the heading.
    return every.done();
}

std::int64_t ExportBook::exportCustomers(const QString& path, const ExportProgress& progress)
{
    const std::int64_t total = m_db.prepare("SELECT count(*) FROM Customer").scalar();
    CsvOut out(path);
    QStringList headings;
    for (const ImportColumn& c : customerColumns())
        headings << QString::fromLatin1(c.name);
    out.row(headings);
    Every every(progress, total);
    // Fifteen columns in customerColumns() order, the order of the heading row above.
    m_db.prepare("SELECT CustID, UPCNo, CustName, CustAdd, CustCity, CustState, CustZip, CustPhone, CustFax, "
                 "CustEmail, CreditHold, CreditLimit, Comm, Inactive, PostDate FROM Customer ORDER BY CustID")
        .each([&](const RowCursor& r) {
            out.row({ r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6), r.text(7), r.text(8),
                r.text(9), flagText(r.flag(10)), moneyText(r.money(11)), r.text(12), flagText(r.flag(13)),
                exportedDate(r.date(14)) });
            every.step();
        });
    out.commit();
    return every.done();
}

std::int64_t ExportBook::exportSalesCsv(const QString& path, const SalesRange& range, const ExportProgress& progress)
{
    const RangeBinding b = bindingOf(range);
    const std::int64_t total = m_db.prepare(SalesLinesCountSql).with(b.all, b.from, b.toExclusive).scalar();
    CsvOut out(path);
    out.row(salesHeadings());
    Every every(progress, total);
    m_db.prepare(SalesLinesSql).with(b.all, b.from, b.toExclusive).each([&](const RowCursor& r) {
        // A null PartNo marks the row a sale without detail lines gives through the LEFT JOIN; its
        // quantity and amounts are left blank rather than written as zero.
        const bool hasLine = !r.isNull(5);
        out.row({ QString::number(r.integer(0)), exportedDate(r.date(1)), r.text(2), r.text(3), r.text(4), r.text(5),
            r.text(6), hasLine ? quantityText(r.real(7)) : QString(), hasLine ? moneyText(r.money(8)) : QString(),
            hasLine ? moneyText(r.money(9)) : QString() });
        every.step();
    });
    out.commit();
    return every.done();
}

std::int64_t ExportBook::exportSalesXlsx(const QString& path, const SalesRange& range, const ExportProgress& progress)
{
    const RangeBinding b = bindingOf(range);
    const std::int64_t total = m_db.prepare(SalesLinesCountSql).with(b.all, b.from, b.toExclusive).scalar();
    // Refused before any file is made, as one sheet takes at most MaxSheetRows below its heading.
    if (total > MaxSheetRows)
        throw Refusal(
            transferText::exportFailed(path, transferText::tooManyLines(total, MaxSheetRows)), Refusal::Subject::Path);
    // PartFile is made before Sheets so it is destroyed after it: on a failure the workbook is
    // closed first, then its file removed.
    PartFile part(path);
    {
        Sheets book(part.path(), path);
        lxw_worksheet* lines
            = book.sheet(transferText::salesSheet(), salesHeadings(), { 10, 12, 12, 12, 14, 16, 27, 8, 12, 12 });
        Every every(progress, total);
        // Row 0 holds the headings.
        lxw_row_t row = 1;
        m_db.prepare(SalesLinesSql).with(b.all, b.from, b.toExclusive).each([&](const RowCursor& r) {
            // The receipt number goes in as a number, not text.
            book.number(lines, row, 0, double(r.integer(0)));
            book.date(lines, row, 1, r.date(1));
            book.text(lines, row, 2, r.text(2));
            book.text(lines, row, 3, r.text(3));
            book.text(lines, row, 4, r.text(4));
            if (!r.isNull(5)) {
                book.text(lines, row, 5, r.text(5));
                book.text(lines, row, 6, r.text(6));
                book.number(lines, row, 7, r.real(7));
                book.amount(lines, row, 8, r.money(8));
                book.amount(lines, row, 9, r.money(9));
            }
            ++row;
            every.step();
        });
        // The daily sheet is filled only after the lines sheet, each sheet's rows written in
        // increasing order as constant-memory mode needs.
        lxw_worksheet* days = book.sheet(transferText::dailyTotalsSheet(), dailyHeadings(), { 12, 8, 14, 12, 12, 14 });
        lxw_row_t dayRow = 1;
        m_db.prepare(DailyTotalsSql).with(b.all, b.from, b.toExclusive).each([&](const RowCursor& r) {
            book.date(days, dayRow, 0, r.date(0));
            book.number(days, dayRow, 1, double(r.integer(1)));
            book.amount(days, dayRow, 2, r.money(2));
            book.amount(days, dayRow, 3, r.money(3));
            book.amount(days, dayRow, 4, r.money(4));
            book.amount(days, dayRow, 5, r.money(5));
            ++dayRow;
        });
        // The workbook is complete on disk before keep() renames it over the target.
        book.close();
        part.keep();
        // The count is of detail-line rows; the daily rows are not included.
        return every.done();
    }
}

} // namespace varnel
