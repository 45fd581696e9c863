#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace varnel {

class Database;

// One employee as the set-up tab of the employee screen shows and stores it.
struct EmployeeRecord {
    QString empId;
    QString upc; // the 10-digit card number, or empty
    QString firstName;
    QString lastName;
    QString middleInitial;
    QString address;
    QString city;
    QString state;
    QString zip;
    QString phone;
    QString ssn; // ddd-dd-dddd (nine digits or ddd dd dddd are taken and written so)
    QDate birthDate;
    QDate hireDate;
    QString comments;
    QString picture; // full path of the picture file, or empty for the default picture
    bool inactive = false;
    bool male = false;
    bool female = false;
    QDate postDate; // the day the row was added or last changed
};

// The longest text each field keeps; the boxes take no more.
namespace employeeLimits {
inline constexpr int FirstName = 30;
inline constexpr int LastName = 30;
inline constexpr int MiddleInitial = 1;
inline constexpr int Address = 30;
inline constexpr int City = 20;
inline constexpr int State = 2;
inline constexpr int Zip = 10;
inline constexpr int Phone = 15;
inline constexpr int Ssn = 11;
inline constexpr int Upc = 10;
} // namespace employeeLimits

// What keeps the record from being stored (a required entry or date missing, a text too long, a
// social security number or card number not in its form), or empty.
QString employeeProblem(const EmployeeRecord& record);

// The employee pick lines ("JQS-5    John    Smith") and beside each its stored key.
struct EmployeePickList {
    QStringList lines;
    QStringList keys;
};

// What an action does to the employees who can open Employee Setup.
enum class KeeperChange { Remove, MakeInactive, TakeEmployeeSetup };

// Refuses (Refusal) an action that would leave the store without an active employee who has a
// log-in and the Employee Setup right, or that the logged-in user would do to the employee they
// are logged in as. empId is the employee acted on, actingUser the logged-in user name.
void guardEmployeeKeepers(Database& db, const QString& empId, const QString& actingUser, KeeperChange change);

// The employees of the store. Every method throws DbError when the store fails and Refusal when
// a rule refuses the operation; either way nothing has been written.
class EmployeeBook {
public:
    explicit EmployeeBook(Database& db)
        : m_db(db)
    {
    }

    // Every employee, inactive ones too, by ID.
    EmployeePickList pickList();

    // Claims the next employee number, in a transaction of its own, for the ID shown while a
    // new employee is typed.
    std::int64_t drawNumber();

    std::optional<EmployeeRecord> find(const QString& empId);

    // Adds a new employee and returns the ID it was stored under: record.empId when that is
    // free, else an ID composed from the names and the next number whose ID is free, drawn in
    // the same transaction.
    QString add(const EmployeeRecord& record);

    // Rewrites the stored employee empId from the record, its card number included; the ID
    // stays. Making the employee inactive is guarded as guardEmployeeKeepers says.
    void update(const QString& empId, const EmployeeRecord& record, const QString& actingUser);

    // Removes the employee together with its access rights and log-in accounts, so that nobody
    // logs in as an employee who is gone. Guarded as guardEmployeeKeepers says.
    void remove(const QString& empId, const QString& actingUser);

private:
    void checkRecord(const EmployeeRecord& record, const QString& ownId);
    bool idTaken(const QString& empId);

    Database& m_db;
};

} // namespace varnel
