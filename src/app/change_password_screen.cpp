/*
 * Drives the change-password window. The constructor wires the generated form and its typing
 * behaviours, and load() puts the last user name into the name box. The button handler checks the
 * three entries and asks the shared LoginThrottle whether the name must wait. It then calls
 * changePassword on the session's database and reports the outcome. Unknown names and wrong
 * passwords are counted against the name in the throttle, so guessing here meets the same wait. On
 * success the name's storedKey is written as the last user and the window closes.
 */
#include "app/change_password_screen.h"

#include "app/app_text.h"
#include "app/login_book.h"
#include "app/login_throttle.h"
#include "core/failure.h"
#include "core/text.h"
#include "data/store.h"
#include "ui/behaviours.h"
#include "ui/session.h"
#include "ui/wait_cursor.h"
#include "ui_change_password_screen.h"

namespace varnel {

ChangePasswordScreen::ChangePasswordScreen(Session& session, LoginThrottle& throttle, QWidget* parent)
    : Screen(session, parent)
    , m_ui(std::make_unique<Ui::ChangePass>())
    , m_throttle(throttle)
{
    m_ui->setupUi(this);
    upperCaseOnType(m_ui->txtEmpID);
    selectAllOnFocus(m_ui->txtEmpID);
    selectAllOnFocus(m_ui->txtNewPass);
    enterSubmits(m_ui->txtNewPass, m_ui->cmdChgPass);
    enterPressesButtons(this);
    windowLabels(this, m_ui->Label4, m_ui->Label8);
    connect(m_ui->cmdChgPass, &QPushButton::clicked, this, &ChangePasswordScreen::cmdChgPass_Click);
}

ChangePasswordScreen::~ChangePasswordScreen() = default;

void ChangePasswordScreen::load()
{
    // A missing or unreadable user.dat just leaves the box empty.
    m_ui->txtEmpID->setText(readLastUser(session().store));
    m_ui->txtEmpID->setFocus();
}

void ChangePasswordScreen::cmdChgPass_Click()
{
    const QString name = m_ui->txtEmpID->text();
    const QString current = m_ui->txtCurrPass->text();
    const QString replacement = m_ui->txtNewPass->text();
    // Nothing is sent to the database, and the throttle is not touched, until all three boxes hold
    // text.
    if (name.isEmpty() || current.isEmpty() || replacement.isEmpty()) {
        tell(appText::passwordEntriesMissing());
        return;
    }
    // The same guard as at log-in: this screen must not be the way around it.
    if (const int wait = m_throttle.secondsToWait(name); wait > 0) {
        tell(LoginThrottle::waitText(name, wait));
        return;
    }

    // result is declared outside the try so the switch can read it. An exception from
    // changePassword returns before the throttle is told anything, so a database failure never
    // counts as a wrong guess.
    PasswordChange result;
    try {
        WaitCursor wait;
        result = changePassword(session().db, name, current, replacement);
    } catch (const std::exception& e) {
        tell(appText::passwordNotChanged(failureText(e)));
        return;
    }
    // Both refusals count a failure against the name and put the focus back in the
    // current-password box, leaving the screen open; only Changed goes on to the code below.
    switch (result) {
    case PasswordChange::UnknownUser:
        m_throttle.failed(name);
        tell(appText::oldPasswordNotInStore());
        m_ui->txtCurrPass->setFocus();
        return;
    case PasswordChange::NotMatching:
        m_throttle.failed(name);
        tell(appText::currentPasswordNotMatching());
        m_ui->txtCurrPass->setFocus();
        return;
    case PasswordChange::Changed:
        break;
    }
    // The throttle hears of a success only after changePassword has reported Changed.
    m_throttle.succeeded(name);
    // The name given here is the one the next log-in screen offers. A failure only costs that.
    writeLastUser(session().store, storedKey(name));
    tell(appText::passwordChanged());
    close();
}

} // namespace varnel
