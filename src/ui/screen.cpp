#include "ui/screen.h"

#include "core/failure.h"
#include "ui/kit_text.h"
#include "ui/session.h"
#include "ui/wait_cursor.h"

#include <QCloseEvent>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

namespace varnel {

Screen::Screen(Session& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    // A popup (a picker's list) takes its own Escape first, so this closes only the screen.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (closesOnEscape())
            close();
    });
}

Screen::~Screen() = default;

void Screen::tell(const QString& text)
{
    if (m_wait)
        m_wait->restore();
    m_session.messages.inform(text);
}

Messages::Answer Screen::ask(const QString& text)
{
    if (m_wait)
        m_wait->restore();
    return m_session.messages.ask(text);
}

void Screen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_state != State::New)
        return;
    m_state = State::Queued;
    QTimer::singleShot(0, this, &Screen::runLoad);
}

void Screen::runLoad()
{
    if (m_state != State::Queued)
        return;
    m_state = State::Loading;
    QString failure;
    {
        WaitCursor wait;
        m_wait = &wait;
        try {
            load();
            m_state = State::Loaded;
        } catch (const std::exception& e) {
            failure = failureText(e);
            m_state = State::Failed;
        }
        m_wait = nullptr;
    }
    if (m_state != State::Failed)
        return;
    // A half-filled screen must not stay: it could store or show what the store does not hold.
    tell(kitText::screenNotOpened(windowTitle(), failure));
    close();
}

void Screen::closeEvent(QCloseEvent* event)
{
    // Closed before its load came round: it loads when it is shown again, if ever.
    if (m_state == State::Queued)
        m_state = State::New;
    if (m_state == State::Loaded && !m_unloading) {
        QPointer<Screen> self(this);
        m_unloading = true;
        unload();
        if (self)
            m_unloading = false;
    }
    event->accept();
}

} // namespace varnel
