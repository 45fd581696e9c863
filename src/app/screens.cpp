#include "app/screens.h"

#include "app/change_password_screen.h"
#include "app/store_files.h"
#include "maintenance/backup_screen.h"
#include "maintenance/db_cleanup_screen.h"
#include "maintenance/db_main_screen.h"
#include "inventory/barcode_screen.h"
#include "inventory/inv_maint_screen.h"
#include "masterdata/company_screen.h"
#include "masterdata/customer_screen.h"
#include "masterdata/employee_screen.h"
#include "register/cash_register_screen.h"
#include "reports/date_range_screen.h"
#include "reports/report_preview.h"
#include "reports/reports_screen.h"
#include "sales/store_front_screen.h"
#include "ui/session.h"

namespace varnel {

ScreenRegistry programScreens(LoginThrottle& logins)
{
    ScreenRegistry screens;
    // Selling always starts at the register (the menu's Store Front), which shows the sales
    // screen once a register is open; the sales screen shows the register again on leaving.
    screens.add<CashRegisterScreen>(QStringLiteral("CashRegister"));
    screens.add<StoreFrontScreen>(QStringLiteral("StoreFront"));
    screens.add<CompanyScreen>(QStringLiteral("Company"));
    // The maintenance menu opens the backup and the clean-up.
    screens.add<DBMainScreen>(QStringLiteral("DBMain"));
    screens.add<BackupScreen>(QStringLiteral("Backup"));
    screens.add<DBCleanupScreen>(QStringLiteral("DBCleanup"));
    screens.add<CustomerScreen>(QStringLiteral("Customer"));
    screens.add<EmployeeScreen>(QStringLiteral("Employee"));
    screens.add(QStringLiteral("ChangePass"),
        [&logins](Session& session) -> QWidget* { return new ChangePasswordScreen(session, logins); });
    screens.add<InvMaintScreen>(QStringLiteral("InvMaint"));
    screens.add<BarcodeScreen>(QStringLiteral("Barcode"));
    screens.add(QStringLiteral("Reports"), [](Session& s) -> QWidget* {
        // A store made before a report file was shipped gets it now; files already there, with
        // the store's own changes, are kept. One that still cannot be read is told when it runs.
        installShippedFiles(s.store);
        return new ReportsScreen(s);
    });
    // Not on the menu: the report catalogue shows them for its dated sales reports.
    for (const char* dated : { "SalesReport", "SalesItem", "SaleTax" }) {
        const QString name = QLatin1String(dated);
        screens.add(name, [name](Session& s) -> QWidget* { return new DateRangeScreen(s, name); });
    }
    // Not on the menu: every report shows here once it is drawn.
    screens.add<ReportPreview>(QStringLiteral("ReportPreview"));
    return screens;
}

} // namespace varnel
