/*
 * Drives a Qt progress dialog on a fixed 0–1000 scale. step() maps done out of total onto that
 * scale, or shows a busy bar when the total is unknown. showNow() brings the dialog up early, and
 * cancelled() reports the cancel button.
 */
#include "ui/progress_window.h"

#include <QProgressDialog>

namespace varnel {

ProgressWindow::ProgressWindow(QWidget* parent, const QString& label, const QString& cancelCaption)
    : m_dialog(std::make_unique<QProgressDialog>(label, cancelCaption, 0, 1000, parent))
{
    m_dialog->setObjectName(QStringLiteral("progressWindow"));
    if (cancelCaption.isEmpty())
        m_dialog->setCancelButton(nullptr);
    // Modal, so that the windows repaint while the work goes on but take no keys meanwhile.
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(500);
    // Without these two settings, reaching 1000 would reset and hide the dialog while its owner
    // still uses it.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::step(std::int64_t done, std::int64_t total)
{
    if (total <= 0) {
        m_dialog->setRange(0, 0);
        m_dialog->setValue(0);
        return;
    }
    m_dialog->setRange(0, 1000);
    // Clamped, so a done past the total stays at 1000. The product is taken in 64 bits before the
    // cast: done 3 of total 8 gives 3*1000/8 = 375.
    m_dialog->setValue(int(std::min(done, total) * 1000 / total));
}

void ProgressWindow::showNow()
{
    if (!m_dialog->isVisible())
        m_dialog->show();
}

bool ProgressWindow::cancelled() const
{
    return m_dialog->wasCanceled();
}

} // namespace varnel
