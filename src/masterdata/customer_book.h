#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace varnel {

class Database;

// One customer as the customer screen shows and stores it.
struct CustomerRecord {
    QString custId;
    QString upc; // the 10-digit card number, or empty
    QString name;
    QString address;
    QString city;
    QString state;
    QString zip;
    QString phone;
    QString fax;
    QString email;
    bool creditHold = false;
    Money creditLimit;
    QString comment;
    bool inactive = false;
    QDate postDate; // the day the customer was added
};

// The longest text each field keeps; the boxes take no more.
namespace customerLimits {
inline constexpr int Name = 30;
inline constexpr int Address = 30;
inline constexpr int City = 20;
inline constexpr int State = 2;
inline constexpr int Zip = 10;
inline constexpr int Phone = 15;
inline constexpr int Fax = 15;
inline constexpr int Email = 50;
inline constexpr int Upc = 10;
inline constexpr int Comment = 250;
} // namespace customerLimits

// The credit limit box read as every money box reads it (an amount from 0 to MaxTypedAmount);
// empty is 0. Anything else is nothing.
std::optional<Money> creditLimitFromText(const QString& text);
// The credit limit as the box shows a picked customer's: empty for 0, else plain ("150", "99.5").
QString creditLimitText(Money limit);

// What keeps the record from being stored (a required entry missing, a text too long, a card
// number that is not one, a credit limit below 0), or empty.
QString customerProblem(const CustomerRecord& record);

// The customer pick lines ("JTH-42   John Smith") and beside each its stored key.
struct CustomerPickList {
    QStringList lines;
    QStringList keys;
};

// The customers of the store. Every method throws DbError when the store fails and Refusal when
// a rule refuses the operation; either way nothing has been written.
class CustomerBook {
public:
    explicit CustomerBook(Database& db)
        : m_db(db)
    {
    }

    // Every customer, inactive ones too, by name.
    CustomerPickList pickList();

    // Claims the next customer number, in a transaction of its own, for the ID shown while a
    // new customer is typed. A number claimed and never saved is simply not used.
    std::int64_t drawNumber();

    std::optional<CustomerRecord> find(const QString& custId);

    // Adds a new customer and returns the ID it was stored under: record.custId when that is
    // free, else (taken meanwhile, or never drawn) an ID composed from the name and the next
    // number whose ID is free, drawn in the same transaction. CompID is "crsk".
    QString add(const CustomerRecord& record);

    // Rewrites the stored customer custId from the record; its ID, CompID and PostDate stay.
    void update(const QString& custId, const CustomerRecord& record);

    // Removes the customer's own row; sales that name it stay.
    void remove(const QString& custId);

private:
    void checkRecord(const CustomerRecord& record, const QString& ownId);
    bool idTaken(const QString& custId);

    Database& m_db;
};

} // namespace varnel
