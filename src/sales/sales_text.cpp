/*
 * Builds each message the sales screen and SaleBook show the cashier. Most return fixed text, the
 * others put their argument in place of %1, and the two money-box messages start from
 * typedAmountRule with the box's name.
 */
#include "sales/sales_text.h"

namespace varnel::salesText {

QString noCustomer()
{
    return QStringLiteral("Please enter a UPC # or select a customer form the drop down box");
}

QString noPayType()
{
    return QStringLiteral("Please select a payment method.");
}

QString noRegister()
{
    return QStringLiteral("No cash register is open, so the sale cannot be registered. Close this screen and open "
                          "the register with Store Front on the main menu.");
}

// Points the cashier to scanning again, or to the picker once the UPC box is emptied.
QString unknownCustomerUpc(const QString& upc)
{
    return QStringLiteral("No active customer has the UPC # %1. Scan the card again, or empty the UPC # box and "
                          "select the customer from the drop down box.")
        .arg(upc);
}

QString unknownCustomerId(const QString& custId)
{
    return QStringLiteral("No active customer has the ID %1. Please select the customer from the drop down box.")
        .arg(custId);
}

QString unknownPartUpc(const QString& upc)
{
    return QStringLiteral("No active part has the UPC # %1. Nothing was added to the sale.").arg(upc);
}

QString unknownPartNo(const QString& partNo)
{
    return QStringLiteral("No active part has the part # %1. Nothing was added to the sale.").arg(partNo);
}

// With the discount reading "5.00", the rule for the Discount box is followed by " The discount
// stays at 5.00.".
QString discountRefused(const QString& stays)
{
    return typedAmountRule(QStringLiteral("Discount")) + QStringLiteral(" The discount stays at %1.").arg(stays);
}

// The same rule as the discount with the box named Cash Tendered, and nothing added after it.
QString cashRefused()
{
    return typedAmountRule(QStringLiteral("Cash Tendered"));
}

QString printQuestion()
{
    return QStringLiteral("Do you want to print a receipt?");
}

// The reason goes after a blank line, below the notice that the sale is still on the screen.
QString notRegistered(const QString& why)
{
    return QStringLiteral("The sale was not registered and nothing of it was stored. The sale is still on the "
                          "screen; please try again.\n\n%1")
        .arg(why);
}

QString receiptFailed(const QString& why)
{
    // Says the sale is stored before giving the printer's reason.
    return QStringLiteral("The sale is stored, but the receipt could not be printed: %1").arg(why);
}

QString customerNotRead(const QString& why)
{
    return QStringLiteral("The customer could not be read from the store: %1").arg(why);
}

QString partNotRead(const QString& why)
{
    return QStringLiteral("The part could not be read from the store, so nothing was added to the sale: %1").arg(why);
}

QString registerNotShown(const QString& why)
{
    return QStringLiteral("The cash register screen could not be shown, so the register is still open. Open Store "
                          "Front from the main menu to close it: %1")
        .arg(why);
}

} // namespace varnel::salesText
