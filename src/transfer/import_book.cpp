/*
 * Checks a CSV file of parts or customers line by line and, when no line has a problem and it is
 * not a dry run, stores all of it in one transaction. readFile takes the first record as the
 * heading, which Heading maps to the known columns, then hands each record of the right width to a
 * check that builds a LineCheck over it; every failed check adds an ImportProblem with the file
 * line and column. Keys are compared through keyOf with the file's earlier lines by SeenKeys and
 * with the store by sets loaded before reading. Only lines without problems are kept for storing.
 */
#include "transfer/import_book.h"

#include "core/dates.h"
#include "core/money.h"
#include "core/text.h"
#include "data/database.h"
#include "inventory/inventory_book.h"
#include "masterdata/customer_book.h"
#include "masterdata/masterdata_text.h"
#include "masterdata/person_rules.h"
#include "transfer/csv_file.h"
#include "transfer/transfer_text.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <set>

namespace varnel {

namespace {

// Keys as the store compares them: trailing blanks dropped, ASCII letters in one case (the
// store's NOCASE folds those only).
QString keyOf(const QString& text)
{
    // Example: ab-1 and AB-1 give the same key, while é stays as it is, since only a to z are
    // folded.
    QString key = storedKey(text);
    for (QChar& c : key) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return key;
}

// The same ASCII-only folding as keyOf without dropping blanks; used for state codes.
QString asciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return out;
}

std::optional<bool> yesNo(const QString& text)
{
    // Case and outer blanks are ignored, so " YES " reads true; blank reads false, so a missing or
    // empty flag column means no, and anything not listed gives nullopt for the caller to report.
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == QLatin1String("no") || t == QLatin1String("n") || t == QLatin1String("false")
        || t == QLatin1String("0"))
        return false;
    if (t == QLatin1String("yes") || t == QLatin1String("y") || t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    return std::nullopt;
}

// The columns of a file, found by heading.
class Heading {
public:
    Heading() = default;
    // m_field holds, for each known column in columns' order, the index of its field in the file
    // or -1 when the file lacks it. Headings match names ignoring case and outer blanks; an
    // unnamed, unknown or repeated heading and a missing required column each add a problem on the
    // heading's line.
    Heading(const CsvRecord& record, const std::vector<ImportColumn>& columns, const QString& what,
        std::vector<ImportProblem>& problems)
        : m_columns(&columns)
        , m_field(columns.size(), -1)
        , m_width(record.fields.size())
    {
        // known is in columns' order, so index i here is the PartCol or CustCol value the checks
        // pass in.
        QStringList known;
        for (const ImportColumn& c : columns)
            known << QString::fromLatin1(c.name);
        for (qsizetype f = 0; f < record.fields.size(); ++f) {
            const QString name = record.fields.at(f).trimmed();
            qsizetype found = -1;
            for (qsizetype i = 0; i < known.size() && found < 0; ++i) {
                if (known.at(i).compare(name, Qt::CaseInsensitive) == 0)
                    found = i;
            }
            // A blank heading is reported by its position, counted from 1.
            if (found < 0 && name.isEmpty())
                problems.push_back({ record.line, QString(), transferText::unnamedColumn(f + 1) });
            else if (found < 0)
                problems.push_back({ record.line, name, transferText::unknownColumn(name, what, known) });
            else if (m_field[found] >= 0)
                problems.push_back({ record.line, known.at(found), transferText::repeatedColumn(known.at(found)) });
            else
                m_field[found] = int(f);
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].required && m_field[i] < 0)
                problems.push_back(
                    { record.line, known.at(qsizetype(i)), transferText::missingColumn(known.at(qsizetype(i))) });
        }
    }
    // The heading's field count, which every record must match.
    qsizetype width() const { return m_width; }
    bool has(int column) const { return m_field[column] >= 0; }
    // A column the file lacks reads as an empty string, so optional columns may be left out.
    QString operator()(const CsvRecord& r, int column) const
    {
        const int f = m_field[column];
        return f < 0 ? QString() : r.fields.at(f);
    }
    QString name(int column) const { return QString::fromLatin1((*m_columns)[column].name); }

