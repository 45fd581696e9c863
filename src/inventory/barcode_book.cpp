/*
 * Validates the label boxes typed on the barcode screen into a LabelRecord, and inserts records
 * into the Barcode table. checkLabelEntry reports the first problem along with the box to point
 * at, and returns a record only when every check passes. addLabel repeats the checks it can on a
 * finished record and throws Refusal instead. A record built elsewhere therefore meets the same
 * limits before it is stored.
 */
#include "inventory/barcode_book.h"

#include "data/database.h"
#include "inventory/inventory_text.h"
#include "inventory/part_entry.h"

namespace varnel {

namespace {

// The result carries a problem and no record, which is how callers tell a refusal from success.
LabelCheck refuse(const QString& problem, LabelBox box)
{
    LabelCheck check;
    check.problem = problem;
    check.box = box;
    return check;
}

} // namespace

bool labelUpcTypable(const QString& text)
{
    for (QChar c : text) {
        // Empty text passes because the loop never runs; emptiness is refused separately by the
        // checks.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

LabelCheck checkLabelEntry(const LabelEntry& entry, const QDate& postDate)
{
    if (entry.upc.isEmpty() || entry.descp.trimmed().isEmpty())
        return refuse(inventoryText::labelNeedUpcAndDescp(), entry.upc.isEmpty() ? LabelBox::Upc : LabelBox::Descp);
    if (!labelUpcTypable(entry.upc))
        return refuse(inventoryText::labelOnlyNumbers(), LabelBox::Upc);
    // Length is checked only after the digit test, so "12ab" reports digits, not length.
    if (entry.upc.size() < LabelUpcShortest || entry.upc.size() > LabelUpcLongest)
        return refuse(inventoryText::labelUpcLength(), LabelBox::Upc);
    if (entry.descp.size() > LabelDescpLength)
        return refuse(inventoryText::labelTooLong(QStringLiteral("Description"), LabelDescpLength), LabelBox::Descp);
    if (entry.location.size() > LabelLocationLength)
        return refuse(inventoryText::labelTooLong(QStringLiteral("Location"), LabelLocationLength), LabelBox::Location);

    Money cost;
    if (!entry.cost.trimmed().isEmpty()) {
        const auto typed = typedAmount(entry.cost);
        if (!typed)
            return refuse(typedAmountRule(QStringLiteral("Cost")), LabelBox::Cost);
        cost = *typed;
    }
    QDate purchased;
    if (!entry.purchDate.trimmed().isEmpty()) {
        const auto date = typedBoxDate(entry.purchDate);
        if (!date)
            return refuse(inventoryText::labelDateFormat(), LabelBox::PurchDate);
        purchased = *date;
    }

    LabelRecord r;
    // For example, "0123456789" is stored as "*0123456789*".
    r.upcNo = QLatin1Char('*') + entry.upc + QLatin1Char('*');
    r.descp = entry.descp;
    r.location = entry.location;
    r.cost = cost;
    r.purchDate = purchased;
    r.postDate = postDate;
    LabelCheck check;
    check.record = r;
    return check;
}

void BarcodeBook::addLabel(const LabelRecord& label)
{
    // For "*0123456789*" this yields the ten digits; a string shorter than two characters yields
    // too few and is refused.
    const QString digits = label.upcNo.mid(1, label.upcNo.size() - 2);
    if (!label.upcNo.startsWith(QLatin1Char('*')) || !label.upcNo.endsWith(QLatin1Char('*'))
        || digits.size() < LabelUpcShortest || digits.size() > LabelUpcLongest || !labelUpcTypable(digits))
        throw Refusal(inventoryText::labelUpcLength(), Refusal::Subject::Key);
    if (label.descp.trimmed().isEmpty())
        throw Refusal(inventoryText::labelNeedUpcAndDescp(), Refusal::Subject::General);
    if (label.descp.size() > LabelDescpLength || label.location.size() > LabelLocationLength)
        throw Refusal(inventoryText::labelTooLong(QStringLiteral("Description or Location"), LabelDescpLength),
            Refusal::Subject::General);
    // The cost must lie between zero and MaxTypedAmount inclusive.
    if (label.cost < Money() || label.cost > MaxTypedAmount)
        throw Refusal(typedAmountRule(QStringLiteral("Cost")), Refusal::Subject::Amount);

    // Printed keeps its default (not printed), so that the label report picks the row up.
    m_db.prepared("INSERT INTO Barcode (UPCNo, Descp, Location, Cost, PurchDate, PostDate) VALUES (?, ?, ?, ?, ?, ?)")
        .with(label.upcNo, label.descp, label.location, label.cost, label.purchDate, label.postDate)
        .run();
}

} // namespace varnel
