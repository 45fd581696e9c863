#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

namespace varnel {

// Progress of work done on the screens' own thread that is usually quick (the backup after a
// register closes): a window with a bar that comes up only once the work looks like it will
// take longer than half a second, so quick work shows nothing. It cannot be cancelled. The
// window goes with this object.
class ProgressWindow {
public:
    ProgressWindow(QWidget* parent, const QString& label);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // How far the work has come; a total of zero or less says it goes on without a known end.
    void step(std::int64_t done, std::int64_t total);
    bool isShown() const;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace varnel
