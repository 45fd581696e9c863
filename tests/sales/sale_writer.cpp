// Registers sales on a store the way a sales screen does, one after another, and prints each
// receipt number once its sale is committed. The reliability tests kill it mid-sale and run two
// at once against one store.
//
//   sale_writer STORE_DIR COUNT TRANS_NO     (COUNT 0 means until killed)

#include "core/text.h"
#include "data/store.h"
#include "sales/sale_book.h"

#include <QCoreApplication>
#include <cstdio>

using namespace varnel;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: sale_writer STORE_DIR COUNT TRANS_NO\n");
        return 2;
    }
    const long long count = args[2].toLongLong();
    try {
        auto db = openStore(StoreDir(args[1]));
        SaleBook book(*db);
        const QStringList parts = book.partLines().mid(0, 3);
        const QStringList customers = book.customerLines();
        if (parts.size() < 3 || customers.isEmpty()) {
            std::fprintf(stderr, "the store needs three parts and a customer\n");
            return 2;
        }
        Ticket ticket;
        for (const QString& line : parts)
            ticket.add(*book.partByNo(pickKey(line)));
        for (long long i = 0; count == 0 || i < count; ++i) {
            SaleRecord sale;
            sale.shownReceiptNo = QString::number(book.nextReceiptNo());
            sale.custId = pickKey(customers.first());
            sale.ticket = ticket;
            sale.payType = PayType::Cash;
            sale.transNo = args[3];
            const RegisteredSale done = book.registerSale(sale);
            std::printf("%lld\n", static_cast<long long>(done.receiptNo));
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
