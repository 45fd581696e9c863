/*
 * Sets up and checks sales data for the maintenance tests. addSales writes a SalesPlan as Sale
 * rows with their SalesDetail lines and code-88 InventoryCount movements, all in one transaction
 * committed at the end. addRegister adds one CashRegister row. brokenSales adds two counts: sales
 * without exactly three lines, and lines whose sale is gone. A result of zero means every sale and
 * its lines stayed together.
 */
#include "maintenance_fixture.h"

#include "temp_store.h"

namespace varnel::test {

void addSales(Database& db, const SalesPlan& plan)
{
    Transaction tx(db);
    Statement& sale
        = db.prepared("INSERT INTO Sale (ReceiptNo, ReceiptDate, CustID, SubTotal, Tax, Disc, ReceiptTotal, "
                      "PayType, TransNo, Paid, PostDate) VALUES (?, ?, 'C1', 30000, 0, 0, 30000, 'Cash', ?, "
                      "1, ?)");
    Statement& line = db.prepared("INSERT INTO SalesDetail (PartNo, Qty, Descp, Price, LineTotal, ReceiptNo) VALUES "
                                  "(?, 1, 'Part', 10000, 10000, ?)");
    Statement& movement = db.prepared(
        "INSERT INTO InventoryCount (PartNo, TransCode, SaleDate, SaleQty, UPCNo) VALUES (?, 88, ?, 1, 0)");
    const char* const parts[] = { "P1", "P2", "P3" };
    for (qint64 i = 0; i < plan.count; ++i) {
        const qint64 receipt = plan.firstReceipt + i;
        // i / perDay groups receipts into days, and qMax keeps a zero or negative perDay from
        // dividing by zero. With perDay 2, i = 0 and 1 fall on firstDay, and i = 2 and 3 on the
        // next day.
        const QDate day = plan.firstDay.addDays(i / qMax(plan.perDay, 1));
        sale.with(receipt, day, plan.transNo, day).run();
        for (const char* part : parts) {
            line.with(part, receipt).run();
            movement.with(part, day).run();
        }
    }
    tx.commit();
}

void addRegister(Database& db, const QString& transNo, const QDate& closedOn)
{
    db.prepare("INSERT INTO CashRegister (TransNo, BeginningTotal, PostDate) VALUES (?, 0, ?)")
        .with(transNo, closedOn)
        .run();
}

qint64 brokenSales(Database& db)
{
    return scalar(db,
               "SELECT count(*) FROM Sale s WHERE (SELECT count(*) FROM SalesDetail d WHERE d.ReceiptNo = s.ReceiptNo) "
               "<> 3")
        + scalar(db,
            "SELECT count(*) FROM SalesDetail d WHERE NOT EXISTS (SELECT 1 FROM Sale s WHERE s.ReceiptNo = "
            "d.ReceiptNo)");
}

} // namespace varnel::test
