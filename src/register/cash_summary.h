#pragma once

#include "devices/printer_choice.h"
#include "register/register_book.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace varnel {

class Devices;

// The cash receipts summary, line by line, as the receipt printer prints it: amounts in "#0.00",
// the date as MM/dd/yy, seven blank lines to feed the paper past the cutter and a closing "`".
// The serial and the parallel layout differ in their label widths and in two captions.
QStringList cashSummaryLines(
    const ClosingFigures& figures, const QString& transNo, const QDate& date, PrinterChoice printer);

// Prints the summary in the layout that goes with the company record's printer choice: on the
// system printer in Courier 10, or on the serial printer with CR LF after every line.
// Throws DeviceError when the printout could not be made.
void printCashSummary(
    Devices& devices, const ClosingFigures& figures, const QString& transNo, const QDate& date, const QString& prtType);

} // namespace varnel
