#pragma once

#include <QString>
#include <array>

namespace varnel {

// The screens an employee may open, in the column order of EmployeeAccess. The rights are read
// and written by position in this order, by the main menu and by the employee screen alike.
enum class Right { Barcode, Company, Customer, DBMaintenance, Employee, Inventory, Reports, StoreFront };
inline constexpr int RightCount = 8;
using AccessRights = std::array<bool, RightCount>;

inline bool holds(const AccessRights& rights, Right right)
{
    return rights[size_t(right)];
}

// The caption of the right's box on the employee screen.
inline QString rightCaption(Right right)
{
    static const char* const Captions[RightCount] = { "Barcode Setup", "Company Setup", "Customer Setup",
        "Database Maintaince", "Employee Setup", "Inventory Setup", "Reports", "StoreFront" };
    return QString::fromLatin1(Captions[int(right)]);
}

} // namespace varnel
