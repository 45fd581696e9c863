#pragma once

#include "inventory/inventory_book.h"

#include <QAbstractTableModel>
#include <vector>

namespace varnel {

// The movement rows of one part for the detail list: six columns under the headings "Part
// Number", "Trans Code", "Receive Date", "Receive Qty", "Sale Date" and "Sale Qty", numbers
// right-aligned. A quantity whose date was never set (the other side of the row) shows empty,
// like the date. Instead of rows the model can hold one line of text, for a part without
// movements.
class MovementModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { PartNo, TransCode, ReceiveDate, ReceiveQty, SaleDate, SaleQty, ColumnCount };

    explicit MovementModel(QObject* parent = nullptr);

    void setRows(std::vector<Movement> rows);
    void setMessage(const QString& line);
    void clear();
    bool showsMessage() const { return !m_message.isEmpty(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of a cell as shown.
    QString text(int row, int column) const;

private:
    std::vector<Movement> m_rows;
    QString m_message;
};

} // namespace varnel
