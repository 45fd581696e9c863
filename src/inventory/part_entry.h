#pragma once

// The pure rules of the inventory screens: what typed boxes make a part record, a received
// quantity or a counted quantity, the arithmetic of a count adjustment, and how quantities and
// movements read. Nothing here touches the store.

#include "core/money.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace varnel {

// Field lengths of a part record, as the boxes limit them.
inline constexpr int PartNoLength = 15;
inline constexpr int PartUpcLength = 13;
inline constexpr int PartDescpLength = 25;
inline constexpr int InvTypeLength = 30;
inline constexpr int PicturePathLength = 260;

// Quantities received, counted or re-ordered at once.
inline constexpr std::int64_t MaxQuantity = 1'000'000;

// Movement codes of InventoryCount.TransCode.
inline constexpr int ReceiptCode = 100;
inline constexpr int AdjustmentCode = 99;
inline constexpr int SaleCode = 88;

// A part record as the store keeps it.
struct PartRecord {
    QString partNo;
    QString upcNo;
    QString descp;
    Money price;
    Money cost;
    bool taxable = false;
    Money taxRate; // per cent: 8.25 is 8.25 per cent
    QString invType;
    QString invPic; // full path of the picture file, or empty
    bool inactive = false;
    QDate postDate;
};

// The first tab's boxes as typed.
struct PartEntry {
    QString partNo;
    QString upc;
    QString descp;
    QString price;
    QString cost;
    bool taxable = false;
    QString taxRate;
    QString invType;
    QString picture;
    bool inactive = false;
};

// The box a refused entry is about, so that the screen can put the focus there.
enum class PartBox { None, PartNo, Upc, Descp, Price, Cost, TaxRate, InvType, Picture };

struct PartCheck {
    std::optional<PartRecord> record; // set when the entry makes a record
    QString problem; // the message otherwise
    PartBox box = PartBox::None;
};

// The record the boxes make, or the first thing wrong with them. The required entries are
// checked first and in the screen's order (part number, description, retail price, unit cost,
// the tax rate of a taxable part), then the lengths, then that the amounts are amounts: price
// and cost as every money box takes them (typedAmount, not below zero), a tax rate from 0 to 100. A tax rate left empty
// on a part that is not taxable is 0. Keys are stored without trailing blanks.
PartCheck checkPartEntry(const PartEntry& entry, const QDate& postDate);

// The line of a part in the pickers: the part number, three blanks, the description.
QString partPickLine(const QString& partNo, const QString& descp);

// The warnings for a typed part UPC, in the order shown (empty when it is fine): first when it
// is not a number, then when it does not have 13 characters. An empty box gets both.
QStringList upcWarnings(const QString& upc);

// A quantity as the boxes show it: a whole number without decimals ("7", "-3"), anything else
// in plain decimals ("2.5").
QString quantityText(double quantity);

// A received quantity: a whole number from 1 to MaxQuantity.
std::optional<std::int64_t> receivedQuantity(const QString& text);
// A counted quantity: a number from 0 to MaxQuantity, rounded to whole with halves to the even
// neighbour ("2.5" counts 2, "3.5" counts 4).
std::optional<std::int64_t> countedQuantity(const QString& text);
// A re-order quantity: a whole number (halves to even) from 1, or from 0 when zero is allowed,
// to MaxQuantity.
std::optional<std::int64_t> reorderQuantity(const QString& text, bool zeroAllowed);

// The adjustment count of a count: the quantity before the count, rounded to whole (halves to
// even), minus the counted quantity. Nothing when either text is no number.
std::optional<std::int64_t> adjustmentCount(const QString& before, const QString& after);

// The movement row that brings a part from onHand to counted: stock missing goes on the sale
// side, stock found on the receive side, neither quantity negative.
struct AdjustmentRow {
    bool receiveSide = false;
    double quantity = 0;
};
AdjustmentRow adjustmentRow(double onHand, std::int64_t counted);

// A typed date box's date: the six-digit form is read as mm/dd/yy first.
std::optional<QDate> typedBoxDate(const QString& text);

} // namespace varnel
