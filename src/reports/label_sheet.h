#pragma once

#include "reports/report_layout.h"

#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace varnel {

// One queued label, as the sheet prints it.
struct LabelRow {
    qint64 id = 0; // Barcode.BarcodeID
    QString number; // the digits, without the asterisks the queue stores them between
    QString description;
    QString location;
};

// The bars of a Code 39 symbol, from zint: rectangles in the symbol's own units, x from 0.
// The start and stop characters (*) are the symbol's, not part of the data.
struct BarSymbol {
    std::vector<QRectF> bars;
    qreal width = 0; // from the first bar's left edge to the last bar's right edge
    qreal height = 0;
};
// Throws std::runtime_error with zint's words when the number cannot be encoded.
BarSymbol code39Symbol(const QString& number);

// Where the labels sit on a sheet (points, from the page's top-left corner).
QRectF labelRect(QSizeF paper, int columns, int rows, int index);

// Paints one label: the symbol drawn as vectors, the number under it, the description and the
// location.
void paintLabel(QPainter& painter, const QRectF& area, const LabelRow& label);

// The number of sheets a queue fills.
int labelSheetCount(size_t labels, const LabelSheetDefinition& sheet);

} // namespace varnel
