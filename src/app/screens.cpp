#include "app/screens.h"

#include "app/change_password_screen.h"

#include "masterdata/company_screen.h"
#include "masterdata/customer_screen.h"
#include "masterdata/employee_screen.h"
#include "register/cash_register_screen.h"
#include "sales/store_front_screen.h"

namespace varnel {

ScreenRegistry programScreens(LoginThrottle& logins)
{
    ScreenRegistry screens;
    // Selling always starts at the register (the menu's Store Front), which shows the sales
    // screen once a register is open; the sales screen shows the register again on leaving.
    screens.add<CashRegisterScreen>(QStringLiteral("CashRegister"));
    screens.add<StoreFrontScreen>(QStringLiteral("StoreFront"));
    screens.add<CompanyScreen>(QStringLiteral("Company"));
    screens.add<CustomerScreen>(QStringLiteral("Customer"));
    screens.add<EmployeeScreen>(QStringLiteral("Employee"));
    screens.add(QStringLiteral("ChangePass"),
        [&logins](Session& session) -> QWidget* { return new ChangePasswordScreen(session, logins); });
    return screens;
}

} // namespace varnel