private:
    const std::vector<ImportColumn>* m_columns = nullptr;
    std::vector<int> m_field;
    qsizetype m_width = 0;
};

// Reads a file: its heading, then every record to check. What is wrong with the file as a whole
// goes into the result's problems.
void readFile(const QString& path, const std::vector<ImportColumn>& columns, const QString& what, ImportResult& result,
    const ImportProgress& progress, const std::function<void(const CsvRecord&, const Heading&)>& check)
{
    // Empty until the first record, which always becomes the heading.
    std::optional<Heading> heading;
    // result.lines follows the reader, so it holds the lines read even when reading stops early.
    const CsvProgress csvProgress = [&](std::int64_t lines, std::int64_t done, std::int64_t total) {
        result.lines = lines;
        if (progress)
            progress(ImportStage::Checking, lines, done, total);
    };
    const CsvFault fault = readCsv(
        path,
        [&](CsvRecord& record) {
            if (!heading) {
                heading.emplace(record, columns, what, result.problems);
                // Without its columns no line can be read.
                return result.problems.empty();
            }
            // Counts data records, heading excluded, including those with a wrong field count.
            ++result.records;
            // A record with too few or too many fields is reported once and not checked, as its
            // fields cannot be matched to columns.
            if (record.fields.size() != heading->width()) {
                result.problems.push_back(
                    { record.line, QString(), transferText::fieldCount(record.fields.size(), heading->width()) });
                return true;
            }
            check(record, *heading);
            return true;
        },
        csvProgress);
    // A read fault is reported with its line, 0 for the whole file; a file without any record
    // never got a heading and is reported empty.
    if (!fault.reason.isEmpty())
        result.problems.push_back({ fault.line, QString(), fault.reason });
    else if (!heading)
        result.problems.push_back({ 0, QString(), transferText::emptyFile() });
}

// Remembers the lines where each key of the file was first seen.
class SeenKeys {
public:
    // The line the key was first on, or 0 when this is its first.
    std::int64_t note(const QString& key, std::int64_t line)
    {
        const auto it = m_lines.constFind(key);
        if (it != m_lines.constEnd())
            return *it;
        m_lines.insert(key, line);
        return 0;
    }

private:
    QHash<QString, std::int64_t> m_lines;
};

// Must follow partColumns() entry for entry: each value is the index of its column there and in
// Heading.
enum PartCol {
    PcPartNo,
    PcUpc,
    PcDescp,
    PcPrice,
    PcCost,
    PcTaxable,
    PcTaxRate,
    PcInvType,
    PcInvPic,
    PcInactive,
    PcPostDate,
    PcReceiveQty,
    PcReceiveDate
};

// Must follow customerColumns() entry for entry: each value is the index of its column there and
// in Heading.
enum CustCol {
    CcId,
    CcUpc,
    CcName,
    CcAdd,
    CcCity,
    CcState,
    CcZip,
    CcPhone,
    CcFax,
    CcEmail,
    CcCreditHold,
    CcCreditLimit,
    CcComm,
    CcInactive,
    CcPostDate
};

// A checked customer with its file line, kept to report a refusal while storing.
struct CustomerLine {
    std::int64_t line = 0;
    CustomerRecord record;
};

// The last date text read and what it gave.
struct DateMemo {
    QString text;
    // nullopt when the text was not a date, so a repeated bad date is reported again without being
    // parsed again.
    std::optional<QDate> date;
};

