#pragma once

#include "data/store.h"

#include <QString>

namespace varnel {

// Creates a new, empty store for a real shop: tables, counters, inventory types and the
// employee ADMIN with every right and a log-in. Refuses a directory that already holds a store.
void createStore(const StoreDir& dir, const QString& adminPassword);

// Creates a demo store: the same, plus a company record, parts with stock, customers with
// UPC cards, and a cashier CASHIER (password "cashier") who may only use the store front.
// ADMIN's password is "admin".
void createDemoStore(const StoreDir& dir);

// Adds an employee with a log-in under the employee ID and the given rights, in the order of
// EmployeeAccess (Barcode, Company, Customer, Database, Employee, Inventory, Reports, Store Front).
void addEmployeeWithLogin(Database& db, const QString& empId, const QString& firstName, const QString& lastName,
    const QString& password, const bool (&rights)[8]);

// The EAN-13 check digit for twelve digits.
int ean13CheckDigit(const QString& twelveDigits);

} // namespace varnel
