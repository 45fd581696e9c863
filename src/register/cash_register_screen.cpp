#include "register/cash_register_screen.h"

#include "data/database.h"
#include "devices/devices.h"
#include "masterdata/company_book.h"
#include "register/cash_summary.h"
#include "register/register_book.h"
#include "register/register_text.h"
#include "ui/behaviours.h"
#include "ui/messages.h"
#include "ui/session.h"
#include "ui_cash_register_screen.h"

#include <QPointer>
#include <QTimer>

namespace varnel {

namespace {

QString because(const std::exception& e)
{
    return failureText(e);
}

} // namespace

CashRegisterScreen::CashRegisterScreen(Session& session, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::CashRegister>())
    , m_session(session)
{
    m_ui->setupUi(this);

    selectAllOnFocus(m_ui->txtBegCash);
    enterSubmits(m_ui->txtBegCash, m_ui->cmdSave);
    enterPressesButtons(this);

    connect(m_ui->cmdSave, &QPushButton::clicked, this, &CashRegisterScreen::cmdSave_Click);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &CashRegisterScreen::cmdClose_Click);
    onClick(m_ui->Label6, [this] { Label6_Click(); });
    onClick(m_ui->Label8, [this] { Label8_Click(); });

    m_ui->txtBegCash->setFocus();
}

CashRegisterScreen::~CashRegisterScreen() = default;

void CashRegisterScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Queued, so that the closing's messages come up over a screen that is already on view.
    if (!m_loaded)
        QTimer::singleShot(0, this, &CashRegisterScreen::load);
}

void CashRegisterScreen::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_postDate = QDate::currentDate();

    bool open = false;
    try {
        open = RegisterBook(*m_session.db).isOpen(m_session.transNo);
    } catch (const std::exception& e) {
        // Not knowing whether a register is open, opening another one could leave that one
        // unclosed: nothing may be done here until the store can be read.
        m_ui->cmdSave->setEnabled(false);
        m_ui->txtBegCash->setReadOnly(true);
        m_session.messages->inform(registerText::stateUnknown(because(e)));
        return;
    }
    if (open)
        closeRegister();
}

void CashRegisterScreen::cmdSave_Click()
{
    openRegister();
}

void CashRegisterScreen::openRegister()
{
    // The button is hidden while closing figures show; Enter in the count box must not open a
    // second register from here either.
    if (m_closing)
        return;
    const std::optional<Money> beginning = beginningCashFromText(m_ui->txtBegCash->text());
    if (!beginning) {
        m_session.messages->inform(registerText::beginningCashNotAmount());
        m_ui->txtBegCash->setFocus();
        selectAllText(m_ui->txtBegCash);
        return;
    }

    QString transNo;
    try {
        transNo = RegisterBook(*m_session.db).openRegister(m_session.cashier, *beginning);
    } catch (const std::exception& e) {
        m_session.messages->inform(registerText::openFailed(because(e)));
        m_ui->txtBegCash->setFocus();
        selectAllText(m_ui->txtBegCash);
        return;
    }
    m_session.transNo = transNo;

    // Showing the sales screen may close this one along the way; it must not be touched then.
    QPointer<CashRegisterScreen> self(this);
    try {
        if (m_session.show)
            m_session.show(QStringLiteral("StoreFront"));
    } catch (const std::exception& e) {
        m_session.messages->inform(registerText::salesScreenNotShown(transNo, because(e)));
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
    m_ui->txtBegCash->setText(format(figures.beginning));
    m_ui->txtTotalCash->setText(format(figures.cash));
    m_ui->txtTotalCredit->setText(format(figures.credit));
    m_ui->txtTotalStore->setText(format(figures.storeCredit));
    m_ui->txtEndCash->setText(format(figures.ending));
}

void CashRegisterScreen::closeRegister()
{
    enterClosingState();

    ClosingFigures figures;
    try {
        figures = RegisterBook(*m_session.db).closeRegister(m_session.transNo, m_postDate);
    } catch (const std::exception& e) {
        // Nothing stored: the session keeps its number, so the next visit tries again. Close
        // stays hidden, since it would let go of a register that is still open.
        m_session.messages->inform(registerText::closeFailed(because(e)));
        return;
    }
    m_ui->cmdClose->show();
    m_ui->cmdClose->setFocus();
    showFigures(figures, moneyText);

    m_session.messages->inform(registerText::registerClosed());
    if (m_session.messages->ask(registerText::printQuestion()) == Messages::Answer::Yes)
        printCashReceipts(figures);
}

void CashRegisterScreen::printCashReceipts(const ClosingFigures& figures)
{
    showFigures(figures, formatMoney2);
    try {
        if (!m_session.devices)
            throw DeviceError(QStringLiteral("No receipt printer is set up for this run."));
        const QString prtType = CompanyBook(*m_session.db).printerType();
        printCashSummary(*m_session.devices, figures, m_session.transNo, m_postDate, prtType);
    } catch (const std::exception& e) {
        m_session.messages->inform(registerText::summaryNotPrinted(because(e)));
    }
}

void CashRegisterScreen::cmdClose_Click()
{
    m_session.transNo.clear();
    close();
}

// Leaves the register as it is: a closed register keeps its number, so the next visit closes it
// again with fresh figures.
void CashRegisterScreen::Label6_Click()
{
    close();
}

void CashRegisterScreen::Label8_Click()
{
    showMinimized();
}

} // namespace varnel
