#pragma once

#include "data/store.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace varnel {

class Database;
class FirstRunWindow;
class LoginScreen;
class MainMenu;
struct AppServices;

// Leads a run from its first window to the main menu: the first-run window when the store
// directory holds no store, then the log-in screen, then the main menu of the user who logged in.
class Launcher : public QObject {
    Q_OBJECT
public:
    Launcher(StoreDir dir, AppServices& services, QObject* parent = nullptr);
    // Deletes any window of the run still there.
    ~Launcher() override;

    void start();

    // The run's windows while they are open, else null.
    FirstRunWindow* firstRunWindow() const;
    LoginScreen* loginScreen() const;
    MainMenu* mainMenu() const;

private:
    void showLogin();
    void openMainMenu(const QString& userName, std::unique_ptr<Database> db);

    StoreDir m_dir;
    AppServices& m_services;
    QPointer<FirstRunWindow> m_firstRun;
    QPointer<LoginScreen> m_login;
    QPointer<MainMenu> m_menu;
};

} // namespace varnel
