#pragma once

#include "core/money.h"

#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class CashRegister;
}

namespace varnel {

struct ClosingFigures;
struct Session;

// Opens a register with the counted beginning cash, or, when the session's transaction has an
// opening record, closes it: the shift's sales per pay type, the stored closing figures and the
// offered cash receipts printout.
class CashRegisterScreen : public QWidget {
    Q_OBJECT
public:
    // The screen keeps the session for its whole life. It decides between opening and closing
    // when it is first shown, so that the closing messages appear over it.
    explicit CashRegisterScreen(Session& session, QWidget* parent = nullptr);
    ~CashRegisterScreen() override;

    // Decides between opening and closing, and closes at once when the session's register is
    // open. Runs once; showing the screen runs it when nobody has yet.
    void load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openRegister();
    void refuseCount();
    void closeRegister();
    void printCashReceipts(const ClosingFigures& figures);
    void showFigures(const ClosingFigures& figures, QString (*format)(Money));
    void enterClosingState();

    void txtBegCash_LostFocus();
    void cmdSave_Click();
    void cmdClose_Click();
    void Label6_Click();
    void Label8_Click();

    std::unique_ptr<Ui::CashRegister> m_ui;
    Session& m_session;
    QDate m_postDate; // taken when the screen loads, as the closing's post date
    bool m_loaded = false;
    bool m_closing = false;
    // The count box was just left with no count and the cashier told so; Enter goes on to press
    // Save, which then need not say it again.
    bool m_countJustRefused = false;
};

} // namespace varnel
