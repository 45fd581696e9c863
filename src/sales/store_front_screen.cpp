// The sales screen: loading, the customer, the items on the ticket, and leaving. The money
// boxes, the pay type and registering are in store_front_money.cpp.
#include "sales/store_front_screen.h"

#include "core/text.h"
#include "sales/sales_text.h"
#include "sales/ticket_line_delegate.h"
#include "ui/amount_box.h"
#include "ui/messages.h"
#include "ui/behaviours.h"
#include "ui/session.h"
#include "ui_store_front_screen.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>

namespace varnel {

namespace {

// Customer cards carry 10 characters, part labels 13; the lookup waits for the last one.
constexpr int CustomerUpcLength = 10;
constexpr int PartUpcLength = 13;

} // namespace

StoreFrontScreen::StoreFrontScreen(Session& session, QWidget* parent)
    : Screen(session, parent)
    , m_ui(std::make_unique<Ui::StoreFront>())
    , m_book(session.db)
{
    m_ui->setupUi(this);
    wireControls();
}

StoreFrontScreen::~StoreFrontScreen() = default;

void StoreFrontScreen::wireControls()
{
    // None of the three is chosen until the cashier chooses; the group lets them all be unchosen.
    m_saleType = new QButtonGroup(this);
    m_saleType->addButton(m_ui->optCash);
    m_saleType->addButton(m_ui->optCreditCard);
    m_saleType->addButton(m_ui->optStoreCredit);
    // The cash box keeps its room while hidden, so choosing Cash does not shift the screen under
    // the cashier's eyes.
    for (QWidget* w : { static_cast<QWidget*>(m_ui->Label18), static_cast<QWidget*>(m_ui->txtCash) }) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        w->hide();
    }

    // The customer's name, street and city line, and no more.
    const int rows = 3 * m_ui->lstCust->fontMetrics().lineSpacing();
    m_ui->lstCust->setFixedHeight(rows + 2 * m_ui->lstCust->frameWidth() + 6);
    m_ui->txtComm->setFixedHeight(rows + 2 * m_ui->txtComm->frameWidth() + 12);
    m_ui->lstPartNo->setItemDelegate(new TicketLineDelegate(m_ui->lstPartNo));
    // Room for a whole line beside the frame, the scroll bar and the margins of the item's text.
    QListWidget* ticket = m_ui->lstPartNo;
    const int textMargin = ticket->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ticket) + 1;
    ticket->setMinimumWidth(TicketLineDelegate::lineWidth(ticket->fontMetrics()) + 2 * ticket->frameWidth()
        + ticket->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ticket) + 2 * textMargin);

    for (QLineEdit* box : { m_ui->txtSubTotal, m_ui->txtTax, m_ui->txtDisc, m_ui->txtCash })
        selectAllOnFocus(box);
    for (QLineEdit* box :
        { m_ui->txtSubTotal, m_ui->txtTax, m_ui->txtDisc, m_ui->txtGrandTotal, m_ui->txtCash, m_ui->txtCashDue })
        fitAmountBox(box);
    attachAutoCompletion(m_ui->combCustID, m_pickerCaret, PickerAccept::OnEnter);
    attachAutoCompletion(m_ui->combPartNo, m_pickerCaret, PickerAccept::OnEnter);
    enterPressesButtons(this);
    windowLabels(this, m_ui->Label1, m_ui->Label17);

    connect(m_ui->txtUPC, &QLineEdit::textChanged, this, &StoreFrontScreen::txtUPC_Change);
    connect(m_ui->combCustID, &QComboBox::currentIndexChanged, this, &StoreFrontScreen::combCustID_Change);
    connect(m_ui->combCustID, &QComboBox::activated, this, &StoreFrontScreen::combCustID_Click);
    connect(m_ui->txtSalesItem, &QLineEdit::textChanged, this, &StoreFrontScreen::txtSalesItem_Change);
    connect(m_ui->combPartNo, &QComboBox::activated, this, &StoreFrontScreen::combPartNo_Click);
    connect(m_ui->lstPartNo, &QListWidget::itemDoubleClicked, this, &StoreFrontScreen::lstPartNo_DblClick);
    connect(m_ui->txtDisc, &QLineEdit::textChanged, this, &StoreFrontScreen::txtDisc_Change);
    connect(m_ui->txtDisc, &QLineEdit::editingFinished, this, &StoreFrontScreen::txtDisc_LostFocus);
    connect(m_ui->txtCash, &QLineEdit::textChanged, this, &StoreFrontScreen::txtCash_Change);
    connect(m_ui->txtCash, &QLineEdit::editingFinished, this, &StoreFrontScreen::txtCash_LostFocus);
    const std::pair<QAbstractButton*, PayType> options[] = { { m_ui->optCash, PayType::Cash },
        { m_ui->optCreditCard, PayType::CreditCard }, { m_ui->optStoreCredit, PayType::StoreCredit } };
    for (const auto& [option, type] : options) {
        connect(option, &QAbstractButton::toggled, this, [this, type = type](bool chosen) {
            if (chosen)
                payTypeChosen(type);
        });
    }
    connect(m_ui->cmdSave, &QPushButton::clicked, this, &StoreFrontScreen::cmdSave_Click);
    connect(m_ui->cmdClear, &QPushButton::clicked, this, &StoreFrontScreen::clearSaleForm);
}

