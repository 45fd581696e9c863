#include "app/login_book.h"

#include "core/text.h"
#include "data/database.h"
#include "data/passwords.h"

namespace varnel {

std::optional<QString> checkLogin(Database& db, const QString& userName, const QString& password)
{
    const auto row = db.prepared("SELECT UserName, Pwd FROM Login WHERE UserName = ?").with(storedKey(userName)).one();
    if (!row || !verifyPassword(password, row->text(1)))
        return std::nullopt;
    return row->text(0);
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

} // namespace varnel
