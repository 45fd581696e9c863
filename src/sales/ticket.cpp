/*
 * Builds ticket lines from sold parts and works out every money-box figure from the lines still
 * held. The setters keep each amount together with the text the cashier typed. Two flags steer the
 * box texts: m_cleared keeps sub-total and total at "0.00" after clear() until a line is added or
 * removed or a discount is set, and m_discountShown does the same for the discount box.
 */
#include "sales/ticket.h"

namespace varnel {

QString payTypeText(PayType type)
{
    switch (type) {
    case PayType::Cash:
        return QStringLiteral("Cash");
    case PayType::CreditCard:
        return QStringLiteral("Credit Card");
    case PayType::StoreCredit:
        return QStringLiteral("Store Credit");
    case PayType::None:
        break;
    }
    // PayType::None falls out of the switch and gives an empty string.
    return {};
}

QString payTypeWord(PayType type)
{
    // Only the credit-card word differs from the stored text; every other type, None included,
    // reads as payTypeText gives it.
    if (type == PayType::CreditCard)
        return QStringLiteral("Credit card");
    return payTypeText(type);
}

QString TicketLine::qtyText() const
{
    return QString::number(qty) + QLatin1Char(' ');
}

QString TicketLine::text() const
{
    const QChar tab(QLatin1Char('\t'));
    return partNo + tab + qtyText() + tab + description + tab + moneyText(unitPrice) + tab + moneyText(lineTotal);
}

Money TicketLine::tax() const
{
    // Left unrounded so that Ticket::tax rounds only the sum: three shares of 0.004 add to 0.012
    // and show 0.01.
    return taxable ? lineTax(lineTotal, taxRate) : Money();
}

void Ticket::add(const SalePart& part, std::int64_t qty)
{
    TicketLine line;
    line.partNo = part.partNo;
    line.qty = qty;
    line.description = part.descp;
    line.unitPrice = part.price;
    line.lineTotal = part.price * qty;
    line.taxable = part.taxable;
    line.taxRate = part.taxRate;
    m_lines.append(line);
    // Any added line makes sub-total and total read the computed amounts instead of "0.00".
    m_cleared = false;
}

bool Ticket::remove(int index)
{
    if (index < 0 || index >= m_lines.size())
        return false;
    m_lines.removeAt(index);
    // A discount left on an empty ticket would make a sale of nothing total less than zero.
    if (m_lines.isEmpty()) {
        m_discount = Money();
        m_discountTyped.clear();
        // The discount box then reads moneyText of zero rather than "0.00", which marks that a
        // discount was once on the ticket.
        m_discountShown = true;
    }
    m_cleared = false;
    return true;
}

void Ticket::clear()
{
    m_lines.clear();
    m_discount = Money();
    m_discountTyped.clear();
    m_cash.reset();
    m_cashTyped.clear();
    m_cleared = true;
    // Cash goes too, so cashDueText falls back to "0.00".
    m_discountShown = false;
}

QStringList Ticket::lineTexts() const
{
    QStringList texts;
    texts.reserve(m_lines.size());
    for (const TicketLine& line : m_lines)
        texts.append(line.text());
    return texts;
}

Money Ticket::subTotal() const
{
    Money sum;
    for (const TicketLine& line : m_lines)
        sum += line.lineTotal;
    return sum;
}

Money Ticket::taxRunning() const
{
    Money sum;
    for (const TicketLine& line : m_lines)
        sum += line.tax();
    return sum;
}

Money Ticket::tax() const
{
    return roundTo2(taxRunning());
}

Money Ticket::total() const
{
    // Built from the rounded tax, so the total agrees with the sub-total, tax and discount boxes.
    return subTotal() + tax() - m_discount;
}

void Ticket::setDiscount(Money discount)
{
    m_discount = discount;
    // setDiscountText restores the typed text right after this call when the amount came from the
    // box.
    m_discountTyped.clear();
    m_cleared = false;
    m_discountShown = true;
}

bool Ticket::setDiscountText(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        setDiscount(Money());
        return true;
    }
    const auto amount = typedAmount(text);
    if (!amount)
        return false;
    setDiscount(*amount);
    m_discountTyped = text;
    return true;
}

bool Ticket::setCashText(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        clearCash();
        return true;
    }
    const auto amount = typedAmount(text);
    if (!amount)
        return false;
    // The amount and its text change together, so cashText gives back exactly what was typed while
    // an amount is held.
    m_cash = *amount;
    m_cashTyped = text;
    return true;
}

void Ticket::clearCash()
{
    m_cash.reset();
    m_cashTyped.clear();
}

namespace {
const QString ZeroText = QStringLiteral("0.00");
}

QString Ticket::subTotalText() const
{
    return m_cleared ? ZeroText : moneyText(subTotal());
}

QString Ticket::taxText() const
{
    return formatMoney2(taxRunning());
}

QString Ticket::discountText() const
{
    if (!m_discountShown)
        return ZeroText;
    return m_discountTyped.isEmpty() ? moneyText(m_discount) : m_discountTyped;
}

QString Ticket::totalText() const
{
    return m_cleared ? ZeroText : moneyText(total());
}

QString Ticket::cashText() const
{
    return m_cash ? m_cashTyped : QString();
}

QString Ticket::cashDueText() const
{
    // With cash held, the change follows the current total: cash of 20 on a total of 12.5 gives
    // "7.5".
    return m_cash ? moneyText(cashDue(*m_cash)) : ZeroText;
}

} // namespace varnel