void StoreFrontScreen::load()
{
    refreshDate();
    setPickerLines(m_ui->combCustID, m_book.customerLines());
    setPickerLines(m_ui->combPartNo, m_book.partLines());
    fitDropDownWidth(this, m_ui->combCustID);
    fitDropDownWidth(this, m_ui->combPartNo);
    fill(m_ui->txtReceipt, QString::number(m_book.nextReceiptNo()));
    refreshMoney();
    m_ui->txtUPC->setFocus();
}

// ---------------------------------------------------------------- customer

void StoreFrontScreen::showCustomer(const SaleCustomer& customer)
{
    m_ui->lstCust->clear();
    m_ui->lstCust->addItems(customer.lines());
    m_ui->txtComm->setPlainText(customer.comm);
}

void StoreFrontScreen::clearCustomer()
{
    m_ui->lstCust->clear();
    m_ui->txtComm->clear();
}

void StoreFrontScreen::txtUPC_Change(const QString& text)
{
    clearCustomer();
    if (text.size() < CustomerUpcLength) {
        m_refusedCustomerUpc.clear();
        return;
    }
    std::optional<SaleCustomer> customer;
    try {
        customer = m_book.customerByUpc(text);
    } catch (const std::exception& e) {
        tell(salesText::customerNotRead(failureText(e)));
        return;
    }
    if (customer) {
        m_refusedCustomerUpc.clear();
        showCustomer(*customer);
        m_ui->txtSalesItem->setFocus();
        return;
    }
    // Said once per card: the keystrokes after it only make the same card longer.
    if (!m_refusedCustomerUpc.isEmpty() && text.startsWith(m_refusedCustomerUpc))
        return;
    m_refusedCustomerUpc = text;
    tell(salesText::unknownCustomerUpc(storedKey(text)));
    m_ui->txtUPC->setFocus();
    m_ui->txtUPC->selectAll();
}

bool StoreFrontScreen::showPickedCustomer(bool sayWhenUnknown)
{
    const QString custId = pickedKey(m_ui->combCustID);
    clearCustomer();
    if (custId.isEmpty())
        return false;
    std::optional<SaleCustomer> customer;
    try {
        customer = m_book.customerById(custId);
    } catch (const std::exception& e) {
        tell(salesText::customerNotRead(failureText(e)));
        return false;
    }
    if (customer) {
        showCustomer(*customer);
        return true;
    }
    if (sayWhenUnknown)
        tell(salesText::unknownCustomerId(custId));
    return false;
}

// A line completed by typing (or stepped to with the arrows) is shown at once; the focus stays in
// the picker so that the cashier can type on towards another customer. A line left without being
// taken is emptied by the picker, and the customer it showed goes with it.
void StoreFrontScreen::combCustID_Change(int index)
{
    if (index >= 0)
        showPickedCustomer(false);
    else
        showCardCustomer();
}

// The card in the UPC box names the sale's customer whenever it holds one.
void StoreFrontScreen::showCardCustomer()
{
    clearCustomer();
    const QString card = m_ui->txtUPC->text();
    if (card.size() < CustomerUpcLength)
        return;
    try {
        if (const auto customer = m_book.customerByUpc(card))
            showCustomer(*customer);
    } catch (const std::exception& e) {
        tell(salesText::customerNotRead(failureText(e)));
    }
}

// The cashier took the line: Enter, or a pick from the drop-down list.
void StoreFrontScreen::combCustID_Click(int)
{
    if (showPickedCustomer(true))
        m_ui->txtSalesItem->setFocus();
}

// ---------------------------------------------------------------- items

void StoreFrontScreen::addPart(const SalePart& part)
{
    m_ticket.add(part);
    m_ui->lstPartNo->addItem(m_ticket.lines().constLast().text());
    m_ui->lstPartNo->scrollToBottom();
    refreshMoney();
    refreshDate();
}

void StoreFrontScreen::txtSalesItem_Change(const QString& text)
{
    if (text.size() < PartUpcLength)
        return;
    // Emptied first, so that the next scan starts afresh whatever the lookup finds.
    fill(m_ui->txtSalesItem, QString());
    try {
        if (const auto part = m_book.partByUpc(text))
            addPart(*part);
        else
            tell(salesText::unknownPartUpc(storedKey(text)));
    } catch (const std::exception& e) {
        tell(salesText::partNotRead(failureText(e)));
    }
    m_ui->txtSalesItem->setFocus();
}

void StoreFrontScreen::combPartNo_Click(int index)
{
    QComboBox* picker = m_ui->combPartNo;
    const QString partNo = index >= 0 ? pickerKey(picker, index) : pickedKey(picker);
    emptyPicker(picker);
    if (!partNo.isEmpty()) {
        try {
            if (const auto part = m_book.partByNo(partNo))
                addPart(*part);
            else
                tell(salesText::unknownPartNo(partNo));
        } catch (const std::exception& e) {
            tell(salesText::partNotRead(failureText(e)));
        }
    }
    m_ui->txtSalesItem->setFocus();
}

void StoreFrontScreen::lstPartNo_DblClick(QListWidgetItem* item)
{
    const int row = m_ui->lstPartNo->row(item);
    if (!m_ticket.remove(row))
        return;
    delete m_ui->lstPartNo->takeItem(row);
    refreshMoney();
}

// ---------------------------------------------------------------- leaving

// Showing the register may close this screen along the way; that inner close just goes.
void StoreFrontScreen::unload()
{
    Session& run = session();
    try {
        run.show(QStringLiteral("CashRegister"));
    } catch (const std::exception& e) {
        run.messages.inform(salesText::registerNotShown(failureText(e)));
    }
}

} // namespace varnel
