#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace varnel {

class Database;

// The days of sales to export; a side left open reaches to the first or last sale.
struct SalesRange {
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// Told rows written of all, now and then.
using ExportProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// The most detail lines one sheet of a spreadsheet holds below its heading.
inline constexpr std::int64_t MaxSheetRows = 1'048'575;

// Writes the store's parts, customers and sales out. Parts and customers go to CSV with the
// columns the import reads, so a file written here is read back unchanged. Sales go to CSV (one
// row per detail line) or to a spreadsheet with typed numbers, amounts and dates, one row per
// detail line and a sheet of daily totals. Rows are streamed from the store, so memory stays the
// same however many there are. The file appears whole or not at all: a failure leaves any file
// already at the path as it was. Each returns the rows written; throws Refusal (Subject::Path)
// when the file cannot be written, DbError when the store fails.
class ExportBook {
public:
    explicit ExportBook(Database& db)
        : m_db(db)
    {
    }

    std::int64_t exportParts(const QString& path, const ExportProgress& progress = {});
    std::int64_t exportCustomers(const QString& path, const ExportProgress& progress = {});
    std::int64_t exportSalesCsv(const QString& path, const SalesRange& range, const ExportProgress& progress = {});
    // Refused when the range holds more detail lines than one sheet takes.
    std::int64_t exportSalesXlsx(const QString& path, const SalesRange& range, const ExportProgress& progress = {});

private:
    Database& m_db;
};

// A date as the exports write it, which the import and every date box read: "mm/dd/yyyy".
QString exportedDate(const QDate& date);

} // namespace varnel
