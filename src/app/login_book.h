#pragma once

#include <QString>
#include <array>
#include <optional>

namespace varnel {

class Database;

// The user name as the Login table keeps it when name and password match, else nothing.
// The name compares without regard to letter case and trailing blanks (the box upper-cases what
// is typed, a pasted name may not be); the password compares exactly against its stored hash.
// Throws DbError when the store cannot be read.
std::optional<QString> checkLogin(Database& db, const QString& userName, const QString& password);

// The screens an employee may open, in the column order of EmployeeAccess.
enum class Right { Barcode, Company, Customer, DBMaintenance, Employee, Inventory, Reports, StoreFront };
inline constexpr int RightCount = 8;
using AccessRights = std::array<bool, RightCount>;

// The first eight columns of the user's EmployeeAccess row, read by position: the employee
// screen writes the row in that order. A user without a row gets no rights at all. Throws DbError.
AccessRights readAccessRights(Database& db, const QString& userName);

} // namespace varnel
