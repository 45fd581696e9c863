#include "masterdata/customer_book.h"

#include "core/text.h"
#include "data/database.h"
#include "masterdata/masterdata_text.h"
#include "masterdata/person_rules.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace varnel {

namespace {

// Texts in the order the store sorts them (by code point, as their UTF-8 bytes compare).
// UTF-16 units keep that order except for the surrogates, which stand for code points above
// U+FFFF and so must sort after U+E000 to U+FFFF.
int codePointCompare(const QString& a, const QString& b)
{
    const auto weight = [](char16_t u) -> int {
        if (u >= 0xD800 && u <= 0xDFFF)
            return u + 0x2000;
        return u >= 0xE000 ? u - 0x800 : u;
    };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        if (x != y)
            return weight(x) < weight(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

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
    // Read as two runs already in name order: the active customers straight from the index the
    // sales screen's picker uses (no sort of the whole table, which took most of the screen's
    // opening on a big store), and the few inactive ones; then merged, as one ORDER BY would.
    struct Line {
        QString id;
        QString name;
    };
    const auto read = [](Statement& st) {
        std::vector<Line> lines;
        st.each([&](const RowCursor& row) { lines.push_back({ row.text(0), row.text(1) }); });
        return lines;
    };
    const std::vector<Line> active
        = read(m_db.prepared("SELECT CustID, CustName FROM Customer WHERE Inactive = 0 ORDER BY CustName, CustID"));
    const std::vector<Line> others
        = read(m_db.prepared("SELECT CustID, CustName FROM Customer WHERE Inactive <> 0 ORDER BY CustName, CustID"));
    const auto before = [](const Line& a, const Line& b) {
        const int byName = codePointCompare(a.name, b.name);
        return byName != 0 ? byName < 0 : QString::compare(a.id, b.id, Qt::CaseInsensitive) < 0;
    };
    std::vector<Line> all;
    all.reserve(active.size() + others.size());
    std::merge(active.begin(), active.end(), others.begin(), others.end(), std::back_inserter(all), before);

    CustomerPickList list;
    list.lines.reserve(qsizetype(all.size()));
    list.keys.reserve(qsizetype(all.size()));
    for (const Line& l : all) {
        list.lines << l.id + QLatin1String("   ") + l.name;
        list.keys << l.id;
    }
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
