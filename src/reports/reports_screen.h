#pragma once

#include "ui/screen.h"

#include <functional>
#include <memory>

class QLineEdit;
class QRadioButton;

namespace Ui {
class Reports;
}

namespace varnel {

// The report catalogue: one option per report, "Print Report" to run it, and the dates of the
// cash receipts by date. The three dated sales reports open their own screens.
class ReportsScreen : public Screen {
    Q_OBJECT
public:
    explicit ReportsScreen(Session& session, QWidget* parent = nullptr);
    ~ReportsScreen() override;

protected:
    // The catalogue reads nothing until a report runs: it only takes the focus.
    void load() override;

private:
    void option_Click(QRadioButton* option);
    void cmdPrint_Click();
    void cmdGetRpt_Click();
    void showDateEntry(bool visible);

    std::unique_ptr<Ui::Reports> m_ui;
};

// Leaving a date box of a report screen: six digits become mm/dd/yy. True when the text that
// stays is no date, which the screen tells about.
bool dateBoxLeft(QLineEdit* box);
// The date boxes' shared keyboard: select-all on focus and capitals; in the end date Enter moves
// on. Leaving either box runs dateBoxLeft, and notADate when what stays is no date.
void setUpDateBoxes(QLineEdit* start, QLineEdit* end, const std::function<void()>& notADate);

} // namespace varnel
