// The employee screen and its "Employee Setup" tab; the access tab is employee_access_tab.cpp.
#include "masterdata/employee_screen.h"

#include "core/dates.h"
#include "core/text.h"
#include "data/db_error.h"
#include "data/store.h"
#include "masterdata/masterdata_text.h"
#include "masterdata/person_rules.h"
#include "ui/behaviours.h"
#include "ui/messages.h"
#include "ui/session.h"
#include "ui_employee_screen.h"

#include <QEvent>
#include <QPixmap>

namespace varnel {

namespace {

// The filters are separated by ';;', and the dialog starts on the first one, which lists every
// extension.
QString pictureFilter()
{
    return QStringLiteral("All image files (*.bmp *.BMP *.jpg *.JPG *.jpeg *.png *.pcx *.PCX);;"
                          "BMP files (*.bmp *.BMP);;JPEG files (*.jpg *.JPG *.jpeg);;PCX files (*.pcx *.PCX)");
}

} // namespace

EmployeeScreen::EmployeeScreen(Session& session, QWidget* parent)
    : Screen(session, parent)
    , m_ui(std::make_unique<Ui::Employee>())
    , m_book(session.db)
    , m_access(session.db)
{
    m_ui->setupUi(this);
    // Index 10 stays null because Text1_10 is a plain-text box, not a QLineEdit; each loop over
    // m_text1 skips the null.
    m_text1 = { m_ui->Text1_0, m_ui->Text1_1, m_ui->Text1_2, m_ui->Text1_3, m_ui->Text1_4, m_ui->Text1_5, m_ui->Text1_6,
        m_ui->Text1_7, m_ui->Text1_8, m_ui->Text1_9, nullptr, m_ui->Text1_11 };

    for (int i = 0; i < int(m_text1.size()); ++i) {
        if (!m_text1[i])
            continue;
        selectAllOnFocus(m_text1[i]);
        // Each line box passes its own index when left, so Text1_LostFocus can tell the state, SSN
        // and date boxes apart.
        onLeaving(m_text1[i], [this, i] { Text1_LostFocus(i); });
    }
    selectAllOnFocus(m_ui->Text6);
    selectAllOnFocus(m_ui->txtPicLink);
    selectAllOnFocus(m_ui->Text1_10);
    onLeaving(m_ui->Text6, [this] { Text6_LostFocus(); });
    onLeaving(m_ui->txtUPC, [this] { txtUPC_LostFocus(); });
    attachAutoCompletion(m_ui->combEmpID, m_pickerCaret, PickerAccept::OnEnter);
    enterPressesButtons(this);
    windowLabels(this, m_ui->Label12, m_ui->Label18);
    // Boxes of a few letters keep to their size, at any scale of the font.
    m_ui->Text1_4->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    m_ui->Text6->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);

    connect(m_ui->combEmpID, &QComboBox::activated, this, &EmployeeScreen::combEmpID_Click);
    connect(m_ui->cmdSave, &QPushButton::clicked, this, &EmployeeScreen::cmdSave_Click);
    connect(m_ui->cmdEdit, &QPushButton::clicked, this, &EmployeeScreen::cmdEdit_Click);
    connect(m_ui->cmdClear, &QPushButton::clicked, this, &EmployeeScreen::cmdClear_Click);
    connect(m_ui->cmdPicLink, &QPushButton::clicked, this, &EmployeeScreen::cmdPicLink_Click);
    connect(m_ui->chkRemove, &QCheckBox::clicked, this, &EmployeeScreen::chkRemove_Click);
    // The access tab's signals are connected here as well, once, through the same m_ui.
    wireAccessTab();
}

EmployeeScreen::~EmployeeScreen() = default;

void EmployeeScreen::load()
{
    // The date is taken once per load, so a record saved after midnight still carries the day the
    // screen was loaded.
    m_today = QDate::currentDate();
    m_ui->txtPostDate->setText(typedDateText(m_today));
    showPicture(QString());
    FillEmployeeLists();
    m_ui->txtUPC->setFocus();
}

void EmployeeScreen::FillEmployeeLists()
{
    EmployeePickList list;
    // On a failed read, list stays empty and both pickers are filled with no lines, not left as
    // they were.
    try {
        list = m_book.pickList();
    } catch (const std::exception& e) {
        tell(masterdataText::employeeNotRead(failureText(e)));
    }
    // Both pickers get the same lines and keys, so after each save or removal the two tabs list
    // the same employees.
    setPickerLines(m_ui->combEmpID, list.lines, list.keys);
    setPickerLines(m_ui->combEmpAccess, list.lines, list.keys);
    fitDropDownWidth(this, m_ui->combEmpID);
    fitDropDownWidth(this, m_ui->combEmpAccess);
}

