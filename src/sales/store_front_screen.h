#pragma once

#include "data/db_error.h"
#include "sales/ticket.h"
#include "ui/picker.h"

#include <QWidget>
#include <memory>

class QButtonGroup;
class QListWidgetItem;
class QLineEdit;

namespace Ui {
class StoreFront;
}

namespace varnel {

class SaleBook;
struct RegisteredSale;
struct SaleCustomer;
struct SalePart;
struct SaleRecord;
struct Session;

// The sales screen: the customer by card or picker, the items by scan or part picker, the money
// boxes, the pay type, and registering the sale with its receipt. It stays open from sale to
// sale and empties itself after each one. Leaving it shows the cash register screen, which
// then closes the register.
class StoreFrontScreen : public QWidget {
    Q_OBJECT
public:
    // Fills both pickers and shows the next receipt number; throws DbError when the store cannot
    // be read, so that no half-filled screen opens. The screen keeps the session for its whole
    // life.
    explicit StoreFrontScreen(Session& session, QWidget* parent = nullptr);
    ~StoreFrontScreen() override;

    // The sale being rung up, as the money boxes show it.
    const Ticket& ticket() const { return m_ticket; }

    static QString noRegisterText();
    static QString printQuestion();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void wireControls();
    void load();

    // Customer (store_front_screen.cpp)
    void txtUPC_Change(const QString& text);
    void combCustID_Change(int index);
    void combCustID_Click(int index);
    bool showPickedCustomer(bool sayWhenUnknown);
    void showCardCustomer();
    void showCustomer(const SaleCustomer& customer);
    void clearCustomer();

    // Items
    void txtSalesItem_Change(const QString& text);
    void combPartNo_Click(int index);
    void addPart(const SalePart& part);
    void lstPartNo_DblClick(QListWidgetItem* item);

    // Money boxes and pay type (store_front_money.cpp)
    void refreshMoney();
    void refreshDate();
    void txtDisc_Change(const QString& text);
    void txtDisc_LostFocus();
    void txtCash_Change(const QString& text);
    void txtCash_LostFocus();
    bool acceptDiscountBox();
    bool acceptCashBox();
    void payTypeChosen(PayType type);
    PayType chosenPayType() const;

    // Registering (store_front_money.cpp)
    void cmdSave_Click();
    SaleRecord saleOnScreen() const;
    void focusFieldAtFault(const Refusal& refused);
    void offerReceipt(const SaleRecord& sale, const RegisteredSale& registered);
    void clearSaleForm();

    void Label1_Click();
    void Label17_Click();

    void tell(const QString& text);

    std::unique_ptr<Ui::StoreFront> m_ui;
    Session& m_session;
    std::unique_ptr<SaleBook> m_book;
    Ticket m_ticket;
    PickerCaret m_pickerCaret;
    QButtonGroup* m_saleType = nullptr;
    // The customer card text last said to name nobody, so that the message comes once per card
    // and not again on every further keystroke.
    QString m_refusedCustomerUpc;
    bool m_leaving = false;
};

} // namespace varnel
