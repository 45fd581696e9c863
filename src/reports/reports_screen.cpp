/*
 * Runs the report catalogue: a set of options, Print Report to run the checked one, and for cash
 * receipts by date a pair of date boxes with Get Report. Choosing an option only shows or hides
 * the date entry. cmdPrint_Click takes the first checked option in a fixed order and either opens
 * a dated sales screen or runs the catalogue's report through showReport. cmdGetRpt_Click checks
 * the two dates before it runs the dated report.
 */
#include "reports/reports_screen.h"

#include "reports/report_catalogue.h"
#include "reports/report_dates.h"
#include "reports/report_preview.h"
#include "reports/reports_text.h"
#include "ui/behaviours.h"
#include "ui/session.h"
#include "ui_reports_screen.h"

#include <QFontMetrics>

namespace varnel {

bool dateBoxLeft(QLineEdit* box)
{
    const DateBoxLeft left = leaveDateBox(box->text());
    // Rewrites the box only when leaving changed the text, for example when six digits become
    // mm/dd/yy.
    if (left.text != box->text())
        box->setText(left.text);
    return left.notADate;
}

void setUpDateBoxes(QLineEdit* start, QLineEdit* end, const std::function<void()>& notADate)
{
    for (QLineEdit* box : { start, end }) {
        selectAllOnFocus(box);
        upperCaseOnType(box);
        // Captures the box and a copy of notADate, so the handler can run after this call has
        // returned.
        onLeaving(box, [box, notADate] {
            if (dateBoxLeft(box))
                notADate();
        });
        // Wide enough for a full date in the box's own font, plus 16 pixels of margin.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 16);
    }
    enterMovesOn(end);
}

ReportsScreen::ReportsScreen(Session& session, QWidget* parent)
    : Screen(session, parent)
    , m_ui(std::make_unique<Ui::Reports>())
{
    m_ui->setupUi(this);
    setUpDateBoxes(m_ui->txtSDate, m_ui->txtEDate, [this] { tell(reportsText::notADate()); });
    enterPressesButtons(this);
    // Every radio button in Frame1 goes through option_Click, which only decides whether the date
    // entry shows.
    for (QRadioButton* option : m_ui->Frame1->findChildren<QRadioButton*>())
        connect(option, &QRadioButton::clicked, this, [this, option] { option_Click(option); });
    connect(m_ui->cmdPrint, &QPushButton::clicked, this, &ReportsScreen::cmdPrint_Click);
    connect(m_ui->cmdGetRpt, &QPushButton::clicked, this, &ReportsScreen::cmdGetRpt_Click);
    windowLabels(this, m_ui->Label1, m_ui->Label32);
    // The date entry stays hidden until the cash receipts by date option is chosen.
    showDateEntry(false);
}

ReportsScreen::~ReportsScreen() = default;

void ReportsScreen::load()
{
    m_ui->optSalesReport->setFocus();
}

void ReportsScreen::showDateEntry(bool visible)
{
    for (QWidget* w :
        std::initializer_list<QWidget*> { m_ui->Label3, m_ui->Label4, m_ui->txtSDate, m_ui->txtEDate, m_ui->cmdGetRpt })
        w->setVisible(visible);
}

void ReportsScreen::option_Click(QRadioButton* option)
{
    // Picking any other option hides the boxes again without clearing them.
    showDateEntry(option == m_ui->optcshRecpDate);
}

void ReportsScreen::cmdPrint_Click()
{
    // Tested in the order the catalogue always has; the first chosen acts.
    static const char* const order[] = { "optBarcode", "optBarRePrt", "optBarList", "optCustList", "optEmpList",
        "optInvList", "optInvDList", "optSalesReport", "optReOrder", "optItemType", "optSalesDate", "optSaleItemDate",
        "optSalesTaxDate", "optSalesTaxFull", "optCash" };
    for (const char* name : order) {
        const auto* option = m_ui->Frame1->findChild<QRadioButton*>(QLatin1String(name));
        if (!option || !option->isChecked())
            continue;
        const QString chosen = QLatin1String(name);
        if (chosen == QLatin1String("optSalesDate"))
            session().show(QStringLiteral("SalesReport"));
        else if (chosen == QLatin1String("optSaleItemDate"))
            session().show(QStringLiteral("SalesItem"));
        else if (chosen == QLatin1String("optSalesTaxDate"))
            session().show(QStringLiteral("SaleTax"));
        else if (const ReportChoice* choice = catalogueChoice(chosen))
            // "Barcodes" alone takes the labels out of the queue, once they are on paper.
            showReport(session(), ReportRequest { choice->file, choice->formula, choice->title, {} },
                chosen == QLatin1String("optBarcode"));
        // Returns after the first checked option even when catalogueChoice has no report for it,
        // so later options are never tried.
        return;
    }
    // The cash receipts by date run from their own dates and "Get Report".
    if (m_ui->optcshRecpDate->isChecked())
        m_ui->txtSDate->setFocus();
}

void ReportsScreen::cmdGetRpt_Click()
{
    const DateRangeCheck range = checkDateRange(m_ui->txtSDate->text(), m_ui->txtEDate->text());
    // On a bad range the box at fault gets the focus with its text selected, ready to be typed
    // over.
    if (range.fault != DateRangeCheck::Fault::None) {
        tell(range.message());
        QLineEdit* box = range.startAtFault() ? m_ui->txtSDate : m_ui->txtEDate;
        box->setFocus();
        box->selectAll();
        return;
    }
    const DatedReport* dated = datedReport(QStringLiteral("Reports"));
    // The selection formula and the range text are built from the dates checkDateRange returned,
    // not from the raw text in the boxes.
    showReport(session(),
        ReportRequest { dated->file, dateRangeFormula(dated->field, range.start, range.end), dated->title,
            dateRangeText(range.start, range.end) });
    // The boxes are cleared and hidden after the run, whatever showReport returned.
    m_ui->txtSDate->clear();
    m_ui->txtEDate->clear();
    showDateEntry(false);
}

} // namespace varnel
