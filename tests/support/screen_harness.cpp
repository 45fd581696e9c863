#include "screen_harness.h"

#include <QApplication>
#include <QTest>

namespace varnel::test {

ScreenHarness::ScreenHarness(TempStore::Kind kind)
    : store(kind)
{
}

ScreenHarness::~ScreenHarness()
{
    m_screen.reset();
}

Session& ScreenHarness::session()
{
    if (!m_session) {
        m_till.emplace(cashier, transNo);
        m_session.emplace(Session { store.dir(), store.db(), messages, files, devices, *m_till, *this });
    }
    return *m_session;
}

void ScreenHarness::showScreen(const QString& name)
{
    shown << name;
    if (onShow)
        onShow(name);
}

void ScreenHarness::showAndLoad(QWidget& screen)
{
    screen.show();
    screen.activateWindow();
    // Focus goes only to the active window; offscreen, activating it takes a turn of events.
    if (!QTest::qWaitForWindowActive(&screen))
        qWarning("the screen did not become the active window");
    // The load the screen queued when it was shown.
    QCoreApplication::sendPostedEvents();
}

QWidget* ScreenHarness::focus()
{
    return QApplication::focusWidget();
}

} // namespace varnel::test
