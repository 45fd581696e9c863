#include "register/cash_register_screen.h"

#include "devices/devices.h"
#include "maintenance/closing_backup.h"
#include "register/cash_summary.h"
#include "register/register_book.h"
#include "register/register_text.h"
#include "ui/amount_box.h"
#include "ui/behaviours.h"
#include "ui/progress_window.h"
#include "ui/session.h"
#include "ui_cash_register_screen.h"

#include <QDateTime>
#include <QPointer>

namespace varnel {

CashRegisterScreen::CashRegisterScreen(Session& session, QWidget* parent)
    : Screen(session, parent)
    , m_ui(std::make_unique<Ui::CashRegister>())
    , m_book(session.db)
    , m_company(session.db)
{
    m_ui->setupUi(this);

    selectAllOnFocus(m_ui->txtBegCash);
    for (QLineEdit* box :
        { m_ui->txtBegCash, m_ui->txtTotalCash, m_ui->txtTotalCredit, m_ui->txtTotalStore, m_ui->txtEndCash })
        fitAmountBox(box);
    enterSubmits(m_ui->txtBegCash, m_ui->cmdSave);
    enterPressesButtons(this);
    // "X" leaves the register as it is: a closed register keeps its number, so the next visit
    // closes it again with fresh figures.
    windowLabels(this, m_ui->Label6, m_ui->Label8);

    connect(m_ui->txtBegCash, &QLineEdit::editingFinished, this, &CashRegisterScreen::txtBegCash_LostFocus);
    connect(m_ui->cmdSave, &QPushButton::clicked, this, &CashRegisterScreen::cmdSave_Click);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &CashRegisterScreen::cmdClose_Click);
}

CashRegisterScreen::~CashRegisterScreen() = default;

void CashRegisterScreen::load()
{
    m_postDate = QDate::currentDate();
    m_ui->txtBegCash->setFocus();

    bool open = false;
    try {
        open = m_book.isOpen(session().till.transNo());
    } catch (const std::exception& e) {
        // Not knowing whether a register is open, opening another one could leave that one
        // unclosed: nothing may be done here until the store can be read.
        m_ui->cmdSave->setEnabled(false);
        m_ui->txtBegCash->setReadOnly(true);
        tell(registerText::stateUnknown(failureText(e)));
        return;
    }
    if (open)
        closeRegister();
}

void CashRegisterScreen::cmdSave_Click()
{
    openRegister();
}

void CashRegisterScreen::refuseCount()
{
    tell(registerText::beginningCashNotAmount());
    m_ui->txtBegCash->setFocus();
    selectAllText(m_ui->txtBegCash);
}

// A count the register would not open with is said as soon as the box is left, not only when
// Save is pressed.
void CashRegisterScreen::txtBegCash_LostFocus()
{
    m_countJustRefused = false;
    if (m_closing || !m_ui->cmdSave->isEnabled() || m_ui->txtBegCash->hasFocus())
        return;
    if (beginningCashFromText(m_ui->txtBegCash->text()))
        return;
    refuseCount();
    m_countJustRefused = true;
}

void CashRegisterScreen::openRegister()
{
    // The button is hidden while closing figures show; Enter in the count box must not open a
    // second register from here either.
    if (m_closing)
        return;
    // Only the press that follows in the same keystroke is spared the message: by then the
    // focus is back in the count box. A later click on Save finds the focus on the button.
    const bool toldAlready = std::exchange(m_countJustRefused, false) && m_ui->txtBegCash->hasFocus();
    const std::optional<Money> beginning = beginningCashFromText(m_ui->txtBegCash->text());
    if (!beginning) {
        if (!toldAlready)
            refuseCount();
        return;
    }

    QString transNo;
    try {
        transNo = m_book.openRegister(session().till.cashier(), *beginning);
    } catch (const std::exception& e) {
        tell(registerText::openFailed(failureText(e)));
        m_ui->txtBegCash->setFocus();
        selectAllText(m_ui->txtBegCash);
        return;
    }
    session().till.open(transNo);

    // Showing the sales screen may close this one along the way; it must not be touched then.
    QPointer<CashRegisterScreen> self(this);
    Session& run = session();
    try {
        run.show(QStringLiteral("StoreFront"));
    } catch (const std::exception& e) {
        run.messages.inform(registerText::salesScreenNotShown(transNo, failureText(e)));
    }
    if (self)
        close();
}

void CashRegisterScreen::enterClosingState()
{
    m_closing = true;
    m_ui->cmdSave->hide();
    m_ui->cmdSave->setEnabled(false);
    // The count was entered when the register was opened; here it is only shown.
    m_ui->txtBegCash->setReadOnly(true);
}

void CashRegisterScreen::showFigures(const ClosingFigures& figures, QString (*format)(Money))
{
    const std::pair<QLineEdit*, Money> shown[] = { { m_ui->txtBegCash, figures.beginning },
        { m_ui->txtTotalCash, figures.cash }, { m_ui->txtTotalCredit, figures.credit },
        { m_ui->txtTotalStore, figures.storeCredit }, { m_ui->txtEndCash, figures.ending } };
    for (const auto& [box, amount] : shown) {
        box->setText(format(amount));
        showAmountStart(box);
    }
}

void CashRegisterScreen::closeRegister()
{
    enterClosingState();

    ClosingFigures figures;
    try {
        figures = m_book.closeRegister(session().till.transNo(), m_postDate);
    } catch (const std::exception& e) {
        // Nothing stored: the session keeps its number, so the next visit tries again. Close
        // stays hidden, since it would let go of a register that is still open.
        tell(registerText::closeFailed(failureText(e)));
        return;
    }
    m_ui->cmdClose->show();
    m_ui->cmdClose->setFocus();
    showFigures(figures, moneyText);

    tell(registerText::registerClosed());
    backUpTheStore();
    if (ask(registerText::printQuestion()) == Messages::Answer::Yes)
        printCashReceipts(figures);
}

// The closing is stored by now: whatever becomes of the backup, the register stays closed.
void CashRegisterScreen::backUpTheStore()
{
    ClosingBackup backup;
    {
        ProgressWindow progress(this, registerText::backingUp());
        backup = takeClosingBackup(session().store, QDateTime::currentDateTime(),
            [&progress](std::int64_t done, std::int64_t total) { progress.step(done, total); });
    }
    if (!backup.failure.isEmpty())
        tell(backup.failure);
}

void CashRegisterScreen::printCashReceipts(const ClosingFigures& figures)
{
    showFigures(figures, formatMoney2);
    try {
        const QString prtType = m_company.printerType();
        printCashSummary(session().devices, figures, session().till.transNo(), m_postDate, prtType);
    } catch (const std::exception& e) {
        tell(registerText::summaryNotPrinted(failureText(e)));
    }
}

void CashRegisterScreen::cmdClose_Click()
{
    session().till.letGo();
    close();
}

} // namespace varnel
