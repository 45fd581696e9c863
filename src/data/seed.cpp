#include "data/seed.h"

#include "core/money.h"
#include "data/passwords.h"
#include "data/schema.h"

#include <QDate>
#include <QDir>

namespace varnel {

namespace {

    std::unique_ptr<Database> createEmpty(const StoreDir& dir)
    {
        if (dir.hasStore())
            throw DbError(DbError::Kind::CannotOpen,
                QStringLiteral("%1 already holds a store; it was left as it is.").arg(dir.databasePath()));
        if (!QDir().mkpath(dir.path()) || !QDir().mkpath(dir.file(QStringLiteral("EmpPics"))))
            throw DbError(DbError::Kind::CannotOpen, QStringLiteral("The folder %1 could not be made.").arg(dir.path()));
        auto db = Database::open(dir.databasePath(), storeKey(), Database::Mode::CreateIfMissing);
        createSchema(*db);
        return db;
    }

    constexpr bool AllRights[8] = { true, true, true, true, true, true, true, true };
    constexpr bool StoreFrontOnly[8] = { false, false, false, false, false, false, false, true };

    struct DemoPart {
        const char* partNo;
        const char* descp;
        const char* price;
        const char* cost;
        bool taxable;
        const char* type;
        int stock;
    };

    const DemoPart DemoParts[] = {
        { "BAT-AA4", "AA Batteries 4 pack", "4.99", "2.10", true, "Electronics", 40 },
        { "BAT-AAA4", "AAA Batteries 4 pack", "4.99", "2.10", true, "Electronics", 35 },
        { "BAT-9V", "9 Volt Battery", "3.49", "1.40", true, "Electronics", 20 },
        { "BULB-60", "Light Bulb 60W", "1.25", "0.40", true, "Household", 60 },
        { "BULB-LED", "LED Bulb 9W", "3.75", "1.60", true, "Household", 45 },
        { "CABLE-USB", "USB Cable 1m", "6.50", "1.90", true, "Electronics", 25 },
        { "CANDY-BAR", "Chocolate Bar", "1.10", "0.45", false, "Food", 120 },
        { "COFFEE-1LB", "Ground Coffee 1 lb", "8.99", "4.75", false, "Food", 30 },
        { "DUCT-TAPE", "Duct Tape 20 yd", "5.25", "2.20", true, "Hardware", 24 },
        { "ENV-100", "Envelopes box of 100", "7.80", "3.10", true, "Office Supplies", 15 },
        { "GLUE-STICK", "Glue Stick", "0.99", "0.30", true, "Office Supplies", 80 },
        { "GLOVES-M", "Work Gloves Medium", "9.95", "4.00", true, "Apparel", 18 },
        { "HAMMER-16", "Claw Hammer 16 oz", "14.99", "7.25", true, "Hardware", 10 },
        { "HAT-KNIT", "Knit Hat", "12.00", "5.00", true, "Apparel", 14 },
        { "MUG-CER", "Ceramic Mug", "6.00", "2.25", true, "Household", 22 },
        { "NAILS-1LB", "Common Nails 1 lb", "3.29", "1.35", true, "Hardware", 50 },
        { "NOTEBOOK", "Spiral Notebook", "2.49", "0.95", true, "Office Supplies", 70 },
        { "PEN-BLK", "Ballpoint Pen Black", "0.79", "0.20", true, "Office Supplies", 150 },
        { "PEN-BLU", "Ballpoint Pen Blue", "0.79", "0.20", true, "Office Supplies", 150 },
        { "PUZZLE-500", "Jigsaw Puzzle 500 pc", "11.50", "5.60", true, "Toys", 9 },
        { "SCREW-SET", "Wood Screw Assortment", "7.49", "3.00", true, "Hardware", 16 },
        { "SOAP-BAR", "Bar Soap", "1.50", "0.55", true, "Household", 90 },
        { "SOCKS-3PK", "Cotton Socks 3 pack", "8.50", "3.40", true, "Apparel", 28 },
        { "SODA-12OZ", "Soda Can 12 oz", "0.89", "0.30", false, "Food", 200 },
        { "TAPE-MEAS", "Tape Measure 25 ft", "10.99", "4.80", true, "Hardware", 12 },
        { "TOWEL-PAP", "Paper Towels", "2.25", "1.05", true, "Household", 48 },
        { "TOY-CAR", "Die-cast Toy Car", "4.50", "1.75", true, "Toys", 32 },
        { "WATER-1L", "Spring Water 1 L", "1.29", "0.35", false, "Food", 100 },
        { "WD-MAP", "Folding Road Map", "5.95", "2.50", true, "Books", 11 },
        { "YOYO", "Wooden Yo-yo", "2.99", "0.90", true, "Toys", 27 },
    };

    struct DemoCustomer {
        const char* name;
        const char* add;
        const char* city;
        const char* state;
        const char* zip;
        const char* phone;
        const char* comm;
    };

    const DemoCustomer DemoCustomers[] = {
        { "Alvarez, Maria", "12 Oak St", "Springfield", "IL", "62701", "217-555-0101", "Prefers paper receipts." },
        { "Baker, Tom", "400 Main St", "Springfield", "IL", "62702", "217-555-0102", "" },
        { "Chen, Li", "77 Elm Ave", "Chatham", "IL", "62629", "217-555-0103", "Store credit approved." },
        { "Dawson, Paul", "5 River Rd", "Rochester", "IL", "62563", "217-555-0104", "" },
        { "Evans, Rita", "230 Pine St", "Springfield", "IL", "62703", "217-555-0105", "Call when puzzles arrive." },
        { "Fischer, Hans", "18 Lake Dr", "Sherman", "IL", "62684", "217-555-0106", "" },
        { "Garcia, Ana", "901 Walnut St", "Springfield", "IL", "62704", "217-555-0107", "" },
        { "Hughes, Dan", "66 Cedar Ln", "Auburn", "IL", "62615", "217-555-0108", "Contractor account." },
        { "Ivers, Joan", "3 Birch Ct", "Springfield", "IL", "62707", "217-555-0109", "" },
        { "Jones, Kim", "150 Maple Ave", "Pawnee", "IL", "62558", "217-555-0110", "" },
    };

