// Two programs on one store: every book that reads must see what the other program committed
// between two of its reads, and be able to write straight after. A statement left standing on a
// row would keep the first program on its old snapshot and make its next write fail.
#include "app/login_book.h"
#include "data/passwords.h"
#include "masterdata/company_book.h"
#include "register/register_book.h"
#include "sales/sale_book.h"
#include "temp_store.h"

#include <QTest>

using namespace varnel;
using namespace varnel::test;

namespace {

// Builds a one-line cash sale for customer AIA-1, numbered with the book's next receipt number;
// partByNo is dereferenced, so the part must be visible to that book's connection.
SaleRecord cashSale(SaleBook& book, const QString& partNo)
{
    SaleRecord r;
    r.shownReceiptNo = QString::number(book.nextReceiptNo());
    r.custId = QStringLiteral("AIA-1");
    r.ticket.add(*book.partByNo(partNo));
    r.payType = PayType::Cash;
    r.transNo = QStringLiteral("ADMIN-1");
    return r;
}

} // namespace

class TestTwoConnections : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test slot, so every test starts from a fresh demo store.
    void init() { m_store = std::make_unique<TempStore>(TempStore::Kind::Demo); }
    void saleBook();
    void registerBook();
    void companyBook();
    void loginBook();

private:
    std::unique_ptr<TempStore> m_store;
};

void TestTwoConnections::saleBook()
{
    // b is a second connection to the same store, while book a uses the store's own connection.
    auto b = m_store->open();
    SaleBook a(m_store->db());
    SaleBook other(*b);

    // These reads run before the other connection writes, and each must let go of its rows so that
    // later reads see new data.
    const QStringList partsBefore = a.partLines();
    const qint64 nextBefore = a.nextReceiptNo();
    QVERIFY(a.customerById(QStringLiteral("AIA-1")));

    b->execute("INSERT INTO Inventory (PartNo, PartDescp, PartPrice) VALUES ('NEW-PART', 'Just in', 10000)");
    // The sale through the other connection takes the receipt number that a was told was next.
    const RegisteredSale theirs = other.registerSale(cashSale(other, QStringLiteral("BAT-9V")));
    QCOMPARE(theirs.receiptNo, nextBefore);

    // The extra part line and the new part being found show that a reads past its earlier
    // snapshot.
    QCOMPARE(a.partLines().size(), partsBefore.size() + 1);
    QVERIFY(a.partByNo(QStringLiteral("NEW-PART")));
    QCOMPARE(a.nextReceiptNo(), nextBefore + 1);
    // A's own sale sells the part the other connection inserted and takes the following receipt
    // number.
    const RegisteredSale mine = a.registerSale(cashSale(a, QStringLiteral("NEW-PART")));
    QCOMPARE(mine.receiptNo, nextBefore + 1);
}

void TestTwoConnections::registerBook()
{
    auto b = m_store->open();
    RegisterBook a(m_store->db());
    RegisterBook other(*b);

    // A reads first, so a statement left open here would pin an old snapshot.
    QVERIFY(!a.isOpen(QStringLiteral("CASHIER-1")));
    const QString theirs = other.openRegister(QStringLiteral("CASHIER"), Money::fromUnits(1000000));
    QVERIFY(a.isOpen(theirs));
    const QString mine = a.openRegister(QStringLiteral("ADMIN"), Money::fromUnits(500000));
    // Register ids join the user name to a number that both connections share, so the second
    // opening gets 2.
    QCOMPARE(theirs, QStringLiteral("CASHIER-1"));
    QCOMPARE(mine, QStringLiteral("ADMIN-2"));
    QVERIFY(other.isOpen(mine));
    // Closing reports the amount the register was opened with, 500000 units here.
    QCOMPARE(a.closeRegister(mine, QDate(2026, 12, 12)).beginning, Money::fromUnits(500000));
}

void TestTwoConnections::companyBook()
{
    auto b = m_store->open();
    CompanyBook a(m_store->db());
    CompanyBook other(*b);

    // Both load and printerType read on a before the other book writes.
    CompanyRecord record = *a.load();
    QCOMPARE(a.printerType(), QStringLiteral("Serial"));
    record.prtType = QStringLiteral("Parallel");
    other.update(record);
    QCOMPARE(a.printerType(), QStringLiteral("Parallel"));
    record.texts[CompanyRecord::Name] = QStringLiteral("Renamed");
    // A writes after its reads, and the other connection must then see the new name.
    a.update(record);
    QCOMPARE(other.load()->texts[CompanyRecord::Name], QStringLiteral("Renamed"));
}

void TestTwoConnections::loginBook()
{
    auto b = m_store->open();
    Database& a = m_store->db();
    // Reading the login and the rights first leaves a with statements that have already run.
    QCOMPARE(checkLogin(a, QStringLiteral("CASHIER"), QStringLiteral("cashier")), QStringLiteral("CASHIER"));
    QVERIFY(!readAccessRights(a, QStringLiteral("CASHIER"))[0]);

    // The other connection stores a new password hash and sets the first access right.
    b->prepared("UPDATE Login SET Pwd = ? WHERE UserName = 'CASHIER'").with(hashPassword(QStringLiteral("new"))).run();
    b->execute("UPDATE EmployeeAccess SET BarcodeSetup = 1 WHERE EmpID = 'CASHIER'");

    // On a, the old password must now fail and the new one must pass.
    QVERIFY(!checkLogin(a, QStringLiteral("CASHIER"), QStringLiteral("cashier")));
    QCOMPARE(checkLogin(a, QStringLiteral("CASHIER"), QStringLiteral("new")), QStringLiteral("CASHIER"));
    QVERIFY(readAccessRights(a, QStringLiteral("CASHIER"))[0]);
    // A's write inside a transaction must succeed straight after these reads.
    Transaction tx(a);
    a.execute("UPDATE EmployeeAccess SET BarcodeSetup = 0 WHERE EmpID = 'CASHIER'");
    tx.commit();
}

QTEST_GUILESS_MAIN(TestTwoConnections)
#include "test_two_connections.moc"
