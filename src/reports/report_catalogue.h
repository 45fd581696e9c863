#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace varnel {

// What one choice of the report catalogue runs: the definition file in the store directory, the
// selection formula and the window title.
struct ReportChoice {
    QString option; // the catalogue's option button ("optBarcode")
    QString caption; // its caption ("Barcodes")
    QString file; // "barcode.rpt"
    QString formula; // empty: every row
    QString title; // "Barcodes"
};

// The catalogue's choices that run a report at once, in the order "Print Report" tests them.
const std::vector<ReportChoice>& catalogueChoices();
// The choice of an option button, or null.
const ReportChoice* catalogueChoice(const QString& option);

// The three date-range screens and the catalogue's own cash receipts by date.
struct DatedReport {
    QString screen; // "SalesReport", "SalesItem", "SaleTax", or "Reports" for the cash receipts
    QString caption; // the screen's caption
    QString file;
    QString title;
    QString field; // the date field the range selects on: "Sale.ReceiptDate"
    bool unloadsAfter; // the screen closes once the report has run
};
const std::vector<DatedReport>& datedReports();
const DatedReport* datedReport(const QString& screen);

// "{Sale.ReceiptDate} in Date(2026,03,01) to Date (2026,03,31)": the formula a date range sends,
// written as the store always has (no blank after the first Date, one before the second).
QString dateRangeFormula(const QString& field, const QDate& start, const QDate& end);
// "03/01/26 - 03/31/26", as the page header shows a range.
QString dateRangeText(const QDate& start, const QDate& end);

// The name of a report on the command line: its file name without ".rpt", in lower case, with
// hyphens for blanks ("Sales Tax.rpt" -> "sales-tax").
QString commandName(const QString& file);

// A report asked for on the command line.
struct CommandReport {
    QString file;
    QString formula;
    QString title;
    QString rangeText;
    bool labels = false; // "barcode": the label sheet
};
// The report of a command-line name, with or without a date range and the reprint of the labels.
// Empty, with why set, when the name is unknown or the options do not fit it.
std::optional<CommandReport> commandReport(
    const QString& name, const std::optional<QDate>& from, const std::optional<QDate>& to, bool reprint, QString& why);
// Every name the command line knows, with the title it runs under.
QStringList commandListing();

} // namespace varnel
