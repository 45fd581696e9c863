/*
 * Turns the varnel command line into a CommandLine and carries out the commands that need no
 * windows: making a new or demo store, backup, compact, restore, printing reports to PDF and CSV,
 * and handing import and export to parseTransfer, runImport and runExport. parseCommandLine first
 * sorts every argument into options, a command word, a report name and operands. Only after that
 * does it check which options belong to which command, so a bad mix becomes an Invalid command
 * that carries its message. runCommand dispatches on the command. Each helper writes its success
 * text to out and any failure to err, and returns ExitOk or ExitFailed; Invalid prints the usage
 * and returns ExitUsage.
 */
#include "app/cli.h"

#include "app/demo_store.h"
#include "app/store_files.h"
#include "app/transfer_commands.h"
#include "core/dates.h"
#include "data/seed.h"
#include "data/store.h"
#include "maintenance/maintenance_text.h"
#include "maintenance/store_maintenance.h"
#include "reports/report_catalogue.h"
#include "reports/report_job.h"
#include "reports/reports_text.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

namespace varnel {

namespace {

// Only command and error are set; every other field keeps its default, and runCommand prints the
// error followed by the usage.
CommandLine invalid(const QString& error)
{
    CommandLine cl;
    cl.command = CommandLine::Command::Invalid;
    cl.error = error;
    return cl;
}

// Takes the value of "--name VALUE" or "--name=VALUE"; false when arg is another option.
bool takeValue(
    const QStringList& args, qsizetype& i, const QString& name, std::optional<QString>& value, QString& error)
{
    const QString arg = args.at(i);
    if (arg == name) {
        // When name is the last argument there is no value. The error is set, but true is still
        // returned so that the caller stops trying other option names and reads the error.
        if (i + 1 >= args.size()) {
            error = QStringLiteral("%1 needs a value.").arg(name);
            return true;
        }
        value = args.at(++i);
    } else if (arg.startsWith(name + QLatin1Char('='))) {
        // For "--home=DIR" the value starts just after the name and the '='; "--home=" gives an
        // empty value, which is caught below.
        value = arg.mid(name.size() + 1);
    } else {
        return false;
    }
    // An empty value is an error in both forms, such as "--pdf" followed by an empty argument.
    if (value->isEmpty())
        error = QStringLiteral("%1 needs a value.").arg(name);
    return true;
}

// Flushes at once so the text is written before the caller returns the code; it always returns
// ExitFailed, so callers can return its result directly.
int failWith(QTextStream& err, const QString& text)
{
    err << text << '\n';
    err.flush();
    return ExitFailed;
}

// Serves both init and demo. An existing store is refused before anything else happens. For init
// the password file is read first, so a missing, empty or multi-line file stops before createStore
// is reached.
int makeStore(const CommandLine& cl, QTextStream& out, QTextStream& err)
{
    const StoreDir dir(cl.home);
    if (dir.hasStore())
        return failWith(err, QStringLiteral("%1 already holds a store; it was left as it is.").arg(dir.databasePath()));
    QString password;
    if (cl.command == CommandLine::Command::Init) {
        QString error;
        const auto read = readPasswordFile(cl.adminPasswordFile, error);
        if (!read)
            return failWith(err, error + QStringLiteral("\nNo store was made."));
        password = *read;
    }
    try {
        if (cl.command == CommandLine::Command::Init)
            createStore(dir, password);
        else
            createDemoStore(dir);
    } catch (const std::exception& e) {
        return failWith(err, QStringLiteral("No store was made in %1.\n%2").arg(dir.path(), failureText(e)));
    }
    // Shipped files are written only after the store exists. If any of them fail, the command
    // returns ExitFailed, although the store stays made.
    const QStringList failed = installShippedFiles(dir);
    if (!failed.isEmpty())
        return failWith(err,
            QStringLiteral("The store was made in %1, but these files could not be written into it:\n%2\n"
                           "The program writes them again when Help is used.")
                .arg(dir.path(), failed.join(QLatin1Char('\n'))));
    // Only init names the password file; the demo message states the demo store's fixed passwords.
    if (cl.command == CommandLine::Command::Init)
        out << QStringLiteral("Made a new store in %1.\nLog in as ADMIN with the password from %2.\n")
                   .arg(dir.path(), cl.adminPasswordFile);
    else
        out << QStringLiteral("Made a demo store in %1.\nLog in as ADMIN with the password admin; the cashier "
                              "is CASHIER with the password cashier.\n")
                   .arg(dir.path());
    out.flush();
    return ExitOk;
}

// Turns done/total counts into whole percents. An empty progress gives an empty WorkProgress.
WorkProgress percentOf(const CommandProgress& progress)
{
    if (!progress)
        return {};
    // progress is captured by copy, so the returned function stays usable after the caller's
    // reference is gone. last starts at -1 so that the first report always passes. Example: 250 of
    // 1000 sends 25; a following 259 of 1000 is also 25 and is dropped. A total of 0 or less
    // counts as 100.
    return [progress, last = -1](std::int64_t done, std::int64_t total) mutable {
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (percent != last)
            progress(percent);
        last = percent;
    };
}

int noStore(const StoreDir& dir, QTextStream& err)
{
    return failWith(err, QStringLiteral("There is no store in %1.").arg(dir.path()));
}

// The store is opened only for the copy. The message names the path backupStore returns, not
// cl.file.
int backup(const CommandLine& cl, QTextStream& out, QTextStream& err, const CommandProgress& progress)
{
    const StoreDir dir(cl.home);
    if (!dir.hasStore())
        return noStore(dir, err);
    try {
        auto db = openStore(dir);
        const QString written = backupStore(*db, dir, cl.file, percentOf(progress));
        out << maintenanceText::backedUpTo(written) << '\n';
    } catch (const std::exception& e) {
        return failWith(err, failureText(e));
    }
    out.flush();
    return ExitOk;
}

int compact(const CommandLine& cl, QTextStream& out, QTextStream& err, const CommandProgress& progress)
{
    const StoreDir dir(cl.home);
    if (!dir.hasStore())
        return noStore(dir, err);
    QElapsedTimer sinceShown;
    sinceShown.start();
    bool shown = false;
    // compactStore calls this while it works. At most once a second it sends -1 in place of a
    // percent and records that something was shown. It always returns true, so it never asks
    // compaction to stop.
    const auto stillWorking = [&] {
        if (progress && sinceShown.elapsed() >= 1000) {
            progress(-1);
            shown = true;
            sinceShown.restart();
        }
        return true;
    };
    try {
        compactStore(dir, nullptr, stillWorking);
    } catch (const std::exception& e) {
        // A progress that was shown is closed with 100 on failure as well as on success, so what
        // displays it is not left part-way.
        if (shown)
            progress(100);
        return failWith(err, failureText(e));
    }
    if (shown)
        progress(100);
    out << maintenanceText::compacted() << '\n';
    out.flush();
    return ExitOk;
}

// Unlike backup and compact, restore does not first check that a store exists in the directory.
int restore(const CommandLine& cl, QTextStream& out, QTextStream& err, const CommandProgress& progress)
{
    const StoreDir dir(cl.home);
    try {
        const RestoreResult result = restoreStore(dir, cl.file, percentOf(progress));
        out << maintenanceText::restored(cl.file, result.keptAs) << '\n';
    } catch (const std::exception& e) {
        return failWith(err, failureText(e));
    }
    // Unlike makeStore, files that could not be installed only produce a warning on err here; the
    // restore still returns ExitOk.
    const QStringList failed = installShippedFiles(dir);
    if (!failed.isEmpty())
        err << QStringLiteral("These files could not be written into the store's folder:\n%1\n"
                              "The program writes them again when Help is used.\n")
                   .arg(failed.join(QLatin1Char('\n')));
    out.flush();
    err.flush();
    return ExitOk;
}

// An empty option means no limit: nullopt with why left alone. Otherwise the text goes through
// rewriteSixDigitDate and then dateFromTyped. A bad date sets why and also returns nullopt, so
// callers must test why to tell the two cases apart.
std::optional<QDate> optionDate(const QString& text, const char* option, QString& why)
{
    if (text.isEmpty())
        return std::nullopt;
    const auto date = dateFromTyped(rewriteSixDigitDate(text));
    if (!date)
        why = QStringLiteral("%1 %2 is no date; write it as mm/dd/yy.").arg(QLatin1String(option), text);
    return date;
}

// The rows of a report as comma-separated values, headings first.
class CsvSink : public ReportSink {
public:
    explicit CsvSink(QIODevice& out)
        : m_out(&out)
    {
    }
    // Pages, charts and page ends have no place in CSV and are dropped.
    void beginPage(int, int) override { }
    void chart(const std::vector<ChartBar>&, const QString&, const QRectF&) override { }
    void endPage() override { }
    // Only Row and Headings lines are written. Headings are written only the first time, so any
    // later Headings line is skipped.
    void line(LineKind kind, qreal, const QStringList& cells) override
    {
        if (kind == LineKind::Headings && m_wroteHeadings)
            return;
        if (kind != LineKind::Row && kind != LineKind::Headings)
            return;
        m_wroteHeadings = true;
        QStringList fields;
        // f is a copy so it can be quoted in place. A field holding a comma, a quote or a newline
        // is wrapped in quotes with its inner quotes doubled; for example, 5" pipe becomes "5""
        // pipe".
        for (QString f : cells) {
            if (f.contains(QLatin1Char(',')) || f.contains(QLatin1Char('"')) || f.contains(QLatin1Char('\n')))
                f = QLatin1Char('"') + f.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            fields << f;
        }
        m_out << fields.join(QLatin1Char(',')) << "\r\n";
    }

private:
    // Writes into the device given to the constructor; the QTextStream flushes what it still holds
    // when the sink is destroyed.
    QTextStream m_out;
    bool m_wroteHeadings = false;
};

int runReport(const CommandLine& cl, QTextStream& out, QTextStream& err)
{
    if (cl.reportList) {
        out << QStringLiteral("Reports (varnel report NAME --home DIR --pdf FILE):\n  ")
                + commandListing().join(QStringLiteral("\n  ")) + QLatin1Char('\n');
        out.flush();
        return ExitOk;
    }
    // qobject_cast gives null unless the running application is a QGuiApplication, which report
    // drawing needs.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return failWith(err, QStringLiteral("Reports are drawn with the program's fonts; start it as varnel report."));
    QString why;
    const auto from = optionDate(cl.from, "--from", why);
    // --to is read only if --from was valid, so why holds only the first date error.
    const auto to = why.isEmpty() ? optionDate(cl.to, "--to", why) : std::nullopt;
    if (!why.isEmpty())
        return failWith(err, why);
    // Resolves the name and dates into the report's file, formula, title and range text, or fills
    // why.
    const auto report = commandReport(cl.reportName, from, to, cl.reprint, why);
    if (!report)
        return failWith(err, why);
    // All arguments are checked before the store is looked at, so a wrong report name or date
    // fails even where there is no store.
    const StoreDir dir(cl.home);
    if (!dir.hasStore())
        return failWith(err, QStringLiteral("There is no store in %1.").arg(dir.path()));
    try {
        auto db = openStore(dir);
        ReportJob job(*db, dir, ReportRequest { report->file, report->formula, report->title, report->rangeText });
        // A label report with nothing waiting fails before any PDF is written.
        if (job.isLabels() && job.labels().empty())
            return failWith(err, reportsText::noLabelsWaiting() + QStringLiteral(" No file was written."));
        const int pages = job.writePdf(cl.pdf);
        if (!cl.csv.isEmpty()) {
            QSaveFile csv(cl.csv);
            if (!csv.open(QIODevice::WriteOnly))
                return failWith(err, reportsText::saveFailed(cl.csv, csv.errorString()));
            {
                // The inner scope destroys the sink, which flushes its stream into csv, before
                // commit; committing first would leave the buffered rows out of the file.
                CsvSink sink(csv);
                job.lay(sink);
            }
            if (!csv.commit())
                return failWith(err, reportsText::saveFailed(cl.csv, csv.errorString()));
        }
        out << QStringLiteral("Wrote %1 (%2 page%3) to %4.\n")
                   .arg(report->title)
                   .arg(pages)
                   .arg(pages == 1 ? "" : "s")
                   .arg(cl.pdf);
        // Only labels that are now on paper leave the queue.
        if (job.isLabels() && !cl.reprint) {
            try {
                // If marking fails, the PDF and any CSV stay written, but the command returns
                // ExitFailed.
                markLabelsPrinted(*db, job.labelIds());
            } catch (const std::exception& e) {
                return failWith(err, reportsText::labelsNotMarked(failureText(e)));
            }
            out << QStringLiteral("Marked %1 label%2 as printed.\n")
                       .arg(job.labels().size())
                       .arg(job.labels().size() == 1 ? "" : "s");
        }
        out.flush();
        return ExitOk;
    } catch (const std::exception& e) {
        // Failures from opening the store, laying out the report or writing the PDF all end here,
        // with the report's title in the message.
        return failWith(err, reportsText::reportFailed(report->title, failureText(e)));
    }
}

} // namespace

// Starts at index 1, past the program name. The loop only gathers arguments; whether they fit
// together is checked after it. The first word that is not an option is the command, the next word
// after "report" is the report name, and later words are operands. An option given twice keeps its
// last value without an error.
CommandLine parseCommandLine(const QStringList& arguments)
{
    std::optional<QString> command;
    QStringList operands;
    std::optional<QString> home;
    std::optional<QString> passwordFile;
    std::optional<QString> reportName;
    std::optional<QString> pdf, csv, from, to;
    bool reprint = false;
    bool list = false;
    bool dryRun = false;
    bool help = false;
    bool version = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString arg = arguments.at(i);
        QString error;
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            help = true;
        } else if (arg == QLatin1String("--version")) {
            version = true;
        } else if (takeValue(arguments, i, QStringLiteral("--home"), home, error)
            || takeValue(arguments, i, QStringLiteral("--admin-password-file"), passwordFile, error)
            || takeValue(arguments, i, QStringLiteral("--pdf"), pdf, error)
            || takeValue(arguments, i, QStringLiteral("--csv"), csv, error)
            || takeValue(arguments, i, QStringLiteral("--from"), from, error)
            || takeValue(arguments, i, QStringLiteral("--to"), to, error)) {
            // One of the value options matched; a missing or empty value ends parsing at once with
            // that error.
            if (!error.isEmpty())
                return invalid(error);
        } else if (arg == QLatin1String("--reprint")) {
            reprint = true;
        } else if (arg == QLatin1String("--list")) {
            list = true;
        } else if (arg == QLatin1String("--dry-run")) {
            dryRun = true;
        } else if (arg.startsWith(QLatin1Char('-'))) {
            return invalid(QStringLiteral("Unknown option %1.").arg(arg));
        } else if (command == QLatin1String("report") && !reportName) {
            reportName = arg;
        } else if (command) {
            operands << arg;
        } else {
            command = arg;
        }
    }

    CommandLine cl;
    // Help wins over a bad command word and over every check below, but not over an unknown option
    // or a missing option value, which the loop already refused.
    if (help || command == QLatin1String("help")) {
        cl.command = CommandLine::Command::Help;
        return cl;
    }
    if (version) {
        cl.command = CommandLine::Command::Version;
        return cl;
    }
    if (!command)
        cl.command = CommandLine::Command::Run;
    else if (*command == QLatin1String("init"))
        cl.command = CommandLine::Command::Init;
    else if (*command == QLatin1String("demo"))
        cl.command = CommandLine::Command::Demo;
    else if (*command == QLatin1String("backup"))
        cl.command = CommandLine::Command::Backup;
    else if (*command == QLatin1String("compact"))
        cl.command = CommandLine::Command::Compact;
    else if (*command == QLatin1String("restore"))
        cl.command = CommandLine::Command::Restore;
    else if (*command == QLatin1String("report"))
        cl.command = CommandLine::Command::Report;
    else if (*command == QLatin1String("import"))
        cl.command = CommandLine::Command::Import;
    else if (*command == QLatin1String("export"))
        cl.command = CommandLine::Command::Export;
    else
        return invalid(QStringLiteral("Unknown command %1.").arg(*command));

    // parseTransfer takes the operands as the kind and file, and is told whether a date range was
    // given. Clearing the operands keeps the count check below from refusing them.
    const bool transfer = cl.command == CommandLine::Command::Import || cl.command == CommandLine::Command::Export;
    if (transfer) {
        const QString why = parseTransfer(
            cl.command == CommandLine::Command::Import, operands, dryRun, from || to, cl.transferKind, cl.file);
        if (!why.isEmpty())
            return invalid(why);
        cl.dryRun = dryRun;
        cl.from = from.value_or(QString());
        cl.to = to.value_or(QString());
        operands.clear();
    } else if (dryRun) {
        return invalid(QStringLiteral("--dry-run belongs to import only."));
    }
    // Backup and restore take exactly one operand and every other command takes none; "backup a b"
    // fails on b as unexpected.
    const bool takesFile = cl.command == CommandLine::Command::Backup || cl.command == CommandLine::Command::Restore;
    if (takesFile && operands.isEmpty())
        return invalid(QStringLiteral("%1 needs a FILE.").arg(*command));
    if (operands.size() > (takesFile ? 1 : 0))
        return invalid(QStringLiteral("Unexpected argument %1.").arg(operands.at(takesFile ? 1 : 0)));
    if (takesFile)
        cl.file = operands.first();

    // --from and --to count as report options only outside import and export, which accept them.
    const bool reportOptions = pdf || csv || (!transfer && (from || to)) || reprint || list;
    if (cl.command != CommandLine::Command::Report && reportOptions)
        return invalid(QStringLiteral("--pdf, --csv, --from, --to, --reprint and --list belong to report only."));
    if (cl.command == CommandLine::Command::Report) {
        cl.reportList = list;
        // --list must stand alone; with it, the name, PDF and CSV fields stay empty.
        if (list && (reportName || pdf || csv || from || to || reprint))
            return invalid(QStringLiteral("report --list takes nothing else."));
        if (!list && !reportName)
            return invalid(QStringLiteral("report needs a report name, or --list."));
        if (!list && !pdf)
            return invalid(QStringLiteral("report needs --pdf FILE."));
        cl.reportName = reportName.value_or(QString());
        cl.pdf = pdf.value_or(QString());
        cl.csv = csv.value_or(QString());
        cl.from = from.value_or(QString());
        cl.to = to.value_or(QString());
        cl.reprint = reprint;
    }

    if (cl.command == CommandLine::Command::Init && !passwordFile)
        return invalid(QStringLiteral("init needs --admin-password-file FILE."));
    if (cl.command != CommandLine::Command::Init && passwordFile)
        return invalid(QStringLiteral("--admin-password-file belongs to init only."));
    cl.home = home ? *home : StoreDir::defaultPath();
    cl.adminPasswordFile = passwordFile.value_or(QString());
    return cl;
}

