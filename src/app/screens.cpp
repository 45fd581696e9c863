#include "app/screens.h"

#include "inventory/barcode_screen.h"
#include "inventory/inv_maint_screen.h"
#include "masterdata/company_screen.h"
#include "register/cash_register_screen.h"
#include "sales/store_front_screen.h"

namespace varnel {

ScreenRegistry programScreens()
{
    ScreenRegistry screens;
    // Selling always starts at the register (the menu's Store Front), which shows the sales
    // screen once a register is open; the sales screen shows the register again on leaving.
    screens.add<CashRegisterScreen>(QStringLiteral("CashRegister"));
    screens.add<StoreFrontScreen>(QStringLiteral("StoreFront"));
    screens.add<CompanyScreen>(QStringLiteral("Company"));
    screens.add<InvMaintScreen>(QStringLiteral("InvMaint"));
    screens.add<BarcodeScreen>(QStringLiteral("Barcode"));
    return screens;
}

} // namespace varnel
