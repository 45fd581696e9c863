#pragma once

#include <QWidget>
#include <memory>

class QLineEdit;
class QRadioButton;

namespace Ui {
class Reports;
}

namespace varnel {

struct Session;

// The report catalogue: one option per report, "Print Report" to run it, and the dates of the
// cash receipts by date. The three dated sales reports open their own screens.
class ReportsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReportsScreen(Session& session, QWidget* parent = nullptr);
    ~ReportsScreen() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void option_Click(QRadioButton* option);
    void cmdPrint_Click();
    void cmdGetRpt_Click();
    void showDateEntry(bool visible);

    std::unique_ptr<Ui::Reports> m_ui;
    Session& m_session;
};

// Leaving a date box of a report screen: six digits become mm/dd/yy, other text that is no date
// is told about and stays.
void dateBoxLeft(QLineEdit* box, Session& session);
// The date boxes' shared keyboard: select-all on focus and capitals; in the end date Enter moves on.
void setUpDateBoxes(QLineEdit* start, QLineEdit* end, QObject* lostFocusWatcher);

} // namespace varnel
