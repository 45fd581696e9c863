#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace varnel {

class Database;

// One thing wrong with a file: the line it is on (0 for the file as a whole), the column, and
// why.
struct ImportProblem {
    std::int64_t line = 0;
    QString column;
    QString reason;
};

struct ImportResult {
    std::int64_t lines = 0; // lines of the file read
    std::int64_t records = 0; // records below the heading
    std::vector<ImportProblem> problems; // in the file's order; nothing was stored when any
    std::int64_t stored = 0; // records stored; 0 for a dry run or a file with problems
    std::int64_t received = 0; // parts stored with opening stock
    QStringList problemLines() const;
    // The distinct lines with problems.
    qsizetype badLines() const;
};

enum class ImportStage { Checking, Storing };
// Checking: lines read, and bytes read of the file's size as done and total. Storing: records
// stored of all.
using ImportProgress
    = std::function<void(ImportStage stage, std::int64_t lines, std::int64_t done, std::int64_t total)>;

// The columns each kind of file may have, named as the store names its fields. Headings are
// matched without regard to letter case; a column marked required must be there.
struct ImportColumn {
    const char* name;
    bool required;
};
const std::vector<ImportColumn>& partColumns();
const std::vector<ImportColumn>& customerColumns();

// Brings parts and customers in from CSV files. The whole file is checked first, against
// itself and the store; a file with any bad line stores nothing and every bad line is in the
// result. A clean file is stored in one transaction through the inventory and customer books,
// so it obeys the rules of their screens. Throws DbError when the store fails; nothing is then
// stored.
class ImportBook {
public:
    // today: the day stored where a line leaves PostDate or ReceiveDate empty.
    ImportBook(Database& db, const QDate& today)
        : m_db(db)
        , m_today(today)
    {
    }

    // Part numbers are kept; a ReceiveQty stores the opening stock as a receipt (movement 100)
    // on ReceiveDate.
    ImportResult importParts(const QString& path, bool dryRun, const ImportProgress& progress = {});
    // A customer with a CustID keeps it; one without gets an ID as the customer screen makes
    // them, from its name and the customer counter.
    ImportResult importCustomers(const QString& path, bool dryRun, const ImportProgress& progress = {});

private:
    Database& m_db;
    QDate m_today;
};

} // namespace varnel
