#pragma once

#include "register/register_book.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace varnel {

class Devices;

// The printer choice of the company record sends a printout to the system printer only when it
// reads "Parallel" exactly; anything else, and a store without a company record, prints on the
// serial receipt printer.
bool isParallelPrinter(const QString& prtType);

// The cash receipts summary, line by line, as the receipt printer prints it: amounts in "#0.00",
// the date as MM/dd/yy, seven blank lines to feed the paper past the cutter and a closing "`".
// The serial and the parallel layout differ in their label widths and in two captions.
QStringList cashSummaryLines(const ClosingFigures& figures, const QString& transNo, const QDate& date, bool parallel);

// Prints the summary in the layout that goes with the printer choice: "Parallel" on the system
// printer in Courier 10, otherwise on COM1 at 9600,N,8,1 with CR LF after every line.
// Throws DeviceError when the printout could not be made.
void printCashSummary(
    Devices& devices, const ClosingFigures& figures, const QString& transNo, const QDate& date, const QString& prtType);

// What the cashier is told when the closing was stored but its printout failed.
QString cashSummaryNotPrintedText(const QString& why);

} // namespace varnel
