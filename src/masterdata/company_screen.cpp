#include "masterdata/company_screen.h"

#include "core/dates.h"
#include "devices/printer_choice.h"
#include "masterdata/masterdata_text.h"
#include "ui/behaviours.h"
#include "ui/session.h"
#include "ui_company_screen.h"

#include <QEvent>
#include <QFontMetrics>

namespace varnel {

CompanyScreen::CompanyScreen(Session& session, QWidget* parent)
    : Screen(session, parent)
    , m_ui(std::make_unique<Ui::Company>())
    , m_book(session.db)
{
    m_ui->setupUi(this);
    m_text1 = { m_ui->Text1_0, m_ui->Text1_1, m_ui->Text1_2, m_ui->Text1_3, m_ui->Text1_4, m_ui->Text1_5, m_ui->Text1_6,
        m_ui->Text1_7, m_ui->Text1_8 };

    for (int i = 0; i < int(m_text1.size()); ++i) {
        selectAllOnFocus(m_text1[i]);
        onLeaving(m_text1[i], [this, i] { Text1_LostFocus(i); });
    }
    upperCaseOnType(m_ui->Text1_3);
    fitBoxWidths();
    enterPressesButtons(this);
    windowLabels(this, m_ui->Label3, m_ui->Label4);

    connect(m_ui->cmdSave, &QPushButton::clicked, this, &CompanyScreen::cmdSave_Click);
    connect(m_ui->cmdEdit, &QPushButton::clicked, this, &CompanyScreen::cmdEdit_Click);
}

CompanyScreen::~CompanyScreen() = default;

void CompanyScreen::fitBoxWidths()
{
    // Widths follow the font, so the screen reads the same at any scale: most entries fit whole
    // without the boxes growing to their longest possible text.
    static constexpr std::array<int, 9> shownChars { 30, 30, 16, 2, 10, 14, 14, 22, 22 };
    const QFontMetrics metrics = fontMetrics();
    const auto widthFor = [&](int chars) { return metrics.horizontalAdvance(QLatin1Char('W')) * chars * 3 / 4 + 12; };
    for (int i = 0; i < int(m_text1.size()); ++i)
        m_text1[i]->setMinimumWidth(widthFor(shownChars[i]));
    m_ui->Text1_3->setMaximumWidth(widthFor(3));
    m_ui->txtPostDate->setMinimumWidth(widthFor(10));
}

void CompanyScreen::load()
{
    m_today = QDate::currentDate();
    m_ui->txtPostDate->setText(typedDateText(m_today));
    m_ui->optSer->setChecked(true);
    m_ui->Text1_0->setFocus();

    std::optional<CompanyRecord> record;
    try {
        record = m_book.load();
    } catch (const std::exception& e) {
        // Saving now could not tell a new record from an existing one.
        m_ui->cmdSave->setEnabled(false);
        m_ui->cmdEdit->setEnabled(false);
        tell(masterdataText::companyNotRead(failureText(e)));
        return;
    }
    if (!record)
        return;

    for (int i = 0; i < CompanyRecord::FieldCount; ++i)
        m_text1[i]->setText(record->texts[i]);
    // Anything but "Parallel" prints on the serial printer, so that is what shows for it.
    if (printerChoiceOf(record->prtType) == PrinterChoice::Parallel)
        m_ui->optPar->setChecked(true);
    showEditState(record->postDate);
}

void CompanyScreen::showEditState(const QDate& postDate)
{
    m_ui->cmdSave->hide();
    m_ui->cmdEdit->show();
    // The date the record was made, which is what the box is for once there is a record.
    m_ui->txtPostDate->setText(typedDateText(postDate));
}

std::optional<CompanyRecord> CompanyScreen::recordFromScreen()
{
    // Saving straight from a button click leaves no box, so the state is put in capitals here too.
    Text1_LostFocus(CompanyRecord::State);

    CompanyRecord record;
    for (int i = 0; i < CompanyRecord::FieldCount; ++i)
        record.texts[i] = m_text1[i]->text();
    record.prtType = printerWord(m_ui->optPar->isChecked() ? PrinterChoice::Parallel : PrinterChoice::Serial);
    record.postDate = m_today;

    const QString problem = companyRecordProblem(record);
    if (problem.isEmpty())
        return record;
    tell(problem);
    for (int i = CompanyRecord::Name; i <= CompanyRecord::Phone; ++i) {
        if (record.texts[i].trimmed().isEmpty()) {
            m_text1[i]->setFocus();
            break;
        }
    }
    return std::nullopt;
}

void CompanyScreen::cmdSave_Click()
{
    const std::optional<CompanyRecord> record = recordFromScreen();
    if (!record)
        return;
    try {
        m_book.add(*record);
    } catch (const std::exception& e) {
        tell(masterdataText::companyNotSaved(failureText(e)));
        return;
    }
    tell(masterdataText::companyAdded());
    showEditState(record->postDate);
    m_ui->cmdEdit->setFocus();
}

void CompanyScreen::cmdEdit_Click()
{
    const std::optional<CompanyRecord> record = recordFromScreen();
    if (!record)
        return;
    try {
        m_book.update(*record);
    } catch (const std::exception& e) {
        tell(masterdataText::companyNotSaved(failureText(e)));
        return;
    }
    tell(masterdataText::companyUpdated());
}

void CompanyScreen::Text1_LostFocus(int)
{
    QLineEdit* state = m_text1[CompanyRecord::State];
    const QString upper = state->text().toUpper();
    if (upper != state->text())
        state->setText(upper);
}

} // namespace varnel
