/*
 * Feeds the part detail list either from a vector of movements or from one line of text in place
 * of rows. setRows and setMessage each replace the whole content inside a model reset, so a view
 * never sees rows and a message together. text() is the only source of cell wording: data() uses
 * it for display and, for the message line, for the tooltip too.
 */
#include "inventory/movement_model.h"

#include "core/dates.h"

namespace varnel {

namespace {

QString dateText(const QDate& date)
{
    // The side of a movement that was never dated shows an empty cell.
    return date.isNull() ? QString() : typedDateText(date);
}

// The quantity of a side that was never set stays empty, as its date does; a side with a date
// shows its quantity even when it is 0 (a count that found what was on hand).
QString sideQuantity(const QDate& date, double quantity)
{
    // A null date with a nonzero quantity still shows the number, so such a row is not hidden.
    return date.isNull() && quantity == 0 ? QString() : quantityText(quantity);
}

} // namespace

MovementModel::MovementModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void MovementModel::setRows(std::vector<Movement> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // Emptying the message is what switches the model back to rows, since rowCount and text look
    // at the message first.
    m_message.clear();
    endResetModel();
}

void MovementModel::setMessage(const QString& line)
{
    beginResetModel();
    m_rows.clear();
    m_message = line;
    endResetModel();
}

void MovementModel::clear()
{
    setRows({});
}

int MovementModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // With a message there is exactly one row; setMessage has also emptied m_rows.
    return m_message.isEmpty() ? int(m_rows.size()) : 1;
}

int MovementModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString MovementModel::text(int row, int column) const
{
    // Only cell (0, 0) carries the message; the other five columns of that row stay blank.
    if (!m_message.isEmpty())
        return row == 0 && column == 0 ? m_message : QString();
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    const Movement& m = m_rows[size_t(row)];
    switch (column) {
    case PartNo:
        return m.partNo;
    case TransCode:
        return QString::number(m.transCode);
    case ReceiveDate:
        return dateText(m.receiveDate);
    case ReceiveQty:
        return sideQuantity(m.receiveDate, m.receiveQty);
    case SaleDate:
        return dateText(m.saleDate);
    case SaleQty:
        return sideQuantity(m.saleDate, m.saleQty);
    default:
        return {};
    }
}

QVariant MovementModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || (role == Qt::ToolTipRole && !m_message.isEmpty()))
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && m_message.isEmpty()) {
        switch (index.column()) {
        case TransCode:
        case ReceiveQty:
        case SaleQty:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case ReceiveDate:
        case SaleDate:
            return int(Qt::AlignHCenter | Qt::AlignVCenter);
        default:
            break;
        }
    }
    return {};
}

QVariant MovementModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // The order must match the Column enum, because section indexes this array directly.
    static const char* const headings[]
        = { "Part Number", "Trans Code", "Receive Date", "Receive Qty", "Sale Date", "Sale Qty" };
    if (role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromLatin1(headings[section]);
    // Dates are centred in the cells but left-aligned in the header.
    if (role == Qt::TextAlignmentRole)
        return int(section == TransCode || section == ReceiveQty || section == SaleQty
                ? Qt::AlignRight | Qt::AlignVCenter
                : Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

} // namespace varnel
