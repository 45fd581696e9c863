// The entries of the employee screen's set-up tab: the ID drawn when the middle initial is left,
// the boxes tested when they are left, and the record they make at Save.
#include "masterdata/employee_screen.h"

#include "core/dates.h"
#include "core/failure.h"
#include "masterdata/masterdata_text.h"
#include "masterdata/person_rules.h"
#include "ui_employee_screen.h"

#include <QTimer>

namespace varnel {

namespace {

// The boxes of the Text1 array that are tested when they are left.
constexpr int StateBox = 4;
constexpr int SsnBox = 7;
constexpr int BirthBox = 8;
constexpr int HireBox = 9;

} // namespace

void EmployeeScreen::Text6_LostFocus()
{
    if (m_ui->Text1_0->text().isEmpty() || setupEditMode())
        return;
    const QString upper = m_ui->Text6->text().toUpper();
    if (upper != m_ui->Text6->text())
        m_ui->Text6->setText(upper);
    CreateEmpID();
}

void EmployeeScreen::CreateEmpID()
{
    // Passing through the boxes again with the same names keeps the number already drawn.
    const QString names
        = m_ui->Text1_0->text() + QLatin1Char('\n') + m_ui->Text6->text() + QLatin1Char('\n') + m_ui->Text1_1->text();
    if (!m_ui->Text1_11->text().isEmpty() && names == m_idDrawnFor)
        return;
    try {
        m_ui->Text1_11->setText(
            composeEmployeeId(m_ui->Text1_0->text(), m_ui->Text6->text(), m_ui->Text1_1->text(), m_book.drawNumber()));
        m_idDrawnFor = names;
    } catch (const std::exception& e) {
        m_ui->Text1_11->clear();
        m_idDrawnFor.clear();
        tell(masterdataText::noNumber(failureText(e)));
    }
}

void EmployeeScreen::Text1_LostFocus(int index)
{
    QLineEdit* box = m_text1[size_t(index)];
    const QString text = box->text();
    if (index == StateBox) {
        if (text.toUpper() != text)
            box->setText(text.toUpper());
    } else if (index == SsnBox && !text.isEmpty()) {
        if (const std::optional<QString> ssn = ssnFromTyped(text))
            box->setText(*ssn);
        else
            tell(masterdataText::employeeSsnForm());
    } else if ((index == BirthBox || index == HireBox) && !text.isEmpty()) {
        const QString rewritten = rewriteSixDigitDate(text);
        if (rewritten != text)
            box->setText(rewritten);
        else if (!dateFromTyped(text))
            tell(masterdataText::employeeBadDate());
    }
}

void EmployeeScreen::txtUPC_LostFocus()
{
    const QString upc = m_ui->txtUPC->text();
    const QString problem = cardNumberProblem(upc);
    if (problem.isEmpty())
        return;
    tell(problem);
    // Digits of the wrong count are sent back to be finished; anything else lets the focus move.
    if (problem == masterdataText::upcNotTenDigits()) {
        QTimer::singleShot(0, this, [this] {
            m_ui->txtUPC->setFocus();
            m_ui->txtUPC->selectAll();
        });
    }
}

std::optional<EmployeeRecord> EmployeeScreen::recordFromScreen()
{
    // Saving straight from a click leaves no box: the state is put in capitals here too.
    Text1_LostFocus(StateBox);
    EmployeeRecord r;
    r.empId = m_ui->Text1_11->text();
    r.upc = m_ui->txtUPC->text();
    r.firstName = m_ui->Text1_0->text();
    r.lastName = m_ui->Text1_1->text();
    r.middleInitial = m_ui->Text6->text();
    r.address = m_ui->Text1_2->text();
    r.city = m_ui->Text1_3->text();
    r.state = m_ui->Text1_4->text();
    r.zip = m_ui->Text1_5->text();
    r.phone = m_ui->Text1_6->text();
    r.ssn = m_ui->Text1_7->text();
    r.comments = m_ui->Text1_10->toPlainText();
    r.picture = m_ui->txtPicLink->text();
    r.inactive = m_ui->chkInactive->isChecked();
    r.male = m_ui->optMale->isChecked();
    r.female = m_ui->optFemale->isChecked();
    r.postDate = m_today;

    QWidget* at = nullptr;
    QString problem;
    for (QLineEdit* box : { m_ui->Text1_0, m_ui->Text1_1, m_ui->Text1_2, m_ui->Text1_3, m_ui->Text1_4, m_ui->Text1_5,
             m_ui->Text1_6, m_ui->Text1_7, m_ui->Text1_8, m_ui->Text1_9 }) {
        if (box->text().trimmed().isEmpty()) {
            problem = masterdataText::employeeRequired();
            at = box;
            break;
        }
    }
    // A date that is not one is told at Save too, and nothing is stored.
    for (QLineEdit* box : { m_ui->Text1_8, m_ui->Text1_9 }) {
        if (!problem.isEmpty())
            break;
        const std::optional<QDate> date = dateFromTyped(rewriteSixDigitDate(box->text()));
        if (!date) {
            problem = masterdataText::employeeBadDate();
            at = box;
        } else {
            (box == m_ui->Text1_8 ? r.birthDate : r.hireDate) = *date;
        }
    }
    if (problem.isEmpty()) {
        problem = employeeProblem(r);
        if (problem == cardNumberProblem(r.upc))
            at = m_ui->txtUPC;
        else if (problem == masterdataText::employeeSsnForm())
            at = m_ui->Text1_7;
    }
    if (problem.isEmpty())
        return r;
    tell(problem);
    if (at)
        at->setFocus();
    return std::nullopt;
}

} // namespace varnel
