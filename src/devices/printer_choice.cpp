/*
 * Turns the company record's printer word into a PrinterChoice and back, and supplies the fixed
 * port names and serial settings that printouts use.
 */
#include "devices/printer_choice.h"

namespace varnel {

PrinterChoice printerChoiceOf(const QString& prtType)
{
    // The comparison is case-sensitive, so "parallel" or " Parallel" reads as Serial.
    return prtType == QLatin1String("Parallel") ? PrinterChoice::Parallel : PrinterChoice::Serial;
}

QString printerWord(PrinterChoice choice)
{
    return choice == PrinterChoice::Parallel ? QStringLiteral("Parallel") : QStringLiteral("Serial");
}

QString serialPrinterPort()
{
    return QStringLiteral("COM1");
}

QString serialPrinterSettings()
{
    return QStringLiteral("9600,N,8,1");
}

QString parallelPrinterPort()
{
    return QStringLiteral("LPT1");
}

} // namespace varnel
