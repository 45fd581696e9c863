/*
 * Lays out the cash receipts summary as text lines and sends them to the printer the company
 * record names. cashSummaryLines only builds the text, picking one of two caption sets.
 * printCashSummary turns those same lines into a Courier document for the parallel printer, or
 * into one byte stream with CR LF after each line for the serial port, so both printers carry the
 * same figures in the same order.
 */
#include "register/cash_summary.h"

#include "core/dates.h"
#include "devices/devices.h"

namespace varnel {

QStringList cashSummaryLines(
    const ClosingFigures& figures, const QString& transNo, const QDate& date, PrinterChoice printer)
{
    // The two printers have always had their own captions; both are kept letter for letter,
    // because stores compare today's slips with old ones.
    struct Labels {
        const char* cashier;
        const char* beginning;
        const char* cash;
        const char* credit;
        const char* storeCredit;
        const char* ending;
    };
    static constexpr Labels serial { "Cashier & Trans#: ", "Beginning Balance:          ",
        "Total Cash Sales:           ", "Total Credit Sales:         ", "Total Store Credits:        ",
        "Ending balance:             " };
    static constexpr Labels parallelPrinter { "Cashier & Trans #: ", "Beginning Balance:       ",
        "Total Cash Sales:        ", "Total Credit Sales:      ", "Total Store Credits:     ",
        "Ending Balance:          " };
    // Any choice other than Parallel gets the serial captions.
    const Labels& l = printer == PrinterChoice::Parallel ? parallelPrinter : serial;
    const auto line = [](const char* label, const QString& value) { return QLatin1String(label) + value; };

    // The result always has 21 lines: cashier and date, two blanks, each figure followed by a
    // blank except the ending balance, then seven blanks and the closing mark.
    QStringList lines;
    lines << line(l.cashier, transNo) << line("Sales Date: ", printedDate(date));
    lines << QString() << QString();
    lines << line(l.beginning, formatMoney2(figures.beginning)) << QString();
    lines << line(l.cash, formatMoney2(figures.cash)) << QString();
    lines << line(l.credit, formatMoney2(figures.credit)) << QString();
    lines << line(l.storeCredit, formatMoney2(figures.storeCredit)) << QString();
    lines << line(l.ending, formatMoney2(figures.ending));
    for (int i = 0; i < 7; ++i)
        lines << QString();
    lines << QStringLiteral("`");
    return lines;
}

void printCashSummary(
    Devices& devices, const ClosingFigures& figures, const QString& transNo, const QDate& date, const QString& prtType)
{
    const PrinterChoice printer = printerChoiceOf(prtType);
    const QStringList lines = cashSummaryLines(figures, transNo, date, printer);
    if (printer == PrinterChoice::Parallel) {
        QList<PrinterLine> document;
        for (const QString& text : lines)
            document.append(PrinterLine { text, QStringLiteral("Courier"), 10 });
        devices.printDocument(document);
        return;
    }
    // Receipt printers take single-byte text.
    QByteArray bytes;
    for (const QString& text : lines)
        bytes += text.toLatin1() + "\r\n";
    devices.sendSerial(serialPrinterPort(), serialPrinterSettings(), bytes);
}

} // namespace varnel
