/*
 * Fills a test database with four customers, five inventory parts and one company row in a single
 * transaction, committed only after every insert has run. The company's PrtType column takes the
 * caller's value, and that is how the receipt tests choose the serial or parallel printing path.
 */
#include "sales_fixture.h"

#include "core/money.h"

namespace varnel::test {

void seedSales(Database& db, const QString& prtType)
{
    Transaction tx(db);
    // Field order matches the column order of the insert below.
    struct Cust {
        const char *id, *upc, *name, *add, *city, *state, *zip, *comm;
        bool inactive;
    };
    // C3 is inactive and C2 has no state or zip; the other two customers are active and fully
    // addressed.
    const Cust customers[] = {
        { "C1", "1234567890", "Alice Archer", "1 Main St", "Springfield", "IL", "62701", "Pays on Fridays", false },
        { "C2", "2222222222", "Bob Baker", "2 Oak Ave", "Shelbyville", "", "", "", false },
        { "C3", "3333333333", "Aaron Inactive", "3 Elm Rd", "Ogdenville", "IL", "62702", "", true },
        { "C4", "4444444444", "Adam Ant", "4 Pine Ct", "North Haverbrook", "IL", "62703", "", false },
    };
    // One prepared statement is reused for every customer row.
    Statement& cust = db.prepared("INSERT INTO Customer (CustID, UPCNo, CustName, CustAdd, CustCity, CustState, "
                                  "CustZip, Comm, Inactive) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Cust& c : customers)
        cust.with(c.id, c.upc, c.name, c.add, c.city, c.state, c.zip, c.comm, c.inactive).run();

    struct Part {
        const char *no, *upc, *descp, *price;
        bool taxable;
        const char* rate;
        bool inactive;
    };
    // Prices and tax rates are given as text and parsed as money. A rate of "8" is the 8 % the
    // receipt tests tax the widget at, and P0 is the only inactive part.
    const Part parts[] = {
        { "P1", "0000000000017", "Widget", "2.50", true, "8", false },
        { "P2", "0000000000024", "Gadget with a rather long name here", "0.04", true, "10", false },
        { "P3", "0000000000031", "Nut", "12.50", false, "0", false },
        { "P0", "0000000000048", "Old part", "9.99", true, "8", true },
        { "A1", "0000000000055", "Anchor", "1.00", false, "0", false },
    };
    Statement& part = db.prepared("INSERT INTO Inventory (PartNo, UPCNo, PartDescp, PartPrice, Taxable, TaxRate, "
                                  "Inactive) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // moneyFromText's result is dereferenced, so every price and rate here must parse.
    for (const Part& p : parts)
        part.with(p.no, p.upc, p.descp, *moneyFromText(QString::fromLatin1(p.price)), p.taxable,
                *moneyFromText(QString::fromLatin1(p.rate)), p.inactive)
            .run();

    db.prepared("INSERT INTO COMPANY (CompName, CompAdd, CompCity, CompState, CompPhone, PrtType) "
                "VALUES (?, ?, ?, ?, ?, ?)")
        .with("Varnel Hardware", "12 High St", "Springfield", "IL", "555-0100", prtType)
        .run();
    // Commit comes only after the company row, so the three tables are filled together.
    tx.commit();
}

} // namespace varnel::test