bool EmployeeScreen::setupEditMode() const
{
    // The mode is read from which button is shown rather than from a flag, so it always matches
    // what the person sees.
    return !m_ui->cmdEdit->isHidden();
}

void EmployeeScreen::setSetupEditMode(bool edit)
{
    m_ui->cmdSave->setVisible(!edit);
    m_ui->cmdEdit->setVisible(edit);
}

void EmployeeScreen::combEmpID_Click(int index)
{
    const auto record = readPicked(
        m_ui->combEmpID, index, [this](const QString& empId) { return m_book.find(empId); },
        { &masterdataText::employeeNotRead, &masterdataText::employeeNotThere },
        [this](const QString&) { FillEmployeeLists(); });
    // An empty result leaves the form as it was, including which employee Edit and Remove act on.
    if (!record)
        return;
    // This is the employee Edit and Remove act on; shownIsPicked compares the ID box with it.
    m_setupEmpId = record->empId;
    setSetupEditMode(true);
    ShowEmployee(*record);
    emptyPicker(m_ui->combEmpID);
}

void EmployeeScreen::ShowEmployee(const EmployeeRecord& r)
{
    m_ui->Text1_0->setText(r.firstName);
    m_ui->Text1_1->setText(r.lastName);
    m_ui->Text6->setText(r.middleInitial);
    m_ui->Text1_2->setText(r.address);
    m_ui->Text1_3->setText(r.city);
    m_ui->Text1_4->setText(r.state);
    m_ui->Text1_5->setText(r.zip);
    m_ui->Text1_6->setText(r.phone);
    m_ui->Text1_7->setText(r.ssn);
    m_ui->Text1_8->setText(r.birthDate.isValid() ? typedDateText(r.birthDate) : QString());
    m_ui->Text1_9->setText(r.hireDate.isValid() ? typedDateText(r.hireDate) : QString());
    m_ui->Text1_10->setPlainText(r.comments);
    m_ui->Text1_11->setText(r.empId);
    m_ui->txtUPC->setText(r.upc);
    m_ui->txtPicLink->setText(r.picture);
    showPicture(r.picture);
    m_ui->chkInactive->setChecked(r.inactive);
    // Neither chosen is a state of its own, which a plain click cannot bring back.
    m_ui->optMale->setAutoExclusive(false);
    m_ui->optFemale->setAutoExclusive(false);
    m_ui->optMale->setChecked(r.male);
    // Female is set only when male is not, so a row with both flags shows male alone.
    m_ui->optFemale->setChecked(r.female && !r.male);
    m_ui->optMale->setAutoExclusive(true);
    m_ui->optFemale->setAutoExclusive(true);
}

