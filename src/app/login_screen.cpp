#include "app/login_screen.h"

#include "app/app_text.h"
#include "app/login_book.h"
#include "data/database.h"
#include "ui/behaviours.h"
#include "ui/messages.h"
#include "ui/wait_cursor.h"
#include "ui_login_screen.h"

namespace varnel {

LoginScreen::LoginScreen(StoreDir dir, Messages& messages, LoggedIn onLogin, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::login>())
    , m_dir(std::move(dir))
    , m_messages(messages)
    , m_onLogin(std::move(onLogin))
{
    m_ui->setupUi(this);

    enterMovesOn(m_ui->txtUserName);
    upperCaseOnType(m_ui->txtUserName);
    enterSubmits(m_ui->txtPwd, m_ui->cmdLogin);
    selectAllOnFocus(m_ui->txtUserName);
    selectAllOnFocus(m_ui->txtPwd);
    enterPressesButtons(this);
    windowLabels(this, m_ui->Label3, m_ui->Label4);

    connect(m_ui->cmdLogin, &QPushButton::clicked, this, &LoginScreen::cmdLogin_Click);

    Form_Load();
}

LoginScreen::~LoginScreen() = default;

void LoginScreen::Form_Load()
{
    // A missing or unreadable user.dat just leaves the box empty.
    m_ui->txtUserName->setText(readLastUser(m_dir));
    m_ui->txtUserName->setFocus();
}

void LoginScreen::cmdLogin_Click()
{
    const QString name = m_ui->txtUserName->text();
    const QString password = m_ui->txtPwd->text();
    if (name.isEmpty()) {
        m_messages.inform(appText::enterUserName());
        m_ui->txtUserName->setFocus();
        return;
    }
    if (password.isEmpty()) {
        m_messages.inform(appText::enterPassword());
        m_ui->txtPwd->setFocus();
        return;
    }

    std::optional<QString> user;
    QString failure;
    {
        WaitCursor wait;
        try {
            if (!m_db)
                m_db = openStore(m_dir);
        } catch (const DbError& e) {
            // Names the file: a store that is missing or will not open is not a wrong password.
            failure = failureText(e);
        }
        if (m_db) {
            try {
                user = checkLogin(*m_db, name, password);
            } catch (const std::exception& e) {
                failure = appText::loginNotChecked(m_db->path(), failureText(e));
                m_db.reset();
            }
        }
    }
    if (!failure.isEmpty()) {
        m_messages.inform(failure);
        m_ui->txtPwd->setFocus();
        return;
    }
    if (!user) {
        m_messages.inform(appText::wrongLogin());
        m_ui->txtPwd->setFocus();
        return;
    }

    try {
        m_onLogin(*user, std::move(m_db));
    } catch (const std::exception& e) {
        m_db.reset();
        m_messages.inform(appText::menuNotOpened(failureText(e)));
        m_ui->txtPwd->setFocus();
        return;
    }
    // The name as the store keeps it, so the next run offers the name that logs in. A failure
    // only costs that convenience.
    writeLastUser(m_dir, *user);
    close();
}

} // namespace varnel