// The checks every kind of line shares, each adding a problem when it finds one.
class LineCheck {
public:
    // m_before is the problem count before this line, so clean() tells whether this line added
    // any.
    LineCheck(const CsvRecord& record, const Heading& heading, std::vector<ImportProblem>& problems, DateMemo& dates)
        : m_record(record)
        , m_heading(heading)
        , m_problems(problems)
        , m_dates(dates)
        , m_before(problems.size())
    {
    }
    bool clean() const { return m_problems.size() == m_before; }
    QString text(int column) const { return m_heading(m_record, column); }
    void problem(int column, const QString& reason)
    {
        m_problems.push_back({ m_record.line, m_heading.name(column), reason });
    }
    // Returns the trimmed text; length is counted in UTF-16 code units against most. An empty
    // required field reports only that it is required.
    QString field(int column, int most, bool required)
    {
        const QString t = text(column).trimmed();
        if (required && t.isEmpty())
            problem(column, transferText::required());
        else if (t.size() > most)
            problem(column, transferText::tooLong(t.size(), most));
        return t;
    }
    // A text kept as written, apart from the blanks at its end.
    QString freeText(int column, int most)
    {
        const QString t = storedKey(text(column));
        if (t.size() > most)
            problem(column, transferText::tooLong(t.size(), most));
        return t;
    }
    // A bad value adds its problem and reads as false, so the line's later checks still run.
    bool flag(int column)
    {
        const auto v = yesNo(text(column));
        if (!v)
            problem(column, transferText::notYesNo(text(column)));
        return v.value_or(false);
    }
    // An empty optional amount gives Money() without a problem; an unreadable one adds a problem
    // and also gives Money().
    Money amount(int column, bool required)
    {
        const QString t = text(column).trimmed();
        if (t.isEmpty()) {
            if (required)
                problem(column, transferText::required());
            return Money();
        }
        const auto v = typedAmount(t);
        if (!v)
            problem(column, transferText::notAmount(t));
        return v.value_or(Money());
    }
    // An empty field takes fallback, which both imports pass as today; an unreadable one gives an
    // invalid QDate after its problem.
    QDate date(int column, const QDate& fallback)
    {
        const QString t = text(column).trimmed();
        if (t.isEmpty())
            return fallback;
        // Lines of one file mostly share their dates (the day a list was made): a date read once
        // is not read again for every line.
        if (t != m_dates.text) {
            m_dates.text = t;
            // Only the last text is remembered: alternating dates are parsed on each line,
            // repeated ones once.
            m_dates.date = dateFromTyped(rewriteSixDigitDate(t));
        }
        if (!m_dates.date)
            problem(column, transferText::notDate(t));
        return m_dates.date.value_or(QDate());
    }
    // The key must be the file's only one and not in the store yet.
    void unique(int column, const QString& what, const QString& value, SeenKeys& seen, const QSet<QString>& stored)
    {
        // Blank keys are skipped, so any number of lines may leave an ID or UPC empty.
        if (value.isEmpty())
            return;
        const QString key = keyOf(value);
        // A key repeated in the file is reported on each later line with the first line's number
        // and is not checked against the store again.
        if (const std::int64_t first = seen.note(key, m_record.line))
            problem(column, transferText::alsoOnLine(what, value, first));
        else if (stored.contains(key))
            problem(column, transferText::alreadyInStore(what, value));
    }

private:
    const CsvRecord& m_record;
    const Heading& m_heading;
    std::vector<ImportProblem>& m_problems;
    DateMemo& m_dates;
    std::size_t m_before;
};

int partColumnOf(PartBox box)
{
    // Maps the inventory screen's failing box to the file column the problem is reported under;
    // None and any value not listed report under PcPartNo.
    switch (box) {
    case PartBox::PartNo:
        return PcPartNo;
    case PartBox::Upc:
        return PcUpc;
    case PartBox::Descp:
        return PcDescp;
    case PartBox::Price:
        return PcPrice;
    case PartBox::Cost:
        return PcCost;
    case PartBox::TaxRate:
        return PcTaxRate;
    case PartBox::InvType:
        return PcInvType;
    case PartBox::Picture:
        return PcInvPic;
    case PartBox::None:
        break;
    }
    return PcPartNo;
}

