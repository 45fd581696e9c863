#include "masterdata/customer_book.h"

#include "core/text.h"
#include "data/database.h"
#include "masterdata/masterdata_text.h"
#include "masterdata/person_rules.h"

namespace varnel {

namespace {

// Which box a refusal is about, so the screen can put the focus there.
Refusal::Subject problemSubject(const QString& problem, const QString& upc, bool badLimit)
{
    if (problem == cardNumberProblem(upc))
        return Refusal::Subject::Key;
    if (badLimit && problem == masterdataText::customerBadCreditLimit())
        return Refusal::Subject::Amount;
    return Refusal::Subject::General;
}

} // namespace

std::optional<Money> creditLimitFromText(const QString& text)
{
    // An empty box is no limit at all, which the store keeps as 0.
    if (text.trimmed().isEmpty())
        return Money();
    return typedAmount(text, AmountSign::NotNegative);
}

QString creditLimitText(Money limit)
{
    return limit.isZero() ? QString() : moneyText(limit);
}

QString customerProblem(const CustomerRecord& r)
{
    // Blanks alone are no entry: a record of blanks could not be found or told apart.
    for (const QString* required : { &r.name, &r.address, &r.city, &r.state, &r.zip, &r.phone }) {
        if (required->trimmed().isEmpty())
            return masterdataText::customerRequired();
    }
    struct Limit {
        const QString* text;
        const char* caption;
        int most;
    };
    const Limit limits[] = {
        { &r.name, "The name", customerLimits::Name },
        { &r.address, "The address", customerLimits::Address },
        { &r.city, "The city", customerLimits::City },
        { &r.state, "The state", customerLimits::State },
        { &r.zip, "The zip code", customerLimits::Zip },
        { &r.phone, "The phone number", customerLimits::Phone },
        { &r.fax, "The fax number", customerLimits::Fax },
        { &r.email, "The e-mail address", customerLimits::Email },
    };
    for (const Limit& l : limits) {
        const QString problem = tooLongText(QString::fromLatin1(l.caption), *l.text, l.most);
        if (!problem.isEmpty())
            return problem;
    }
    if (r.comment.size() > customerLimits::Comment)
        return masterdataText::customerTooLongComment(int(r.comment.size()));
    const QString card = cardNumberProblem(r.upc);
    if (!card.isEmpty())
        return card;
    if (r.creditLimit < Money() || r.creditLimit > MaxTypedAmount)
        return masterdataText::customerBadCreditLimit();
    return {};
}

CustomerPickList CustomerBook::pickList()
{
    CustomerPickList list;
    m_db.prepared("SELECT CustID || '   ' || CustName, CustID FROM Customer ORDER BY CustName, CustID")
        .each([&](const RowCursor& row) {
            list.lines << row.text(0);
            list.keys << row.text(1);
        });
    return list;
}

std::int64_t CustomerBook::drawNumber()
{
    Transaction tx(m_db);
    const std::int64_t n = m_db.nextNumber(Counter::Customer);
    tx.commit();
    return n;
}

std::optional<CustomerRecord> CustomerBook::find(const QString& custId)
{
    const auto row = m_db.prepared("SELECT CustID, UPCNo, CustName, CustAdd, CustCity, CustState, CustZip, CustPhone, "
                                   "CustFax, CustEmail, CreditHold, CreditLimit, Comm, Inactive, PostDate "
                                   "FROM Customer WHERE CustID = ?")
                         .with(storedKey(custId))
                         .one();
    if (!row)
        return std::nullopt;
    CustomerRecord r;
    r.custId = row->text(0);
    r.upc = row->text(1);
    r.name = row->text(2);
    r.address = row->text(3);
    r.city = row->text(4);
    r.state = row->text(5);
    r.zip = row->text(6);
    r.phone = row->text(7);
    r.fax = row->text(8);
    r.email = row->text(9);
    r.creditHold = row->flag(10);
    r.creditLimit = row->money(11);
    r.comment = row->text(12);
    r.inactive = row->flag(13);
    r.postDate = row->date(14);
    return r;
}

bool CustomerBook::idTaken(const QString& custId)
{
    return m_db.prepared("SELECT count(*) FROM Customer WHERE CustID = ?").with(custId).scalar() != 0;
}

void CustomerBook::checkRecord(const CustomerRecord& record, const QString& ownId)
{
    const QString problem = customerProblem(record);
    if (!problem.isEmpty())
        throw Refusal(problem,
            problemSubject(problem, record.upc, record.creditLimit < Money() || record.creditLimit > MaxTypedAmount));
    // The sales screen's scan must find one customer: a card belongs to one active customer.
    if (record.upc.isEmpty() || record.inactive)
        return;
    const auto other = m_db.prepared("SELECT CustID FROM Customer WHERE UPCNo = ? AND Inactive = 0 AND CustID <> ? "
                                     "ORDER BY CustID")
                           .with(record.upc, ownId)
                           .one();
    if (other)
        throw Refusal(masterdataText::customerCardTaken(record.upc, other->text(0)), Refusal::Subject::Key);
}

QString CustomerBook::add(const CustomerRecord& record)
{
    Transaction tx(m_db);
    QString custId = storedKey(record.custId);
    checkRecord(record, custId);
    // The shown ID came from the counter, but another back office, or a counter restored from
    // an older copy, may have stored it since: the next free number is drawn here, inside the
    // write, so the customer never lands on somebody else's ID.
    while (custId.isEmpty() || idTaken(custId))
        custId = composeCustomerId(record.name, m_db.nextNumber(Counter::Customer));
    m_db.prepared("INSERT INTO Customer (CustID, UPCNo, CustName, CustAdd, CustCity, CustState, CustZip, CustPhone, "
                  "CustFax, CustEmail, CreditHold, CreditLimit, Comm, Inactive, CompID, PostDate) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'crsk', ?)")
        .with(custId, record.upc, record.name, record.address, record.city, record.state, record.zip, record.phone,
            record.fax, record.email, record.creditHold, record.creditLimit, record.comment, record.inactive,
            record.postDate)
        .run();
    tx.commit();
    return custId;
}

void CustomerBook::update(const QString& custId, const CustomerRecord& record)
{
    const QString id = storedKey(custId);
    if (id.isEmpty())
        throw Refusal(masterdataText::customerNoneChosen(QStringLiteral("change")), Refusal::Subject::Record);
    Transaction tx(m_db);
    checkRecord(record, id);
    m_db.prepared("UPDATE Customer SET UPCNo = ?, CustName = ?, CustAdd = ?, CustCity = ?, CustState = ?, "
                  "CustZip = ?, CustPhone = ?, CustFax = ?, CustEmail = ?, CreditHold = ?, CreditLimit = ?, "
                  "Comm = ?, Inactive = ? WHERE CustID = ?")
        .with(record.upc, record.name, record.address, record.city, record.state, record.zip, record.phone, record.fax,
            record.email, record.creditHold, record.creditLimit, record.comment, record.inactive, id)
        .run();
    if (m_db.changes() != 1)
        throw Refusal(masterdataText::customerNotThere(id), Refusal::Subject::Record);
    tx.commit();
}

void CustomerBook::remove(const QString& custId)
{
    const QString id = storedKey(custId);
    if (id.isEmpty())
        throw Refusal(masterdataText::customerNoneChosen(QStringLiteral("remove")), Refusal::Subject::Record);
    Transaction tx(m_db);
    m_db.prepared("DELETE FROM Customer WHERE CustID = ?").with(id).run();
    if (m_db.changes() != 1)
        throw Refusal(masterdataText::customerNotThere(id), Refusal::Subject::Record);
    tx.commit();
}

} // namespace varnel
