/*
 * Runs one dated sales report over a typed range of dates. The constructor picks the report's row
 * by screen name and sets up the window and its two date boxes. Command1_Click checks the range
 * and either points the cashier at the faulty box or hands a date-range formula to showReport.
 * Only a report that was shown, on a screen whose row says so, closes the window.
 */
#include "reports/date_range_screen.h"

#include "reports/report_catalogue.h"
#include "reports/report_dates.h"
#include "reports/report_preview.h"
#include "reports/reports_screen.h"
#include "reports/reports_text.h"
#include "ui/behaviours.h"
#include "ui_date_range_screen.h"

#include <stdexcept>

namespace varnel {

namespace {

// datedReport also knows "Reports", but this screen refuses that row as well as unknown names. It
// throws before m_report is bound, so the reference always names a row of the static table, which
// lives as long as the program.
const DatedReport& datedOrThrow(const QString& screen)
{
    const DatedReport* dated = datedReport(screen);
    if (!dated || screen == QLatin1String("Reports"))
        throw std::invalid_argument("not a date-range report screen");
    return *dated;
}

} // namespace

DateRangeScreen::DateRangeScreen(Session& session, const QString& screen, QWidget* parent)
    : Screen(session, parent)
    , m_ui(std::make_unique<Ui::DateRange>())
    , m_report(datedOrThrow(screen))
{
    m_ui->setupUi(this);
    setObjectName(screen);
    setWindowTitle(m_report.caption);
    // The sales tax screen has always called its minimise label Label32.
    if (screen == QLatin1String("SaleTax"))
        m_ui->Label5->setObjectName(QStringLiteral("Label32"));
    // The callback runs when a box holds something that is not a date, and only tells the cashier.
    setUpDateBoxes(m_ui->txtSDate, m_ui->txtEDate, [this] { tell(reportsText::notADate()); });
    enterPressesButtons(this);
    connect(m_ui->Command1, &QPushButton::clicked, this, &DateRangeScreen::Command1_Click);
    windowLabels(this, m_ui->Label4, m_ui->Label5);
}

DateRangeScreen::~DateRangeScreen() = default;

void DateRangeScreen::load()
{
    m_ui->txtSDate->setFocus();
}

void DateRangeScreen::Command1_Click()
{
    // A bad range reports one fault, and startAtFault decides whether the start or the end box
    // gets the focus with its text selected for retyping.
    const DateRangeCheck range = checkDateRange(m_ui->txtSDate->text(), m_ui->txtEDate->text());
    if (range.fault != DateRangeCheck::Fault::None) {
        tell(range.message());
        QLineEdit* box = range.startAtFault() ? m_ui->txtSDate : m_ui->txtEDate;
        box->setFocus();
        box->selectAll();
        return;
    }
    // The report is told the file, the selection formula over the row's date field, its title and
    // the range as the cashier typed it.
    const bool shown = showReport(session(),
        ReportRequest { m_report.file, dateRangeFormula(m_report.field, range.start, range.end), m_report.title,
            dateRangeText(range.start, range.end) });
    // A report that could not be made leaves the screen as it was, to try again.
    if (shown && m_report.unloadsAfter)
        close();
}

} // namespace varnel
