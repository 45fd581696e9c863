/*
 * Lets the user add, change and remove customers through one form. Picking a line in the ID picker
 * reads that customer with CustomerBook::find, fills the boxes and switches to edit mode, where
 * Edit shows instead of Save. m_currentCustId holds the picked customer's stored ID, and Edit and
 * the Remove box act only on it. When the name box is left, a new customer is shown an ID composed
 * from the name and a freshly drawn number. recordFromScreen checks every save before the book is
 * called, and ClearCustomerForm returns to add mode with no customer chosen.
 */
#include "masterdata/customer_screen.h"

#include "core/dates.h"
#include "core/text.h"
#include "data/db_error.h"
#include "masterdata/masterdata_text.h"
#include "masterdata/person_rules.h"
#include "ui/amount_box.h"
#include "ui/behaviours.h"
#include "ui/session.h"
#include "ui_customer_screen.h"

#include <QEvent>

namespace varnel {

CustomerScreen::CustomerScreen(Session& session, QWidget* parent)
    : Screen(session, parent)
    , m_ui(std::make_unique<Ui::Customer>())
    , m_book(session.db)
{
    m_ui->setupUi(this);

    for (QLineEdit* box : { m_ui->Text1, m_ui->Text2, m_ui->Text3, m_ui->Text4, m_ui->Text5, m_ui->Text6, m_ui->Text7,
             m_ui->Text8, m_ui->Text12 })
        selectAllOnFocus(box);
    selectAllOnFocus(m_ui->txtComm);
    onLeaving(m_ui->Text1, [this] { Text1_LostFocus(); });
    onLeaving(m_ui->Text4, [this] { Text4_LostFocus(); });
    onLeaving(m_ui->txtUPC, [this] { txtUPC_LostFocus(); });
    attachAutoCompletion(m_ui->combCustID, m_pickerCaret, PickerAccept::OnEnter);
    enterPressesButtons(this);
    windowLabels(this, m_ui->Label7, m_ui->Label12);
    fitAmountBox(m_ui->Text12);
    // Boxes of a few letters keep to their size, at any scale of the font.
    m_ui->Text4->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);

    // activated passes the picked line's index, which combCustID_Click hands to readPicked.
    connect(m_ui->combCustID, &QComboBox::activated, this, &CustomerScreen::combCustID_Click);
    connect(m_ui->cmdSave, &QPushButton::clicked, this, &CustomerScreen::cmdSave_Click);
    connect(m_ui->cmdEdit, &QPushButton::clicked, this, &CustomerScreen::cmdEdit_Click);
    connect(m_ui->cmdClear, &QPushButton::clicked, this, &CustomerScreen::cmdClear_Click);
    connect(m_ui->chkRemove, &QCheckBox::clicked, this, &CustomerScreen::chkRemove_Click);
}

CustomerScreen::~CustomerScreen() = default;

void CustomerScreen::load()
{
    m_today = QDate::currentDate();
    m_ui->txtPostDate->setText(typedDateText(m_today));
    FillCustIDList();
    m_ui->Text1->setFocus();
}

void CustomerScreen::FillCustIDList()
{
    CustomerPickList list;
    try {
        // When reading fails, the list stays empty and the picker is still filled from it, so it
        // shows no lines rather than stale ones.
        list = m_book.pickList();
    } catch (const std::exception& e) {
        tell(masterdataText::customerNotRead(failureText(e)));
    }
    setPickerLines(m_ui->combCustID, list.lines, list.keys);
    fitDropDownWidth(this, m_ui->combCustID);
}

bool CustomerScreen::editMode() const
{
    // Edit mode is the Edit button's visibility, with no separate flag. isHidden gives the same
    // answer before the window is first shown.
    return !m_ui->cmdEdit->isHidden();
}

void CustomerScreen::setEditMode(bool edit)
{
    m_ui->cmdSave->setVisible(!edit);
    m_ui->cmdEdit->setVisible(edit);
}

void CustomerScreen::Text1_LostFocus()
{
    const QString name = m_ui->Text1->text();
    // Emptying the name forgets the drawn ID, so the next name typed draws a new number.
    if (name.isEmpty()) {
        m_ui->txtID->clear();
        m_idDrawnFor.clear();
        return;
    }
    // A picked customer keeps its ID; a name left unchanged keeps the number already drawn.
    if (editMode() || (!m_ui->txtID->text().isEmpty() && name == m_idDrawnFor))
        return;
    // If the name changes after an ID was shown, another number is drawn. For example, with "Ann
    // Lee" the box shows the ID composed with number 41. Renaming to "Anne Lee" draws 42, and 41
    // is never used.
    try {
        m_ui->txtID->setText(composeCustomerId(name, m_book.drawNumber()));
        m_idDrawnFor = name;
    } catch (const std::exception& e) {
        // With the ID box empty, CustomerBook::add composes an ID itself from the name and the
        // next free number.
        m_ui->txtID->clear();
        m_idDrawnFor.clear();
        tell(masterdataText::noNumber(failureText(e)));
    }
}

