#pragma once

// A store with a few parts for the inventory tests, and quick ways to give them movements.

#include "data/database.h"
#include "inventory/part_entry.h"

#include <QDate>
#include <QString>

namespace varnel::test {

// A part record with the figures the tests do not care about filled in.
PartRecord partRecord(const QString& partNo, const QString& upc = QString(), const QString& descp = QString());

// Adds a part straight into the store (not through the book).
void storePart(Database& db, const QString& partNo, const QString& upc = QString(), bool inactive = false);
// Movements written the way the sales screen and the receive tab write them.
void storeReceipt(Database& db, const QString& partNo, double quantity, const QDate& day = QDate(2024, 1, 2));
void storeSale(Database& db, const QString& partNo, double quantity, const QDate& day = QDate(2024, 1, 3));

qint64 rowCount(Database& db, const char* table);
// The quantity on hand straight from the movement rows.
double onHandOf(Database& db, const QString& partNo);

} // namespace varnel::test
