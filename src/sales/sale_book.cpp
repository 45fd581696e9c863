#include "sales/sale_book.h"

#include "core/text.h"
#include "sales/sales_text.h"

#include <limits>

namespace varnel {

namespace {

// Receipt numbers have always been long integers; a typed number beyond that is not one.
constexpr std::int64_t MaxReceiptNo = std::numeric_limits<std::int32_t>::max();

constexpr int SaleTransCode = 88;

SaleCustomer customerFrom(const Statement& st)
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

SalePart partFrom(const Statement& st)
{
    SalePart p;
    p.partNo = st.text(0);
    p.descp = st.text(1);
    p.price = st.money(2);
    p.taxable = st.flag(3);
    p.taxRate = st.money(4);
    return p;
}

// A statement left standing on a row keeps its read snapshot open, and a later write on this
// connection would then fail against a store another counter has moved on. Every read here
// rewinds its statement when done.
struct Rewind {
    Statement& st;
    ~Rewind() { st.reset(); }
};

QStringList pickLines(Statement& st)
{
    Rewind rewind { st };
    QStringList lines;
    while (st.next())
        lines.append(st.text(0));
    return lines;
}

} // namespace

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
    const QString key = storedKey(upc);
    if (key.isEmpty())
        return std::nullopt;
    Statement& st = m_db.prepared("SELECT CustID, CustName, CustAdd, CustCity, CustState, CustZip, Comm FROM Customer "
                                  "WHERE UPCNo = ? AND Inactive = 0 LIMIT 1")
                        .with(key);
    Rewind rewind { st };
    return st.next() ? std::optional(customerFrom(st)) : std::nullopt;
}

std::optional<SaleCustomer> SaleBook::customerById(const QString& custId)
{
    const QString key = storedKey(custId);
    if (key.isEmpty())
        return std::nullopt;
    Statement& st = m_db.prepared("SELECT CustID, CustName, CustAdd, CustCity, CustState, CustZip, Comm FROM Customer "
                                  "WHERE CustID = ? AND Inactive = 0")
                        .with(key);
    Rewind rewind { st };
    return st.next() ? std::optional(customerFrom(st)) : std::nullopt;
}

std::optional<SalePart> SaleBook::partByUpc(const QString& upc)
{
    const QString key = storedKey(upc);
    if (key.isEmpty())
        return std::nullopt;
    Statement& st = m_db.prepared("SELECT PartNo, PartDescp, PartPrice, Taxable, TaxRate FROM Inventory "
                                  "WHERE UPCNo = ? AND Inactive = 0 LIMIT 1")
                        .with(key);
    Rewind rewind { st };
    return st.next() ? std::optional(partFrom(st)) : std::nullopt;
}

std::optional<SalePart> SaleBook::partByNo(const QString& partNo)
{
    const QString key = storedKey(partNo);
    if (key.isEmpty())
        return std::nullopt;
    Statement& st = m_db.prepared("SELECT PartNo, PartDescp, PartPrice, Taxable, TaxRate FROM Inventory "
                                  "WHERE PartNo = ? AND Inactive = 0")
                        .with(key);
    Rewind rewind { st };
    return st.next() ? std::optional(partFrom(st)) : std::nullopt;
}

SaleCompany SaleBook::company()
{
    Statement& st = m_db.prepared(
        "SELECT CompName, CompAdd, CompCity, CompState, CompPhone, PrtType FROM COMPANY ORDER BY rowid LIMIT 1");
    Rewind rewind { st };
    SaleCompany c;
    if (st.next()) {
        c.name = st.text(0);
        c.add = st.text(1);
        c.city = st.text(2);
        c.state = st.text(3);
        c.phone = st.text(4);
        c.prtType = st.text(5);
    }
    return c;
}

std::int64_t SaleBook::storedReceiptNo()
{
    Statement& st = m_db.prepared("SELECT coalesce(max(RecNo), 0) FROM ReceiptNo");
    Rewind rewind { st };
    return st.next() ? st.integer(0) : 0;
}

std::int64_t SaleBook::nextReceiptNo()
{
    return storedReceiptNo() + 1;
}

