/*
 * Draws barcode labels onto sheets. code39Symbol gets a Code 39 symbol from zint as rectangles and
 * shifts them to start at x 0. labelRect gives the rectangle for a label's place on a sheet grid,
 * and labelSheetCount counts the sheets a queue fills. paintLabel scales the symbol into the label
 * with quiet zones and writes three lines of text under it.
 */
#include "reports/label_sheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <memory>
#include <stdexcept>
#include <zint.h>

namespace varnel {

BarSymbol code39Symbol(const QString& number)
{
    // The deleter frees the zint symbol on every return and on every throw.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol)
        throw std::runtime_error("The barcode library could not start.");
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0; // the number is printed by us, in the label's own font
    symbol->whitespace_width = 0;
    symbol->height = 40;
    // The number goes to zint as Latin-1 bytes, and zint decides which characters Code 39 accepts.
    const QByteArray data = number.toLatin1();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    // Codes below ZINT_ERROR are warnings and still yield bars. An error puts zint's own errtxt
    // into the thrown message.
    if (rc >= ZINT_ERROR || !symbol->vector)
        throw std::runtime_error(QStringLiteral("The number %1 cannot be printed as a barcode: %2")
                                     .arg(number, QString::fromLatin1(symbol->errtxt))
                                     .toStdString());
    BarSymbol out;
    qreal left = 0;
    qreal right = 0;
    bool first = true;
    // The loop finds the leftmost and rightmost bar edges and the tallest bar.
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        const QRectF bar(r->x, r->y, r->width, r->height);
        if (first || bar.left() < left)
            left = bar.left();
        if (first || bar.right() > right)
            right = bar.right();
        out.height = std::max(out.height, qreal(r->height));
        out.bars.push_back(bar);
        first = false;
    }
    // Shifting by the leftmost edge makes x start at 0, so width is the whole span of the bars.
    for (QRectF& bar : out.bars)
        bar.translate(-left, 0);
    out.width = right - left;
    return out;
}

// The margins are in points at 72 to the inch. Example: on US letter paper, 612 by 792, with 3
// columns and 10 rows, w = (612 - 27 - 18) / 3 = 189 and h = (792 - 72) / 10 = 72. Index 31 wraps
// to 1 on its sheet, giving column 1, row 0, at x 212.5, y 36.
QRectF labelRect(QSizeF paper, int columns, int rows, int index)
{
    // The common 3 x 10 address-label sheet: 3/16" at the sides, 1/2" at the top and bottom,
    // 1/8" between the columns, and the same proportions on other paper.
    const qreal side = 13.5;
    const qreal top = 36;
    const qreal gap = 9;
    const qreal w = (paper.width() - 2 * side - (columns - 1) * gap) / columns;
    const qreal h = (paper.height() - 2 * top) / rows;
    const int onSheet = index % (columns * rows);
    const int col = onSheet % columns;
    const int row = onSheet / columns;
    return QRectF(side + col * (w + gap), top + row * h, w, h);
}

int labelSheetCount(size_t labels, const LabelSheetDefinition& sheet)
{
    // Rounds up: 31 labels at 30 to a sheet need 2 sheets, and no labels need none.
    const size_t perSheet = size_t(sheet.columns * sheet.rows);
    return int((labels + perSheet - 1) / perSheet);
}

void paintLabel(QPainter& painter, const QRectF& area, const LabelRow& label)
{
    const qreal pad = 4;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(7);
    const QFontMetricsF metrics(font);
    const qreal line = metrics.height();
    const QRectF inner = area.adjusted(pad, pad, -pad, -pad);
    // The bars take what the three text lines leave, but never less than 12.
    const qreal barsHeight = std::max<qreal>(12, inner.height() - 3 * line);

    const BarSymbol symbol = code39Symbol(label.number);
    // Code 39 wants a quiet zone of ten narrow bars on each side; the narrowest bar is the unit.
    qreal narrow = symbol.width;
    for (const QRectF& bar : symbol.bars)
        narrow = std::min(narrow, bar.width());
    const qreal units = symbol.width / narrow + 20;
    const qreal scale = inner.width() / (units * narrow);
    const qreal x0 = inner.left() + (inner.width() - symbol.width * scale) / 2;
    // save and restore keep the empty pen and black brush from leaking into the text drawn later.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF& bar : symbol.bars)
        painter.drawRect(QRectF(x0 + bar.left() * scale, inner.top(), bar.width() * scale, barsHeight));
    painter.restore();

    painter.setFont(font);
    qreal y = inner.top() + barsHeight;
    // Each line is cut with an ellipsis to the label's width, and y moves down one line height for
    // the next.
    const auto text = [&](const QString& t) {
        painter.drawText(QRectF(inner.left(), y, inner.width(), line), Qt::AlignHCenter | Qt::AlignVCenter,
            metrics.elidedText(t, Qt::ElideRight, inner.width()));
        y += line;
    };
    text(label.number);
    text(label.description);
    text(label.location);
}

} // namespace varnel