QSet<QString> storedKeys(Database& db, const char* sql)
{
    QSet<QString> keys;
    // Loaded once before reading, so each line's store check is a set lookup; blank keys are left
    // out, so blank UPCs in the store never clash.
    db.prepare(sql).each([&keys](const RowCursor& row) {
        const QString key = keyOf(row.text(0));
        if (!key.isEmpty())
            keys.insert(key);
    });
    return keys;
}

template <typename Line>
void reportStoring(const ImportProgress& progress, std::size_t done, const std::vector<Line>& lines)
{
    // Reports at every 1024th stored line and at the last; done is passed as both the line count
    // and the progress amount.
    if (progress && (done % 1024 == 0 || done == lines.size()))
        progress(ImportStage::Storing, std::int64_t(done), std::int64_t(done), std::int64_t(lines.size()));
}

} // namespace

QStringList ImportResult::problemLines() const
{
    QStringList out;
    // One text per problem, in the order they were found.
    for (const ImportProblem& p : problems)
        out << transferText::problemLine(p.line, p.column, p.reason);
    return out;
}

qsizetype ImportResult::badLines() const
{
    std::set<std::int64_t> lines;
    for (const ImportProblem& p : problems)
        lines.insert(p.line);
    return qsizetype(lines.size());
}

const std::vector<ImportColumn>& partColumns()
{
    // This order fixes the PartCol values and the export's heading; the flag marks a column the
    // heading must have.
    static const std::vector<ImportColumn> columns = {
        { "PartNo", true },
        { "UPCNo", false },
        { "PartDescp", true },
        { "PartPrice", true },
        { "PartCost", true },
        { "Taxable", false },
        { "TaxRate", false },
        { "InvType", false },
        { "InvPic", false },
        { "Inactive", false },
        { "PostDate", false },
        { "ReceiveQty", false },
        { "ReceiveDate", false },
    };
    return columns;
}

const std::vector<ImportColumn>& customerColumns()
{
    // This order fixes the CustCol values and the export's heading; the flag marks a column the
    // heading must have.
    static const std::vector<ImportColumn> columns = {
        { "CustID", false },
        { "UPCNo", false },
        { "CustName", true },
        { "CustAdd", true },
        { "CustCity", true },
        { "CustState", true },
        { "CustZip", true },
        { "CustPhone", true },
        { "CustFax", false },
        { "CustEmail", false },
        { "CreditHold", false },
        { "CreditLimit", false },
        { "Comm", false },
        { "Inactive", false },
        { "PostDate", false },
    };
    return columns;
}

