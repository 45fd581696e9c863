#pragma once

#include "maintenance/cleanup_book.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QAbstractButton;
class QProgressBar;
class QThread;

namespace varnel {

// One piece of long work of a screen (a backup, a compaction, a removal), run on a thread of its
// own so that the screens of the program stay usable, with its progress in the screen's bar and
// a Cancel button. The work gets its own connection to the store; it must not touch the
// session's one, which belongs to the screens' thread.
class BackgroundWork : public QObject {
    Q_OBJECT
public:
    struct Outcome {
        bool done = false; // finished without a failure
        bool stopped = false; // stopped by Cancel (or by the screen closing)
        QString failure; // what went wrong, in the words a screen shows (failureText)
    };
    // The work: reports progress through `progress` (which throws once Cancel is pressed) or
    // asks `keepGoing` now and then. Throws on failure.
    using Work = std::function<void(const WorkProgress& progress, const std::function<bool()>& keepGoing)>;

    // The bar and the button are shown while work runs and hidden otherwise.
    BackgroundWork(QProgressBar* bar, QAbstractButton* cancel, QObject* parent = nullptr);
    // Stops running work and waits for it: nothing of it is left half-done (it rolls back).
    ~BackgroundWork() override;

    bool isRunning() const { return m_thread != nullptr; }
    // Runs the work; `finished` is called on this object's thread once it has ended.
    void start(Work work, std::function<void(const Outcome&)> finished);
    // Asks the work to stop at its next step.
    void stop();
    // Stops the work and waits until it has ended, without calling its `finished`.
    void stopAndWait();

private:
    void showProgress(std::int64_t done, std::int64_t total);
    void ended();

    QPointer<QProgressBar> m_bar;
    QPointer<QAbstractButton> m_cancel;
    QThread* m_thread = nullptr;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::shared_ptr<Outcome> m_outcome;
    std::function<void(const Outcome&)> m_finished;
};

} // namespace varnel
