#include "data/schema.h"

#include "data/database.h"

#include <QRegularExpression>
#include <QStringList>

namespace varnel {

namespace {

// Text keys compare without regard to case; the program stores them with trailing blanks
// trimmed, so NOCASE equality is all a lookup needs. Money is INTEGER ten-thousandths,
// dates ISO text, yes/no INTEGER 0/1.
const char* const Tables = R"SQL(
CREATE TABLE Login (
    UserName TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    Pwd TEXT NOT NULL DEFAULT '',
    EmpID TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE INDEX Login_EmpID ON Login(EmpID);

CREATE TABLE EmployeeAccess (
    BarcodeSetup INTEGER NOT NULL DEFAULT 0,
    CompanySetup INTEGER NOT NULL DEFAULT 0,
    CustomerSetup INTEGER NOT NULL DEFAULT 0,
    DBMaintenance INTEGER NOT NULL DEFAULT 0,
    EmployeeSetup INTEGER NOT NULL DEFAULT 0,
    InventorySetup INTEGER NOT NULL DEFAULT 0,
    Reports INTEGER NOT NULL DEFAULT 0,
    StoreFront INTEGER NOT NULL DEFAULT 0,
    EmpID TEXT NOT NULL COLLATE NOCASE PRIMARY KEY
);

CREATE TABLE Employee (
    EmpID TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    UPCNo TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    EmpFName TEXT NOT NULL DEFAULT '',
    EmpLName TEXT NOT NULL DEFAULT '',
    EmpMidIn TEXT NOT NULL DEFAULT '',
    EmpAdd TEXT NOT NULL DEFAULT '',
    EmpCity TEXT NOT NULL DEFAULT '',
    EmpState TEXT NOT NULL DEFAULT '',
    EmpZip TEXT NOT NULL DEFAULT '',
    EmpPhone TEXT NOT NULL DEFAULT '',
    EmpSSN TEXT NOT NULL DEFAULT '',
    EmpDOB TEXT,
    EmpHireDate TEXT,
    EmpComm TEXT NOT NULL DEFAULT '',
    EmpPic TEXT NOT NULL DEFAULT '',
    Inactive INTEGER NOT NULL DEFAULT 0,
    Male INTEGER NOT NULL DEFAULT 0,
    Female INTEGER NOT NULL DEFAULT 0,
    PostDate TEXT
);
CREATE INDEX Employee_UPCNo ON Employee(UPCNo);

CREATE TABLE EmployeeCount (EmpNo INTEGER NOT NULL DEFAULT 0);

CREATE TABLE Customer (
    CustID TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    UPCNo TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    CustName TEXT NOT NULL DEFAULT '',
    CustAdd TEXT NOT NULL DEFAULT '',
    CustCity TEXT NOT NULL DEFAULT '',
    CustState TEXT NOT NULL DEFAULT '',
    CustZip TEXT NOT NULL DEFAULT '',
    CustPhone TEXT NOT NULL DEFAULT '',
    CustFax TEXT NOT NULL DEFAULT '',
    CustEmail TEXT NOT NULL DEFAULT '',
    CreditHold INTEGER NOT NULL DEFAULT 0,
    CreditLimit INTEGER NOT NULL DEFAULT 0,
    Comm TEXT NOT NULL DEFAULT '',
    Inactive INTEGER NOT NULL DEFAULT 0,
    CompID TEXT NOT NULL DEFAULT 'crsk',
    PostDate TEXT
);
CREATE INDEX Customer_UPCNo ON Customer(UPCNo, Inactive);
-- The sales screen's picker reads every active customer by name: a covering index.
CREATE INDEX Customer_Name ON Customer(Inactive, CustName, CustID);

CREATE TABLE CustCount (CustNo INTEGER NOT NULL DEFAULT 0);

CREATE TABLE COMPANY (
    CompName TEXT NOT NULL DEFAULT '',
    CompAdd TEXT NOT NULL DEFAULT '',
    CompCity TEXT NOT NULL DEFAULT '',
    CompState TEXT NOT NULL DEFAULT '',
    CompZip TEXT NOT NULL DEFAULT '',
    CompPhone TEXT NOT NULL DEFAULT '',
    CompFax TEXT NOT NULL DEFAULT '',
    CompEmail TEXT NOT NULL DEFAULT '',
    CompWeb TEXT NOT NULL DEFAULT '',
    CompID TEXT NOT NULL DEFAULT 'crsk',
    PrtType TEXT NOT NULL DEFAULT 'Serial',
    PostDate TEXT,
    CompKey INTEGER PRIMARY KEY
);

CREATE TABLE Inventory (
    PartNo TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    UPCNo TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    PartDescp TEXT NOT NULL DEFAULT '',
    PartPrice INTEGER NOT NULL DEFAULT 0,
    PartCost INTEGER NOT NULL DEFAULT 0,
    Taxable INTEGER NOT NULL DEFAULT 0,
    TaxRate INTEGER NOT NULL DEFAULT 0,
    InvType TEXT NOT NULL DEFAULT '',
    InvPic TEXT NOT NULL DEFAULT '',
    Inactive INTEGER NOT NULL DEFAULT 0,
    PostDate TEXT
);
CREATE INDEX Inventory_UPCNo ON Inventory(UPCNo, Inactive);
-- The part pickers read every active part in part-number order: a covering index.
CREATE INDEX Inventory_Active ON Inventory(Inactive, PartNo, PartDescp);

CREATE TABLE InventoryType (InvType TEXT NOT NULL COLLATE NOCASE PRIMARY KEY);

CREATE TABLE InventoryCount (
    PartNo TEXT NOT NULL COLLATE NOCASE,
    TransCode INTEGER NOT NULL DEFAULT 0,
    ReceiveDate TEXT,
    ReceiveQty REAL NOT NULL DEFAULT 0,
    SaleDate TEXT,
    SaleQty REAL NOT NULL DEFAULT 0,
    UPCNo REAL NOT NULL DEFAULT 0
);
CREATE INDEX InventoryCount_PartNo ON InventoryCount(PartNo);

CREATE TABLE InventoryReOrder (
    PartNo TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    ReOrderQty INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Sale (
    ReceiptNo INTEGER NOT NULL PRIMARY KEY,
    ReceiptDate TEXT,
    CustID TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    SubTotal INTEGER NOT NULL DEFAULT 0,
    Tax INTEGER NOT NULL DEFAULT 0,
    Disc INTEGER NOT NULL DEFAULT 0,
    ReceiptTotal INTEGER NOT NULL DEFAULT 0,
    PayType TEXT NOT NULL DEFAULT '',
    TransNo TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Paid INTEGER NOT NULL DEFAULT 0,
    PostDate TEXT
);
CREATE INDEX Sale_TransNo ON Sale(TransNo);
CREATE INDEX Sale_ReceiptDate ON Sale(ReceiptDate);
CREATE INDEX Sale_CustID ON Sale(CustID);

CREATE TABLE SalesDetail (
    PartNo TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Qty REAL NOT NULL DEFAULT 0,
    Descp TEXT NOT NULL DEFAULT '',
    Price INTEGER NOT NULL DEFAULT 0,
    LineTotal INTEGER NOT NULL DEFAULT 0,
    ReceiptNo INTEGER NOT NULL
);
CREATE INDEX SalesDetail_ReceiptNo ON SalesDetail(ReceiptNo);
-- Also what Sales By Item Type sums per part: it reads the index alone, in part order.
CREATE INDEX SalesDetail_PartSums ON SalesDetail(PartNo, Qty, LineTotal, Descp);

CREATE TABLE ReceiptNo (RecNo INTEGER NOT NULL DEFAULT 0);

CREATE TABLE CashRegister (
    TransNo TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    BeginningTotal INTEGER,
    TotalCash INTEGER NOT NULL DEFAULT 0,
    TotalCredit INTEGER NOT NULL DEFAULT 0,
    TotalStoreCredit INTEGER NOT NULL DEFAULT 0,
    EndingTotal INTEGER NOT NULL DEFAULT 0,
    PostDate TEXT
);
CREATE INDEX CashRegister_PostDate ON CashRegister(PostDate);

CREATE TABLE TransActionNo (TransNo INTEGER NOT NULL DEFAULT 0);

CREATE TABLE Barcode (
    UPCNo TEXT NOT NULL DEFAULT '',
    Descp TEXT NOT NULL DEFAULT '',
    Location TEXT NOT NULL DEFAULT '',
    Cost INTEGER NOT NULL DEFAULT 0,
    PurchDate TEXT,
    PostDate TEXT,
    Printed INTEGER NOT NULL DEFAULT 0,
    BarcodeID INTEGER PRIMARY KEY
);
CREATE INDEX Barcode_Printed ON Barcode(Printed);

INSERT INTO EmployeeCount (EmpNo) VALUES (0);
INSERT INTO CustCount (CustNo) VALUES (0);
INSERT INTO ReceiptNo (RecNo) VALUES (0);
INSERT INTO TransActionNo (TransNo) VALUES (0);
INSERT INTO InventoryType (InvType) VALUES
    ('Accessories'), ('Apparel'), ('Books'), ('Electronics'), ('Food'), ('Hardware'),
    ('Household'), ('Miscellaneous'), ('Office Supplies'), ('Services'), ('Toys');
)SQL";

// Gives a table of an older store a key column of its own, at the end of its columns. The
// engine cannot add a key to a table in place, so the table is made again from its own stored
// definition; the rows keep their order, as the key takes the engine's row number, and the
// table's indexes are made again after it.
void addKeyColumn(Database& db, const char* table, const char* keyColumn)
{
    const QString name = QString::fromLatin1(table);
    QStringList columns;
    db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(name).toUtf8().constData())
        .each([&columns](const RowCursor& row) { columns << row.text(1); });
    if (columns.contains(QLatin1String(keyColumn), Qt::CaseInsensitive))
        return; // a store that has it already
    const auto created
        = db.prepared("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?").with(name).one();
    if (!created)
        throw DbError(DbError::Kind::NotAStore, QStringLiteral("The store has no table %1.").arg(name));
    QString definition = created->text(0).trimmed();
    definition.chop(1); // the closing parenthesis
    definition = definition.replace(QRegularExpression(QStringLiteral("^CREATE TABLE\\s+\"?%1\"?").arg(name)),
                     QStringLiteral("CREATE TABLE %1_rekeyed").arg(name))
        + QStringLiteral(",\n    %1 INTEGER PRIMARY KEY\n)").arg(QLatin1String(keyColumn));

    QStringList indexes;
    db.prepared("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL")
        .with(name)
        .each([&indexes](const RowCursor& row) { indexes << row.text(0); });

    const QString list = columns.join(QStringLiteral(", "));
    const QStringList steps {
        definition,
        QStringLiteral("INSERT INTO %1_rekeyed (%2, %3) SELECT %2, rowid FROM %1")
            .arg(name, list, QLatin1String(keyColumn)),
        QStringLiteral("DROP TABLE %1").arg(name),
        QStringLiteral("ALTER TABLE %1_rekeyed RENAME TO %1").arg(name),
    };
    for (const QString& step : steps + indexes)
        db.execute(step.toUtf8().constData());
}

} // namespace

int schemaVersion(Database& db)
{
    return int(db.prepare("PRAGMA user_version").scalar());
}

void createSchema(Database& db)
{
    Transaction tx(db);
    if (schemaVersion(db) != 0)
        throw DbError(DbError::Kind::Statement, QStringLiteral("The store already holds tables."));
    db.execute(Tables);
    db.execute(QByteArrayLiteral("PRAGMA user_version = ") + QByteArray::number(SchemaVersion));
    tx.commit();
}

void migrate(Database& db)
{
    const int version = schemaVersion(db);
    if (version > SchemaVersion)
        throw DbError(DbError::Kind::NotAStore,
            QStringLiteral("The store %1 was made by a newer version of this program (store version %2, this "
                           "program knows %3).")
                .arg(db.path())
                .arg(version)
                .arg(SchemaVersion));
    if (version == 0)
        throw DbError(DbError::Kind::NotAStore, QStringLiteral("The file %1 holds no store tables.").arg(db.path()));
    // Each version adds one step here, in its own transaction.
    if (version < 2) {
        // The company record gets a key of its own, so "the store's record" is the first by that
        // key on any engine. The rows keep their order: the key takes the engine's row number.
        Transaction tx(db);
        addKeyColumn(db, "COMPANY", "CompKey");
        db.execute("PRAGMA user_version = 2");
        tx.commit();
    }
    if (version < 3) {
        // The label queue gets a key of its own, so that printing marks exactly the labels it put
        // on paper: the same number may be queued any number of times, also while a sheet prints.
        Transaction tx(db);
        addKeyColumn(db, "Barcode", "BarcodeID");
        db.execute("PRAGMA user_version = 3");
        tx.commit();
    }
    if (version < 4) {
        // The part index of the sales lines also holds what Sales By Item Type sums, so the report
        // reads the index alone instead of sorting every line of every sale.
        Transaction tx(db);
        db.execute("DROP INDEX IF EXISTS SalesDetail_PartNo");
        db.execute("CREATE INDEX IF NOT EXISTS SalesDetail_PartSums ON SalesDetail(PartNo, Qty, LineTotal, Descp)");
        db.execute("PRAGMA user_version = 4");
        tx.commit();
    }
}

} // namespace varnel
