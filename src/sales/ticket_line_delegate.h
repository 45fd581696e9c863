#pragma once

#include <QStyledItemDelegate>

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
    // Where column `column` (0 to 4) starts, in pixels from the text's left edge, for a font whose
    // average character is averageCharWidth pixels wide.
    static int columnStart(int column, int averageCharWidth);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace varnel
