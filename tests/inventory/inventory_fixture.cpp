/*
 * Writes parts and stock movements into the store directly with SQL and reads counts back, so
 * tests can set up a store without going through the screens.
 */
#include "inventory_fixture.h"

namespace varnel::test {

PartRecord partRecord(const QString& partNo, const QString& upc, const QString& descp)
{
    PartRecord r;
    r.partNo = partNo;
    r.upcNo = upc;
    // An empty description becomes "Part " plus the number, the same text storePart writes.
    r.descp = descp.isEmpty() ? QStringLiteral("Part ") + partNo : descp;
    r.price = Money::fromWhole(5);
    r.cost = Money::fromWhole(3);
    r.taxable = true;
    r.taxRate = Money::fromUnits(82500);
    r.invType = QStringLiteral("Hardware");
    r.postDate = QDate(2024, 1, 1);
    return r;
}

void storePart(Database& db, const QString& partNo, const QString& upc, bool inactive)
{
    db.prepared("INSERT INTO Inventory (PartNo, UPCNo, PartDescp, PartPrice, Inactive) VALUES (?, ?, ?, 50000, ?)")
        .with(partNo, upc, QStringLiteral("Part ") + partNo, inactive)
        .run();
}

void storeReceipt(Database& db, const QString& partNo, double quantity, const QDate& day)
{
    // Receipts carry TransCode 100 and fill only ReceiveQty, while sales carry 88 and fill
    // SaleQty; onHandOf subtracts the second sum from the first.
    db.prepared("INSERT INTO InventoryCount (PartNo, TransCode, ReceiveDate, ReceiveQty) VALUES (?, 100, ?, ?)")
        .with(partNo, day, quantity)
        .run();
}

void storeSale(Database& db, const QString& partNo, double quantity, const QDate& day)
{
    db.prepared("INSERT INTO InventoryCount (PartNo, TransCode, SaleDate, SaleQty, UPCNo) VALUES (?, 88, ?, ?, 0)")
        .with(partNo, day, quantity)
        .run();
}

qint64 rowCount(Database& db, const char* table)
{
    return db.prepare(qPrintable(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)))).scalar();
}

double onHandOf(Database& db, const QString& partNo)
{
    // SQLite's total() gives 0.0 rather than NULL over no rows, so a part with no movements has 0
    // on hand; a receipt of 10 and a sale of 12 give -2.
    const auto row = db.prepare("SELECT total(ReceiveQty) - total(SaleQty) FROM InventoryCount WHERE PartNo = ?")
                         .with(partNo)
                         .one();
    return row ? row->real(0) : 0.0;
}

} // namespace varnel::test
