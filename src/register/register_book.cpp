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

namespace registerText {
QString beginningCashNotAmount()
{
    return typedAmountRule(QStringLiteral("Beginning Cash Count"))
        + QStringLiteral(" The register has not been opened.");
}
QString registerClosed()
{
    return QStringLiteral("The register has been close");
}
QString printQuestion()
{
    return QStringLiteral("Print Cash Receipts?");
}
QString openFailed(const QString& why)
{
    return QStringLiteral("The register has not been opened and nothing was stored: %1").arg(why);
}
QString closeFailed(const QString& why)
{
    return QStringLiteral("The register has not been closed and nothing was stored: %1").arg(why);
}
} // namespace registerText

bool RegisterBook::isOpen(const QString& transNo)
{
    const QString key = storedKey(transNo);
    if (key.isEmpty())
        return false;
    Statement& st = m_db.prepared("SELECT 1 FROM CashRegister WHERE TransNo = ?").with(key);
    const bool found = st.next();
    st.reset();
    return found;
}

QString RegisterBook::openRegister(const QString& cashier, Money beginning)
{
    Transaction tx(m_db);
    Statement& counter = m_db.prepared("SELECT rowid, TransNo FROM TransActionNo ORDER BY rowid LIMIT 1");
    if (!counter.next())
        throw DbError(DbError::Kind::Statement,
            QStringLiteral("The transaction counter (table TransActionNo) has no row, so no number can be made."));
    const std::int64_t row = counter.integer(0);
    const std::int64_t number = counter.integer(1) + 1;
    counter.reset();

    const QString transNo = storedKey(cashier) + QLatin1Char('-') + QString::number(number);
    m_db.prepared("UPDATE TransActionNo SET TransNo = ? WHERE rowid = ?").with(number, row).run();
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
    st.with(transNo);
    CashTotals totals;
    while (st.next()) {
        const QString payType = st.text(0);
        const Money sum = Money::clamped(__int128(st.integer(1)) * 4294967296 + st.integer(2));
        if (payType == QLatin1String("Cash"))
            totals.cash = sum;
        else if (payType == QLatin1String("Credit Card"))
            totals.credit = sum;
        else if (payType == QLatin1String("Store Credit"))
            totals.storeCredit = sum;
    }
    return totals;
}

ClosingFigures RegisterBook::closeRegister(const QString& transNo, const QDate& postDate)
{
    const QString key = storedKey(transNo);
    Transaction tx(m_db);
    Statement& opening = m_db.prepared("SELECT BeginningTotal FROM CashRegister WHERE TransNo = ?").with(key);
    if (!opening.next())
        throw DbError(DbError::Kind::Statement,
            QStringLiteral("There is no opening record for the register transaction \"%1\".").arg(key));
    // An opening stored without a count by older versions reads as a count of 0.
    const Money beginning = opening.money(0);
    opening.reset();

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