    Money money(const char* text) { return moneyFromText(QString::fromLatin1(text)).value_or(Money()); }

} // namespace

int ean13CheckDigit(const QString& twelveDigits)
{
    int sum = 0;
    for (int i = 0; i < 12 && i < twelveDigits.size(); ++i)
        sum += twelveDigits.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

void addEmployeeWithLogin(Database& db, const QString& empId, const QString& firstName, const QString& lastName,
    const QString& password, const bool (&rights)[8])
{
    const QDate today = QDate::currentDate();
    db.prepared("INSERT INTO Employee (EmpID, EmpFName, EmpLName, EmpHireDate, PostDate) VALUES (?, ?, ?, ?, ?)")
        .with(empId, firstName, lastName, today, today)
        .run();
    Statement& access = db.prepared("INSERT INTO EmployeeAccess (BarcodeSetup, CompanySetup, CustomerSetup, "
                                    "DBMaintenance, EmployeeSetup, InventorySetup, Reports, StoreFront, EmpID) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < 8; ++i)
        access.bind(i + 1, rights[i]);
    access.bind(9, empId).run();
    db.prepared("INSERT INTO Login (UserName, Pwd, EmpID) VALUES (?, ?, ?)")
        .with(empId, hashPassword(password), empId)
        .run();
}

void createStore(const StoreDir& dir, const QString& adminPassword)
{
    auto db = createEmpty(dir);
    Transaction tx(*db);
    addEmployeeWithLogin(*db, QStringLiteral("ADMIN"), QStringLiteral("Store"), QStringLiteral("Administrator"),
        adminPassword, AllRights);
    db->execute("UPDATE EmployeeCount SET EmpNo = 0");
    tx.commit();
}

void createDemoStore(const StoreDir& dir)
{
    auto db = createEmpty(dir);
    Transaction tx(*db);
    const QDate today = QDate::currentDate();
    addEmployeeWithLogin(*db, QStringLiteral("ADMIN"), QStringLiteral("Store"), QStringLiteral("Administrator"),
        QStringLiteral("admin"), AllRights);
    addEmployeeWithLogin(*db, QStringLiteral("CASHIER"), QStringLiteral("Casey"), QStringLiteral("Hart"),
        QStringLiteral("cashier"), StoreFrontOnly);

    db->prepared("INSERT INTO COMPANY (CompName, CompAdd, CompCity, CompState, CompZip, CompPhone, CompFax, "
                 "CompEmail, CompWeb, CompID, PrtType, PostDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'crsk', "
                 "'Serial', ?)")
        .with(QStringLiteral("Varnel Corner Store"), QStringLiteral("100 Market St"), QStringLiteral("Springfield"),
            QStringLiteral("IL"), QStringLiteral("62701"), QStringLiteral("217-555-0100"), QStringLiteral("217-555-0199"),
            QStringLiteral("shop@example.com"), QStringLiteral("www.example.com"), today)
        .run();

    Statement& part = db->prepared(
        "INSERT INTO Inventory (PartNo, UPCNo, PartDescp, PartPrice, PartCost, Taxable, TaxRate, InvType, PostDate) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Statement& stock = db->prepared(
        "INSERT INTO InventoryCount (PartNo, TransCode, ReceiveDate, ReceiveQty) VALUES (?, 100, ?, ?)");
    int n = 0;
    for (const DemoPart& p : DemoParts) {
        const QString twelve = QStringLiteral("0123456%1").arg(++n, 5, 10, QLatin1Char('0'));
        const QString upc = twelve + QString::number(ean13CheckDigit(twelve));
        part.with(QString::fromLatin1(p.partNo), upc, QString::fromLatin1(p.descp), money(p.price), money(p.cost),
                p.taxable, p.taxable ? money("8.25") : Money(), QString::fromLatin1(p.type), today)
            .run();
        stock.with(QString::fromLatin1(p.partNo), today, double(p.stock)).run();
    }

    Statement& cust = db->prepared("INSERT INTO Customer (CustID, UPCNo, CustName, CustAdd, CustCity, CustState, "
                                   "CustZip, CustPhone, Comm, PostDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    n = 0;
    for (const DemoCustomer& c : DemoCustomers) {
        ++n;
        // The customer screen makes IDs this way: first letter and last two letters of the name,
        // then the counter.
        const QString name = QString::fromLatin1(c.name);
        const QString custId = (name.left(1) + name.right(2)).toUpper() + QLatin1Char('-') + QString::number(n);
        const QString card = QStringLiteral("40000000%1").arg(n, 2, 10, QLatin1Char('0'));
        cust.with(custId, card, QString::fromLatin1(c.name), QString::fromLatin1(c.add), QString::fromLatin1(c.city),
                QString::fromLatin1(c.state), QString::fromLatin1(c.zip), QString::fromLatin1(c.phone),
                QString::fromLatin1(c.comm), today)
            .run();
    }
    db->prepared("UPDATE CustCount SET CustNo = ?").with(n).run();
    db->prepared("UPDATE EmployeeCount SET EmpNo = ?").with(2).run();
    tx.commit();
}

} // namespace varnel
