// The sales screen's money boxes, the pay type, registering the sale and its receipt, and
// emptying the screen for the next sale.
#include "sales/store_front_screen.h"

#include "core/dates.h"
#include "core/text.h"
#include "devices/devices.h"
#include "sales/receipt.h"
#include "sales/sales_text.h"
#include "ui/behaviours.h"
#include "ui/session.h"
#include "ui_store_front_screen.h"

#include <QButtonGroup>
#include <QSignalBlocker>

namespace varnel {

void StoreFrontScreen::refreshDate()
{
    fill(m_ui->txtRecDate, typedDateText(QDate::currentDate()));
}

// Every box follows from the ticket, so sub-total, tax, total and cash due can never disagree
// with the lines on the screen.
void StoreFrontScreen::refreshMoney()
{
    fill(m_ui->txtSubTotal, m_ticket.subTotalText());
    fill(m_ui->txtTax, m_ticket.taxText());
    fill(m_ui->txtGrandTotal, m_ticket.totalText());
    fill(m_ui->txtCashDue, m_ticket.cashDueText());
    // The discount box is the cashier's while they type in it; otherwise it shows the ticket's
    // discount (which goes back to 0 with the last line).
    if (!m_ui->txtDisc->hasFocus() && moneyFromText(m_ui->txtDisc->text()) != m_ticket.discount())
        fill(m_ui->txtDisc, m_ticket.discountText());
}

// Each amount as it is typed moves the total at once; text the box does not take ("-", "1.5x",
// "-5", "1,5") waits until the box is left, so half-typed text draws no message.
void StoreFrontScreen::txtDisc_Change(const QString& text)
{
    if (text.trimmed().isEmpty() || typedAmount(text)) {
        m_ticket.setDiscountText(text);
        refreshMoney();
    }
}

bool StoreFrontScreen::acceptDiscountBox()
{
    const QString text = m_ui->txtDisc->text();
    if (text.trimmed().isEmpty()) {
        m_ticket.setDiscountText(text);
        fill(m_ui->txtDisc, m_ticket.discountText()); // an empty discount reads 0
        refreshMoney();
        return true;
    }
    // A box that already holds the ticket's discount leaves the ticket as it is, so a fresh
    // ticket keeps reading "0.00".
    const std::optional<Money> amount = moneyFromText(text);
    if (amount && *amount == m_ticket.discount())
        return true;
    if (m_ticket.setDiscountText(text)) {
        refreshMoney();
        return true;
    }
    // The box goes back to the discount the total is built on before the message comes up.
    const QString refused = salesText::discountRefused(m_ticket.discountText());
    fill(m_ui->txtDisc, m_ticket.discountText());
    tell(refused);
    m_ui->txtDisc->setFocus();
    m_ui->txtDisc->selectAll();
    return false;
}

void StoreFrontScreen::txtDisc_LostFocus()
{
    acceptDiscountBox();
}

void StoreFrontScreen::txtCash_Change(const QString& text)
{
    if (text.trimmed().isEmpty() || typedAmount(text)) {
        m_ticket.setCashText(text);
        refreshMoney();
    }
}

bool StoreFrontScreen::acceptCashBox()
{
    if (m_ticket.setCashText(m_ui->txtCash->text())) {
        refreshMoney();
        return true;
    }
    fill(m_ui->txtCash, m_ticket.cashText());
    tell(salesText::cashRefused());
    if (m_ui->txtCash->isVisible()) {
        m_ui->txtCash->setFocus();
        m_ui->txtCash->selectAll();
    }
    return false;
}

void StoreFrontScreen::txtCash_LostFocus()
{
    acceptCashBox();
}

void StoreFrontScreen::payTypeChosen(PayType type)
{
    m_ticket.clearCash();
    fill(m_ui->txtCash, QString());
    refreshMoney();
    const bool cash = type == PayType::Cash;
    m_ui->Label18->setVisible(cash);
    m_ui->txtCash->setVisible(cash);
    if (cash)
        m_ui->txtCash->setFocus();
}

PayType StoreFrontScreen::chosenPayType() const
{
    if (m_ui->optCash->isChecked())
        return PayType::Cash;
    if (m_ui->optCreditCard->isChecked())
        return PayType::CreditCard;
    if (m_ui->optStoreCredit->isChecked())
        return PayType::StoreCredit;
    return PayType::None;
}

// ---------------------------------------------------------------- registering

SaleRecord StoreFrontScreen::saleOnScreen() const
{
    SaleRecord sale;
    sale.shownReceiptNo = m_ui->txtReceipt->text();
    sale.customerUpc = m_ui->txtUPC->text();
    sale.custId = pickedKey(m_ui->combCustID);
    sale.ticket = m_ticket;
    sale.payType = chosenPayType();
    sale.transNo = session().till.transNo();
    return sale; // dated by the book when it is stored
}

void StoreFrontScreen::focusFieldAtFault(const Refusal& refused)
{
    if (refused.subject() == Refusal::Subject::PayType) {
        m_ui->optCash->setFocus();
    } else if (!storedKey(m_ui->txtUPC->text()).isEmpty() || m_ui->combCustID->currentText().isEmpty()) {
        m_ui->txtUPC->setFocus();
        m_ui->txtUPC->selectAll();
    } else {
        m_ui->combCustID->setFocus();
    }
}

void StoreFrontScreen::cmdSave_Click()
{
    // The screen is opened by the register; a sale without one would belong to no shift.
    if (!session().till.isOpen()) {
        tell(salesText::noRegister());
        return;
    }
    // A money box holding text that is no amount is settled before anything is stored.
    if (!acceptDiscountBox() || !acceptCashBox())
        return;

    const SaleRecord sale = saleOnScreen();
    RegisteredSale registered;
    try {
        registered = m_book.registerSale(sale);
    } catch (const Refusal& refused) {
        tell(refused.message());
        focusFieldAtFault(refused);
        return;
    } catch (const std::exception& e) {
        // Nothing was stored: the sale stays on the screen to be registered again.
        tell(salesText::notRegistered(failureText(e)));
        return;
    }

    offerReceipt(sale, registered);
    clearSaleForm();
    fill(m_ui->txtReceipt, QString::number(registered.nextReceiptNo()));
}

// The sale is stored by now; a receipt that cannot be printed must not hide that.
void StoreFrontScreen::offerReceipt(const SaleRecord& sale, const RegisteredSale& registered)
{
    if (ask(salesText::printQuestion()) != Messages::Answer::Yes)
        return;
    try {
        const SaleCompany company = m_book.company();
        printReceipt(session().devices,
            receiptFor(company, sale.ticket, sale.payType, registered, session().till.cashier()), company.prtType);
    } catch (const std::exception& e) {
        tell(salesText::receiptFailed(failureText(e)));
    }
}

void StoreFrontScreen::clearSaleForm()
{
    m_ui->txtUPC->clear(); // its change handler empties the customer list
    m_refusedCustomerUpc.clear();
    emptyPicker(m_ui->combCustID);
    m_ui->lstCust->clear();
    m_ui->txtComm->clear();
    fill(m_ui->txtSalesItem, QString());
    emptyPicker(m_ui->combPartNo);

    m_ticket.clear();
    m_ui->lstPartNo->clear();
    for (QLineEdit* box : { m_ui->txtSubTotal, m_ui->txtTax, m_ui->txtDisc, m_ui->txtGrandTotal, m_ui->txtCashDue })
        fill(box, QStringLiteral("0.00"));

    {
        const QSignalBlocker quiet(m_saleType);
        m_saleType->setExclusive(false);
        for (QAbstractButton* option : m_saleType->buttons()) {
            const QSignalBlocker quietOption(option);
            option->setChecked(false);
        }
        m_saleType->setExclusive(true);
    }
    fill(m_ui->txtCash, QString());
    m_ui->Label18->hide();
    m_ui->txtCash->hide();
    refreshDate();
    m_ui->txtUPC->setFocus();
}

} // namespace varnel