void CustomerScreen::Text4_LostFocus()
{
    const QString upper = m_ui->Text4->text().toUpper();
    if (upper != m_ui->Text4->text())
        m_ui->Text4->setText(upper);
}

void CustomerScreen::txtUPC_LostFocus()
{
    // This only warns. The save checks the card again through customerProblem and can still
    // refuse.
    const QString problem = cardNumberProblem(m_ui->txtUPC->text());
    if (!problem.isEmpty())
        tell(problem);
}

void CustomerScreen::combCustID_Click(int index)
{
    // Reads the picked customer and chooses the message for a failed read or a missing row. The
    // last lambda refills the picker list.
    const auto record = readPicked(
        m_ui->combCustID, index, [this](const QString& custId) { return m_book.find(custId); },
        { &masterdataText::customerNotRead, &masterdataText::customerNotThere },
        [this](const QString&) { FillCustIDList(); });
    if (!record)
        return;
    // Set only here and cleared by ClearCustomerForm, this ID is what Edit and Remove act on, not
    // the text in txtID.
    m_currentCustId = record->custId;
    setEditMode(true);
    ShowCustomer(*record);
    // The line is taken: the picker is ready for the next one.
    emptyPicker(m_ui->combCustID);
}

void CustomerScreen::ShowCustomer(const CustomerRecord& r)
{
    m_ui->Text1->setText(r.name);
    m_ui->txtID->setText(r.custId);
    m_ui->Text2->setText(r.address);
    m_ui->Text3->setText(r.city);
    m_ui->Text4->setText(r.state);
    m_ui->Text5->setText(r.zip);
    m_ui->Text6->setText(r.phone);
    m_ui->Text7->setText(r.fax);
    m_ui->Text8->setText(r.email);
    m_ui->txtComm->setPlainText(r.comment);
    m_ui->txtUPC->setText(r.upc);
    m_ui->chkCreditHold->setChecked(r.creditHold);
    m_ui->chkInactive->setChecked(r.inactive);
    // A limit of 0 shows as an empty box.
    m_ui->Text12->setText(creditLimitText(r.creditLimit));
}

std::optional<CustomerRecord> CustomerScreen::recordFromScreen()
{
    // Saving straight from a click leaves no box, so the state is put in capitals here too.
    Text4_LostFocus();
    CustomerRecord r;
    // This may be empty when drawing a number failed, and add then makes the ID.
    r.custId = m_ui->txtID->text();
    r.upc = m_ui->txtUPC->text();
    r.name = m_ui->Text1->text();
    r.address = m_ui->Text2->text();
    r.city = m_ui->Text3->text();
    r.state = m_ui->Text4->text();
    r.zip = m_ui->Text5->text();
    r.phone = m_ui->Text6->text();
    r.fax = m_ui->Text7->text();
    r.email = m_ui->Text8->text();
    r.creditHold = m_ui->chkCreditHold->isChecked();
    r.comment = m_ui->txtComm->toPlainText();
    r.inactive = m_ui->chkInactive->isChecked();
    r.postDate = m_today;

    // customerProblem runs while r.creditLimit is still the default 0, so its limit check passes
    // here. The typed limit is read afterwards: "" becomes 0, while "abc" reads as nothing and
    // gives the bad-limit message.
    QString problem = customerProblem(r);
    if (problem.isEmpty()) {
        const std::optional<Money> limit = creditLimitFromText(m_ui->Text12->text());
        if (limit)
            r.creditLimit = *limit;
        else
            problem = masterdataText::customerBadCreditLimit();
    }
    if (problem.isEmpty())
        return r;
    tell(problem);
    // The problem is about the card only when it matches, word for word, the card message for this
    // number.
    focusAtFault(problem, problem == cardNumberProblem(r.upc));
    return std::nullopt;
}

