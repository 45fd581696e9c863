/*
 * Holds the fixed report tables. The catalogue choices are keyed by option name, the dated reports
 * by screen name, and the command-line entries by report file. It also builds the date-range
 * formula and its caption, and turns a command-line name and its options into a CommandReport or a
 * reason for refusal. The tables are function-local statics, so the pointers and references handed
 * out stay valid for the whole program.
 */
#include "reports/report_catalogue.h"

#include "core/dates.h"

namespace varnel {

const std::vector<ReportChoice>& catalogueChoices()
{
    // "Barcodes" and "Barcode Reprint" share barcode.rpt, and only the first limits it to labels
    // not yet printed.
    static const std::vector<ReportChoice> choices {
        { "optBarcode", "Barcodes", "barcode.rpt", "{Barcode.Printed}=No", "Barcodes" },
        { "optBarRePrt", "Barcode Reprint", "barcode.rpt", "", "Barcodes" },
        { "optBarList", "Barcode List", "barcodelist.rpt", "", "Barcode List" },
        { "optCustList", "Customer List", "custlist.rpt", "", "Customer List" },
        { "optEmpList", "Employee List", "emplist.rpt", "", "Employee List" },
        { "optInvList", "Inventory List", "invlist.rpt", "", "Inventory List" },
        { "optInvDList", "Inventory Detail List", "Invdlist.rpt", "", "Inventory Detail List" },
        { "optSalesReport", "Sales Report - Full", "salesreport.rpt", "", "Sales Report" },
        { "optReOrder", "ReOrder List", "invreorder.rpt", "", "Inventory ReOrder List" },
        { "optItemType", "Sales By Item Type", "salebytype.rpt", "", "Sales Report By Type" },
        { "optSalesTaxFull", "Sales Tax - Full", "Sales Tax.rpt", "", "Sales Tax Report" },
        { "optCash", "Cash Receipts", "cashreceipt.rpt", "", "Cash Receipts" },
    };
    return choices;
}

// Linear search returning the first row whose option matches exactly, case included; null for an
// unknown option.
const ReportChoice* catalogueChoice(const QString& option)
{
    for (const ReportChoice& c : catalogueChoices()) {
        if (c.option == option)
            return &c;
    }
    return nullptr;
}

const std::vector<DatedReport>& datedReports()
{
    // Only the SalesReport and SalesItem rows are marked true, the two screens that close after
    // their report.
    static const std::vector<DatedReport> dated {
        { "SalesReport", "Sales Report By Date", "salesreport.rpt", "Sales Report By Date", "Sale.ReceiptDate", true },
        { "SalesItem", "Sales Date", "salebytype.rpt", "Sales Report By Type and Date", "Sale.ReceiptDate", true },
        { "SaleTax", "Sales Tax Report", "Sales Tax.rpt", "Sales Tax Report By Date", "Sale.ReceiptDate", false },
        { "Reports", "Reports", "cashreceipt.rpt", "Cash Receipt By Date", "CashRegister.PostDate", false },
    };
    return dated;
}

const DatedReport* datedReport(const QString& screen)
{
    for (const DatedReport& d : datedReports()) {
        if (d.screen == screen)
            return &d;
    }
    return nullptr;
}

// The blank in "Date (" is read by translateFormula as it is, since its tokenizer skips spaces.
QString dateRangeFormula(const QString& field, const QDate& start, const QDate& end)
{
    return QStringLiteral("{%1} in Date(%2) to Date (%3)").arg(field, reportDateText(start), reportDateText(end));
}

QString dateRangeText(const QDate& start, const QDate& end)
{
    return typedDateText(start) + QStringLiteral(" - ") + typedDateText(end);
}

// Example: "Sales Tax.rpt" becomes "sales-tax", and "Invdlist.rpt" becomes "invdlist".
QString commandName(const QString& file)
{
    QString name = file;
    if (name.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        name.chop(4);
    return name.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

namespace {

// The command line runs every report file once, under the title the catalogue gives it.
struct CommandEntry {
    QString file;
    QString title;
    QString datedScreen; // the dated report a range turns it into; empty when it has none
};

const std::vector<CommandEntry>& commandEntries()
{
    // Each non-empty third column names a row of datedReports, which is why the lookups of it
    // below are not checked for null.
    static const std::vector<CommandEntry> entries {
        { "barcode.rpt", "Barcodes", "" },
        { "barcodelist.rpt", "Barcode List", "" },
        { "custlist.rpt", "Customer List", "" },
        { "emplist.rpt", "Employee List", "" },
        { "invlist.rpt", "Inventory List", "" },
        { "Invdlist.rpt", "Inventory Detail List", "" },
        { "invreorder.rpt", "Inventory ReOrder List", "" },
        { "salesreport.rpt", "Sales Report", "SalesReport" },
        { "salebytype.rpt", "Sales Report By Type", "SalesItem" },
        { "Sales Tax.rpt", "Sales Tax Report", "SaleTax" },
        { "cashreceipt.rpt", "Cash Receipts", "Reports" },
    };
    return entries;
}

} // namespace

std::optional<CommandReport> commandReport(
    const QString& name, const std::optional<QDate>& from, const std::optional<QDate>& to, bool reprint, QString& why)
{
    const CommandEntry* entry = nullptr;
    // Both sides are compared lower-cased. The loop does not stop at a match, so the last matching
    // entry would win.
    for (const CommandEntry& e : commandEntries()) {
        if (commandName(e.file) == name.toLower())
            entry = &e;
    }
    if (!entry) {
        why = QStringLiteral("There is no report called %1; varnel report --list names them.").arg(name);
        return std::nullopt;
    }
    CommandReport r;
    r.file = entry->file;
    r.title = entry->title;
    r.labels = entry->file == QLatin1String("barcode.rpt");
    if (reprint && !r.labels) {
        why = QStringLiteral("--reprint belongs to the barcode labels only.");
        return std::nullopt;
    }
    // Without --reprint the labels are limited to those not yet printed, and --reprint on any
    // other report was already refused.
    if (r.labels && !reprint)
        r.formula = QStringLiteral("{Barcode.Printed}=No");
    // Exactly one of --from and --to is refused. With neither, the report runs unfiltered apart
    // from the barcode rule.
    if (from.has_value() != to.has_value()) {
        why = QStringLiteral("A date range needs both --from and --to.");
        return std::nullopt;
    }
    if (from) {
        if (entry->datedScreen.isEmpty()) {
            why = QStringLiteral("The report %1 has no date range.").arg(name);
            return std::nullopt;
        }
        // Equal dates pass and select one whole day.
        if (*from > *to) {
            why = QStringLiteral("The start date %1 is after the end date %2.")
                      .arg(typedDateText(*from), typedDateText(*to));
            return std::nullopt;
        }
        // The range replaces the title and the formula with the dated report's own. This never
        // overwrites the barcode formula, because barcode.rpt has no dated screen.
        const DatedReport* dated = datedReport(entry->datedScreen);
        r.title = dated->title;
        r.formula = dateRangeFormula(dated->field, *from, *to);
        r.rangeText = dateRangeText(*from, *to);
    }
    return r;
}

QStringList commandListing()
{
    QStringList lines;
    for (const CommandEntry& e : commandEntries()) {
        // leftJustified pads the name to 14 characters, and a longer name is not cut.
        QString line = commandName(e.file).leftJustified(14) + e.title;
        if (!e.datedScreen.isEmpty())
            line += QStringLiteral(" (--from/--to: %1)").arg(datedReport(e.datedScreen)->title);
        if (e.file == QLatin1String("barcode.rpt"))
            line += QStringLiteral(" (labels not yet printed; --reprint: all)");
        lines << line;
    }
    return lines;
}

} // namespace varnel
