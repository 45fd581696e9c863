#pragma once

#include "devices/devices.h"

namespace varnel {

// Prints the lines as one document. The target is a path ending in ".pdf" (printed into that
// file), a system printer's name, or empty for the default printer.
void printLines(const QString& target, const QList<PrinterLine>& lines);

// Tabs moved out to the next multiple of the tab width, the way a line printer sets them.
QString expandTabs(const QString& text, int width = 8);

} // namespace varnel
