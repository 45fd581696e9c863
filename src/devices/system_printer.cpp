/*
 * Renders lines of text through QPainter onto a QPrinter chosen by the target string. Lines are
 * drawn one after another from the top of the page, and a new page starts when the next line would
 * not fit. Each line sets its own font, so the step down the page follows that font's line
 * spacing. Tabs are expanded to blanks with expandTabs before drawing.
 */
#include "devices/system_printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace varnel {

QString expandTabs(const QString& text, int width)
{
    QString expanded;
    expanded.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\t')
            expanded.append(QString(width - expanded.size() % width, u' '));
        else
            expanded.append(c);
    }
    return expanded;
}

void printLines(const QString& target, const QList<PrinterLine>& lines)
{
    // An empty list starts no print job at all, so nothing reaches the printer or the PDF file.
    if (lines.isEmpty())
        return;

    QPrinter printer(QPrinter::HighResolution);
    QString where;
    // The .pdf test comes before the printer-name check and ignores case, so "Receipts.PDF" writes
    // a file.
    if (target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        where = QStringLiteral("the file %1").arg(target);
    } else if (!target.isEmpty()) {
        if (!QPrinterInfo::availablePrinterNames().contains(target))
            throw DeviceError(QStringLiteral("The printer \"%1\" is not set up on this computer.").arg(target));
        printer.setPrinterName(target);
        where = QStringLiteral("the printer \"%1\"").arg(target);
    } else {
        const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
        if (fallback.isNull())
            throw DeviceError(QStringLiteral("No system printer is set up."));
        printer.setPrinterName(fallback.printerName());
        where = QStringLiteral("the printer \"%1\"").arg(fallback.printerName());
    }
    printer.setDocName(QStringLiteral("Varnel Store Front"));

    QPainter painter;
    if (!painter.begin(&printer))
        throw DeviceError(QStringLiteral("Printing on %1 could not be started.").arg(where));

    const qreal pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    qreal y = 0;
    for (const PrinterLine& line : lines) {
        QFont font(line.fontName);
        // A zero or negative point size falls back to 10.
        font.setPointSize(line.pointSize > 0 ? line.pointSize : 10);
        // The layouts line their columns up with blanks: where the named face is missing, a
        // fixed-pitch one keeps them lined up.
        font.setStyleHint(QFont::TypeWriter);
        painter.setFont(font);
        const QFontMetricsF metrics(painter.font(), &printer);
        // The y > 0 test keeps a line taller than the page from forcing an empty page before it.
        if (y > 0 && y + metrics.lineSpacing() > pageHeight) {
            if (!printer.newPage())
                throw DeviceError(
                    QStringLiteral("Printing on %1 stopped: a new page could not be started.").arg(where));
            y = 0;
        }
        painter.drawText(QPointF(0, y + metrics.ascent()), expandTabs(line.text));
        y += metrics.lineSpacing();
    }
    // The printer state is checked as well as end(), since a job can fail after drawing.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw DeviceError(QStringLiteral("Printing on %1 did not complete.").arg(where));
}

} // namespace varnel
