#pragma once

#include <QString>

namespace varnel::registerText {

// What the cash register screen and its book tell the cashier, in one place.

QString beginningCashNotAmount(); // a count beginningCashFromText refused
QString openFailed(const QString& why); // nothing was stored, no number was used
QString salesScreenNotShown(const QString& transNo, const QString& why); // the register is open all the same
QString stateUnknown(const QString& why); // neither opened nor closed

QString registerClosed(); // after a stored closing
QString printQuestion(); // offered after the closing
QString closeFailed(const QString& why); // nothing was stored
QString backingUp(); // the progress window of the backup after a closing
QString summaryNotPrinted(const QString& why); // the closing is stored, its printout failed

} // namespace varnel::registerText
