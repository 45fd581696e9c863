#pragma once

#include "devices/devices.h"
#include "devices/printer_choice.h"
#include "sales/sale_book.h"
#include "sales/ticket.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace varnel {

// Everything a receipt prints. The amounts are texts as the money boxes show them.
struct ReceiptData {
    SaleCompany company;
    std::int64_t receiptNo = 0;
    QDateTime registeredAt; // the moment the sale was registered
    QString cashier;
    QList<TicketLine> lines;
    QString subTotal;
    QString tax;
    QString discount;
    QString total;
    QString cashTendered; // empty unless paid in cash
    QString cashDue;
    PayType payType = PayType::None;
};

// The receipt of a sale just registered, from the ticket as it still stands on the screen.
ReceiptData receiptFor(const SaleCompany& company, const Ticket& ticket, PayType payType, const RegisteredSale& sale,
    const QString& cashier);

// The printed lines in order: company, receipt number and date, cashier, one line per item,
// item count, totals, cash, payment, date and time, thanks, six empty lines, and the closing "`".
// The address and item lines differ between the two paths.
QStringList receiptLines(const ReceiptData& receipt, PrinterChoice path);

// Prints the receipt on the path the company record names. Serial: a bell line to "COM1", then
// every line with CR LF at 9600,N,8,1. Parallel: a document in Courier (14 point for the name,
// 7 for the address block, 9 for the rest), then a bell line to "LPT1".
// The bell is a step of its own: when it cannot be rung the receipt still prints and nothing is
// reported. When the receipt itself cannot be printed, throws the device's DeviceError; the sale
// is already stored by then, so the screen says so (salesText::receiptFailed).
void printReceipt(Devices& devices, const ReceiptData& receipt, const QString& prtType);

} // namespace varnel
