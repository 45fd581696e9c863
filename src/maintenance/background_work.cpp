#include "maintenance/background_work.h"

#include "data/db_error.h"

#include <QAbstractButton>
#include <QProgressBar>
#include <QThread>

namespace varnel {

namespace {

// Thrown from the progress of work that was asked to stop.
struct Stopped { };

} // namespace

BackgroundWork::BackgroundWork(QProgressBar* bar, QAbstractButton* cancel, QObject* parent)
    : QObject(parent)
    , m_bar(bar)
    , m_cancel(cancel)
{
    if (m_bar)
        m_bar->hide();
    if (m_cancel) {
        m_cancel->hide();
        connect(m_cancel, &QAbstractButton::clicked, this, &BackgroundWork::stop);
    }
}

BackgroundWork::~BackgroundWork()
{
    stopAndWait();
}

void BackgroundWork::start(Work work, std::function<void(const Outcome&)> finished)
{
    if (m_thread)
        return;
    m_finished = std::move(finished);
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto outcome = std::make_shared<Outcome>();
    m_stop = stop;
    m_outcome = outcome;

    // Progress crosses to the screens' thread as queued calls; the guard drops them once this
    // object is gone.
    QPointer<BackgroundWork> self(this);
    const WorkProgress progress = [stop, self](std::int64_t done, std::int64_t total) {
        if (stop->load())
            throw Stopped {};
        QMetaObject::invokeMethod(
            self.data(),
            [self, done, total] {
                if (self)
                    self->showProgress(done, total);
            },
            Qt::QueuedConnection);
    };
    const std::function<bool()> keepGoing = [stop] { return !stop->load(); };

    m_thread = QThread::create([work = std::move(work), progress, keepGoing, stop, outcome] {
        try {
            work(progress, keepGoing);
            // Finished is finished, even when Cancel came too late to stop it.
            outcome->done = true;
        } catch (const Stopped&) {
            outcome->stopped = true;
        } catch (const std::exception& e) {
            // Work told to stop may end in the engine's own interruption.
            outcome->stopped = stop->load();
            outcome->failure = failureText(e);
        }
    });
    connect(m_thread, &QThread::finished, this, &BackgroundWork::ended);

    if (m_bar) {
        // Busy until the work reports how far it has come.
        m_bar->setRange(0, 0);
        m_bar->show();
    }
    if (m_cancel) {
        m_cancel->setEnabled(true);
        m_cancel->show();
    }
    m_thread->start();
}

void BackgroundWork::stop()
{
    if (m_stop)
        m_stop->store(true);
    if (m_cancel)
        m_cancel->setEnabled(false);
}

void BackgroundWork::stopAndWait()
{
    if (!m_thread)
        return;
    stop();
    disconnect(m_thread, nullptr, this, nullptr);
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_finished = nullptr;
}

void BackgroundWork::showProgress(std::int64_t done, std::int64_t total)
{
    if (!m_bar || !m_thread)
        return;
    if (total <= 0 || done >= total) {
        // What follows the counted part (a check of the copy) is not counted.
        m_bar->setRange(0, 0);
        return;
    }
    m_bar->setRange(0, 1000);
    m_bar->setValue(int(done * 1000 / total));
}

void BackgroundWork::ended()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    if (m_bar)
        m_bar->hide();
    if (m_cancel)
        m_cancel->hide();
    const Outcome outcome = *m_outcome;
    const auto finished = std::move(m_finished);
    m_finished = nullptr;
    if (finished)
        finished(outcome);
}

} // namespace varnel
