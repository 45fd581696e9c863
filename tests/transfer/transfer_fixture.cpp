/*
 * Fills a test database with records whose text and amounts are hard to carry through CSV, and
 * offers small file helpers for writing and reading bytes in a temporary folder. Parts and
 * customers go through InventoryBook and CustomerBook. The sales are written with prepared SQL
 * inside one Transaction. The sales name the same part numbers and customer id that the part and
 * customer builders add.
 */
#include "transfer_fixture.h"

#include "data/database.h"
#include "inventory/inventory_book.h"
#include "masterdata/customer_book.h"

#include <QFile>

namespace varnel::test {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    // A short write counts as a failure, just like a failed open; either way the caller gets an
    // empty QString instead of a path.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened and an empty file both give an empty QByteArray, so callers
    // cannot tell them apart.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void addAwkwardParts(Database& db)
{
    InventoryBook book(db);
    // Builds one part. Cost is half the price by integer division, so 199999 gives 99999 and 125
    // gives 62. Only taxable parts get a tax rate; the others keep a default Money.
    const auto part = [](const char* no, const char* upc, const QString& descp, std::int64_t price, bool taxable,
                          const QString& pic, bool inactive, const QDate& posted) {
        PartRecord r;
        // Part numbers are read as UTF-8 because one of them holds a letter beyond ASCII; UPCs are
        // digits or empty, read as Latin-1.
        r.partNo = QString::fromUtf8(no);
        r.upcNo = QString::fromLatin1(upc);
        r.descp = descp;
        r.price = Money::fromUnits(price);
        r.cost = Money::fromUnits(price / 2);
        r.taxable = taxable;
        r.taxRate = taxable ? Money::fromUnits(82500) : Money();
        r.invType = QStringLiteral("Hardware");
        r.invPic = pic;
        r.inactive = inactive;
        r.postDate = posted;
        return r;
    };
    // This part tests a blank in the part number, quotes and a comma in the description, and a
    // comma in the picture path.
    book.addPart(part("BOLT 10", "0012345678905", QStringLiteral("Bolt, 10 mm \"hex\""), 1250, true,
        QStringLiteral("/pics/bolts, hex.jpg"), false, QDate(2024, 5, 17)));
    // This part has an empty UPC, a non-ASCII part number, the inactive flag and no picture.
    book.addPart(
        part("CRÈME-1", "", QStringLiteral("Crème brûlée set"), 199999, false, QString(), true, QDate(1999, 12, 31)));
    book.addPart(
        part("NUT", "0012345678912", QStringLiteral("  Nut, plain"), 125, true, QString(), false, QDate(2026, 1, 2)));
}

void addAwkwardCustomers(Database& db)
{
    CustomerBook book(db);
    // Every customer shares the same address fields, and the address holds a comma and quotes.
    // Credit hold is set exactly when the customer is inactive.
    const auto customer = [](const char* id, const char* upc, const QString& name, const QString& comment,
                              std::int64_t limit, bool inactive) {
        CustomerRecord r;
        r.custId = QString::fromUtf8(id);
        r.upc = QString::fromLatin1(upc);
        r.name = name;
        r.address = QStringLiteral("12 Main St, Apt \"B\"");
        r.city = QStringLiteral("Springfield");
        r.state = QStringLiteral("IL");
        r.zip = QStringLiteral("62704");
        r.phone = QStringLiteral("217-555-0100");
        r.email = QStringLiteral("a@example.com");
        r.creditHold = inactive;
        r.creditLimit = Money::fromUnits(limit);
        r.comment = comment;
        r.inactive = inactive;
        r.postDate = QDate(2025, 7, 4);
        return r;
    };
    // The first comment carries a line break and quotes. The second customer has an empty UPC, an
    // empty comment, a zero credit limit and a non-ASCII id.
    book.add(customer("JTH-1", "1234567890", QStringLiteral("John Smith"),
        QStringLiteral("Pays by cheque,\nasks for \"receipts\""), 15000000, false));
    book.add(customer("ZOË-2", "", QStringLiteral("Zoë O'Neil"), QString(), 0, true));
}

void addTwoDaysOfSales(Database& db)
{
    Transaction tx(db);
    // TransNo and Paid are fixed in the SQL, so each sale binds nine values in column order, with
    // the receipt date doubling as PostDate. Both statements are prepared once and reused for
    // every row.
    Statement& sale = db.prepared("INSERT INTO Sale (ReceiptNo, ReceiptDate, CustID, SubTotal, Tax, Disc, "
                                  "ReceiptTotal, PayType, TransNo, Paid, PostDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                  "'ADMIN-1', 1, ?)");
    Statement& line = db.prepared(
        "INSERT INTO SalesDetail (PartNo, Qty, Descp, Price, LineTotal, ReceiptNo) VALUES (?, ?, ?, ?, ?, ?)");
    const QDate first(2025, 3, 1);
    const QDate second(2025, 3, 2);
    // For receipt 1 the two line totals add to the SubTotal, 25000 + 12500 = 37500. ReceiptTotal
    // is SubTotal + Tax − Disc, 37500 + 3094 − 1000 = 39594.
    sale.with(std::int64_t(1), first, QStringLiteral("JTH-1"), std::int64_t(37500), std::int64_t(3094),
            std::int64_t(1000), std::int64_t(39594), QStringLiteral("Cash"), first)
        .run();
    // Each detail line's LineTotal is Qty times Price, here 2 × 12500 = 25000. Its last value is
    // the ReceiptNo that ties it to its sale.
    line.with(QStringLiteral("BOLT 10"), 2.0, QStringLiteral("Bolt, 10 mm"), std::int64_t(12500), std::int64_t(25000),
            std::int64_t(1))
        .run();
    line.with(QStringLiteral("NUT"), 1.0, QStringLiteral("Nut"), std::int64_t(12500), std::int64_t(12500),
            std::int64_t(1))
        .run();
    // Receipt 2 binds an empty QString as CustID and has no tax or discount, so its total equals
    // its SubTotal.
    sale.with(std::int64_t(2), first, QString(), std::int64_t(1250), std::int64_t(0), std::int64_t(0),
            std::int64_t(1250), QStringLiteral("Credit Card"), first)
        .run();
    line.with(
            QStringLiteral("NUT"), 1.0, QStringLiteral("Nut"), std::int64_t(1250), std::int64_t(1250), std::int64_t(2))
        .run();
    // Receipt 3 falls on the second day: 999900 + 82492 tax = 1082392.
    sale.with(std::int64_t(3), second, QString(), std::int64_t(999900), std::int64_t(82492), std::int64_t(0),
            std::int64_t(1082392), QStringLiteral("Store Credit"), second)
        .run();
    line.with(QStringLiteral("CRÈME-1"), 1.0, QStringLiteral("Crème brûlée set"), std::int64_t(999900),
            std::int64_t(999900), std::int64_t(3))
        .run();
    // The three sales and four lines are committed together in this one call.
    tx.commit();
}

} // namespace varnel::test
