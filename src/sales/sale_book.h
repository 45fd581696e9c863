#pragma once

#include "data/database.h"
#include "sales/ticket.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace varnel {

// A customer as the sales screen shows one: name, street and the city line, and the comments.
struct SaleCustomer {
    QString custId;
    QString name;
    QString add;
    QString city;
    QString state;
    QString zip;
    QString comm;

    // City + ", " + state + " " + zip, built even when state or zip is empty.
    QString addressLine() const;
    // The three lines of the customer list: name, street, city line.
    QStringList lines() const;
};

// The company record as the receipt prints it. With no company row every field is empty,
// which prints through the serial path.
struct SaleCompany {
    QString name;
    QString add;
    QString city;
    QString state;
    QString phone;
    QString prtType;
};

// What the screen hands over when the cashier presses Register Sale.
struct SaleRecord {
    QString shownReceiptNo; // the receipt number box as it reads
    QString customerUpc; // the customer UPC box; when not empty it names the customer
    QString custId; // the customer picked (the picker line's key), used when no UPC is typed
    Ticket ticket;
    PayType payType = PayType::None;
    QString transNo; // the open register's transaction number
    QDateTime now; // when the sale is registered; invalid means the clock's current time
};

// What registering did.
struct RegisteredSale {
    std::int64_t receiptNo = 0; // the number the sale was stored under
    QDateTime registeredAt; // date and time of the sale and of its receipt
    QString custId; // the customer as stored
    std::int64_t nextReceiptNo() const { return receiptNo + 1; } // what the box shows next
};

// The sales screen's dealings with the store: the pickers, the customer and part lookups, and
// registering a sale. All its reads see active customers and parts only.
class SaleBook {
public:
    explicit SaleBook(Database& db)
        : m_db(db)
    {
    }

    // "CustID  CustName" of every active customer, by name.
    QStringList customerLines();
    // "PartNo  PartDescp" of every active part, by part number.
    QStringList partLines();

    std::optional<SaleCustomer> customerByUpc(const QString& upc);
    std::optional<SaleCustomer> customerById(const QString& custId);
    std::optional<SalePart> partByUpc(const QString& upc);
    std::optional<SalePart> partByNo(const QString& partNo);

    // The first company row; every field empty when there is none.
    SaleCompany company();

    // The number the next sale would get: the last one used plus one.
    std::int64_t nextReceiptNo();

    // Why the sale cannot be registered, or empty when it can: no customer, no pay type, or a
    // customer UPC or ID that names no active customer.
    QString validate(const SaleRecord& sale);

    // Stores the sale as one transaction: the receipt number, the Sale row, a SalesDetail and
    // an InventoryCount movement (code 88) per line, and the receipt counter moved on. Either
    // all of it is stored or none of it.
    //
    // The number used is the shown one, raised to the last stored number plus one when lower
    // (or not a number at all). Should it already belong to a sale, the first free number from
    // the last stored plus one on is used instead, so a number typed by hand that is taken
    // cannot block the counter. The counter then holds the number used.
    //
    // Throws Refusal (nothing written) for the reasons of validate(), and DbError when the
    // store fails (nothing written either). The ticket is left as it was.
    RegisteredSale registerSale(const SaleRecord& sale);

private:
    // The customer the sale names, or the message saying why it names none.
    std::optional<SaleCustomer> resolveCustomer(const SaleRecord& sale, QString& why);
    // Claims the receipt number inside the sale's transaction and leaves the counter on it.
    std::int64_t claimReceiptNo(const QString& shown);

    Database& m_db;
};

} // namespace varnel
