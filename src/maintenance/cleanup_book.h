#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace varnel {

class Database;

// Told how far a long piece of work has come (done of total). An exception thrown from it
// stops the work; whatever the work had changed is rolled back.
using WorkProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// One stock movement of a part, as InventoryCount keeps it.
struct CleanupMovement {
    QString partNo;
    double upcNo = 0;
    int transCode = 0;
    QDate receiveDate;
    double receiveQty = 0;
    QDate saleDate;
    double saleQty = 0;
};

// The line the clean-up list shows for a movement: part #, UPC, code, receive date, receive
// quantity, sale date, sale quantity, separated by tabs. Dates as mm/dd/yy, empty when not set.
QString movementLine(const CleanupMovement& movement);

// A quantity as the boxes show it: no decimals for whole numbers.
QString cleanupQuantityText(double quantity);

// Both days included.
struct DateRange {
    QDate first;
    QDate last;
};

// The dates of a removal as typed, checked before anything is asked or removed.
struct RangeCheck {
    enum class Box { None, Start, End };
    std::optional<DateRange> range; // set when both are dates and the start is not after the end
    QString message; // what the person is told otherwise
    Box box = Box::None; // the box the focus goes to
};
RangeCheck checkCleanupRange(const QString& startText, const QString& endText);

// A part the clean-up picker lists.
struct PartChoice {
    QString partNo; // as stored
    QString line; // part #, three blanks, description
};

struct SalesRemoval {
    std::int64_t sales = 0; // Sale rows removed
    std::int64_t detailLines = 0; // their SalesDetail lines, removed with them
    std::int64_t keptOpen = 0; // sales of a register that is still open, not removed
};

// The clean-up of old transactions. Each removal is one transaction: all of it or nothing, also
// when the program dies in the middle or the progress callback stops it. Sales and their detail
// lines go together; stock movements stay, so quantities on hand do not change. Sales of a
// register that is still open (its record has no closing date yet) are never removed. Every
// method throws DbError when the store cannot be read or written.
class CleanupBook {
public:
    explicit CleanupBook(Database& db)
        : m_db(db)
    {
    }

    // The active parts in part-number order.
    std::vector<PartChoice> parts();
    // The part's movements, oldest first.
    std::vector<CleanupMovement> movements(const QString& partNo);
    // Received minus sold over the part's movements; 0 without movements.
    double onHand(const QString& partNo);

    // Replaces every movement of the part with one balance row (code 99, UPC 0, received on
    // `day`) holding the quantity on hand, computed inside the same transaction so that a sale
    // registered meanwhile is counted. Returns the quantity written. A part # that is empty is
    // refused.
    double makeAdjustment(const QString& partNo, const QDate& day);

    SalesRemoval removeAllSales(const WorkProgress& progress = {});
    SalesRemoval removeSales(const DateRange& range, const WorkProgress& progress = {});
    // Register records closed within the range; a register still open has no closing date and
    // is never in a range. Returns the records removed.
    std::int64_t removeCashRecords(const DateRange& range);

private:
    SalesRemoval removeSalesWhere(const std::optional<DateRange>& range, const WorkProgress& progress);
    Database& m_db;
};

} // namespace varnel
