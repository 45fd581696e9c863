#include "sales/receipt.h"

#include "core/dates.h"

namespace varnel {

namespace {

const QString Bell = QStringLiteral("\x07\r\n");
const QString Courier = QStringLiteral("Courier");
constexpr int LabelWidth = 30;
constexpr int SerialDescWidth = 30;
constexpr int ParallelDescWidth = 25;

// Left-aligned in a fixed width: cut when longer, padded with blanks when shorter.
QString fixed(const QString& text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString itemLine(const TicketLine& line, PrinterChoice path)
{
    const QString start = line.qtyText() + QLatin1Char(' ');
    if (path == PrinterChoice::Parallel)
        return start + fixed(line.description, ParallelDescWidth) + QLatin1Char('\t') + formatMoney2(line.lineTotal);
    return start + fixed(line.description, SerialDescWidth) + QLatin1Char(' ') + moneyText(line.lineTotal);
}

QString labelled(const char* label, const QString& amount)
{
    return fixed(QString::fromLatin1(label), LabelWidth) + amount;
}

// The bell only sounds the printer (or opens the drawer); it is no part of the receipt. A counter
// that prints through a system printer often has no parallel port at all, so a bell that cannot
// be rung must not make a receipt that printed count as failed, nor stop one from printing.
void ringBell(Devices& devices, const QString& port)
{
    try {
        devices.writePort(port, Bell.toLatin1());
    } catch (const DeviceError&) {
    }
}

} // namespace

ReceiptData receiptFor(const SaleCompany& company, const Ticket& ticket, PayType payType, const RegisteredSale& sale,
    const QString& cashier)
{
    ReceiptData r;
    r.company = company;
    r.receiptNo = sale.receiptNo;
    r.registeredAt = sale.registeredAt;
    r.cashier = cashier;
    r.lines = ticket.lines();
    r.subTotal = ticket.subTotalText();
    r.tax = ticket.taxText();
    r.discount = ticket.discountText();
    r.total = ticket.totalText();
    r.cashTendered = ticket.cashText();
    r.cashDue = ticket.cashDueText();
    r.payType = payType;
    return r;
}

QStringList receiptLines(const ReceiptData& r, PrinterChoice path)
{
    const SaleCompany& c = r.company;
    const QString separator = path == PrinterChoice::Parallel ? QStringLiteral("  ") : QStringLiteral(" ");
    const QString date = printedDate(r.registeredAt.date());

    QStringList out;
    out << c.name << c.add + QLatin1Char(' ') + c.city + separator + c.state << c.phone << QString();
    out << QStringLiteral("Receipt # %1  Receipt Date %2").arg(r.receiptNo).arg(date);
    out << QStringLiteral("Cashier:  ") + r.cashier << QString();
    for (const TicketLine& line : r.lines)
        out << itemLine(line, path);
    out << QString() << QStringLiteral("%1 Item").arg(r.lines.size()) << QString();
    out << labelled("SubTotal", r.subTotal) << labelled("Tax", r.tax) << labelled("Discount", r.discount)
        << labelled("Total", r.total) << QString();
    out << labelled("Cash Tendered", r.cashTendered) << labelled("Cash Due", r.cashDue) << QString();
    out << QStringLiteral("Paid by:  ") + payTypeWord(r.payType);
    out << QStringLiteral("Date: %1 Time: %2").arg(date, printedTime(r.registeredAt.time()));
    out << QString() << QString() << QString();
    out << QString(9, QLatin1Char(' ')) + QStringLiteral("Thanks for shopping at");
    out << QString(15, QLatin1Char(' ')) + c.name;
    for (int i = 0; i < 6; ++i)
        out << QString();
    out << QStringLiteral("`");
    return out;
}

void printReceipt(Devices& devices, const ReceiptData& receipt, const QString& prtType)
{
    const PrinterChoice path = printerChoiceOf(prtType);
    const QStringList lines = receiptLines(receipt, path);
    // Receipt printers take one byte per character; Latin-1 is what they print unchanged.
    if (path == PrinterChoice::Serial) {
        ringBell(devices, serialPrinterPort());
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += line.toLatin1() + "\r\n";
        devices.sendSerial(serialPrinterPort(), serialPrinterSettings(), bytes);
        return;
    }
    QList<PrinterLine> doc;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int size = i == 0 ? 14 : i < 4 ? 7 : 9;
        doc.append(PrinterLine { lines[i], Courier, size });
    }
    devices.printDocument(doc);
    ringBell(devices, parallelPrinterPort());
}

} // namespace varnel
