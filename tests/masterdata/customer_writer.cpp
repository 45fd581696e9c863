// Adds customers to a store the way the customer screen does: the ID is drawn when the name is
// left, the customer stored at Save. Prints each stored ID once it is committed. The reliability
// test runs two at once against one store.
//
//   customer_writer STORE_DIR COUNT NAME

#include "data/store.h"
#include "masterdata/customer_book.h"
#include "masterdata/person_rules.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

using namespace varnel;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: customer_writer STORE_DIR COUNT NAME\n");
        return 2;
    }
    const int count = args[2].toInt();
    try {
        auto db = openStore(StoreDir(args[1]));
        CustomerBook book(*db);
        for (int i = 0; i < count; ++i) {
            CustomerRecord r;
            r.name = args[3];
            r.address = QStringLiteral("1 Main St");
            r.city = QStringLiteral("Springfield");
            r.state = QStringLiteral("IL");
            r.zip = QStringLiteral("62701");
            r.phone = QString::number(i);
            r.postDate = QDate::currentDate();
            r.custId = composeCustomerId(r.name, book.drawNumber());
            const QString stored = book.add(r);
            std::printf("%s\n", qPrintable(stored));
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
