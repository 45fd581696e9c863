#pragma once

#include "data/store.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class login;
}

namespace varnel {

class Database;
class Messages;

// The first screen of a run: checks a user name and password against the store and hands the
// session's user name and the store's open connection on to whatever comes next.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    // Called once on a successful log-in with the user name as the store keeps it. It may throw
    // (the main menu could not be made): the person is told and the log-in screen stays.
    using LoggedIn = std::function<void(const QString& userName, std::unique_ptr<Database> db)>;

    LoginScreen(StoreDir dir, Messages& messages, LoggedIn onLogin, QWidget* parent = nullptr);
    ~LoginScreen() override;

private:
    void Form_Load();
    void cmdLogin_Click();

    std::unique_ptr<Ui::login> m_ui;
    StoreDir m_dir;
    Messages& m_messages;
    LoggedIn m_onLogin;
    // Opened at the first attempt and kept, so a mistyped password does not reopen the store.
    std::unique_ptr<Database> m_db;
};

} // namespace varnel