ImportResult ImportBook::importParts(const QString& path, bool dryRun, const ImportProgress& progress)
{
    ImportResult result;
    // Loaded before the file is read; keys another program stores later are caught only while
    // storing.
    const QSet<QString> storedParts = storedKeys(m_db, "SELECT PartNo FROM Inventory");
    const QSet<QString> storedUpcs = storedKeys(m_db, "SELECT UPCNo FROM Inventory");
    SeenKeys partNos;
    SeenKeys upcs;
    std::vector<NewPart> parts;
    DateMemo dates;
    // Parallel to parts: partLines[i] is the file line of parts[i].
    std::vector<std::int64_t> partLines; // the line of each part in the file

    readFile(path, partColumns(), QStringLiteral("parts"), result, progress,
        [&](const CsvRecord& record, const Heading& heading) {
            LineCheck c(record, heading, result.problems, dates);
            PartEntry e;
            e.partNo = c.field(PcPartNo, PartNoLength, true);
            e.upc = c.field(PcUpc, PartUpcLength, false);
            // Leading blanks are kept, but a description of blanks only still counts as missing.
            e.descp = c.freeText(PcDescp, PartDescpLength);
            if (e.descp.trimmed().isEmpty())
                c.problem(PcDescp, transferText::required());
            // Price and cost are only checked here; the entry takes their text, which
            // checkPartEntry reads itself.
            c.amount(PcPrice, true);
            c.amount(PcCost, true);
            e.price = c.text(PcPrice).trimmed();
            e.cost = c.text(PcCost).trimmed();
            e.taxable = c.flag(PcTaxable);
            e.taxRate = c.text(PcTaxRate).trimmed();
            // A tax rate is needed only for a taxable part; any rate given must read as an amount
            // from 0 to 100 inclusive: 8.25 passes, 100.01 and -1 do not.
            if (e.taxable && e.taxRate.isEmpty()) {
                c.problem(PcTaxRate, transferText::required());
            } else if (!e.taxRate.isEmpty()) {
                const auto rate = moneyFromText(e.taxRate);
                if (!rate || *rate < Money() || *rate > Money::fromWhole(100))
                    c.problem(PcTaxRate, transferText::notTaxRate(e.taxRate));
            }
            e.invType = c.field(PcInvType, InvTypeLength, false);
            e.picture = c.field(PcInvPic, PicturePathLength, false);
            e.inactive = c.flag(PcInactive);
            const QDate postDate = c.date(PcPostDate, m_today);
            NewPart part;
            // A quantity to receive is optional; a receive date alone is a problem, and a quantity
            // without a date is received today.
            const QString qty = c.text(PcReceiveQty).trimmed();
            if (!qty.isEmpty()) {
                const auto q = receivedQuantity(qty);
                if (!q)
                    c.problem(PcReceiveQty, transferText::notReceivedQuantity(qty));
                // A bad quantity still leaves 0 after its problem.
                part.received = q.value_or(0);
            } else if (!c.text(PcReceiveDate).trimmed().isEmpty()) {
                c.problem(PcReceiveDate, transferText::receiveDateWithoutQuantity());
            }
            part.receivedOn = c.date(PcReceiveDate, m_today);
            // Uniqueness is checked after every field's own check, so a line may carry several
            // problems.
            c.unique(PcPartNo, QStringLiteral("part number"), e.partNo, partNos, storedParts);
            c.unique(PcUpc, QStringLiteral("UPC"), e.upc, upcs, storedUpcs);
            // checkPartEntry runs only on a line without problems, so it adds at most one, and
            // only to a line that had none.
            if (!c.clean())
                return;
            // The inventory screen's own rules have the last word.
            const PartCheck check = checkPartEntry(e, postDate);
            if (!check.record) {
                c.problem(partColumnOf(check.box), check.problem);
                return;
            }
            part.record = *check.record;
            parts.push_back(std::move(part));
            partLines.push_back(record.line);
        });
    // Any problem on any line, or a dry run, stores nothing; the result still holds the counts and
    // problems.
    if (!result.problems.empty() || dryRun)
        return result;

    InventoryBook book(m_db);
    // Every part goes into one transaction, committed only after addParts returns.
    Transaction tx(m_db);
    std::size_t refused = 0;
    try {
        book.addParts(parts, refused, [&](std::size_t stored) {
            if (progress)
                progress(ImportStage::Storing, std::int64_t(stored), std::int64_t(stored), std::int64_t(parts.size()));
        });
    } catch (const Refusal& r) {
        // Another program stored the part number (a refusal about the record) or the UPC (about
        // a key) after the file was checked.
        const bool upc = r.subject() == Refusal::Subject::Key;
        // refused is read as the index into parts of the refused part, which partLines turns into
        // its file line; returning here skips the commit.
        result.problems.push_back(
            { partLines[refused], upc ? QStringLiteral("UPCNo") : QStringLiteral("PartNo"), r.message() });
        return result;
    }
    tx.commit();
    result.stored = std::int64_t(parts.size());
    // Counts the parts that came with a quantity to receive.
    result.received = std::count_if(parts.begin(), parts.end(), [](const NewPart& p) { return p.received > 0; });
    return result;
}

