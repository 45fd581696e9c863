/*
 * Reads customers, parts and the company record for the sales screen, and stores a registered
 * sale. Every lookup first passes its key through storedKey and returns nothing when that leaves
 * it empty. Customer and part rows become SaleCustomer and SalePart through helpers whose column
 * order follows the SELECT lists. registerSale opens one Transaction, resolves the customer again,
 * claims the receipt number, writes the Sale row and one SalesDetail and one InventoryCount row
 * per ticket line, and commits last; validate runs the same checks but returns the message instead
 * of throwing.
 */
#include "sales/sale_book.h"

#include "core/text.h"
#include "sales/sales_text.h"

#include <limits>

namespace varnel {

namespace {

// Receipt numbers have always been long integers; a typed number beyond that is not one.
constexpr std::int64_t MaxReceiptNo = std::numeric_limits<std::int32_t>::max();

// The TransCode written on each InventoryCount row a sale line produces.
constexpr int SaleTransCode = 88;

// Column order must match the SELECT list shared by customerByUpc and customerById: CustID,
// CustName, CustAdd, CustCity, CustState, CustZip, Comm.
SaleCustomer customerFrom(const Row& st)
{
    SaleCustomer c;
    c.custId = st.text(0);
    c.name = st.text(1);
    c.add = st.text(2);
    c.city = st.text(3);
    c.state = st.text(4);
    c.zip = st.text(5);
    c.comm = st.text(6);
    return c;
}

// Column order must match the SELECT list of partByUpc and partByNo: PartNo, PartDescp, PartPrice,
// Taxable, TaxRate.
SalePart partFrom(const Row& st)
{
    SalePart p;
    p.partNo = st.text(0);
    p.descp = st.text(1);
    p.price = st.money(2);
    p.taxable = st.flag(3);
    p.taxRate = st.money(4);
    return p;
}

// Collects the first column of every row in the order the query returns them; no rows gives an
// empty list.
QStringList pickLines(Statement& st)
{
    QStringList lines;
    st.each([&lines](const RowCursor& row) { lines.append(row.text(0)); });
    return lines;
}

} // namespace

// With city "Springfield", state empty and zip "62701" this reads "Springfield,  62701", two
// blanks where the state would be.
QString SaleCustomer::addressLine() const
{
    return city + QStringLiteral(", ") + state + QLatin1Char(' ') + zip;
}

QStringList SaleCustomer::lines() const
{
    return { name, add, addressLine() };
}

// The pickers list (nearly) every row. Both queries are answered from covering indexes that
// hold the rows in picker order, so neither the table nor a sort is touched.
QStringList SaleBook::customerLines()
{
    return pickLines(m_db.prepared(
        "SELECT CustID || '  ' || CustName FROM Customer WHERE Inactive = 0 ORDER BY CustName"));
}

QStringList SaleBook::partLines()
{
    return pickLines(m_db.prepared(
        "SELECT PartNo || '  ' || PartDescp FROM Inventory WHERE Inactive = 0 ORDER BY PartNo"));
}

std::optional<SaleCustomer> SaleBook::customerByUpc(const QString& upc)
{
    // A key that storedKey leaves empty answers nothing without touching the store.
    const QString key = storedKey(upc);
    if (key.isEmpty())
        return std::nullopt;
    Statement& st = m_db.prepared("SELECT CustID, CustName, CustAdd, CustCity, CustState, CustZip, Comm FROM Customer "
                                  "WHERE UPCNo = ? AND Inactive = 0 LIMIT 1")
                        .with(key);
    const auto row = st.one();
    return row ? std::optional(customerFrom(*row)) : std::nullopt;
}

std::optional<SaleCustomer> SaleBook::customerById(const QString& custId)
{
    const QString key = storedKey(custId);
    if (key.isEmpty())
        return std::nullopt;
    Statement& st = m_db.prepared("SELECT CustID, CustName, CustAdd, CustCity, CustState, CustZip, Comm FROM Customer "
                                  "WHERE CustID = ? AND Inactive = 0")
                        .with(key);
    const auto row = st.one();
    return row ? std::optional(customerFrom(*row)) : std::nullopt;
}

std::optional<SalePart> SaleBook::partByUpc(const QString& upc)
{
    const QString key = storedKey(upc);
    if (key.isEmpty())
        return std::nullopt;
    Statement& st = m_db.prepared("SELECT PartNo, PartDescp, PartPrice, Taxable, TaxRate FROM Inventory "
                                  "WHERE UPCNo = ? AND Inactive = 0 LIMIT 1")
                        .with(key);
    const auto row = st.one();
    return row ? std::optional(partFrom(*row)) : std::nullopt;
}

std::optional<SalePart> SaleBook::partByNo(const QString& partNo)
{
    const QString key = storedKey(partNo);
    if (key.isEmpty())
        return std::nullopt;
    Statement& st = m_db.prepared("SELECT PartNo, PartDescp, PartPrice, Taxable, TaxRate FROM Inventory "
                                  "WHERE PartNo = ? AND Inactive = 0")
                        .with(key);
    const auto row = st.one();
    return row ? std::optional(partFrom(*row)) : std::nullopt;
}

SaleCompany SaleBook::company()
{
    // The row with the lowest CompKey is used; with no row the returned SaleCompany keeps every
    // field empty.
    const auto row = m_db.prepared("SELECT CompName, CompAdd, CompCity, CompState, CompPhone, PrtType FROM COMPANY "
                                   "ORDER BY CompKey LIMIT 1")
                         .one();
    SaleCompany c;
    if (row) {
        c.name = row->text(0);
        c.add = row->text(1);
        c.city = row->text(2);
        c.state = row->text(3);
        c.phone = row->text(4);
        c.prtType = row->text(5);
    }
    return c;
}

std::int64_t SaleBook::nextReceiptNo()
{
    // Only reads the counter and claims nothing, so the number shown may be taken by the time the
    // sale is stored; claimReceiptNo settles that.
    return m_db.currentNumber(Counter::Receipt) + 1;
}

std::int64_t SaleBook::claimReceiptNo(const QString& shown)
{
    // The counter is moved on first: on any engine that takes its lock before the number is read.
    const std::int64_t claimed = m_db.nextNumber(Counter::Receipt);
    std::int64_t no = claimed;
    const auto typed = wholeFromText(shown);
    // A typed number is used only when above the claimed one and within MaxReceiptNo: with claimed
    // 100, a typed 150 is used, while 90, 0 or text that is no whole number leave 100.
    if (typed && *typed > no && *typed <= MaxReceiptNo)
        no = *typed;

    if (m_db.prepared("SELECT count(*) FROM Sale WHERE ReceiptNo = ?").with(no).scalar() != 0) {
        // The number belongs to a sale already (typed by hand, or the counter lags behind sales
        // that came in another way). The first free number from the claimed one on keeps the
        // sequence going.
        no = m_db.prepared("SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM Sale WHERE ReceiptNo = ?) THEN ? ELSE "
                           "(SELECT min(s.ReceiptNo) + 1 FROM Sale s WHERE s.ReceiptNo >= ? "
                           "AND NOT EXISTS (SELECT 1 FROM Sale t WHERE t.ReceiptNo = s.ReceiptNo + 1)) END")
                 .with(claimed, claimed, claimed)
                 .scalar();
    }
    // The counter is rewritten only when the number used differs from the claimed one, so it ends
    // on the number stored. For the search above, claimed 100 with sales 100, 101, 102 and 104
    // stored gives 103, the first gap from 100 on; a typed number that is taken also falls back to
    // this search.
    if (no != claimed)
        m_db.prepared("UPDATE ReceiptNo SET RecNo = ?").with(no).run();
    return no;
}

std::optional<SaleCustomer> SaleBook::resolveCustomer(const SaleRecord& sale, QString& why)
{
    // A typed or scanned UPC names the customer even when one is picked as well. When it names
    // nobody the sale is refused rather than charged to whoever was found before.
    if (!storedKey(sale.customerUpc).isEmpty()) {
        auto customer = customerByUpc(sale.customerUpc);
        // why is set only when the lookup fails; a found customer leaves it as the caller passed
        // it.
        if (!customer)
            why = salesText::unknownCustomerUpc(storedKey(sale.customerUpc));
        return customer;
    }
    auto customer = customerById(sale.custId);
    // An empty ID gets the no-customer message, a non-empty one the message naming the ID that
    // matched no active customer.
    if (!customer)
        why = storedKey(sale.custId).isEmpty() ? salesText::noCustomer()
                                               : salesText::unknownCustomerId(storedKey(sale.custId));
    return customer;
}

QString SaleBook::validate(const SaleRecord& sale)
{
    // Checked in the same order as registerSale, so the screen gets the message registering would
    // give; the lookup below runs outside any transaction.
    if (storedKey(sale.customerUpc).isEmpty() && storedKey(sale.custId).isEmpty())
        return salesText::noCustomer();
    if (sale.payType == PayType::None)
        return salesText::noPayType();
    QString why;
    resolveCustomer(sale, why);
    return why;
}

RegisteredSale SaleBook::registerSale(const SaleRecord& sale)
{
    if (storedKey(sale.customerUpc).isEmpty() && storedKey(sale.custId).isEmpty())
        throw Refusal(salesText::noCustomer(), Refusal::Subject::Customer);
    if (sale.payType == PayType::None)
        throw Refusal(salesText::noPayType(), Refusal::Subject::PayType);

    Transaction tx(m_db);
    // Looked up again inside the transaction: the customer may have been made inactive since
    // the screen showed them.
    QString why;
    const auto customer = resolveCustomer(sale, why);
    if (!customer)
        throw Refusal(why, Refusal::Subject::Customer);

    const std::int64_t receiptNo = claimReceiptNo(sale.shownReceiptNo);
    const QDateTime at = sale.now.isValid() ? sale.now : QDateTime::currentDateTime();
    // The date part serves as both ReceiptDate and PostDate, and dates every InventoryCount row.
    const QDate day = at.date();
    const Ticket& t = sale.ticket;
    // Only store credit is stored as not paid; cash and credit card count as paid.
    const bool paid = sale.payType != PayType::StoreCredit;

    m_db.prepared("INSERT INTO Sale (ReceiptNo, ReceiptDate, CustID, SubTotal, Tax, Disc, ReceiptTotal, PayType, "
                  "TransNo, Paid, PostDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .with(receiptNo, day, customer->custId, t.subTotal(), t.tax(), t.discount(), t.total(),
            payTypeText(sale.payType), storedKey(sale.transNo), paid, day)
        .run();

    Statement& detail = m_db.prepared(
        "INSERT INTO SalesDetail (PartNo, Qty, Descp, Price, LineTotal, ReceiptNo) VALUES (?, ?, ?, ?, ?, ?)");
    // The same prepared statement is bound again and run once per ticket line.
    for (const TicketLine& line : t.lines())
        detail.with(storedKey(line.partNo), line.qty, line.description, line.unitPrice, line.lineTotal, receiptNo)
            .run();

    Statement& movement = m_db.prepared(
        "INSERT INTO InventoryCount (PartNo, TransCode, SaleDate, SaleQty, UPCNo) VALUES (?, ?, ?, ?, 0)");
    // Each line's quantity is recorded as a movement with SaleTransCode and UPCNo 0.
    for (const TicketLine& line : t.lines())
        movement.with(storedKey(line.partNo), SaleTransCode, day, line.qty).run();

    // Commit is the last step: any throw before it, from a refusal or a failed write, leaves the
    // transaction uncommitted.
    tx.commit();
    return RegisteredSale { receiptNo, at, customer->custId };
}

} // namespace varnel