std::int64_t SaleBook::receiptNoToUse(const QString& shown, std::int64_t stored)
{
    std::int64_t no = stored + 1;
    const auto typed = wholeFromText(shown);
    if (typed && *typed > no && *typed <= MaxReceiptNo)
        no = *typed;

    Statement& taken = m_db.prepared("SELECT 1 FROM Sale WHERE ReceiptNo = ?").with(no);
    Rewind rewindTaken { taken };
    if (!taken.next())
        return no;
    // The number belongs to a sale already (typed by hand, or the counter lags behind sales that
    // came in another way). The first free number above the counter keeps the sequence going.
    const std::int64_t start = stored + 1;
    Statement& free = m_db.prepared("SELECT ?1 WHERE NOT EXISTS (SELECT 1 FROM Sale WHERE ReceiptNo = ?1) "
                                    "UNION ALL "
                                    "SELECT min(s.ReceiptNo) + 1 FROM Sale s WHERE s.ReceiptNo >= ?1 "
                                    "AND NOT EXISTS (SELECT 1 FROM Sale t WHERE t.ReceiptNo = s.ReceiptNo + 1) "
                                    "LIMIT 1")
                          .with(start);
    Rewind rewindFree { free };
    free.next();
    return free.integer(0);
}

std::optional<SaleCustomer> SaleBook::resolveCustomer(const SaleRecord& sale, QString& why)
{
    // A typed or scanned UPC names the customer even when one is picked as well. When it names
    // nobody the sale is refused rather than charged to whoever was found before.
    if (!storedKey(sale.customerUpc).isEmpty()) {
        auto customer = customerByUpc(sale.customerUpc);
        if (!customer)
            why = salesText::unknownCustomerUpc(storedKey(sale.customerUpc));
        return customer;
    }
    auto customer = customerById(sale.custId);
    if (!customer)
        why = storedKey(sale.custId).isEmpty() ? salesText::noCustomer()
                                               : salesText::unknownCustomerId(storedKey(sale.custId));
    return customer;
}

QString SaleBook::validate(const SaleRecord& sale)
{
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
        throw SaleRefused(salesText::noCustomer());
    if (sale.payType == PayType::None)
        throw SaleRefused(salesText::noPayType());

    Transaction tx(m_db);
    // Looked up again inside the transaction: the customer may have been made inactive since
    // the screen showed them.
    QString why;
    const auto customer = resolveCustomer(sale, why);
    if (!customer)
        throw SaleRefused(why);

    const std::int64_t receiptNo = receiptNoToUse(sale.shownReceiptNo, storedReceiptNo());
    const QDateTime at = sale.now.isValid() ? sale.now : QDateTime::currentDateTime();
    const QDate day = at.date();
    const Ticket& t = sale.ticket;
    const bool paid = sale.payType != PayType::StoreCredit;

    m_db.prepared("INSERT INTO Sale (ReceiptNo, ReceiptDate, CustID, SubTotal, Tax, Disc, ReceiptTotal, PayType, "
                  "TransNo, Paid, PostDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .with(receiptNo, day, customer->custId, t.subTotal(), t.tax(), t.discount(), t.total(),
            payTypeText(sale.payType), storedKey(sale.transNo), paid, day)
        .run();

    Statement& detail = m_db.prepared(
        "INSERT INTO SalesDetail (PartNo, Qty, Descp, Price, LineTotal, ReceiptNo) VALUES (?, ?, ?, ?, ?, ?)");
    for (const TicketLine& line : t.lines())
        detail.with(storedKey(line.partNo), line.qty, line.description, line.unitPrice, line.lineTotal, receiptNo)
            .run();

    Statement& movement = m_db.prepared(
        "INSERT INTO InventoryCount (PartNo, TransCode, SaleDate, SaleQty, UPCNo) VALUES (?, ?, ?, ?, 0)");
    for (const TicketLine& line : t.lines())
        movement.with(storedKey(line.partNo), SaleTransCode, day, line.qty).run();

    m_db.prepared("UPDATE ReceiptNo SET RecNo = ?").with(receiptNo).run();
    if (m_db.changes() == 0)
        m_db.prepared("INSERT INTO ReceiptNo (RecNo) VALUES (?)").with(receiptNo).run();

    tx.commit();
    return RegisteredSale { receiptNo, at, customer->custId };
}

} // namespace varnel
