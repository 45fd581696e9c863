#include "app/screens.h"

#include "app/store_files.h"
#include "masterdata/company_screen.h"
#include "register/cash_register_screen.h"
#include "reports/date_range_screen.h"
#include "reports/reports_screen.h"
#include "sales/store_front_screen.h"
#include "ui/session.h"

namespace varnel {

ScreenRegistry programScreens()
{
    ScreenRegistry screens;
    // Selling always starts at the register, which shows the sales screen once it is open.
    screens.add(QStringLiteral("cmdStoreFront"), [](Session& s) { return new CashRegisterScreen(s); });
    screens.add(QStringLiteral("cmdCompany"), [](Session& s) { return new CompanyScreen(s); });
    // Not on the menu: the register shows it once a register is open.
    screens.add(QStringLiteral("StoreFront"), [](Session& s) { return new StoreFrontScreen(s); });
    screens.add(QStringLiteral("cmdReports"), [](Session& s) {
        // A store made before a report file was shipped gets it now; files already there, with
        // the store's own changes, are kept. One that still cannot be read is told when it runs.
        installShippedFiles(s.store);
        return new ReportsScreen(s);
    });
    // Not on the menu: the report catalogue shows them for its dated sales reports.
    for (const char* dated : { "SalesReport", "SalesItem", "SaleTax" }) {
        const QString name = QLatin1String(dated);
        screens.add(name, [name](Session& s) { return new DateRangeScreen(s, name); });
    }
    // A button without an entry tells the person that its screen is not in this version.
    return screens;
}

} // namespace varnel
