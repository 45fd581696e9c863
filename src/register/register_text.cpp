/*
 * Fixed English messages for the cash register screen. The ones that take a reason put the failure
 * text where %1 or %2 stands, and their wording tells the cashier what was and was not stored.
 */
#include "register/register_text.h"

#include "core/money.h"

namespace varnel::registerText {

QString beginningCashNotAmount()
{
    // Starts from the shared rule text for typed amounts with this box's caption, then adds that
    // the register stayed unopened.
    return typedAmountRule(QStringLiteral("Beginning Cash Count"))
        + QStringLiteral(" The register has not been opened.");
}

QString openFailed(const QString& why)
{
    return QStringLiteral("The register has not been opened and nothing was stored: %1").arg(why);
}

QString salesScreenNotShown(const QString& transNo, const QString& why)
{
    // The two-string arg fills %1 with the transaction number and %2 with the reason in one pass,
    // so a % inside either value is not read as a marker.
    return QStringLiteral("The register is open under %1, but the sales screen could not be shown: %2")
        .arg(transNo, why);
}

QString stateUnknown(const QString& why)
{
    return QStringLiteral("The cash register could not be read, so the register has been neither opened nor "
                          "closed. Close this screen and try again: %1")
        .arg(why);
}

QString registerClosed()
{
    return QStringLiteral("The register has been close");
}

QString printQuestion()
{
    return QStringLiteral("Print Cash Receipts?");
}

QString backingUp()
{
    return QStringLiteral("Backing up the store...");
}

QString closeFailed(const QString& why)
{
    return QStringLiteral("The register has not been closed and nothing was stored: %1").arg(why);
}

QString summaryNotPrinted(const QString& why)
{
    return QStringLiteral("The register is closed and its figures are stored, but the cash receipts summary could "
                          "not be printed: %1")
        .arg(why);
}

} // namespace varnel::registerText
