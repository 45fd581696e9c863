#pragma once

#include "inventory/part_entry.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace varnel {

class Database;

// The lines of the part pickers and the stored key beside each line, in the same order.
struct PartPickLines {
    QStringList lines;
    QStringList keys;
};

// One movement row of a part, as the detail list shows it. A date that was not set is null.
struct Movement {
    QString partNo;
    int transCode = 0;
    QDate receiveDate;
    double receiveQty = 0;
    QDate saleDate;
    double saleQty = 0;
};

struct MovementList {
    std::vector<Movement> rows; // in the store's order
    double onHand = 0; // received minus sold over the rows
};

// What the re-order tab shows of a part.
struct ReorderView {
    QString descp;
    double onHand = 0;
    std::optional<std::int64_t> reorderQty; // the part's re-order row, when it has one
};

// What "Receive" stores: a movement of code 100 for the part a typed UPC names, else for the
// part chosen in the list.
struct ReceiptEntry {
    QString upc; // typed in the UPC box; names the part when not empty
    QString partNo; // the part chosen in the list, or empty
    QDate date;
    std::int64_t quantity = 0;
};

// What saving a count did.
struct AdjustmentResult {
    enum class Outcome {
        Written, // the movement is stored; the part is at the counted quantity
        Unchanged, // nothing on hand and nothing counted: nothing to store
        Moved, // the quantity on hand is no longer the one shown; nothing was stored
    };
    Outcome outcome = Outcome::Unchanged;
    double onHand = 0; // the quantity on hand before the count, as read when saving
};

// A new part and the stock it comes in with (none when received is 0), for addParts.
struct NewPart {
    PartRecord record;
    std::int64_t received = 0;
    QDate receivedOn;
};

// Parts, their stock movements and re-order quantities. All reads and writes of the inventory
// screens. Every method throws DbError when the store fails and Refusal (with the message the
// person is shown) when a rule of the store refuses; a refused or failed write has written
// nothing.
class InventoryBook {
public:
    explicit InventoryBook(Database& db)
        : m_db(db)
    {
    }

    // Every active part, by part number.
    PartPickLines partLines();
    // The inventory types offered for a part.
    QStringList inventoryTypes();

    // A part, active or not.
    std::optional<PartRecord> part(const QString& partNo);
    // Adds a new part. Refused when the part number is already stored in any letter case
    // (Subject::Record) or when another part holds its UPC (Subject::Key).
    void addPart(const PartRecord& record);
    // Adds many new parts, each with its opening stock as a receipt (code 100), by the rules of
    // addPart and receive, within the caller's transaction (refused outside one). No savepoint
    // is taken for each part, since one per row made a big part list several times slower: on
    // a refusal the caller rolls all of it back, and refused tells which part it was (an index
    // into parts). stored is told how many are stored now and then.
    void addParts(const std::vector<NewPart>& parts, std::size_t& refused,
        const std::function<void(std::size_t stored)>& stored = {});
    // Rewrites everything but the part number of a stored part. Refused when the part is gone
    // or another part holds the UPC.
    void updatePart(const PartRecord& record);
    // The part holding a UPC, other than the part excepted; empty when none does.
    QString upcHolder(const QString& upc, const QString& except = QString());

    // Received minus sold over the part's movements; 0 without movements.
    double quantityOnHand(const QString& partNo);
    // Removes the part's record once nothing is on hand; its movements and re-order row stay.
    // Refused when the part is gone or stock (or a negative quantity) is on hand.
    void removePart(const QString& partNo);

    // Stores a receipt and returns the part number it was stored under. Refused when no part
    // is named, when the UPC is no part's, when it names another part than the one chosen, or
    // when the quantity or date are no quantity or date.
    QString receive(const ReceiptEntry& entry);

    // Brings a part to the counted quantity with one code-99 movement dated on the day given.
    // The quantity on hand is read again in the same transaction: when it is not the one
    // shown, nothing is stored and the result says Moved with the quantity now on hand.
    AdjustmentResult adjust(const QString& partNo, double shownOnHand, std::int64_t counted, const QDate& day);

    // Every movement of a part, with the quantity on hand they give.
    MovementList movements(const QString& partNo);

    // The re-order tab's view of a part; nothing when the part is not in the store.
    std::optional<ReorderView> reorderView(const QString& partNo);
    // Keeps the part's re-order quantity: changes its row, or adds one when it has none.
    void setReorderQty(const QString& partNo, std::int64_t quantity);

private:
    // The part number as stored, or empty when there is no such part.
    QString storedPartNo(const QString& partNo);
    void refuseTakenUpc(const PartRecord& record, const QString& except);

    Database& m_db;
};

} // namespace varnel
