#pragma once

#include "core/money.h"
#include "masterdata/company_book.h"
#include "register/register_book.h"
#include "ui/screen.h"

#include <QDate>
#include <memory>

namespace Ui {
class CashRegister;
}

namespace varnel {

// Opens a register with the counted beginning cash, or, when the till's transaction has an
// opening record, closes it: the shift's sales per pay type, the stored closing figures, a
// backup of the store (varnel.ini [backup]) and the offered cash receipts printout. It is the
// one writer of the till.
class CashRegisterScreen : public Screen {
    Q_OBJECT
public:
    explicit CashRegisterScreen(Session& session, QWidget* parent = nullptr);
    ~CashRegisterScreen() override;

protected:
    // Decides between opening and closing, and closes at once when the till's register is open.
    void load() override;

private:
    void openRegister();
    void refuseCount();
    void closeRegister();
    void backUpTheStore();
    void printCashReceipts(const ClosingFigures& figures);
    void showFigures(const ClosingFigures& figures, QString (*format)(Money));
    void enterClosingState();

    void txtBegCash_LostFocus();
    void cmdSave_Click();
    void cmdClose_Click();

    std::unique_ptr<Ui::CashRegister> m_ui;
    RegisterBook m_book;
    CompanyBook m_company; // the printer choice
    QDate m_postDate; // taken when the screen loads, as the closing's post date
    bool m_closing = false;
    // The count box was just left with no count and the cashier told so; Enter goes on to press
    // Save, which then need not say it again.
    bool m_countJustRefused = false;
};

} // namespace varnel
