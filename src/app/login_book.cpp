#include "app/login_book.h"

#include "core/text.h"
#include "data/database.h"
#include "data/passwords.h"

namespace varnel {

std::optional<QString> checkLogin(Database& db, const QString& userName, const QString& password)
{
    // One-off statements: a kept one left on its row would hold a read snapshot open for the
    // rest of the run.
    Statement st = db.prepare("SELECT UserName, Pwd FROM Login WHERE UserName = ?");
    st.with(storedKey(userName));
    if (!st.next())
        return std::nullopt;
    const QString storedName = st.text(0);
    const QString hash = st.text(1);
    if (!verifyPassword(password, hash))
        return std::nullopt;
    return storedName;
}

AccessRights readAccessRights(Database& db, const QString& userName)
{
    AccessRights rights {};
    Statement st = db.prepare("SELECT * FROM EmployeeAccess WHERE EmpID = ?");
    st.with(storedKey(userName));
    if (!st.next())
        return rights;
    for (int i = 0; i < RightCount && i < st.columnCount(); ++i)
        rights[size_t(i)] = !st.isNull(i) && st.flag(i);
    return rights;
}

} // namespace varnel