ImportResult ImportBook::importCustomers(const QString& path, bool dryRun, const ImportProgress& progress)
{
    ImportResult result;
    const QSet<QString> storedIds = storedKeys(m_db, "SELECT CustID FROM Customer");
    // A card belongs to one active customer: the sales screen's scan must find one.
    const QSet<QString> storedCards = storedKeys(m_db, "SELECT UPCNo FROM Customer WHERE Inactive = 0");
    // cards notes only active lines' card numbers, as storedCards holds only active customers'.
    SeenKeys ids;
    SeenKeys cards;
    std::vector<CustomerLine> lines;
    DateMemo dates;

    readFile(path, customerColumns(), QStringLiteral("customers"), result, progress,
        [&](const CsvRecord& record, const Heading& heading) {
            LineCheck c(record, heading, result.problems, dates);
            CustomerRecord r;
            r.custId = c.text(CcId).trimmed();
            // An ID may be left blank, but one holding a blank or tab is refused.
            if (r.custId.contains(QLatin1Char(' ')) || r.custId.contains(QLatin1Char('\t')))
                c.problem(CcId, transferText::idHoldsBlank(r.custId));
            r.upc = c.text(CcUpc).trimmed();
            const QString card = cardNumberProblem(r.upc);
            if (!card.isEmpty())
                c.problem(CcUpc, card);
            r.name = c.field(CcName, customerLimits::Name, true);
            r.address = c.field(CcAdd, customerLimits::Address, true);
            r.city = c.field(CcCity, customerLimits::City, true);
            // States are kept in ASCII capitals: ny becomes NY.
            r.state = asciiUpper(c.field(CcState, customerLimits::State, true));
            r.zip = c.field(CcZip, customerLimits::Zip, true);
            r.phone = c.field(CcPhone, customerLimits::Phone, true);
            r.fax = c.field(CcFax, customerLimits::Fax, false);
            r.email = c.field(CcEmail, customerLimits::Email, false);
            r.creditHold = c.flag(CcCreditHold);
            r.creditLimit = c.amount(CcCreditLimit, false);
            r.comment = c.freeText(CcComm, customerLimits::Comment);
            r.inactive = c.flag(CcInactive);
            r.postDate = c.date(CcPostDate, m_today);
            c.unique(CcId, QStringLiteral("customer ID"), r.custId, ids, storedIds);
            // An inactive customer's card is checked against neither the file nor the store, and
            // is not noted for later lines.
            if (!r.inactive)
                c.unique(CcUpc, QStringLiteral("card number"), r.upc, cards, storedCards);
            if (!c.clean())
                return;
            // The customer screen's own rules have the last word.
            const QString problem = customerProblem(r);
            if (!problem.isEmpty()) {
                // The screen's rule names no column, so its problem goes under CustName.
                c.problem(CcName, problem);
                return;
            }
            lines.push_back({ record.line, r });
        });
    // Any problem on any line, or a dry run, stores nothing.
    if (!result.problems.empty() || dryRun)
        return result;

    // Customers named by the file come first, so that an ID made from the counter for another
    // never takes one of theirs.
    std::stable_partition(lines.begin(), lines.end(), [](const CustomerLine& l) { return !l.record.custId.isEmpty(); });
    CustomerBook book(m_db);
    Transaction tx(m_db);
    std::size_t done = 0;
    for (const CustomerLine& l : lines) {
        try {
            // add returns the ID the customer got; a named ID coming back different, ignoring
            // case, means another program took it after the file was checked.
            const QString id = book.add(l.record);
            if (!l.record.custId.isEmpty() && id.compare(l.record.custId, Qt::CaseInsensitive) != 0) {
                result.problems.push_back(
                    { l.line, QStringLiteral("CustID"), transferText::idTakenMeanwhile(l.record.custId) });
                return result;
            }
        } catch (const Refusal& r) {
            // A key refusal concerns the card and is reported under UPCNo; any other names no
            // column. Returning skips the commit.
            const bool card = r.subject() == Refusal::Subject::Key;
            result.problems.push_back({ l.line, card ? QStringLiteral("UPCNo") : QString(), r.message() });
            return result;
        }
        reportStoring(progress, ++done, lines);
    }
    // Committed only after every customer was added.
    tx.commit();
    // Every kept line was stored, so the count is the number of lines kept.
    result.stored = std::int64_t(lines.size());
    return result;
}

} // namespace varnel
