#pragma once

#include "core/money.h"

#include <QString>

namespace varnel::salesText {

// What the sales screen and its book tell the cashier, in one place.

// A sale refused before anything was written.
QString noCustomer(); // neither a card in the UPC box nor a picked customer
QString noPayType();
QString noRegister(); // the screen was reached without an open register
QString unknownCustomerUpc(const QString& upc);
QString unknownCustomerId(const QString& custId);

// An item that could not go on the ticket.
QString unknownPartUpc(const QString& upc);
QString unknownPartNo(const QString& partNo);

// A money box left holding text that is no amount; the discount names the one that stays.
QString discountRefused(const QString& stays); // stays: the discount as it now reads
QString cashRefused();

// Registering and the receipt.
QString printQuestion();
QString notRegistered(const QString& why); // nothing of the sale was stored
QString receiptFailed(const QString& why); // the sale is stored, its receipt did not print

// The store could not be read or the register screen not shown.
QString customerNotRead(const QString& why);
QString partNotRead(const QString& why);
QString registerNotShown(const QString& why);

} // namespace varnel::salesText
