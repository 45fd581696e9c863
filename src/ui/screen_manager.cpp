#include "ui/screen_manager.h"

#include <vector>

namespace varnel {

namespace {

// Qt clears WA_DeleteOnClose when it schedules the deletion of a closed window, so a hidden
// screen without it is on its way out and must not be shown again.
bool isClosing(const QWidget* screen)
{
    return screen->isHidden() && !screen->testAttribute(Qt::WA_DeleteOnClose);
}

} // namespace

ScreenManager::ScreenManager(QObject* parent)
    : QObject(parent)
{
}

ScreenManager::~ScreenManager()
{
    closeAll();
}

QWidget* ScreenManager::open(const QString& name, const std::function<QWidget*()>& make)
{
    QWidget* screen = find(name);
    if (!screen) {
        screen = make();
        if (!screen)
            return nullptr;
        screen->setAttribute(Qt::WA_DeleteOnClose);
        m_screens[name] = screen;
        connect(screen, &QObject::destroyed, this, [this, name](QObject* gone) {
            const auto it = m_screens.find(name);
            if (it != m_screens.end() && (it->second.isNull() || it->second.data() == gone))
                m_screens.erase(it);
        });
    }
    screen->setWindowState(screen->windowState() & ~Qt::WindowMinimized);
    screen->show();
    screen->raise();
    screen->activateWindow();
    return screen;
}

QWidget* ScreenManager::find(const QString& name) const
{
    const auto it = m_screens.find(name);
    if (it == m_screens.end() || it->second.isNull() || isClosing(it->second))
        return nullptr;
    return it->second;
}

void ScreenManager::close(const QString& name)
{
    if (QWidget* screen = find(name))
        screen->close();
}

void ScreenManager::closeAll()
{
    // Deleted, not closed: a screen's close handler may open another screen (the sales screen
    // shows the cash register), which must not happen while the program shuts down.
    std::vector<QPointer<QWidget>> screens;
    for (const auto& entry : m_screens)
        screens.push_back(entry.second);
    m_screens.clear();
    for (const QPointer<QWidget>& screen : screens)
        delete screen.data();
}

int ScreenManager::openCount() const
{
    int count = 0;
    for (const auto& entry : m_screens) {
        if (!entry.second.isNull() && !isClosing(entry.second))
            ++count;
    }
    return count;
}

} // namespace varnel
