#include "register/register_book.h"

#include "core/text.h"
#include "data/database.h"

namespace varnel {

Money endingBalance(Money beginning, const CashTotals& totals)
{
    return beginning + totals.cash + totals.credit - totals.storeCredit;
}

std::optional<Money> beginningCashFromText(const QString& text)
{
    return typedAmount(text, AmountSign::NotNegative);
}

bool RegisterBook::isOpen(const QString& transNo)
{
    const QString key = storedKey(transNo);
    if (key.isEmpty())
        return false;
    return m_db.prepared("SELECT count(*) FROM CashRegister WHERE TransNo = ?").with(key).scalar() != 0;
}

QString RegisterBook::openRegister(const QString& cashier, Money beginning)
{
    Transaction tx(m_db);
    const std::int64_t number = m_db.nextNumber(Counter::Transaction);
    const QString transNo = storedKey(cashier) + QLatin1Char('-') + QString::number(number);
    m_db.prepared("INSERT INTO CashRegister (TransNo, BeginningTotal) VALUES (?, ?)").with(transNo, beginning).run();
    tx.commit();
    return transNo;
}

CashTotals RegisterBook::sumSalesByPayType(const QString& transNo)
{
    return sums(storedKey(transNo));
}

CashTotals RegisterBook::sums(const QString& transNo)
{
    // Pay types compare exactly: PayType has no NOCASE collation, so "cash" adds nothing.
    // SUM fails with "integer overflow" once a total passes 64 bits, which sales stored before
    // amounts were bounded can reach, and a register must close all the same: each total is
    // summed as its high and low 32 bits, sums that cannot overflow, and put together here.
    Statement& st = m_db.prepared("SELECT PayType, SUM(ReceiptTotal / 4294967296), SUM(ReceiptTotal % 4294967296) "
                                  "FROM Sale WHERE TransNo = ? "
                                  "AND PayType IN ('Cash', 'Credit Card', 'Store Credit') GROUP BY PayType");
    CashTotals totals;
    st.with(transNo).each([&totals](const RowCursor& row) {
        const QString payType = row.text(0);
        const Money sum = Money::clamped(__int128(row.integer(1)) * 4294967296 + row.integer(2));
        if (payType == QLatin1String("Cash"))
            totals.cash = sum;
        else if (payType == QLatin1String("Credit Card"))
            totals.credit = sum;
        else if (payType == QLatin1String("Store Credit"))
            totals.storeCredit = sum;
    });
    return totals;
}

ClosingFigures RegisterBook::closeRegister(const QString& transNo, const QDate& postDate)
{
    const QString key = storedKey(transNo);
    Transaction tx(m_db);
    const auto opening = m_db.prepared("SELECT BeginningTotal FROM CashRegister WHERE TransNo = ?").with(key).one();
    if (!opening)
        throw Refusal(QStringLiteral("There is no opening record for the register transaction \"%1\".").arg(key),
            Refusal::Subject::Register);
    // An opening stored without a count by older versions reads as a count of 0.
    const Money beginning = opening->money(0);

    const CashTotals totals = sums(key);
    const ClosingFigures figures { beginning, totals.cash, totals.credit, totals.storeCredit,
        endingBalance(beginning, totals) };
    m_db.prepared("UPDATE CashRegister SET BeginningTotal = ?, TotalCash = ?, TotalCredit = ?, "
                  "TotalStoreCredit = ?, EndingTotal = ?, PostDate = ? WHERE TransNo = ?")
        .with(figures.beginning, figures.cash, figures.credit, figures.storeCredit, figures.ending, postDate, key)
        .run();
    tx.commit();
    return figures;
}

} // namespace varnel
