/*
 * Drives a run through up to three windows: the first-run window only when no store exists, then
 * the log-in screen, then the main menu. Each window deletes itself on close and is tracked by a
 * QPointer, so the accessors and the destructor see null once it is gone. The log-in screen passes
 * the opened Database to the menu, which owns it from then on.
 */
#include "app/launcher.h"

#include "app/app_services.h"
#include "app/first_run_window.h"
#include "app/login_screen.h"
#include "app/main_menu.h"
#include "data/database.h"

namespace varnel {

Launcher::Launcher(StoreDir dir, AppServices& services, QObject* parent)
    : QObject(parent)
    , m_dir(std::move(dir))
    , m_services(services)
{
}

Launcher::~Launcher()
{
    // The menu first: its screens hold the session it owns.
    delete m_menu.data();
    delete m_login.data();
    delete m_firstRun.data();
}

FirstRunWindow* Launcher::firstRunWindow() const
{
    return m_firstRun;
}
LoginScreen* Launcher::loginScreen() const
{
    return m_login;
}
MainMenu* Launcher::mainMenu() const
{
    return m_menu;
}

void Launcher::start()
{
    if (m_dir.hasStore()) {
        showLogin();
        return;
    }
    // The callback captures this, so the Launcher must outlive the window; the destructor deletes
    // any window still open.
    m_firstRun = new FirstRunWindow(m_dir, *m_services.messages, [this] { showLogin(); });
    m_firstRun->setAttribute(Qt::WA_DeleteOnClose);
    m_firstRun->show();
}

void Launcher::showLogin()
{
    m_login = new LoginScreen(m_dir, *m_services.messages, m_services.logins,
        [this](const QString& userName, std::unique_ptr<Database> db) { openMainMenu(userName, std::move(db)); });
    m_login->setAttribute(Qt::WA_DeleteOnClose);
    m_login->show();
}

void Launcher::openMainMenu(const QString& userName, std::unique_ptr<Database> db)
{
    auto menu = std::make_unique<MainMenu>(m_dir, std::move(db), userName, m_services);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->show();
    // From here the window's delete-on-close owns the menu; the QPointer only observes it.
    m_menu = menu.release();
}

} // namespace varnel
