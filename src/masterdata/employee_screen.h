#pragma once

#include "data/access_rights.h"
#include "masterdata/access_book.h"
#include "masterdata/employee_book.h"
#include "ui/picker.h"
#include "ui/screen.h"

#include <QDate>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace Ui {
class Employee;
}

namespace varnel {

// The store's employees on two tabs. "Employee Setup" adds an employee under an ID drawn when the
// middle initial is left, shows a picked one with its picture, changes or removes it; "Employee
// Access" gives an employee the screens it may open and a log-in. Each tab acts only on the
// employee picked on that tab.
class EmployeeScreen : public Screen {
    Q_OBJECT
public:
    explicit EmployeeScreen(Session& session, QWidget* parent = nullptr);
    ~EmployeeScreen() override;

    // The employee each tab acts on, or empty when none is picked there (or after its Clear).
    QString setupEmpId() const { return m_setupEmpId; }
    QString accessEmpId() const { return m_accessEmpId; }

protected:
    // Fills both pickers and shows the default picture.
    void load() override;

private:
    // The set-up tab (employee_screen.cpp).
    void Text6_LostFocus();
    void Text1_LostFocus(int index);
    void txtUPC_LostFocus();
    void combEmpID_Click(int index);
    void cmdSave_Click();
    void cmdEdit_Click();
    void chkRemove_Click(bool ticked);
    void cmdClear_Click();
    void cmdPicLink_Click();

    void CreateEmpID();
    void FillEmployeeLists();
    void ClearEmployeeForm();
    void ShowEmployee(const EmployeeRecord& record);
    void showPicture(const QString& path);
    bool setupEditMode() const;
    void setSetupEditMode(bool edit);
    // The record as the boxes read now, or nothing after telling the person what is wrong.
    std::optional<EmployeeRecord> recordFromScreen();
    // The picked employee when it is the one the set-up tab shows, else nothing after saying so.
    bool shownIsPicked(const QString& action);
    void tellFailure(const std::exception& error, QString (*wrap)(const QString&));

    // The access tab (employee_access_tab.cpp).
    void wireAccessTab();
    void combEmpAccess_Click(int index);
    void chkAdmin_Click(bool ticked);
    void cmdEmpAccSave_Click();
    void cmdEmpAccEdit_Click();
    void cmdEmpAccClear_Click();
    void ClearAccessTab();
    void setAccessEditMode(bool edit);
    AccessRights rightsOnScreen() const;
    // Writes the tab's rights and password; false after telling the person why nothing was.
    bool saveAccess(bool newLoginNeedsPassword, AccessSaved* saved);

    std::unique_ptr<Ui::Employee> m_ui;
    EmployeeBook m_book;
    AccessBook m_access;
    PickerCaret m_pickerCaret;
    std::array<QLineEdit*, 12> m_text1 {}; // Text1(0) to Text1(11); Text1(10) is the comment box
    std::array<QCheckBox*, RightCount> m_check {}; // Check(0) to Check(7), in the rights' order
    QString m_setupEmpId; // picked on the set-up tab
    QString m_accessEmpId; // picked on the access tab
    QString m_idDrawnFor; // the names the shown ID was drawn for
    QString m_picturePath; // what Picture1 shows; empty for the default picture
    QDate m_today;
};

} // namespace varnel
