#include "sales/ticket_line_delegate.h"

#include <QApplication>
#include <QPainter>

namespace varnel {

namespace {

constexpr int ColumnCount = 5;
// Space kept free before the next column, in pixels, so cut-short text never touches it.
constexpr int ColumnGap = 4;

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

int TicketLineDelegate::columnStart(int column, int averageCharWidth)
{
    if (column <= 0)
        return 0;
    return TabStops[qMin(column, ColumnCount - 1) - 1] * averageCharWidth / 4;
}

void TicketLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString line = opt.text;
    opt.text.clear();
    QStyle* style = styleOf(opt);
    // Background, selection and focus frame as for any item; the columns are drawn over it.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    const QFontMetrics& metrics = opt.fontMetrics;
    const int unit = metrics.averageCharWidth();
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (opt.state & QStyle::State_Active)                                ? QPalette::Normal
                                                                            : QPalette::Inactive;
    painter->save();
    painter->setPen(
        opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    const QStringList columns = line.split(QLatin1Char('\t'));
    for (int c = 0; c < columns.size() && c < ColumnCount; ++c) {
        const int left = area.left() + columnStart(c, unit);
        const int right = c + 1 < ColumnCount ? area.left() + columnStart(c + 1, unit) - ColumnGap : area.right();
        if (right <= left)
            continue;
        // The last column takes whatever a line might still carry after its fifth tab.
        const QString text = c + 1 < ColumnCount ? columns.at(c) : columns.mid(c).join(QLatin1Char(' '));
        const QRect cell(left, area.top(), right - left, area.height());
        painter->drawText(
            cell, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text, Qt::ElideRight, cell.width()));
    }
    painter->restore();
}

QSize TicketLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics& metrics = option.fontMetrics;
    const QString line = index.data(Qt::DisplayRole).toString();
    const QString last = line.section(QLatin1Char('\t'), ColumnCount - 1);
    // Wide enough for every column at its stop; the plain size hint would measure the tabs.
    const int width
        = columnStart(ColumnCount - 1, metrics.averageCharWidth()) + metrics.horizontalAdvance(last) + 2 * ColumnGap;
    size.setWidth(width);
    return size;
}

} // namespace varnel
