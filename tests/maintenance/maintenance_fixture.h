#pragma once

#include "data/database.h"

#include <QDate>
#include <QString>

namespace varnel::test {

// Sales written straight into a store, as registered sales leave them: one Sale row per receipt
// (ReceiptDate and PostDate the day), three SalesDetail lines and three code-88 movements each.
// Receipts are numbered from firstReceipt on; perDay sales fall on each day from firstDay.
struct SalesPlan {
    qint64 count = 0;
    qint64 firstReceipt = 1;
    QDate firstDay = QDate(2024, 1, 1);
    int perDay = 1;
    QString transNo = QStringLiteral("ANN-1");
};
void addSales(Database& db, const SalesPlan& plan);

// A register record; open when closedOn is not a date.
void addRegister(Database& db, const QString& transNo, const QDate& closedOn);

// Sales lines that would make the store unsound: a sale without its three lines, or lines
// without their sale.
qint64 brokenSales(Database& db);

} // namespace varnel::test
