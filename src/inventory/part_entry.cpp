/*
 * Turns the inventory screens' typed text into checked values without touching the store.
 * checkPartEntry runs a fixed order of checks and stops at the first problem, giving back the
 * message and the box to focus, or a PartRecord when every check passes. The quantity readers
 * parse with moneyFromText or wholeFromText and share inRange for the bounds, which start at 0 or
 * 1 and end at MaxQuantity.
 */
#include "inventory/part_entry.h"

#include "core/dates.h"
#include "core/text.h"
#include "inventory/inventory_text.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace varnel {

namespace {

const Money HundredPercent = Money::fromWhole(100);

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

bool allDigits(const QString& text)
{
    // An empty text is not all digits, which is why an empty UPC gets the not-numeric warning.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        // Only ASCII 0 to 9 pass; a sign, blank or decimal point fails the whole text.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

PartCheck refuse(const QString& problem, PartBox box)
{
    PartCheck check;
    check.problem = problem;
    check.box = box;
    return check;
}

std::optional<std::int64_t> inRange(std::optional<std::int64_t> value, std::int64_t least)
{
    // A value that could not be read fails like one out of range. Example: with least 1, 0 is
    // refused, 1'000'000 passes and 1'000'001 is refused.
    if (!value || *value < least || *value > MaxQuantity)
        return std::nullopt;
    return value;
}

} // namespace

PartCheck checkPartEntry(const PartEntry& entry, const QDate& postDate)
{
    const QString partNo = storedKey(entry.partNo);
    if (blank(partNo))
        return refuse(inventoryText::needPartNo(), PartBox::PartNo);
    if (blank(entry.descp))
        return refuse(inventoryText::needDescp(), PartBox::Descp);
    if (blank(entry.price))
        return refuse(inventoryText::needPrice(), PartBox::Price);
    if (blank(entry.cost))
        return refuse(inventoryText::needCost(), PartBox::Cost);
    // A part that is not taxable may leave the rate empty; it becomes 0 further down.
    if (entry.taxable && blank(entry.taxRate))
        return refuse(inventoryText::needTaxRate(), PartBox::TaxRate);

    const QString upc = storedKey(entry.upc);
    // Each entry pairs a text with its limit, the name used in the message and the box to focus;
    // the first text that is too long, in this order, is the one reported.
    const struct {
        const QString& text;
        int most;
        const char* box;
        PartBox which;
    } lengths[] = {
        { partNo, PartNoLength, "Part Number", PartBox::PartNo },
        { upc, PartUpcLength, "UPC Number", PartBox::Upc },
        { entry.descp, PartDescpLength, "Part Description", PartBox::Descp },
        { entry.invType, InvTypeLength, "Inventory Type", PartBox::InvType },
        { entry.picture, PicturePathLength, "picture path", PartBox::Picture },
    };
    for (const auto& l : lengths) {
        // size() counts UTF-16 units: a 15-character part number passes and a 16-character one is
        // refused.
        if (l.text.size() > l.most)
            return refuse(inventoryText::tooLong(QString::fromLatin1(l.box), l.most), l.which);
    }

    const QString priceBox = QStringLiteral("Retail Price");
    const QString costBox = QStringLiteral("Unit Cost");
    const auto price = typedAmount(entry.price);
    if (!price)
        return refuse(typedAmountRule(priceBox), PartBox::Price);
    const auto cost = typedAmount(entry.cost);
    if (!cost)
        return refuse(typedAmountRule(costBox), PartBox::Cost);
    // A rate typed on a part that is not taxable is still checked: it is stored, and ticking
    // Taxable later would put it to use.
    std::optional<Money> rate = Money();
    if (!blank(entry.taxRate)) {
        rate = moneyFromText(entry.taxRate);
        // Both bounds are inclusive: 0 and 100 pass, -1 and 100.01 are refused, and text
        // moneyFromText cannot read gets the same message.
        if (!rate || *rate < Money() || *rate > HundredPercent)
            return refuse(inventoryText::taxRateRange(), PartBox::TaxRate);
    }

    PartRecord r;
    r.partNo = partNo;
    r.upcNo = upc;
    r.descp = entry.descp;
    r.price = *price;
    r.cost = *cost;
    r.taxable = entry.taxable;
    r.taxRate = *rate;
    // Type and picture path are stored trimmed, while the description keeps its blanks as typed.
    r.invType = entry.invType.trimmed();
    r.invPic = entry.picture.trimmed();
    r.inactive = entry.inactive;
    r.postDate = postDate;
    PartCheck check;
    check.record = r;
    return check;
}

QString partPickLine(const QString& partNo, const QString& descp)
{
    return partNo + QStringLiteral("   ") + descp;
}

QStringList upcWarnings(const QString& upc)
{
    QStringList warnings;
    if (!allDigits(upc))
        warnings << inventoryText::upcNotNumeric();
    // "12A" gets both warnings: it is not all digits and has 3 characters, not 13.
    if (upc.size() != PartUpcLength)
        warnings << inventoryText::upcNot13();
    return warnings;
}

QString quantityText(double quantity)
{
    // Anything within 1e-9 of a whole number counts as whole, so 7.0000000001 shows as "7".
    const double whole = std::round(quantity);
    if (std::fabs(quantity - whole) < 1e-9)
        return QString::number(static_cast<long long>(whole));
    // Six decimals with trailing zeros stripped: 2.5 prints "2.500000", then "2.5". The optional
    // point matters when all six decimals are zeros: 2.0000001 prints "2.000000" and becomes "2".
    return QString::number(quantity, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

std::optional<std::int64_t> receivedQuantity(const QString& text)
{
    // A received quantity counts pieces: "2.5" is a slip, not two.
    const auto amount = moneyFromText(text);
    if (!amount || amount->units() % Money::Scale != 0)
        return std::nullopt;
    // Receiving starts at 1; a quantity of 0 is refused.
    return inRange(amount->units() / Money::Scale, 1);
}

std::optional<std::int64_t> countedQuantity(const QString& text)
{
    return inRange(wholeFromText(text), 0);
}

std::optional<std::int64_t> reorderQuantity(const QString& text, bool zeroAllowed)
{
    return inRange(wholeFromText(text), zeroAllowed ? 0 : 1);
}

std::optional<std::int64_t> adjustmentCount(const QString& before, const QString& after)
{
    const auto b = wholeFromText(before);
    const auto a = wholeFromText(after);
    if (!b || !a)
        return std::nullopt;
    // Positive when stock went down in the count: before 10, after 7 gives 3.
    return *b - *a;
}

AdjustmentRow adjustmentRow(double onHand, std::int64_t counted)
{
    // Example: onHand 10, counted 7 gives a sale-side row of 3; onHand 5, counted 8 gives -3, a
    // receive-side row of 3; equal amounts give a sale-side row of 0.
    const double missing = onHand - double(counted);
    AdjustmentRow row;
    row.receiveSide = missing < 0;
    row.quantity = std::fabs(missing);
    return row;
}

std::optional<QDate> typedBoxDate(const QString& text)
{
    return dateFromTyped(rewriteSixDigitDate(text.trimmed()));
}

} // namespace varnel
