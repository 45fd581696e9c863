#pragma once

#include <QString>

namespace varnel {

// The store's receipt printer, as the company record names it (COMPANY.PrtType). Every printout
// of the counter (the receipt, the cash receipts summary) goes where this says.
enum class PrinterChoice {
    // The receipt printer on the serial port COM1, at 9600,N,8,1.
    Serial,
    // The system printer, with a bell on the parallel port LPT1.
    Parallel,
};

// "Parallel", read exactly, is the parallel printer; any other word, and a store without a
// company record (an empty word), is the serial printer.
PrinterChoice printerChoiceOf(const QString& prtType);
// The word the company record stores: "Serial" or "Parallel".
QString printerWord(PrinterChoice choice);

// The ports and the serial line the printouts use.
QString serialPrinterPort(); // "COM1"
QString serialPrinterSettings(); // "9600,N,8,1"
QString parallelPrinterPort(); // "LPT1"

} // namespace varnel
