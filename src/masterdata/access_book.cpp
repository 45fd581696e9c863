/*
 * Reads and writes an employee's access rights and login. find reads the access row by column
 * position into an AccessRights array and reports whether a Login row exists. save hashes any new
 * password first, then, in one transaction, checks that the employee exists and reads the earlier
 * state through find. It calls guardEmployeeKeepers before the employee-setup right is taken away.
 * It then updates or inserts the access row and the login.
 */
#include "masterdata/access_book.h"

#include "core/text.h"
#include "data/database.h"
#include "data/passwords.h"
#include "masterdata/employee_book.h"
#include "masterdata/masterdata_text.h"

namespace varnel {

EmployeeAccess AccessBook::find(const QString& empId)
{
    const QString id = storedKey(empId);
    EmployeeAccess access;
    // By position, in the order of the menu's buttons and of the tab's boxes.
    const auto row = m_db.prepared("SELECT BarcodeSetup, CompanySetup, CustomerSetup, DBMaintenance, EmployeeSetup, "
                                   "InventorySetup, Reports, StoreFront FROM EmployeeAccess WHERE EmpID = ?")
                         .with(id)
                         .one();
    // Without a row, rights stays unset and a NULL flag counts as not granted; save reads an unset
    // value as "no access row yet" and chooses INSERT.
    if (row) {
        AccessRights rights {};
        for (int i = 0; i < RightCount; ++i)
            rights[size_t(i)] = !row->isNull(i) && row->flag(i);
        access.rights = rights;
    }
    access.hasLogin = m_db.prepared("SELECT count(*) FROM Login WHERE EmpID = ?").with(id).scalar() != 0;
    return access;
}

AccessSaved AccessBook::save(const QString& empId, const AccessRights& rights, const QString& password,
    const QString& actingUser, bool newLoginNeedsPassword)
{
    const QString id = storedKey(empId);
    if (id.isEmpty())
        throw Refusal(masterdataText::accessNoneChosen(), Refusal::Subject::Record);
    // The hashing takes a noticeable moment: never while holding the store's write lock.
    const QString hash = password.isEmpty() ? QString() : hashPassword(password);

    Transaction tx(m_db);
    if (m_db.prepared("SELECT count(*) FROM Employee WHERE EmpID = ?").with(id).scalar() == 0)
        throw Refusal(masterdataText::employeeNotThere(id), Refusal::Subject::Record);
    // Read inside the transaction, so the choice between UPDATE and INSERT below rests on the rows
    // as they stand until commit.
    const EmployeeAccess before = find(id);
    if (!before.hasLogin && hash.isEmpty() && newLoginNeedsPassword)
        throw Refusal(masterdataText::accessPasswordForNewLogin(), Refusal::Subject::General);
    if (before.rights && holds(*before.rights, Right::Employee) && !holds(rights, Right::Employee))
        guardEmployeeKeepers(m_db, id, actingUser, KeeperChange::TakeEmployeeSetup);

    if (before.rights) {
        Statement& st
            = m_db.prepared("UPDATE EmployeeAccess SET BarcodeSetup = ?, CompanySetup = ?, CustomerSetup = ?, "
                            "DBMaintenance = ?, EmployeeSetup = ?, InventorySetup = ?, Reports = ?, "
                            "StoreFront = ? WHERE EmpID = ?");
        // Parameters 1 to RightCount take the rights in the columns' order, and EmpID takes the
        // last one, RightCount + 1, so the SQL column order must follow the rights' order.
        for (int i = 0; i < RightCount; ++i)
            st.bind(i + 1, rights[size_t(i)]);
        st.bind(RightCount + 1, id).run();
    } else {
        Statement& st = m_db.prepared("INSERT INTO EmployeeAccess (BarcodeSetup, CompanySetup, CustomerSetup, "
                                      "DBMaintenance, EmployeeSetup, InventorySetup, Reports, StoreFront, EmpID) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < RightCount; ++i)
            st.bind(i + 1, rights[size_t(i)]);
        st.bind(RightCount + 1, id).run();
    }

    // An empty password leaves an existing login as it is; a new login uses the employee id as its
    // user name.
    if (!hash.isEmpty()) {
        if (before.hasLogin)
            m_db.prepared("UPDATE Login SET Pwd = ? WHERE EmpID = ?").with(hash, id).run();
        else
            m_db.prepared("INSERT INTO Login (UserName, Pwd, EmpID) VALUES (?, ?, ?)").with(id, hash, id).run();
    }
    tx.commit();
    // Added only when neither an access row nor a login existed; an employee with a login but no
    // access row gives Updated.
    return before.rights || before.hasLogin ? AccessSaved::Updated : AccessSaved::Added;
}

} // namespace varnel
