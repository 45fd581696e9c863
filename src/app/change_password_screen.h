#pragma once

#include "ui/screen.h"

#include <memory>

namespace Ui {
class ChangePass;
}

namespace varnel {

class LoginThrottle;

// Replaces the password of a log-in account, given its user name and current password: any
// account, not only the logged-in one. The name given becomes the one the next log-in offers.
class ChangePasswordScreen : public Screen {
    Q_OBJECT
public:
    // The throttle is the run's, shared with the log-in screen; it outlives the screen.
    ChangePasswordScreen(Session& session, LoginThrottle& throttle, QWidget* parent = nullptr);
    ~ChangePasswordScreen() override;

protected:
    // The last user name that logged in, from user.dat.
    void load() override;

private:
    void cmdChgPass_Click();

    std::unique_ptr<Ui::ChangePass> m_ui;
    LoginThrottle& m_throttle;
};

} // namespace varnel
