#pragma once

#include "masterdata/customer_book.h"
#include "ui/behaviours.h"

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class Customer;
}

namespace varnel {

struct Session;

// The store's customers: a new one under an ID drawn when its name is left, a picked one shown,
// changed, put on credit hold, made inactive (it leaves the sales screen) or removed.
class CustomerScreen : public QWidget {
    Q_OBJECT
public:
    // Fills the picker at once; the screen keeps the session for its whole life.
    explicit CustomerScreen(Session& session, QWidget* parent = nullptr);
    ~CustomerScreen() override;

    // The customer the screen acts on (the one last picked), or empty after Clear.
    QString currentCustId() const { return m_currentCustId; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Text1_LostFocus();
    void Text4_LostFocus();
    void txtUPC_LostFocus();
    void combCustID_Click(int index);
    void cmdSave_Click();
    void cmdEdit_Click();
    void chkRemove_Click(bool ticked);
    void cmdClear_Click();
    void Label12_Click();
    void Label7_Click();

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
    Session& m_session;
    CustomerBook m_book;
    PickerCaret m_pickerCaret;
    QStringList m_pickerKeys; // the stored key of each picker line, in line order
    QString m_currentCustId;
    QString m_idDrawnFor; // the name the shown ID was drawn for
    QDate m_today; // the new customer's post date, taken when the screen loads
};

} // namespace varnel
