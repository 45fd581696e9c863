// Runs one piece of maintenance on a store and prints a line at every step it reports, so that
// the reliability tests can kill it at a chosen step.
//
//   maintenance_runner compact STORE_DIR
//   maintenance_runner restore STORE_DIR BACKUP_FILE
//   maintenance_runner remove STORE_DIR FIRST_DAY LAST_DAY      (days as yyyy-mm-dd)
//
// Prints "done" when the work is complete.

#include "data/store.h"
#include "maintenance/cleanup_book.h"
#include "maintenance/store_maintenance.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

using namespace varnel;

namespace {

void step()
{
    std::printf("step\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: maintenance_runner compact|restore|remove STORE_DIR ...\n");
        return 2;
    }
    const QString verb = args[1];
    const StoreDir dir(args[2]);
    try {
        if (verb == QLatin1String("compact") && args.size() == 3) {
            compactStore(dir, nullptr, [] {
                step();
                return true;
            });
        } else if (verb == QLatin1String("restore") && args.size() == 4) {
            restoreStore(dir, args[3], [](std::int64_t, std::int64_t) { step(); });
        } else if (verb == QLatin1String("remove") && args.size() == 5) {
            auto db = openStore(dir);
            const DateRange range { QDate::fromString(args[3], Qt::ISODate), QDate::fromString(args[4], Qt::ISODate) };
            CleanupBook(*db).removeSales(range, [](std::int64_t, std::int64_t) { step(); });
        } else {
            std::fprintf(stderr, "unknown or incomplete command\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(failureText(e)));
        return 1;
    }
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
