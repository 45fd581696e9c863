#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

namespace varnel {

// Progress of work done on the screens' own thread (the backup after a register closes, the
// pages of a report): a modal window with a bar that comes up only once the work looks like it
// will take longer than half a second, so quick work shows nothing. With a cancel caption it has
// a button of that caption. The window goes with this object.
class ProgressWindow {
public:
    ProgressWindow(QWidget* parent, const QString& label, const QString& cancelCaption = QString());
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // How far the work has come; a total of zero or less says it goes on without a known end.
    void step(std::int64_t done, std::int64_t total);
    // Comes up now, however quick the work looks (a long report is worth the bar at once).
    void showNow();
    // True once the person has pressed the cancel button.
    bool cancelled() const;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace varnel
