/*
 * Holds the store work of the cleanup screens: listing active parts and a part's movements,
 * collapsing a part's movements into one balance row, and removing sales and cash-register
 * records, whole or within a date range. checkCleanupRange turns the two typed date boxes into a
 * DateRange, or into the first problem and its box. Each change runs in a Transaction that commits
 * only at the end, so a throw before commit keeps nothing of it. Sales of a register transaction
 * whose PostDate is null are never removed; their count comes back as keptOpen.
 */
#include "maintenance/cleanup_book.h"

#include "core/dates.h"
#include "core/text.h"
#include "data/database.h"
#include "maintenance/maintenance_text.h"

#include <limits>

namespace varnel {

namespace {

// The TransCode of the single balance row that makeAdjustment writes; it has the same value as
// AdjustmentCode in part_entry.h but is kept separately here.
constexpr int BalanceTransCode = 99;

// Receipt numbers removed per step of a removal. The steps are only there to show progress:
// they all belong to the one transaction of the removal.
constexpr std::int64_t NumbersPerStep = 5000;

QString dateText(const QDate& date)
{
    // Invalid dates, null ones included, become empty fields in a movement line.
    return date.isValid() ? typedDateText(date) : QString();
}

} // namespace

QString cleanupQuantityText(double quantity)
{
    // 'g' with 15 significant digits prints 3 as "3" and 2.5 as "2.5" without trailing zeros;
    // values from 1e15 up switch to exponent form.
    return QString::number(quantity, 'g', 15);
}

QString movementLine(const CleanupMovement& m)
{
    // Seven tab-separated fields in the column order of the query in movements; the UPC number is
    // read as a real and printed like a quantity.
    const QStringList fields = { m.partNo, cleanupQuantityText(m.upcNo), QString::number(m.transCode), dateText(m.receiveDate),
        cleanupQuantityText(m.receiveQty), dateText(m.saleDate), cleanupQuantityText(m.saleQty) };
    return fields.join(QLatin1Char('\t'));
}

RangeCheck checkCleanupRange(const QString& startText, const QString& endText)
{
    RangeCheck check;
    // Both boxes are checked for emptiness before either is parsed, so an empty end box is
    // reported even when the start box holds no date.
    if (startText.trimmed().isEmpty()) {
        check.message = maintenanceText::noStartDate();
        check.box = RangeCheck::Box::Start;
        return check;
    }
    if (endText.trimmed().isEmpty()) {
        check.message = maintenanceText::noEndDate();
        check.box = RangeCheck::Box::End;
        return check;
    }
    const auto first = dateFromTyped(rewriteSixDigitDate(startText.trimmed()));
    if (!first) {
        check.message = maintenanceText::notADate();
        check.box = RangeCheck::Box::Start;
        return check;
    }
    const auto last = dateFromTyped(rewriteSixDigitDate(endText.trimmed()));
    if (!last) {
        check.message = maintenanceText::notADate();
        check.box = RangeCheck::Box::End;
        return check;
    }
    // Equal dates pass and make a one-day range; an inverted range points at the start box.
    if (*first > *last) {
        check.message = maintenanceText::startAfterEnd();
        check.box = RangeCheck::Box::Start;
        return check;
    }
    check.range = DateRange { *first, *last };
    return check;
}

std::vector<PartChoice> CleanupBook::parts()
{
    std::vector<PartChoice> parts;
    // Only active parts are offered; each line is the part number, three blanks and the
    // description, as partPickLine builds it.
    m_db.prepared("SELECT PartNo, PartDescp FROM Inventory WHERE Inactive = 0 ORDER BY PartNo")
        .each([&parts](const RowCursor& row) {
            const QString partNo = row.text(0);
            parts.push_back({ partNo, partNo + QStringLiteral("   ") + row.text(1) });
        });
    return parts;
}

std::vector<CleanupMovement> CleanupBook::movements(const QString& partNo)
{
    std::vector<CleanupMovement> list;
    // COALESCE sorts a movement by whichever side is dated, then by TransCode within a day.
    m_db.prepared("SELECT PartNo, UPCNo, TransCode, ReceiveDate, ReceiveQty, SaleDate, SaleQty FROM InventoryCount "
                  "WHERE PartNo = ? ORDER BY COALESCE(ReceiveDate, SaleDate), TransCode")
        .with(storedKey(partNo))
        .each([&list](const RowCursor& row) {
            CleanupMovement m;
            m.partNo = row.text(0);
            m.upcNo = row.real(1);
            m.transCode = int(row.integer(2));
            m.receiveDate = row.date(3);
            m.receiveQty = row.real(4);
            m.saleDate = row.date(5);
            m.saleQty = row.real(6);
            list.push_back(m);
        });
    return list;
}

double CleanupBook::onHand(const QString& partNo)
{
    // Receipts minus sales over every movement of the part; COALESCE turns a side without rows
    // into 0, so receipts of 10 and 5 with one sale of 3 give 12, and a part without movements
    // gives 0.
    const auto row = m_db.prepared("SELECT COALESCE(SUM(ReceiveQty), 0) - COALESCE(SUM(SaleQty), 0) FROM "
                                   "InventoryCount WHERE PartNo = ?")
                         .with(storedKey(partNo))
                         .one();
    return row ? row->real(0) : 0.0;
}

double CleanupBook::makeAdjustment(const QString& partNo, const QDate& day)
{
    const QString key = storedKey(partNo);
    // Refused before any transaction starts, naming the part box for the screen.
    if (key.isEmpty())
        throw Refusal(maintenanceText::noPartPicked(), Refusal::Subject::Part);
    Transaction tx(m_db);
    // Counted here, inside the transaction that replaces the movements: what a box showed
    // earlier may be stale by now.
    const double balance = onHand(key);
    // Every movement of the part goes, receipts and sales alike; the one row inserted next carries
    // the whole balance on the receive side, so a balance of -3 is written as ReceiveQty -3.
    m_db.prepared("DELETE FROM InventoryCount WHERE PartNo = ?").with(key).run();
    // SaleDate is not set, so the row shows only receive-side values in the movement lists.
    m_db.prepared("INSERT INTO InventoryCount (PartNo, TransCode, ReceiveDate, ReceiveQty, SaleQty, UPCNo) "
                  "VALUES (?, ?, ?, ?, 0, 0)")
        .with(key, BalanceTransCode, day, balance)
        .run();
    tx.commit();
    return balance;
}

SalesRemoval CleanupBook::removeAllSales(const WorkProgress& progress)
{
    return removeSalesWhere(std::nullopt, progress);
}

SalesRemoval CleanupBook::removeSales(const DateRange& range, const WorkProgress& progress)
{
    return removeSalesWhere(range, progress);
}

// Dates are kept as ISO text; the range ends before the day after its last day, so that a date
// kept with a time of day still counts as that day.
SalesRemoval CleanupBook::removeSalesWhere(const std::optional<DateRange>& range, const WorkProgress& progress)
{
    // For the whole table from and until stay null, and the undated statements take no date
    // parameters.
    const bool dated = range.has_value();
    const QDate from = dated ? range->first : QDate();
    // Example: a range from 3/1 to 3/31 removes PostDate from 3/1 up to, but not including, 4/1.
    const QDate until = dated ? range->last.addDays(1) : QDate();

    // One text per case: kept statements are found by their text.
    Statement& count = dated
        ? m_db.prepared("SELECT count(*) FROM Sale WHERE PostDate >= ? AND PostDate < ? AND TransNo NOT IN "
                        "(SELECT TransNo FROM CashRegister WHERE PostDate IS NULL)")
        : m_db.prepared("SELECT count(*) FROM Sale WHERE TransNo NOT IN "
                        "(SELECT TransNo FROM CashRegister WHERE PostDate IS NULL)");
    // Counts the sales spared because their register transaction is still open (PostDate null).
    Statement& kept = dated
        ? m_db.prepared("SELECT count(*) FROM Sale WHERE PostDate >= ? AND PostDate < ? AND TransNo IN "
                        "(SELECT TransNo FROM CashRegister WHERE PostDate IS NULL)")
        : m_db.prepared("SELECT count(*) FROM Sale WHERE TransNo IN "
                        "(SELECT TransNo FROM CashRegister WHERE PostDate IS NULL)");
    // Finds the lowest removable receipt number at or above a start, so each step begins at a real
    // receipt and gaps in the numbering are skipped in one query.
    Statement& next = dated
        ? m_db.prepared("SELECT ReceiptNo FROM Sale WHERE ReceiptNo >= ? AND PostDate >= ? AND PostDate < ? AND "
                        "TransNo NOT IN (SELECT TransNo FROM CashRegister WHERE PostDate IS NULL) "
                        "ORDER BY ReceiptNo LIMIT 1")
        : m_db.prepared("SELECT ReceiptNo FROM Sale WHERE ReceiptNo >= ? AND "
                        "TransNo NOT IN (SELECT TransNo FROM CashRegister WHERE PostDate IS NULL) "
                        "ORDER BY ReceiptNo LIMIT 1");
    // Detail lines go before their sales, chosen through the same conditions, since the sale rows
    // are what select them.
    Statement& details = dated
        ? m_db.prepared("DELETE FROM SalesDetail WHERE ReceiptNo IN (SELECT ReceiptNo FROM Sale WHERE ReceiptNo >= ? "
                        "AND ReceiptNo < ? AND PostDate >= ? AND PostDate < ? AND TransNo NOT IN "
                        "(SELECT TransNo FROM CashRegister WHERE PostDate IS NULL))")
        : m_db.prepared("DELETE FROM SalesDetail WHERE ReceiptNo IN (SELECT ReceiptNo FROM Sale WHERE ReceiptNo >= ? "
                        "AND ReceiptNo < ? AND TransNo NOT IN "
                        "(SELECT TransNo FROM CashRegister WHERE PostDate IS NULL))");
    Statement& sales = dated
        ? m_db.prepared("DELETE FROM Sale WHERE ReceiptNo >= ? AND ReceiptNo < ? AND PostDate >= ? AND PostDate < ? "
                        "AND TransNo NOT IN (SELECT TransNo FROM CashRegister WHERE PostDate IS NULL)")
        : m_db.prepared("DELETE FROM Sale WHERE ReceiptNo >= ? AND ReceiptNo < ? "
                        "AND TransNo NOT IN (SELECT TransNo FROM CashRegister WHERE PostDate IS NULL)");

    // The counts and the removal share one transaction, so total matches what the loop can remove.
    Transaction tx(m_db);
    SalesRemoval removal;
    const std::int64_t total = dated ? count.with(from, until).scalar() : count.scalar();
    removal.keptOpen = dated ? kept.with(from, until).scalar() : kept.scalar();
    if (progress)
        progress(0, total);
    // Starts below any receipt number, so the first search finds the lowest.
    std::int64_t start = std::numeric_limits<std::int64_t>::min();
    // Ends once the counted number has gone or no removable receipt is left, whichever comes
    // first.
    while (removal.sales < total) {
        const auto first = dated ? next.with(start, from, until).one() : next.with(start).one();
        if (!first)
            break;
        start = first->integer(0);
        // Example: a first removable receipt of 120 makes a step over 120 to 5119, and the next
        // search starts at 5120.
        const std::int64_t end = start + NumbersPerStep;
        if (dated) {
            details.with(start, end, from, until).run();
            // changes() right after each statement gives the rows that statement deleted.
            removal.detailLines += m_db.changes();
            sales.with(start, end, from, until).run();
        } else {
            details.with(start, end).run();
            removal.detailLines += m_db.changes();
            sales.with(start, end).run();
        }
        removal.sales += m_db.changes();
        start = end;
        // progress may throw to stop the work; the exception leaves before commit, so nothing of
        // the removal is kept.
        if (progress)
            progress(removal.sales, total);
    }
    tx.commit();
    return removal;
}

std::int64_t CleanupBook::removeCashRecords(const DateRange& range)
{
    Transaction tx(m_db);
    // Cash records in the range are removed whether or not they are open, with the same day-after
    // bound as the sales.
    m_db.prepared("DELETE FROM CashRegister WHERE PostDate >= ? AND PostDate < ?")
        .with(range.first, range.last.addDays(1))
        .run();
    const std::int64_t removed = m_db.changes();
    tx.commit();
    return removed;
}

} // namespace varnel
