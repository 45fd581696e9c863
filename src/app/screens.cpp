#include "app/screens.h"

#include "inventory/barcode_screen.h"
#include "inventory/inv_maint_screen.h"
#include "masterdata/company_screen.h"
#include "register/cash_register_screen.h"
#include "sales/store_front_screen.h"
#include "ui/session.h"

namespace varnel {

ScreenRegistry programScreens()
{
    ScreenRegistry screens;
    // Selling always starts at the register, which shows the sales screen once it is open.
    screens.add(QStringLiteral("cmdStoreFront"), [](Session& s) { return new CashRegisterScreen(s); });
    screens.add(QStringLiteral("cmdCompany"), [](Session& s) { return new CompanyScreen(s); });
    screens.add(QStringLiteral("cmdInventory"), [](Session& s) { return new InvMaintScreen(s); });
    screens.add(QStringLiteral("cmdBarcode"), [](Session& s) { return new BarcodeScreen(s); });
    // Not on the menu: the register shows it once a register is open.
    screens.add(QStringLiteral("StoreFront"), [](Session& s) { return new StoreFrontScreen(s); });
    // A button without an entry tells the person that its screen is not in this version.
    return screens;
}

} // namespace varnel
