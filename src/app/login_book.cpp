#include "app/login_book.h"

#include "core/text.h"
#include "data/database.h"
#include "data/passwords.h"

namespace varnel {

namespace {

// The hash of a password nobody has, made with the same limits as every stored one: a name
// without an account is checked against it, so the answer takes as long as for a real one.
const char* const NoAccountHash
    = "$argon2id$v=19$m=65536,t=2,p=1$yrbNxzTEcKFhmNbqvNqcfg$iBOWGQszdEdDTy1gnLql719BGDT03CzCFQfcNGfXhJc";

struct Account {
    QString userName;
    QString hash;
    QString empId;
};

std::optional<Account> findAccount(Database& db, const QString& userName)
{
    const auto row
        = db.prepared("SELECT UserName, Pwd, EmpID FROM Login WHERE UserName = ?").with(storedKey(userName)).one();
    if (!row)
        return std::nullopt;
    return Account { row->text(0), row->text(1), row->text(2) };
}

} // namespace

LoginCheck verifyLogin(Database& db, const QString& userName, const QString& password)
{
    const std::optional<Account> account = findAccount(db, userName);
    if (!account) {
        verifyPassword(password, QString::fromLatin1(NoAccountHash));
        return {};
    }
    if (!verifyPassword(password, account->hash))
        return {};

    // An account belongs to an employee: one who has left, or was removed, does not get in.
    const QString empId = account->empId.isEmpty() ? account->userName : account->empId;
    const auto employee = db.prepared("SELECT Inactive FROM Employee WHERE EmpID = ?").with(empId).one();
    if (!employee)
        return { LoginCheck::Outcome::Removed, account->userName };
    if (employee->flag(0))
        return { LoginCheck::Outcome::Inactive, account->userName };
    return { LoginCheck::Outcome::Accepted, account->userName };
}

std::optional<QString> checkLogin(Database& db, const QString& userName, const QString& password)
{
    const LoginCheck check = verifyLogin(db, userName, password);
    if (check.outcome != LoginCheck::Outcome::Accepted)
        return std::nullopt;
    return check.userName;
}

QString loginRefusedText(const LoginCheck& check)
{
    switch (check.outcome) {
    case LoginCheck::Outcome::Inactive:
        return QStringLiteral("%1 is marked as no longer employed (Inactive) and cannot log in. Someone with Employee "
                              "Setup can make the employee active again.")
            .arg(check.userName);
    case LoginCheck::Outcome::Removed:
        return QStringLiteral("The employee of the log-in %1 is no longer in the store, so it cannot log in.")
            .arg(check.userName);
    case LoginCheck::Outcome::Accepted:
    case LoginCheck::Outcome::Wrong:
        break;
    }
    return QStringLiteral("Incorrect User Name or Password!");
}

AccessRights readAccessRights(Database& db, const QString& userName)
{
    AccessRights rights {};
    // The rights in the order of the menu's buttons; the menu reads them by position.
    const auto row = db.prepared("SELECT BarcodeSetup, CompanySetup, CustomerSetup, DBMaintenance, EmployeeSetup, "
                                 "InventorySetup, Reports, StoreFront FROM EmployeeAccess WHERE EmpID = ?")
                         .with(storedKey(userName))
                         .one();
    if (!row)
        return rights;
    for (int i = 0; i < RightCount; ++i)
        rights[size_t(i)] = !row->isNull(i) && row->flag(i);
    return rights;
}

std::optional<Right> rightForScreen(const QString& screenName)
{
    struct ScreenRight {
        const char* screen;
        Right right;
    };
    // The sales screen is reached through the register, and needs the same right.
    static const ScreenRight Needed[] = {
        { "CashRegister", Right::StoreFront },
        { "StoreFront", Right::StoreFront },
        { "Customer", Right::Customer },
        { "InvMaint", Right::Inventory },
        { "Company", Right::Company },
        { "Reports", Right::Reports },
        // The dated sales reports, opened from the report catalogue.
        { "SalesReport", Right::Reports },
        { "SalesItem", Right::Reports },
        { "SaleTax", Right::Reports },
        { "Employee", Right::Employee },
        { "Barcode", Right::Barcode },
        { "DBMain", Right::DBMaintenance },
        // Opened from the maintenance menu; the preview from the report screens.
        { "Backup", Right::DBMaintenance },
        { "DBCleanup", Right::DBMaintenance },
        { "ReportPreview", Right::Reports },
    };
    for (const ScreenRight& s : Needed) {
        if (screenName == QLatin1String(s.screen))
            return s.right;
    }
    return std::nullopt;
}

PasswordChange changePassword(Database& db, const QString& userName, const QString& current, const QString& newPassword)
{
    if (newPassword.isEmpty())
        throw Refusal(QStringLiteral("The new password may not be empty."), Refusal::Subject::General);
    const QString name = storedKey(userName);
    const std::optional<Account> account = findAccount(db, name);
    if (!account) {
        verifyPassword(current, QString::fromLatin1(NoAccountHash));
        return PasswordChange::UnknownUser;
    }
    // Both compare exactly: an account found only because names compare without regard to
    // letter case is not the one named.
    if (account->userName != name || !verifyPassword(current, account->hash))
        return PasswordChange::NotMatching;

    // Hashed before the write lock is taken: the hashing takes a noticeable moment.
    const QString hash = hashPassword(newPassword);
    Transaction tx(db);
    // Only over the password that was checked: a change made meanwhile is not overwritten.
    db.prepared("UPDATE Login SET Pwd = ? WHERE UserName = ? AND Pwd = ?")
        .with(hash, account->userName, account->hash)
        .run();
    if (db.changes() != 1)
        throw Refusal(QStringLiteral("The password of %1 was changed meanwhile from another place; nothing was "
                                     "changed. Try again with the current password.")
                          .arg(account->userName),
            Refusal::Subject::Record);
    tx.commit();
    return PasswordChange::Changed;
}

} // namespace varnel
