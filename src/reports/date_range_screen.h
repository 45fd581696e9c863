#pragma once

#include "ui/screen.h"

#include <memory>

namespace Ui {
class DateRange;
}

namespace varnel {

struct DatedReport;

// The three small screens that run a sales report over a range of dates: "SalesReport",
// "SalesItem" and "SaleTax". The first two close once their report has started; the sales tax
// screen stays for another range.
class DateRangeScreen : public Screen {
    Q_OBJECT
public:
    // screen is "SalesReport", "SalesItem" or "SaleTax".
    DateRangeScreen(Session& session, const QString& screen, QWidget* parent = nullptr);
    ~DateRangeScreen() override;

protected:
    // The dates are typed, not read: the screen only takes the focus.
    void load() override;

private:
    void Command1_Click();

    std::unique_ptr<Ui::DateRange> m_ui;
    const DatedReport& m_report;
};

} // namespace varnel