QString usageText()
{
    return QStringLiteral("Usage:\n"
                          "  varnel [--home DIR]                 start the program on the store in DIR\n"
                          "  varnel init [--home DIR] --admin-password-file FILE\n"
                          "                                      make a new, empty store; ADMIN's password is\n"
                          "                                      the first line of FILE\n"
                          "  varnel demo [--home DIR]            make a demo store (ADMIN/admin, CASHIER/cashier)\n"
                          "  varnel backup [--home DIR] FILE     copy the store to FILE while it stays in use;\n"
                          "                                      the copy is checked before it takes FILE's name\n"
                          "  varnel compact [--home DIR]         compact the store in place; no other program may\n"
                          "                                      have it open\n"
                          "  varnel restore [--home DIR] FILE    put the backup FILE in place as the store, once it\n"
                          "                                      is checked; the replaced store is kept beside it\n"
                          "                                      under a dated name; no program may have it open\n"
                          "  varnel report --list                name the reports\n"
                          "  varnel report NAME [--home DIR] --pdf FILE [--from mm/dd/yy --to mm/dd/yy]\n"
                          "                [--csv FILE] [--reprint]\n"
                          "                                      print a report into a PDF file (and its rows\n"
                          "                                      into a CSV file); \"barcode\" prints the labels\n"
                          "                                      not yet printed and marks them, --reprint all\n"
                          "  varnel import parts|customers FILE.csv [--home DIR] [--dry-run]\n"
                          "                                      check every line of FILE and store all of it, or\n"
                          "                                      nothing when a line is wrong (each is named);\n"
                          "                                      --dry-run checks without storing. Columns are\n"
                          "                                      named in the first line, as the store names them\n"
                          "  varnel export parts|customers FILE.csv [--home DIR]\n"
                          "  varnel export sales FILE.csv|FILE.xlsx [--home DIR] [--from mm/dd/yy] [--to mm/dd/yy]\n"
                          "                                      write the store's parts or customers as CSV that\n"
                          "                                      import reads back, or its sales, one row per\n"
                          "                                      detail line (a spreadsheet adds daily totals)\n"
                          "  varnel --help | --version\n"
                          "\n"
                          "The store directory is DIR, else $VARNEL_HOME, else $XDG_DATA_HOME/varnel\n"
                          "(~/.local/share/varnel). A directory that already holds a store is never overwritten.\n");
}

