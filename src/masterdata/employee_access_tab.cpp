// The "Employee Access" tab of the employee screen: the eight rights and the log-in of the
// employee picked on this tab.
#include "masterdata/employee_screen.h"

#include "core/failure.h"
#include "masterdata/masterdata_text.h"
#include "ui/session.h"
#include "ui/wait_cursor.h"
#include "ui_employee_screen.h"

namespace varnel {

void EmployeeScreen::wireAccessTab()
{
    // The boxes are listed in right order, so box i holds right i in rightsOnScreen and in the
    // loops below.
    m_check = { m_ui->Check_0, m_ui->Check_1, m_ui->Check_2, m_ui->Check_3, m_ui->Check_4, m_ui->Check_5, m_ui->Check_6,
        m_ui->Check_7 };
    connect(m_ui->combEmpAccess, &QComboBox::activated, this, &EmployeeScreen::combEmpAccess_Click);
    connect(m_ui->chkAdmin, &QCheckBox::clicked, this, &EmployeeScreen::chkAdmin_Click);
    connect(m_ui->cmdEmpAccSave, &QPushButton::clicked, this, &EmployeeScreen::cmdEmpAccSave_Click);
    connect(m_ui->cmdEmpAccEdit, &QPushButton::clicked, this, &EmployeeScreen::cmdEmpAccEdit_Click);
    connect(m_ui->cmdEmpAccClear, &QPushButton::clicked, this, &EmployeeScreen::cmdEmpAccClear_Click);
}

void EmployeeScreen::setAccessEditMode(bool edit)
{
    m_ui->cmdEmpAccSave->setVisible(!edit);
    m_ui->cmdEmpAccEdit->setVisible(edit);
}

AccessRights EmployeeScreen::rightsOnScreen() const
{
    AccessRights rights {};
    for (int i = 0; i < RightCount; ++i)
        rights[size_t(i)] = m_check[size_t(i)]->isChecked();
    return rights;
}

void EmployeeScreen::combEmpAccess_Click(int index)
{
    // When the picker has no key for this index, the click changes nothing, m_accessEmpId
    // included.
    const QString empId = pickerKey(m_ui->combEmpAccess, index);
    if (empId.isEmpty())
        return;
    EmployeeAccess access;
    try {
        access = m_access.find(empId);
    } catch (const std::exception& e) {
        tell(masterdataText::employeeNotRead(failureText(e)));
        return;
    }
    m_accessEmpId = empId;
    // Having no stored rights means this employee has no access entry yet, so the tab offers Save
    // (a new entry) rather than Edit.
    if (!access.rights) {
        // The boxes keep what they show: they may be meant for this employee.
        setAccessEditMode(false);
        return;
    }
    // The stored rights replace whatever the boxes showed, and Edit replaces Save, so the next
    // save updates the entry.
    for (int i = 0; i < RightCount; ++i)
        m_check[size_t(i)]->setChecked((*access.rights)[size_t(i)]);
    setAccessEditMode(true);
}

void EmployeeScreen::chkAdmin_Click(bool ticked)
{
    // Admin only ticks or unticks all eight rights at once; rightsOnScreen reads just m_check, so
    // Admin itself is never stored.
    for (QCheckBox* box : m_check)
        box->setChecked(ticked);
}

// newLoginNeedsPassword is true from Save and false from Edit. *saved is written only when
// m_access.save returns; the result says whether anything was stored.
bool EmployeeScreen::saveAccess(bool newLoginNeedsPassword, AccessSaved* saved)
{
    if (m_accessEmpId.isEmpty()) {
        tell(masterdataText::accessNoneChosen());
        m_ui->combEmpAccess->setFocus();
        return false;
    }
    try {
        WaitCursor wait; // the password's hashing takes a moment
        *saved = m_access.save(
            m_accessEmpId, rightsOnScreen(), m_ui->txtPwd->text(), session().till.cashier(), newLoginNeedsPassword);
    } catch (const Refusal& refused) {
        tell(refused.message());
        // The refusal is matched by its text, and only the missing-password refusal moves the
        // focus to the password box.
        if (refused.message() == masterdataText::accessPasswordForNewLogin())
            m_ui->txtPwd->setFocus();
        return false;
    } catch (const std::exception& e) {
        tell(masterdataText::accessNotSaved(failureText(e)));
        return false;
    }
    return true;
}

void EmployeeScreen::cmdEmpAccSave_Click()
{
    AccessSaved saved {};
    if (!saveAccess(true, &saved))
        return;
    // Told only now that it is stored.
    tell(saved == AccessSaved::Added ? masterdataText::accessAdded() : masterdataText::accessUpdated(m_accessEmpId));
    // Clearing after a successful save leaves no employee chosen, so a second click on Save is
    // refused instead of writing the same rights again.
    ClearAccessTab();
}

void EmployeeScreen::cmdEmpAccEdit_Click()
{
    AccessSaved saved {};
    if (!saveAccess(false, &saved))
        return;
    // Edit gives no message on success; the cleared tab is the only sign.
    ClearAccessTab();
}

void EmployeeScreen::cmdEmpAccClear_Click()
{
    ClearAccessTab();
}

void EmployeeScreen::ClearAccessTab()
{
    emptyPicker(m_ui->combEmpAccess);
    m_ui->txtPwd->clear();
    m_ui->chkAdmin->setChecked(false);
    for (QCheckBox* box : m_check)
        box->setChecked(false);
    // Cleared means no employee: Save now acts on nobody.
    m_accessEmpId.clear();
    setAccessEditMode(false);
    m_ui->combEmpAccess->setFocus();
}

} // namespace varnel
