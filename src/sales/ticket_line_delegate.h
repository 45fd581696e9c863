#pragma once

#include <QFont>
#include <QStyledItemDelegate>
#include <array>

namespace varnel {

// Draws a ticket line (its columns separated by tabs) with each column at its tab stop, so the
// part numbers, quantities, descriptions and amounts of all lines stand in straight columns. A
// column too long for its place is cut short with an ellipsis rather than pushing the rest out of
// line. The item's text stays the whole tab-separated line.
class TicketLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The tab stops, in dialog units (a quarter of the font's average character width) from the
    // left edge: quantity, description, unit price, line total.
    static constexpr int TabStops[] = { 55, 80, 170, 210 };
    static constexpr int ColumnCount = 5;
    // Space kept free before the next column, in pixels, so cut-short text never touches it.
    static constexpr int ColumnGap = 4;
    // Where column `column` (0 to 4) starts, in pixels from the text's left edge, in a font with
    // these metrics: at the tab stops, moved right where a column would not hold its longest
    // content whole (a part number of 15 of the font's widest characters, the unit price as the
    // longest amount a money box takes). Only the description is ever cut short.
    static int columnStart(int column, const QFontMetrics& metrics);
    // The room column `column` has in a text area areaWidth pixels wide: up to the next column,
    // less the gap; the line total up to the area's right edge.
    static int columnRoom(int column, const QFontMetrics& metrics, int areaWidth);
    // The width of text area in which every column but the description shows whole.
    static int lineWidth(const QFontMetrics& metrics);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    using Starts = std::array<int, ColumnCount>;
    static Starts columnStarts(const QFontMetrics& metrics);
    static int roomOf(const Starts& starts, int column, int areaWidth);
    const Starts& startsFor(const QFont& font, const QFontMetrics& metrics) const;

    mutable QString m_startsFont;
    mutable Starts m_starts {};
};

} // namespace varnel
