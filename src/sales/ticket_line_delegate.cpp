#include "sales/ticket_line_delegate.h"

#include "core/money.h"

#include <QApplication>
#include <QPainter>

namespace varnel {

namespace {

constexpr int ColumnCount = TicketLineDelegate::ColumnCount;
constexpr int ColumnGap = TicketLineDelegate::ColumnGap;
// Inventory.PartNo holds up to 15 characters.
constexpr int PartNoLength = 15;

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

int widestOf(const QFontMetrics& metrics, char first, char last)
{
    int widest = 0;
    for (char c = first; c <= last; ++c)
        widest = qMax(widest, metrics.horizontalAdvance(QLatin1Char(c)));
    return widest;
}

// The widest a unit price or line total can be: a sign, the whole digits of the largest amount a
// money box takes, the point and four places, each digit as wide as the font's widest.
int amountWidth(const QFontMetrics& metrics)
{
    const int digits = int(QString::number(MaxTypedAmount.units() / Money::Scale).size()) + 4;
    return metrics.horizontalAdvance(QStringLiteral("-.")) + digits * widestOf(metrics, '0', '9');
}

} // namespace

TicketLineDelegate::Starts TicketLineDelegate::columnStarts(const QFontMetrics& metrics)
{
    const int unit = metrics.averageCharWidth();
    // What each column but the last needs to show its content whole; 0 where the tab stops decide.
    const int needs[ColumnCount - 1]
        = { PartNoLength * widestOf(metrics, ' ', '~') + ColumnGap, 0, 0, amountWidth(metrics) + ColumnGap };
    Starts starts {};
    for (int c = 0; c + 1 < ColumnCount; ++c) {
        const int stopWidth = (TabStops[c] - (c > 0 ? TabStops[c - 1] : 0)) * unit / 4;
        starts[size_t(c + 1)] = starts[size_t(c)] + qMax(stopWidth, needs[c]);
    }
    return starts;
}

int TicketLineDelegate::columnStart(int column, const QFontMetrics& metrics)
{
    return columnStarts(metrics)[size_t(qBound(0, column, ColumnCount - 1))];
}

int TicketLineDelegate::columnRoom(int column, const QFontMetrics& metrics, int areaWidth)
{
    return roomOf(columnStarts(metrics), column, areaWidth);
}

int TicketLineDelegate::roomOf(const Starts& starts, int column, int areaWidth)
{
    const int left = starts[size_t(column)];
    const int right = column + 1 < ColumnCount ? starts[size_t(column + 1)] - ColumnGap : areaWidth;
    return right - left;
}

int TicketLineDelegate::lineWidth(const QFontMetrics& metrics)
{
    return columnStart(ColumnCount - 1, metrics) + amountWidth(metrics) + ColumnGap;
}

// Working the columns out measures a hundred characters; a ticket repaints every line on each
// scan, so the delegate keeps them for the font it last drew with.
const TicketLineDelegate::Starts& TicketLineDelegate::startsFor(const QFont& font, const QFontMetrics& metrics) const
{
    const QString key = font.key();
    if (key != m_startsFont) {
        m_starts = columnStarts(metrics);
        m_startsFont = key;
    }
    return m_starts;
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
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (opt.state & QStyle::State_Active)                                ? QPalette::Normal
                                                                            : QPalette::Inactive;
    painter->save();
    painter->setPen(
        opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    const QStringList columns = line.split(QLatin1Char('\t'));
    const Starts& starts = startsFor(opt.font, metrics);
    for (int c = 0; c < columns.size() && c < ColumnCount; ++c) {
        const int room = roomOf(starts, c, area.width());
        if (room <= 0)
            continue;
        // The last column takes whatever a line might still carry after its fifth tab.
        const QString text = c + 1 < ColumnCount ? columns.at(c) : columns.mid(c).join(QLatin1Char(' '));
        const QRect cell(area.left() + starts[size_t(c)], area.top(), room, area.height());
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
        = startsFor(option.font, metrics)[ColumnCount - 1] + metrics.horizontalAdvance(last) + 2 * ColumnGap;
    size.setWidth(width);
    return size;
}

} // namespace varnel