// Exactly one trailing newline, LF or CRLF, is removed, and the remaining bytes are decoded as
// UTF-8. Example: "secret\r\n" gives secret, while "secret\n\n" keeps one newline and is refused
// as more than one line. A file holding only "\n" ends up empty and is refused. Spaces stay part
// of the password.
std::optional<QString> readPasswordFile(const QString& path, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The password file %1 could not be read: %2").arg(path, f.errorString());
        return std::nullopt;
    }
    QByteArray bytes = f.readAll();
    // A read can fail after a successful open, so the error state is checked again after readAll.
    if (f.error() != QFileDevice::NoError) {
        error = QStringLiteral("The password file %1 could not be read: %2").arg(path, f.errorString());
        return std::nullopt;
    }
    if (bytes.endsWith('\n')) {
        bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
    }
    if (bytes.isEmpty()) {
        error = QStringLiteral("The password file %1 is empty; the administrator needs a password.").arg(path);
        return std::nullopt;
    }
    if (bytes.contains('\n') || bytes.contains('\r')) {
        error = QStringLiteral("The password file %1 holds more than one line; write the password on one line.")
                    .arg(path);
        return std::nullopt;
    }
    return QString::fromUtf8(bytes);
}

int runCommand(const CommandLine& cl, QTextStream& out, QTextStream& err, const CommandProgress& progress,
    const CommandStatus& status)
{
    switch (cl.command) {
    case CommandLine::Command::Help:
        out << usageText();
        out.flush();
        return ExitOk;
    case CommandLine::Command::Version:
        // VARNEL_VERSION is joined to the two literals at compile time, so it must itself be a
        // string literal.
        out << "Varnel Store Front " VARNEL_VERSION "\n";
        out.flush();
        return ExitOk;
    case CommandLine::Command::Invalid:
        err << cl.error << "\n\n" << usageText();
        err.flush();
        return ExitUsage;
    case CommandLine::Command::Init:
    case CommandLine::Command::Demo:
        return makeStore(cl, out, err);
    case CommandLine::Command::Backup:
        return backup(cl, out, err, progress);
    case CommandLine::Command::Compact:
        return compact(cl, out, err, progress);
    case CommandLine::Command::Restore:
        return restore(cl, out, err, progress);
    case CommandLine::Command::Report:
        return runReport(cl, out, err);
    case CommandLine::Command::Import:
        // Import and export get the status callback rather than the percent progress the
        // maintenance commands use.
        return runImport(cl, out, err, status);
    case CommandLine::Command::Export:
        return runExport(cl, out, err, status);
    case CommandLine::Command::Run:
        break;
    }
    // Only Run reaches this line; it is refused here with a failure.
    return failWith(err, QStringLiteral("Nothing to run without the program's windows."));
}

} // namespace varnel
