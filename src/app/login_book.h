#pragma once

#include "data/access_rights.h"

#include <QString>
#include <optional>

namespace varnel {

class Database;

// What a log-in attempt came to. The employee's standing is only told once the password was
// right, so a wrong guess learns nothing about the account.
struct LoginCheck {
    enum class Outcome {
        Accepted,
        Wrong, // no such user name, or the password does not match
        Inactive, // the employee of the account is marked inactive
        Removed, // the account's employee is no longer in the store
    };
    Outcome outcome = Outcome::Wrong;
    QString userName; // as the Login table keeps it; empty when Wrong
};

// Checks a user name and password. The name compares without regard to letter case and trailing
// blanks (the box upper-cases what is typed, a pasted name may not be); the password compares
// exactly against its stored Argon2id hash. Exactly one hash check is made, also for a name
// that has no account, so the time taken does not tell whether the name exists. Throws DbError
// when the store cannot be read.
LoginCheck verifyLogin(Database& db, const QString& userName, const QString& password);

// The user name as the Login table keeps it when the log-in is accepted, else nothing.
std::optional<QString> checkLogin(Database& db, const QString& userName, const QString& password);

// What the log-in screen tells a person whose password was right but who may not log in.
QString loginRefusedText(const LoginCheck& check);

// The first eight columns of the user's EmployeeAccess row, read by position: the employee
// screen writes the row in that order. A user without a row gets no rights at all. Throws DbError.
AccessRights readAccessRights(Database& db, const QString& userName);

// The right a screen needs, by the screen manager's name of the screen ("Customer",
// "CashRegister"); nothing for the screens everyone may open.
std::optional<Right> rightForScreen(const QString& screenName);

// Changing the password of a log-in account given its user name and current password.
enum class PasswordChange {
    Changed,
    UnknownUser, // no account has that user name
    NotMatching, // the user name differs in letter case from the account's, or the password is not its own
};

// Replaces the password of the account named userName when current is its password. The user
// name is taken without its trailing blanks and must equal the stored one exactly, as the
// password must. The new password is stored as an Argon2id hash; one hash check and one hashing
// are made, neither inside the write. Throws Refusal when the new password is empty or the
// account's password was changed by someone else meanwhile (nothing is written then), DbError
// when the store fails.
PasswordChange changePassword(
    Database& db, const QString& userName, const QString& current, const QString& newPassword);

} // namespace varnel
