#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace varnel {

class Database;

// A shift's sales added up per pay type. Pay types other than these three add nothing.
struct CashTotals {
    Money cash; // "Cash"
    Money credit; // "Credit Card"
    Money storeCredit; // "Store Credit"
};

// What closing a register stores and shows.
struct ClosingFigures {
    Money beginning;
    Money cash;
    Money credit;
    Money storeCredit;
    Money ending;
};

// Credit card sales count into the ending balance; store credit is the only amount taken off,
// because it brought no money into the drawer.
Money endingBalance(Money beginning, const CashTotals& totals);

// The beginning cash count as typed: an amount the money boxes take, not below zero. Anything
// else is no count, and the register must not be opened with it.
std::optional<Money> beginningCashFromText(const QString& text);

// The register transactions of the store: opening with a counted beginning cash, the sales per
// pay type, and the closing figures. Every method throws DbError when the store cannot be read
// or written; a method that writes has then written nothing.
class RegisterBook {
public:
    explicit RegisterBook(Database& db)
        : m_db(db)
    {
    }

    // True when the transaction number has an opening record. A register that has been closed
    // keeps its record, so this stays true: showing the screen again closes it again.
    bool isOpen(const QString& transNo);

    // Takes the next number of the transaction counter and stores the opening record under
    // cashier + "-" + number, all in one transaction. Returns the new transaction number.
    QString openRegister(const QString& cashier, Money beginning);

    CashTotals sumSalesByPayType(const QString& transNo);

    // Adds up the transaction's sales and stores them with the ending balance and the post date
    // in its record, in one transaction. A transaction number without a record is refused.
    ClosingFigures closeRegister(const QString& transNo, const QDate& postDate);

private:
    CashTotals sums(const QString& transNo);
    Database& m_db;
};

} // namespace varnel