// Puts the focus on the box a problem message names, checking in order: card, credit limit,
// comment length, then the eight text boxes. For the text boxes, the first one that is required
// but blank, or longer than its limit, gets the focus.
void CustomerScreen::focusAtFault(const QString& problem, bool aboutTheCard)
{
    QWidget* at = nullptr;
    if (aboutTheCard) {
        at = m_ui->txtUPC;
    } else if (problem == masterdataText::customerBadCreditLimit()) {
        at = m_ui->Text12;
    } else if (m_ui->txtComm->toPlainText().size() > customerLimits::Comment) {
        at = m_ui->txtComm;
    } else {
        struct Box {
            QLineEdit* box;
            int most;
            bool required;
        };
        const Box boxes[]
            = { { m_ui->Text1, customerLimits::Name, true }, { m_ui->Text2, customerLimits::Address, true },
                  { m_ui->Text3, customerLimits::City, true }, { m_ui->Text4, customerLimits::State, true },
                  { m_ui->Text5, customerLimits::Zip, true }, { m_ui->Text6, customerLimits::Phone, true },
                  { m_ui->Text7, customerLimits::Fax, false }, { m_ui->Text8, customerLimits::Email, false } };
        for (const Box& b : boxes) {
            if ((b.required && b.box->text().trimmed().isEmpty()) || b.box->text().size() > b.most) {
                at = b.box;
                break;
            }
        }
    }
    // A message that names no box, such as a customer no longer stored, leaves the focus where it
    // is.
    if (at)
        at->setFocus();
}

void CustomerScreen::tellFailure(const std::exception& error, QString (*wrap)(const QString&))
{
    // A rule's refusal is a whole sentence of its own; a store failure says what was not done.
    if (const auto* refused = dynamic_cast<const Refusal*>(&error)) {
        tell(refused->message());
        focusAtFault(refused->message(), refused->subject() == Refusal::Subject::Key);
        return;
    }
    tell(wrap(failureText(error)));
}

void CustomerScreen::cmdSave_Click()
{
    const std::optional<CustomerRecord> record = recordFromScreen();
    if (!record)
        return;
    QString stored;
    try {
        // The ID stored under can differ from the one shown when that ID was taken meanwhile.
        stored = m_book.add(*record);
    } catch (const std::exception& e) {
        tellFailure(e, &masterdataText::customerNotSaved);
        return;
    }
    // The customer is told only when an ID was shown and the stored one differs. An add with an
    // empty ID box stays silent.
    if (!record->custId.isEmpty() && stored != storedKey(record->custId))
        tell(masterdataText::customerStoredUnder(record->custId, stored));
    FillCustIDList();
    ClearCustomerForm();
}

void CustomerScreen::cmdEdit_Click()
{
    // No customer has been picked since the last clear, so there is nothing to update.
    if (m_currentCustId.isEmpty()) {
        tell(masterdataText::customerNoneChosen(QStringLiteral("change")));
        return;
    }
    const std::optional<CustomerRecord> record = recordFromScreen();
    if (!record)
        return;
    try {
        m_book.update(m_currentCustId, *record);
    } catch (const std::exception& e) {
        tellFailure(e, &masterdataText::customerNotChanged);
        return;
    }
    ClearCustomerForm();
    FillCustIDList();
}

void CustomerScreen::chkRemove_Click(bool ticked)
{
    if (!ticked)
        return;
    // The box is unticked on every path that removes nothing, so a tick always means a removal is
    // under way.
    if (m_currentCustId.isEmpty()) {
        m_ui->chkRemove->setChecked(false);
        tell(masterdataText::customerNoneChosen(QStringLiteral("remove")));
        return;
    }
    if (ask(masterdataText::customerRemoveQuestion()) != Messages::Answer::Yes) {
        tell(masterdataText::removalCancelled());
        m_ui->chkRemove->setChecked(false);
        return;
    }
    try {
        // Removes only the customer's row; the book keeps the sales that name it.
        m_book.remove(m_currentCustId);
    } catch (const std::exception& e) {
        m_ui->chkRemove->setChecked(false);
        tellFailure(e, &masterdataText::customerNotRemoved);
        return;
    }
    tell(masterdataText::customerRemoved());
    ClearCustomerForm();
    FillCustIDList();
}

void CustomerScreen::cmdClear_Click()
{
    ClearCustomerForm();
}

void CustomerScreen::ClearCustomerForm()
{
    emptyPicker(m_ui->combCustID);
    for (QLineEdit* box : { m_ui->txtID, m_ui->Text1, m_ui->Text2, m_ui->Text3, m_ui->Text4, m_ui->Text5, m_ui->Text6,
             m_ui->Text7, m_ui->Text8, m_ui->txtUPC })
        box->clear();
    m_ui->txtComm->clear();
    m_ui->chkInactive->setChecked(false);
    m_ui->chkRemove->setChecked(false);
    m_ui->chkCreditHold->setChecked(false);
    m_ui->Text12->setText(formatMoney2(Money()));
    // Cleared means no customer: Remove or Edit now act on nothing.
    m_currentCustId.clear();
    // With the remembered name gone, the next name typed draws a new number even if it matches the
    // last one.
    m_idDrawnFor.clear();
    // Save shows again, so the next save adds a new customer.
    setEditMode(false);
    m_ui->Text1->setFocus();
}

} // namespace varnel
