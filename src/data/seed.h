#pragma once

#include "data/store.h"

#include <QString>
#include <functional>

namespace varnel {

// Creates a new, empty store for a real shop: tables, counters, inventory types and the
// employee ADMIN with every right and a log-in. Then furnish, when given, fills the store in the
// same transaction (a demo store is furnished through the books). The store is made whole or
// not at all: when anything throws, its files are removed again and the exception goes on.
// Refuses a directory that already holds a store.
void createStore(const StoreDir& dir, const QString& adminPassword, const std::function<void(Database&)>& furnish = {});

// Adds an employee with a log-in under the employee ID and the given rights, in the order of
// EmployeeAccess (Barcode, Company, Customer, Database, Employee, Inventory, Reports, Store Front).
void addEmployeeWithLogin(Database& db, const QString& empId, const QString& firstName, const QString& lastName,
    const QString& password, const bool (&rights)[8]);

// The EAN-13 check digit for twelve digits.
int ean13CheckDigit(const QString& twelveDigits);

} // namespace varnel
