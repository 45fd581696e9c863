#pragma once

#include "masterdata/customer_book.h"
#include "ui/picker.h"
#include "ui/screen.h"

#include <QDate>
#include <memory>
#include <optional>

namespace Ui {
class Customer;
}

namespace varnel {

struct Session;

// The store's customers: a new one under an ID drawn when its name is left, a picked one shown,
// changed, put on credit hold, made inactive (it leaves the sales screen) or removed.
class CustomerScreen : public Screen {
    Q_OBJECT
public:
    explicit CustomerScreen(Session& session, QWidget* parent = nullptr);
    ~CustomerScreen() override;

    // The customer the screen acts on (the one last picked), or empty after Clear.
    QString currentCustId() const { return m_currentCustId; }

protected:
    // Fills the picker; the focus starts in the name box.
    void load() override;

private:
    void Text1_LostFocus();
    void Text4_LostFocus();
    void txtUPC_LostFocus();
    void combCustID_Click(int index);
    void cmdSave_Click();
    void cmdEdit_Click();
    void chkRemove_Click(bool ticked);
    void cmdClear_Click();

    void FillCustIDList();
    void ShowCustomer(const CustomerRecord& record);
    void ClearCustomerForm();
    bool editMode() const;
    void setEditMode(bool edit);
    // The record as the boxes read now, or nothing after telling the person what is wrong.
    std::optional<CustomerRecord> recordFromScreen();
    // Puts the focus on the box a refusal is about.
    void focusAtFault(const QString& problem, bool aboutTheCard);
    void tellFailure(const std::exception& error, QString (*wrap)(const QString&));

    std::unique_ptr<Ui::Customer> m_ui;
    CustomerBook m_book;
    PickerCaret m_pickerCaret;
    QString m_currentCustId;
    QString m_idDrawnFor; // the name the shown ID was drawn for
    QDate m_today; // the new customer's post date, taken when the screen loads
};

} // namespace varnel
