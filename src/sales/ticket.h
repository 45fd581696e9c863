#pragma once

#include "core/money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace varnel {

// How the customer pays. None until the cashier chooses.
enum class PayType { None, Cash, CreditCard, StoreCredit };

// The pay type as Sale.PayType keeps it ("Cash", "Credit Card", "Store Credit"; empty for None).
QString payTypeText(PayType type);
// The pay type as the receipt prints it: "Credit card" with a small c, unlike the stored word.
QString payTypeWord(PayType type);

// A part as the sales screen sells it: what a lookup by UPC or part number hands the ticket.
struct SalePart {
    QString partNo;
    QString descp;
    Money price;
    bool taxable = false;
    Money taxRate; // a percentage: 8.25 means 8.25 per cent
};

// One line of the ticket. The line carries the part's price, flag and rate as they were when it
// was added, so taking it off again needs no second look at the catalogue.
struct TicketLine {
    QString partNo;
    std::int64_t qty = 1;
    QString description;
    Money unitPrice;
    Money lineTotal;
    bool taxable = false;
    Money taxRate;

    // The quantity column as the list, the sale detail and the receipt read it: "1 ".
    QString qtyText() const;
    // The list line: part number, quantity and a blank, description, unit price, line total,
    // separated by tabs; amounts without forced decimals ("2.5").
    QString text() const;
    // This line's share of the tax, unrounded (zero when the part is not taxable).
    Money tax() const;
};

// The sale being rung up: its lines, the discount and the cash tendered, and every amount the
// money boxes show. The amounts are always derived from the lines still on the ticket, so
// taking a line off can never leave tax or discount behind that no line accounts for.
class Ticket {
public:
    // Adds a line of qty (the screen always adds 1) at the end. Scanning a part twice gives two
    // lines, never one line of 2.
    void add(const SalePart& part, std::int64_t qty = 1);
    // Takes off the line at index; false (and nothing changes) when there is no such line.
    // Taking off the last line also drops the discount, so an empty ticket totals zero.
    bool remove(int index);
    // Back to the state of an empty screen: no lines, no discount, no cash.
    void clear();

    const QList<TicketLine>& lines() const { return m_lines; }
    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    QStringList lineTexts() const;

    Money subTotal() const;
    // Tax summed over the taxable lines before rounding. Taking a line off takes exactly its
    // share off, so three lines of 0.04 at 10 % show 0.01, and the two left after one is taken
    // off (0.008) still show 0.01; an empty ticket has no tax at all.
    Money taxRunning() const;
    // The tax as shown and stored: the running tax rounded once to cents.
    Money tax() const;
    Money discount() const { return m_discount; }
    // Sub-total + shown tax - discount. Nothing stops a discount from making it negative.
    Money total() const;

    void setDiscount(Money discount);
    // The discount box's text: empty means 0. Text that typedAmount refuses (no amount, below
    // zero, beyond the range) is refused (false) and the last good discount stays. The box
    // keeps the text as typed, and so does the receipt.
    bool setDiscountText(const QString& text);

    // The cash tendered; none until typed, and again after clearCash().
    std::optional<Money> cash() const { return m_cash; }
    // The cash box's text: empty means no cash. Text that typedAmount refuses is refused
    // (false) and the last good amount stays. The text is kept as typed ("2000.00").
    bool setCashText(const QString& text);
    // Choosing card or store credit takes the cash back off.
    void clearCash();
    // The change to hand back for this cash; negative when it does not cover the total.
    Money cashDue(Money cash) const { return cash - total(); }

    // What the money boxes show. A new or cleared ticket reads "0.00" everywhere. Sub-total and
    // total read plainly ("2.5", "0") from the first line added or taken off, the discount from
    // the first discount typed (or dropped with the last line); the tax always has two places
    // ("0.20"). A discount or cash typed by the cashier reads as it was typed. The cash due is
    // "0.00" while no cash is typed and otherwise follows every change of the total.
    QString subTotalText() const;
    QString taxText() const;
    QString discountText() const;
    QString totalText() const;
    QString cashText() const; // empty while no cash is typed
    QString cashDueText() const;

private:
    QList<TicketLine> m_lines;
    Money m_discount;
    QString m_discountTyped; // empty unless the discount came from the box
    std::optional<Money> m_cash;
    QString m_cashTyped;
    bool m_cleared = true;
    bool m_discountShown = false;
};

} // namespace varnel