void EmployeeScreen::showPicture(const QString& path)
{
    // An empty path shows the store's default picture but keeps m_picturePath empty, so the record
    // does not take the default picture's path as its own.
    const QString shown = path.isEmpty() ? session().store.defaultPicturePath() : path;
    const QPixmap picture(shown);
    m_picturePath = path;
    if (picture.isNull()) {
        m_ui->Picture1->setPixmap(QPixmap());
        m_ui->Picture1->setText(tr("No picture"));
        return;
    }
    // The picture is scaled to the label's current size with its proportions kept; a later resize
    // of the label does not rescale it.
    m_ui->Picture1->setPixmap(picture.scaled(m_ui->Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void EmployeeScreen::cmdPicLink_Click()
{
    const QString path = session().files.openFile(tr("Add Picture"), pictureFilter());
    if (path.isEmpty())
        return;
    m_ui->txtPicLink->setText(path);
    // The path stays in the box even when the file cannot be shown, so it is still saved with the
    // record.
    if (QPixmap(path).isNull()) {
        tell(masterdataText::employeePictureNotShown(path));
        return;
    }
    showPicture(path);
}

void EmployeeScreen::tellFailure(const std::exception& error, QString (*wrap)(const QString&))
{
    // A Refusal carries a message meant for the person and is shown as it is; any other failure is
    // wrapped in the action's text, for example employeeNotSaved.
    if (const auto* refused = dynamic_cast<const Refusal*>(&error)) {
        tell(refused->message());
        // Only a card-number refusal moves the focus, to the card box.
        if (refused->subject() == Refusal::Subject::Key)
            m_ui->txtUPC->setFocus();
        return;
    }
    tell(wrap(failureText(error)));
}

bool EmployeeScreen::shownIsPicked(const QString& action)
{
    if (m_setupEmpId.isEmpty()) {
        tell(masterdataText::employeeNoneChosen(action));
        return false;
    }
    // Only the employee this tab shows is ever written, whatever was picked elsewhere.
    if (storedKey(m_ui->Text1_11->text()).compare(m_setupEmpId, Qt::CaseInsensitive) != 0) {
        tell(masterdataText::employeeNotTheOneShown(m_ui->Text1_11->text(), m_setupEmpId));
        return false;
    }
    return true;
}

void EmployeeScreen::cmdSave_Click()
{
    const std::optional<EmployeeRecord> record = recordFromScreen();
    if (!record)
        return;
    QString stored;
    try {
        stored = m_book.add(*record);
    } catch (const std::exception& e) {
        tellFailure(e, &masterdataText::employeeNotSaved);
        return;
    }
    // add may store the employee under another ID when the shown ID was taken in the meantime, and
    // the person is told both IDs. An empty ID box gets an ID without a message.
    if (!record->empId.isEmpty() && stored != storedKey(record->empId))
        tell(masterdataText::employeeStoredUnder(record->empId, stored));
    ClearEmployeeForm();
    FillEmployeeLists();
}

void EmployeeScreen::cmdEdit_Click()
{
    if (!shownIsPicked(QStringLiteral("change")))
        return;
    const std::optional<EmployeeRecord> record = recordFromScreen();
    if (!record)
        return;
    try {
        // The cashier logged in at the till is the acting user that guardEmployeeKeepers compares
        // with the employee.
        m_book.update(m_setupEmpId, *record, session().till.cashier());
    } catch (const std::exception& e) {
        tellFailure(e, &masterdataText::employeeNotChanged);
        return;
    }
    ClearEmployeeForm();
    FillEmployeeLists();
}

void EmployeeScreen::chkRemove_Click(bool ticked)
{
    // Unticking does nothing. Each failing path below unticks the box again, so it always shows
    // unticked unless a removal is under way.
    if (!ticked)
        return;
    if (!shownIsPicked(QStringLiteral("remove"))) {
        m_ui->chkRemove->setChecked(false);
        return;
    }
    // Any answer but Yes cancels the removal.
    if (ask(masterdataText::employeeRemoveQuestion()) != Messages::Answer::Yes) {
        tell(masterdataText::removalCancelled());
        m_ui->chkRemove->setChecked(false);
        return;
    }
    try {
        m_book.remove(m_setupEmpId, session().till.cashier());
    } catch (const std::exception& e) {
        m_ui->chkRemove->setChecked(false);
        tellFailure(e, &masterdataText::employeeNotRemoved);
        return;
    }
    tell(masterdataText::employeeRemoved());
    ClearEmployeeForm();
    FillEmployeeLists();
}

void EmployeeScreen::cmdClear_Click()
{
    ClearEmployeeForm();
}

void EmployeeScreen::ClearEmployeeForm()
{
    emptyPicker(m_ui->combEmpID);
    for (QLineEdit* box : m_text1) {
        if (box)
            box->clear();
    }
    m_ui->Text1_10->clear();
    m_ui->Text6->clear();
    m_ui->txtPicLink->clear();
    // The card of the employee just saved must not pass on to the next one.
    m_ui->txtUPC->clear();
    m_ui->optFemale->setAutoExclusive(false);
    m_ui->optMale->setAutoExclusive(false);
    m_ui->optFemale->setChecked(false);
    m_ui->optMale->setChecked(false);
    m_ui->optFemale->setAutoExclusive(true);
    m_ui->optMale->setAutoExclusive(true);
    showPicture(QString());
    m_ui->chkInactive->setChecked(false);
    m_ui->chkRemove->setChecked(false);
    m_setupEmpId.clear();
    // Forgetting the names makes the next CreateEmpID draw a fresh number, even for the same
    // names.
    m_idDrawnFor.clear();
    // Save is shown again, so the next save adds a new employee.
    setSetupEditMode(false);
    m_ui->Text1_0->setFocus();
}

} // namespace varnel
