/*
 * Runs the import and export commands of the command line. parseTransfer checks the operands and
 * options and fills in the kind and file. runImport and runExport then open the store, run the
 * transfer book and report progress through the optional status callback. They write the outcome
 * to out and errors to err, and return ExitOk or ExitFailed. A status line once drawn is ended
 * with an empty text before anything else is written.
 */
#include "app/transfer_commands.h"

#include "core/dates.h"
#include "core/failure.h"
#include "data/store.h"
#include "transfer/export_book.h"
#include "transfer/import_book.h"
#include "transfer/transfer_text.h"

#include <QDate>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace varnel {

namespace {

// Flushes the error line so it shows before the process exits, and hands back the exit code for
// callers to return directly.
int fail(QTextStream& err, const QString& text)
{
    err << text << '\n';
    err.flush();
    return ExitFailed;
}

bool endsWith(const QString& file, const char* ending)
{
    return file.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

// An empty option sets no range bound and leaves why alone. Otherwise the text goes through
// rewriteSixDigitDate before parsing, and text that does not parse sets why and yields nothing.
std::optional<QDate> dateOption(const QString& text, const char* option, QString& why)
{
    if (text.isEmpty())
        return std::nullopt;
    const auto date = dateFromTyped(rewriteSixDigitDate(text));
    if (!date)
        why = QStringLiteral("%1 %2 is no date; write it as mm/dd/yy.").arg(QLatin1String(option), text);
    return date;
}

// Whole percent rounded down, for example 3 of 8 gives 37. With no total it reports 100 instead of
// dividing by zero.
QString percentOf(std::int64_t done, std::int64_t total)
{
    return QString::number(total > 0 ? done * 100 / total : 100);
}

} // namespace

QString parseTransfer(bool isImport, const QStringList& operands, bool dryRun, bool dated, QString& kind, QString& file)
{
    const QString verb = isImport ? QStringLiteral("import") : QStringLiteral("export");
    const QStringList kinds
        = isImport ? QStringList { "parts", "customers" } : QStringList { "parts", "customers", "sales" };
    // Reads "parts, customers or sales" for export and "parts or customers" for import.
    const QString choice
        = kinds.mid(0, kinds.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + kinds.last();
    if (operands.isEmpty())
        return QStringLiteral("%1 needs what to %1 (%2) and a FILE.").arg(verb, choice);
    kind = operands.first();
    if (!kinds.contains(kind))
        return QStringLiteral("%1 takes %2, not %3.").arg(verb, choice, kind);
    if (operands.size() < 2)
        return QStringLiteral("%1 %2 needs a FILE.").arg(verb, kind);
    if (operands.size() > 2)
        return QStringLiteral("Unexpected argument %1.").arg(operands.at(2));
    file = operands.at(1);
    // The operand count is checked before the options and the file type. When an option error is
    // returned, kind and file are already filled in.
    if (!isImport && dryRun)
        return QStringLiteral("--dry-run belongs to import only.");
    if (dated && (isImport || kind != QLatin1String("sales")))
        return QStringLiteral("--from and --to belong to report and export sales only.");
    // Parts and customers export to .csv only; sales may also go to .xlsx, which the next check
    // lets through.
    if (!isImport && kind != QLatin1String("sales") && !endsWith(file, ".csv"))
        return transferText::exportKindNeedsCsv(
            kind == QLatin1String("parts") ? QStringLiteral("Parts") : QStringLiteral("Customers"));
    if (!isImport && !endsWith(file, ".csv") && !endsWith(file, ".xlsx"))
        return transferText::exportFileType(file);
    return {};
}

int runImport(const CommandLine& cl, QTextStream& out, QTextStream& err, const CommandStatus& status)
{
    const StoreDir dir(cl.home);
    if (!dir.hasStore())
        return fail(err, QStringLiteral("There is no store in %1; nothing was stored.").arg(dir.path()));
    if (!QFileInfo(cl.file).isFile())
        return fail(err, QStringLiteral("There is no file %1; nothing was stored.").arg(cl.file));
    const bool parts = cl.transferKind == QLatin1String("parts");
    ImportResult result;
    // Records whether a status line was drawn, so both the failure and success paths end it.
    // Without a status callback nothing is drawn and nothing needs ending.
    bool shown = false;
    try {
        auto db = openStore(dir);
        ImportBook book(*db, QDate::currentDate());
        const ImportProgress progress
            = [&](ImportStage stage, std::int64_t lines, std::int64_t done, std::int64_t total) {
                  if (!status)
                      return;
                  shown = true;
                  if (stage == ImportStage::Checking)
                      status(QStringLiteral("Checking line %1 (%2%)").arg(lines).arg(percentOf(done, total)));
                  else
                      status(QStringLiteral("Storing %1 of %2 (%3%)").arg(done).arg(total).arg(percentOf(done, total)));
              };
        // The dry-run flag goes to the book; the closing line then reports records checked rather
        // than stored.
        result = parts ? book.importParts(cl.file, cl.dryRun, progress)
                       : book.importCustomers(cl.file, cl.dryRun, progress);
    } catch (const std::exception& e) {
        if (shown)
            status(QString());
        return fail(err, QStringLiteral("Nothing was stored: %1").arg(failureText(e)));
    }
    if (shown)
        status(QString());
    out << QStringLiteral("Read %1 line%2 of %3.\n").arg(result.lines).arg(result.lines == 1 ? "" : "s").arg(cl.file);
    out.flush();
    // Any problem fails the whole command: each problem line goes to err before the count of bad
    // lines.
    if (!result.problems.empty()) {
        for (const QString& line : result.problemLines())
            err << line << '\n';
        return fail(err, transferText::nothingStored(result.badLines()));
    }
    out << (cl.dryRun ? transferText::checkedClean(result.records, cl.transferKind)
                      : transferText::stored(result.stored, cl.transferKind, result.received))
        << '\n';
    out.flush();
    return ExitOk;
}

int runExport(const CommandLine& cl, QTextStream& out, QTextStream& err, const CommandStatus& status)
{
    QString why;
    SalesRange range;
    range.from = dateOption(cl.from, "--from", why);
    // --to is parsed only when --from was good, so why holds a single message.
    if (why.isEmpty())
        range.to = dateOption(cl.to, "--to", why);
    if (!why.isEmpty())
        return fail(err, why);
    // A start after the end is refused before the store is even looked for.
    if (range.from && range.to && *range.from > *range.to)
        return fail(err, transferText::fromAfterTo());
    const StoreDir dir(cl.home);
    if (!dir.hasStore())
        return fail(err, QStringLiteral("There is no store in %1; nothing was written.").arg(dir.path()));
    bool shown = false;
    const ExportProgress progress = [&](std::int64_t done, std::int64_t total) {
        if (!status)
            return;
        shown = true;
        status(QStringLiteral("Writing row %1 of %2 (%3%)").arg(done).arg(total).arg(percentOf(done, total)));
    };
    std::int64_t rows = 0;
    QString what = cl.transferKind;
    try {
        auto db = openStore(dir);
        ExportBook book(*db);
        if (cl.transferKind == QLatin1String("parts")) {
            rows = book.exportParts(cl.file, progress);
        } else if (cl.transferKind == QLatin1String("customers")) {
            rows = book.exportCustomers(cl.file, progress);
        } else {
            // Sales go to .xlsx when the file ends so, in any letter case, else to CSV.
            // parseTransfer has already refused other endings.
            what = QStringLiteral("sales lines");
            rows = cl.file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)
                ? book.exportSalesXlsx(cl.file, range, progress)
                : book.exportSalesCsv(cl.file, range, progress);
        }
    } catch (const std::exception& e) {
        if (shown)
            status(QString());
        return fail(err, failureText(e));
    }
    if (shown)
        status(QString());
    out << transferText::exported(rows, what, cl.file) << '\n';
    out.flush();
    return ExitOk;
}

} // namespace varnel
