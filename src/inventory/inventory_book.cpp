/*
 * Reads and writes parts, their stock movements and re-order quantities for the inventory screens
 * through one Database handle. Each write first runs the part through the same checks the entry
 * boxes use, or through the quantity range, and then, inside one Transaction, looks the part up by
 * its stored spelling and refuses a taken part number or UPC before writing. Commit is always the
 * last step, so a Refusal thrown earlier never reaches it. Quantity on hand is never kept in a
 * column: it is summed from the InventoryCount rows each time it is asked for.
 */
#include "inventory/inventory_book.h"

#include "core/text.h"
#include "data/database.h"
#include "inventory/inventory_text.h"

namespace varnel {

namespace {

// Column positions must match the SELECT in part(): for example, 3 is PartPrice and 10 is
// PostDate.
PartRecord partFrom(const Row& row)
{
    PartRecord p;
    p.partNo = row.text(0);
    p.upcNo = row.text(1);
    p.descp = row.text(2);
    p.price = row.money(3);
    p.cost = row.money(4);
    p.taxable = row.flag(5);
    p.taxRate = row.money(6);
    p.invType = row.text(7);
    p.invPic = row.text(8);
    p.inactive = row.flag(9);
    p.postDate = row.date(10);
    return p;
}

// Nothing a caller hands over gets past the rules the boxes are checked by.
void refuseUnchecked(const PartRecord& r)
{
    // The amounts are turned back into text with moneyText, so checkPartEntry judges them exactly
    // as if they had been typed into the boxes.
    PartEntry e;
    e.partNo = r.partNo;
    e.upc = r.upcNo;
    e.descp = r.descp;
    e.price = moneyText(r.price);
    e.cost = moneyText(r.cost);
    e.taxable = r.taxable;
    e.taxRate = moneyText(r.taxRate);
    e.invType = r.invType;
    e.picture = r.invPic;
    const PartCheck check = checkPartEntry(e, r.postDate);
    // A check that carries a record has passed. Otherwise the failing box chooses the Refusal
    // subject: the key boxes give Key, the amount boxes give Amount, and every other box gives
    // General.
    if (check.record)
        return;
    switch (check.box) {
    case PartBox::PartNo:
    case PartBox::Upc:
        throw Refusal(check.problem, Refusal::Subject::Key);
    case PartBox::Price:
    case PartBox::Cost:
    case PartBox::TaxRate:
        throw Refusal(check.problem, Refusal::Subject::Amount);
    default:
        throw Refusal(check.problem, Refusal::Subject::General);
    }
}

// Accepts least through MaxQuantity inclusive. With least 1, a quantity of 0 or a negative
// quantity is refused with the text in why.
void refuseQuantity(std::int64_t quantity, std::int64_t least, const QString& why)
{
    if (quantity < least || quantity > MaxQuantity)
        throw Refusal(why, Refusal::Subject::Amount);
}

// A stored day ("2024-03-15"), read without the general date parser: a busy part's list reads
// 100,000 of them.
QDate storedDay(const RowCursor& row, int column)
{
    // A NULL column gives a null QDate, which is how a movement row shows the date side it does
    // not use.
    if (row.isNull(column))
        return {};
    const QString t = row.text(column);
    const auto digits = [&t](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = t.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    // The fast path handles "2024-03-15": digits(0,4) gives 2024, digits(5,2) gives 3 and
    // digits(8,2) gives 15, which makes QDate(2024,3,15). If any of these is not all digits,
    // digits gives -1 and the general ISO parse of the first ten characters decides. An
    // out-of-range month, such as 13, yields an invalid QDate here rather than falling through to
    // that parse.
    if (t.size() >= 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-')) {
        const int y = digits(0, 4);
        const int m = digits(5, 2);
        const int d = digits(8, 2);
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    return QDate::fromString(t.left(10), Qt::ISODate);
}

// coalesce makes each sum 0 when the part has no rows, because SUM over no rows is NULL. For
// example, receipts of 10 and 5 with a sale of 3 give 12.
constexpr const char* OnHandSql
    = "SELECT coalesce(sum(ReceiveQty), 0) - coalesce(sum(SaleQty), 0) FROM InventoryCount WHERE PartNo = ?";

} // namespace

PartPickLines InventoryBook::partLines()
{
    // lines and keys are appended together, so index i of one list always belongs with index i of
    // the other.
    PartPickLines out;
    // Answered from the covering index that holds active parts in part-number order. The line is
    // joined by the engine (as partPickLine does), which saves a string per part.
    m_db.prepared("SELECT PartNo || '   ' || PartDescp, PartNo FROM Inventory WHERE Inactive = 0 ORDER BY PartNo")
        .each([&out](const RowCursor& row) {
            out.lines.append(row.text(0));
            out.keys.append(row.text(1));
        });
    return out;
}

QStringList InventoryBook::inventoryTypes()
{
    QStringList types;
    m_db.prepared("SELECT InvType FROM InventoryType ORDER BY InvType").each([&types](const RowCursor& row) {
        types.append(row.text(0));
    });
    return types;
}

std::optional<PartRecord> InventoryBook::part(const QString& partNo)
{
    // An empty key returns nothing at once, without querying.
    const QString key = storedKey(partNo);
    if (key.isEmpty())
        return std::nullopt;
    const auto row = m_db.prepared("SELECT PartNo, UPCNo, PartDescp, PartPrice, PartCost, Taxable, TaxRate, InvType, "
                                   "InvPic, Inactive, PostDate FROM Inventory WHERE PartNo = ?")
                         .with(key)
                         .one();
    return row ? std::optional(partFrom(*row)) : std::nullopt;
}

QString InventoryBook::storedPartNo(const QString& partNo)
{
    const QString key = storedKey(partNo);
    if (key.isEmpty())
        return {};
    // Returns the part number as the store spells it, and writes use that spelling as their key.
    const auto row = m_db.prepared("SELECT PartNo FROM Inventory WHERE PartNo = ?").with(key).one();
    return row ? row->text(0) : QString();
}

QString InventoryBook::upcHolder(const QString& upc, const QString& except)
{
    const QString key = storedKey(upc);
    if (key.isEmpty())
        return {};
    // ORDER BY with one() means that if several parts share a UPC, the lowest part number is
    // returned. except stops a part from counting as the holder of its own UPC.
    const auto row = m_db.prepared("SELECT PartNo FROM Inventory WHERE UPCNo = ? AND PartNo <> ? ORDER BY PartNo")
                         .with(key, storedKey(except))
                         .one();
    return row ? row->text(0) : QString();
}

void InventoryBook::refuseTakenUpc(const PartRecord& record, const QString& except)
{
    // The sales screen's scan takes the first part with the UPC; two would make it guess.
    const QString holder = upcHolder(record.upcNo, except);
    // An empty UPC makes upcHolder return empty, so a part without a UPC is never refused here.
    if (!holder.isEmpty())
        throw Refusal(inventoryText::upcTaken(record.upcNo, holder), Refusal::Subject::Key);
}

void InventoryBook::addPart(const PartRecord& record)
{
    // The checks that need no store run before the transaction opens. The lookups below run inside
    // it, in the same transaction as the insert.
    refuseUnchecked(record);
    Transaction tx(m_db);
    const QString existing = storedPartNo(record.partNo);
    if (!existing.isEmpty())
        throw Refusal(inventoryText::partNoTaken(existing), Refusal::Subject::Record);
    refuseTakenUpc(record, QString());
    m_db.prepared("INSERT INTO Inventory (PartNo, UPCNo, PartDescp, PartPrice, PartCost, Taxable, TaxRate, InvType, "
                  "InvPic, Inactive, PostDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .with(storedKey(record.partNo), storedKey(record.upcNo), record.descp, record.price, record.cost,
            record.taxable, record.taxRate, record.invType, record.invPic, record.inactive, record.postDate)
        .run();
    tx.commit();
}

void InventoryBook::addParts(
    const std::vector<NewPart>& parts, std::size_t& refused, const std::function<void(std::size_t)>& stored)
{
    // Refused outside a transaction because each part has no savepoint of its own: the caller must
    // be able to roll back the whole batch.
    if (!m_db.inTransaction())
        throw DbError(DbError::Kind::Statement, QStringLiteral("addParts needs the caller's transaction"));
    // Both statements are taken once before the loop and bound afresh for each part.
    Statement& insert = m_db.prepared("INSERT INTO Inventory (PartNo, UPCNo, PartDescp, PartPrice, PartCost, "
                                      "Taxable, TaxRate, InvType, InvPic, Inactive, PostDate) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Statement& receipt
        = m_db.prepared("INSERT INTO InventoryCount (PartNo, TransCode, ReceiveDate, ReceiveQty) VALUES (?, ?, ?, ?)");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Set before each part's checks, so a throw leaves refused at that part's index. If the
        // loop ends, it becomes parts.size(). An empty vector gives 0 and never calls stored.
        refused = i;
        const PartRecord& record = parts[i].record;
        refuseUnchecked(record);
        const QString existing = storedPartNo(record.partNo);
        if (!existing.isEmpty())
            throw Refusal(inventoryText::partNoTaken(existing), Refusal::Subject::Record);
        refuseTakenUpc(record, QString());
        // received 0 means no receipt row is written. Any other amount must be from 1 through
        // MaxQuantity and have a valid date, and these checks run before the part is inserted.
        if (parts[i].received != 0) {
            refuseQuantity(parts[i].received, 1, inventoryText::receiveQtyInvalid());
            if (!parts[i].receivedOn.isValid())
                throw Refusal(inventoryText::receiveDateInvalid(), Refusal::Subject::Date);
        }
        const QString partNo = storedKey(record.partNo);
        insert
            .with(partNo, storedKey(record.upcNo), record.descp, record.price, record.cost, record.taxable,
                record.taxRate, record.invType, record.invPic, record.inactive, record.postDate)
            .run();
        if (parts[i].received != 0)
            receipt.with(partNo, ReceiptCode, parts[i].receivedOn, parts[i].received).run();
        // Progress is reported every 1024 parts and once at the end. For example, 2500 parts
        // report 1024, 2048 and 2500.
        if (stored && ((i + 1) % 1024 == 0 || i + 1 == parts.size()))
            stored(i + 1);
    }
    refused = parts.size();
}

void InventoryBook::updatePart(const PartRecord& record)
{
    refuseUnchecked(record);
    Transaction tx(m_db);
    // The WHERE below uses the stored spelling, so the part number itself is never rewritten.
    const QString stored = storedPartNo(record.partNo);
    if (stored.isEmpty())
        throw Refusal(inventoryText::partGone(storedKey(record.partNo)), Refusal::Subject::Record);
    // Passing stored as except lets the part keep its own UPC.
    refuseTakenUpc(record, stored);
    m_db.prepared("UPDATE Inventory SET UPCNo = ?, PartDescp = ?, PartPrice = ?, PartCost = ?, Taxable = ?, "
                  "TaxRate = ?, InvType = ?, InvPic = ?, Inactive = ?, PostDate = ? WHERE PartNo = ?")
        .with(storedKey(record.upcNo), record.descp, record.price, record.cost, record.taxable, record.taxRate,
            record.invType, record.invPic, record.inactive, record.postDate, stored)
        .run();
    tx.commit();
}

double InventoryBook::quantityOnHand(const QString& partNo)
{
    const auto row = m_db.prepared(OnHandSql).with(storedKey(partNo)).one();
    // The aggregate always yields one row. The fallback of 0 only covers the case where one()
    // returns nothing.
    return row ? row->real(0) : 0.0;
}

void InventoryBook::removePart(const QString& partNo)
{
    Transaction tx(m_db);
    const QString stored = storedPartNo(partNo);
    if (stored.isEmpty())
        throw Refusal(inventoryText::partGone(storedKey(partNo)), Refusal::Subject::Record);
    // Read again here: a sale or a receipt may have come in since the person was asked.
    const double onHand = quantityOnHand(stored);
    // Only a quantity of exactly 0 reaches the DELETE. Positive and negative quantities get their
    // own messages, and both tell the person to adjust to zero first.
    if (onHand > 0)
        throw Refusal(inventoryText::stockOnHand(), Refusal::Subject::Part);
    if (onHand < 0)
        throw Refusal(inventoryText::negativeOnHand(), Refusal::Subject::Part);
    // Only the Inventory row is deleted. The part's InventoryCount and InventoryReOrder rows are
    // left in place.
    m_db.prepared("DELETE FROM Inventory WHERE PartNo = ?").with(stored).run();
    tx.commit();
}

QString InventoryBook::receive(const ReceiptEntry& entry)
{
    // Quantity and date are checked before the transaction opens.
    refuseQuantity(entry.quantity, 1, inventoryText::receiveQtyInvalid());
    if (!entry.date.isValid())
        throw Refusal(inventoryText::receiveDateInvalid(), Refusal::Subject::Date);
    const QString upc = storedKey(entry.upc);
    const QString chosen = storedKey(entry.partNo);
    if (upc.isEmpty() && chosen.isEmpty())
        throw Refusal(inventoryText::receiveNoPart(), Refusal::Subject::Part);

    Transaction tx(m_db);
    QString partNo;
    // A typed UPC decides the part. A chosen part number may also be present only if it names the
    // same part, compared case-insensitively: for example, a UPC held by "AB12" with "ab12" chosen
    // is accepted and stored under "AB12".
    if (!upc.isEmpty()) {
        partNo = upcHolder(upc);
        if (partNo.isEmpty())
            throw Refusal(inventoryText::unknownUpc(upc), Refusal::Subject::Part);
        if (!chosen.isEmpty() && partNo.compare(chosen, Qt::CaseInsensitive) != 0)
            throw Refusal(inventoryText::upcOfOtherPart(upc, partNo, chosen), Refusal::Subject::Part);
    } else {
        partNo = storedPartNo(chosen);
        if (partNo.isEmpty())
            throw Refusal(inventoryText::noSuchPart(chosen), Refusal::Subject::Part);
    }
    m_db.prepared("INSERT INTO InventoryCount (PartNo, TransCode, ReceiveDate, ReceiveQty) VALUES (?, ?, ?, ?)")
        .with(partNo, ReceiptCode, entry.date, entry.quantity)
        .run();
    tx.commit();
    // Returns the stored spelling, which may differ in letter case from what was chosen.
    return partNo;
}

AdjustmentResult InventoryBook::adjust(
    const QString& partNo, double shownOnHand, std::int64_t counted, const QDate& day)
{
    // 0 is allowed here, unlike in receive, because an empty shelf is a valid count.
    refuseQuantity(counted, 0, inventoryText::afterCountInvalid());
    Transaction tx(m_db);
    const QString stored = storedPartNo(partNo);
    if (stored.isEmpty())
        throw Refusal(inventoryText::noSuchPart(storedKey(partNo)), Refusal::Subject::Part);
    AdjustmentResult result;
    result.onHand = quantityOnHand(stored);
    // The comparison is exact. Any change since the screen read the quantity gives Moved, and the
    // function returns before commit.
    if (result.onHand != shownOnHand) {
        result.outcome = AdjustmentResult::Outcome::Moved;
        return result;
    }
    if (result.onHand == 0 && counted == 0) {
        result.outcome = AdjustmentResult::Outcome::Unchanged;
        return result;
    }
    // A count that finds exactly what was on hand is still stored: it records that the shelf
    // was counted.
    const AdjustmentRow row = adjustmentRow(result.onHand, counted);
    if (row.receiveSide) {
        m_db.prepared("INSERT INTO InventoryCount (PartNo, TransCode, ReceiveDate, ReceiveQty) VALUES (?, ?, ?, ?)")
            .with(stored, AdjustmentCode, day, row.quantity)
            .run();
    } else {
        m_db.prepared("INSERT INTO InventoryCount (PartNo, TransCode, SaleDate, SaleQty) VALUES (?, ?, ?, ?)")
            .with(stored, AdjustmentCode, day, row.quantity)
            .run();
    }
    tx.commit();
    // Outcome becomes Written only after the commit has succeeded.
    result.outcome = AdjustmentResult::Outcome::Written;
    return result;
}

MovementList InventoryBook::movements(const QString& partNo)
{
    MovementList list;
    const QString key = storedKey(partNo);
    // An empty key gives an empty list with onHand 0.
    if (key.isEmpty())
        return list;
    double received = 0;
    double sold = 0;
    // No order is asked for: the rows come as the store keeps them, which is the order they
    // were written in.
    m_db.prepared("SELECT PartNo, TransCode, ReceiveDate, ReceiveQty, SaleDate, SaleQty FROM InventoryCount "
                  "WHERE PartNo = ?")
        .with(key)
        .each([&](const RowCursor& row) {
            Movement m;
            m.partNo = row.text(0);
            m.transCode = int(row.integer(1));
            // Each row fills both date fields. The side a row does not use comes back as a null
            // QDate from storedDay.
            m.receiveDate = storedDay(row, 2);
            m.receiveQty = row.real(3);
            m.saleDate = storedDay(row, 4);
            m.saleQty = row.real(5);
            received += m.receiveQty;
            sold += m.saleQty;
            list.rows.push_back(std::move(m));
        });
    // Uses the same received-minus-sold rule as OnHandSql, summed over the rows just read.
    list.onHand = received - sold;
    return list;
}

std::optional<ReorderView> InventoryBook::reorderView(const QString& partNo)
{
    // The LEFT JOIN still returns a part that has no re-order row. In that case column 1 is NULL
    // and reorderQty stays empty.
    const auto row = m_db.prepared("SELECT i.PartDescp, r.ReOrderQty FROM Inventory i "
                                   "LEFT JOIN InventoryReOrder r ON r.PartNo = i.PartNo WHERE i.PartNo = ?")
                         .with(storedKey(partNo))
                         .one();
    if (!row)
        return std::nullopt;
    ReorderView view;
    view.descp = row->text(0);
    if (!row->isNull(1))
        view.reorderQty = row->integer(1);
    view.onHand = quantityOnHand(partNo);
    return view;
}

void InventoryBook::setReorderQty(const QString& partNo, std::int64_t quantity)
{
    refuseQuantity(quantity, 0, inventoryText::reorderQtyInvalid(true));
    Transaction tx(m_db);
    const QString stored = storedPartNo(partNo);
    if (stored.isEmpty())
        throw Refusal(inventoryText::noSuchPart(storedKey(partNo)), Refusal::Subject::Part);
    // changes() of 0 means no re-order row matched, so one is inserted inside the same
    // transaction. A quantity of 0 is stored like any other.
    m_db.prepared("UPDATE InventoryReOrder SET ReOrderQty = ? WHERE PartNo = ?").with(quantity, stored).run();
    if (m_db.changes() == 0)
        m_db.prepared("INSERT INTO InventoryReOrder (PartNo, ReOrderQty) VALUES (?, ?)").with(stored, quantity).run();
    tx.commit();
}

} // namespace varnel
