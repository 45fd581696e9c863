#pragma once

#include "data/access_rights.h"

#include <QString>
#include <optional>

namespace varnel {

class Database;

// What the access tab shows for an employee: the rights row, if any, and whether a log-in exists.
struct EmployeeAccess {
    std::optional<AccessRights> rights;
    bool hasLogin = false;
};

// How a save of rights and log-in came out.
enum class AccessSaved {
    Added, // the employee had neither rights nor a log-in; both were made
    Updated, // existing rights or log-in were changed
};

// Who may open which screen, and the log-in accounts. The user name of an account is the
// employee ID, so that the main menu finds the rights of whoever logs in. Passwords are kept as
// Argon2id hashes only. Every method throws DbError when the store fails and Refusal when a rule
// refuses; either way nothing has been written.
class AccessBook {
public:
    explicit AccessBook(Database& db)
        : m_db(db)
    {
    }

    EmployeeAccess find(const QString& empId);

    // Writes the employee's eight rights (in column order) and, when password is not empty, the
    // log-in's password; an employee without a log-in gets one named by its ID. Existing rows
    // are updated, missing ones added. Refused for no employee or one not in the store, when a
    // log-in would be made without a password and newLoginNeedsPassword is set, and when taking
    // Employee Setup away is guarded against (guardEmployeeKeepers). The password is hashed
    // before the write begins.
    AccessSaved save(const QString& empId, const AccessRights& rights, const QString& password,
        const QString& actingUser, bool newLoginNeedsPassword = true);

private:
    Database& m_db;
};

} // namespace varnel
