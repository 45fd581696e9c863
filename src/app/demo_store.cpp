/*
 * Fills a newly created store with demo data: a company record, a fixed table of parts each
 * received into stock, a fixed list of customers, and a cashier limited to the store front.
 * createDemoStore hands one callback to createStore, and that callback runs the four fillers in
 * order against the same Database. All four stamp their records with the one date read when the
 * callback starts. Each filler goes through the books the back-office screens use, so IDs,
 * counters and derived fields come out as those screens would make them.
 */
#include "app/demo_store.h"

#include "core/money.h"
#include "data/access_rights.h"
#include "data/database.h"
#include "data/seed.h"
#include "inventory/inventory_book.h"
#include "masterdata/access_book.h"
#include "masterdata/company_book.h"
#include "masterdata/customer_book.h"
#include "masterdata/employee_book.h"

#include <QDate>

namespace varnel {

namespace {

// One row of the demo parts table: price and cost are decimal text that money() parses, and stock
// is the quantity received right after the part is added.
struct DemoPart {
    const char* partNo;
    const char* descp;
    const char* price;
    const char* cost;
    bool taxable;
    const char* type;
    int stock;
};

// The parts' positions in this array number their UPCs in addParts, so inserting or reordering
// rows changes the UPC of every later part.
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

// One demo customer; comm may be the empty string, which then becomes an empty comment.
struct DemoCustomer {
    const char* name;
    const char* add;
    const char* city;
    const char* state;
    const char* zip;
    const char* phone;
    const char* comm;
};

// addCustomers pads the running number to two digits for the card UPC, so a hundredth row would
// give a longer code than the others.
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

// Turns a decimal literal into Money; text that moneyFromText rejects becomes the default Money
// value rather than an error.
Money money(const char* text)
{
    return moneyFromText(QString::fromLatin1(text)).value_or(Money());
}

// The texts list is positional, so its order must match what CompanyRecord::texts expects.
void addCompany(Database& db, const QDate& today)
{
    CompanyRecord company;
    company.texts = { QStringLiteral("Varnel Corner Store"), QStringLiteral("100 Market St"),
        QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62701"), QStringLiteral("217-555-0100"),
        QStringLiteral("217-555-0199"), QStringLiteral("shop@example.com"), QStringLiteral("www.example.com") };
    company.prtType = QStringLiteral("Serial");
    company.postDate = today;
    CompanyBook(db).add(company);
}

void addParts(Database& db, const QDate& today)
{
    InventoryBook book(db);
    int n = 0;
    for (const DemoPart& p : DemoParts) {
        // Twelve digits from the fixed prefix and the part's 1-based position padded to five: the
        // first part gives 012345600001, and its UPC is that plus its check digit, thirteen digits
        // in all.
        const QString twelve = QStringLiteral("0123456%1").arg(++n, 5, 10, QLatin1Char('0'));
        PartRecord part;
        part.partNo = QString::fromLatin1(p.partNo);
        part.upcNo = twelve + QString::number(ean13CheckDigit(twelve));
        part.descp = QString::fromLatin1(p.descp);
        part.price = money(p.price);
        part.cost = money(p.cost);
        part.taxable = p.taxable;
        // Only taxable parts carry the 8.25 rate; the others get the default Money value.
        part.taxRate = p.taxable ? money("8.25") : Money();
        part.invType = QString::fromLatin1(p.type);
        part.postDate = today;
        book.addPart(part);
        // Stock enters as a receipt after addPart, so the receipt names a part the book already
        // holds, instead of being set on the part record.
        book.receive({ QString(), part.partNo, today, p.stock });
    }
}

void addCustomers(Database& db, const QDate& today)
{
    CustomerBook book(db);
    int n = 0;
    for (const DemoCustomer& c : DemoCustomers) {
        CustomerRecord customer; // no ID: the book composes it as the customer screen does
        // Card UPCs are the prefix plus the 1-based position padded to two digits: the first
        // customer gets 4000000001, the tenth 4000000010.
        customer.upc = QStringLiteral("40000000%1").arg(++n, 2, 10, QLatin1Char('0'));
        customer.name = QString::fromLatin1(c.name);
        customer.address = QString::fromLatin1(c.add);
        customer.city = QString::fromLatin1(c.city);
        customer.state = QString::fromLatin1(c.state);
        customer.zip = QString::fromLatin1(c.zip);
        customer.phone = QString::fromLatin1(c.phone);
        customer.comment = QString::fromLatin1(c.comm);
        customer.postDate = today;
        book.add(customer);
    }
}

// Adds the employee CASHIER, saves its rights with the password "cashier", then advances the
// employee counter.
void addCashier(Database& db, const QDate& today)
{
    EmployeeRecord cashier;
    cashier.empId = QStringLiteral("CASHIER");
    cashier.firstName = QStringLiteral("Casey");
    cashier.lastName = QStringLiteral("Hart");
    cashier.address = QStringLiteral("22 Depot St");
    cashier.city = QStringLiteral("Springfield");
    cashier.state = QStringLiteral("IL");
    cashier.zip = QStringLiteral("62702");
    cashier.phone = QStringLiteral("217-555-0120");
    cashier.ssn = QStringLiteral("000-00-0000");
    cashier.birthDate = QDate(1990, 4, 12);
    cashier.hireDate = today;
    cashier.female = true;
    cashier.postDate = today;
    // The rights are saved under the ID EmployeeBook returns, so they follow whatever ID the book
    // settles on.
    const QString empId = EmployeeBook(db).add(cashier);
    // Value-initialised, so every right starts false and only StoreFront is switched on.
    AccessRights storeFrontOnly {};
    storeFrontOnly[size_t(Right::StoreFront)] = true;
    AccessBook(db).save(empId, storeFrontOnly, QStringLiteral("cashier"), QStringLiteral("ADMIN"));
    // ADMIN and CASHIER keep their names for IDs; the counter still counts them, as it would
    // have had the employee screen numbered them, so the next employee is number 3.
    db.nextNumber(Counter::Employee);
    db.nextNumber(Counter::Employee);
}

} // namespace

// createStore makes ADMIN with the password "admin" and runs the callback; the date is read once,
// so every record added carries the same postDate.
void createDemoStore(const StoreDir& dir)
{
    createStore(dir, QStringLiteral("admin"), [](Database& db) {
        const QDate today = QDate::currentDate();
        addCompany(db, today);
        addParts(db, today);
        addCustomers(db, today);
        addCashier(db, today);
    });
}

} // namespace varnel
