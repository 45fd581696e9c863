#pragma once

#include "data/db_error.h"
#include "sales/sale_book.h"
#include "sales/ticket.h"
#include "ui/picker.h"
#include "ui/screen.h"

#include <memory>

class QButtonGroup;
class QListWidgetItem;
class QLineEdit;

namespace Ui {
class StoreFront;
}

namespace varnel {

// The sales screen: the customer by card or picker, the items by scan or part picker, the money
// boxes, the pay type, and registering the sale with its receipt. It stays open from sale to
// sale and empties itself after each one. Leaving it shows the cash register screen, which
// then closes the register.
class StoreFrontScreen : public Screen {
    Q_OBJECT
public:
    explicit StoreFrontScreen(Session& session, QWidget* parent = nullptr);
    ~StoreFrontScreen() override;

    // The sale being rung up, as the money boxes show it.
    const Ticket& ticket() const { return m_ticket; }

protected:
    // Fills both pickers and shows the next receipt number; a store that cannot be read keeps
    // the screen from opening half filled.
    bool closesOnEscape() const override { return false; }
    void load() override;
    // "X" and the window manager's close both hand over to the cash register screen, which
    // closes the register.
    void unload() override;

private:
    void wireControls();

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

    std::unique_ptr<Ui::StoreFront> m_ui;
    SaleBook m_book;
    Ticket m_ticket;
    PickerCaret m_pickerCaret;
    QButtonGroup* m_saleType = nullptr;
    // The customer card text last said to name nobody, so that the message comes once per card
    // and not again on every further keystroke.
    QString m_refusedCustomerUpc;
};

} // namespace varnel
