#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QTextStream;

namespace varnel {

// What the command line asks for.
struct CommandLine {
    enum class Command {
        Run, // start the program on the store
        Init, // make a new, empty store for a real shop
        Demo, // make a demo store
        Backup, // copy the store to a file, checked
        Compact, // compact the store in place
        Restore, // put a backup in place as the store
        Report, // print a report into a PDF file, or list the reports
        Import, // bring parts or customers in from a CSV file
        Export, // write parts, customers or sales to a CSV file or a spreadsheet
        Help,
        Version,
        Invalid, // error says what was wrong
    };
    Command command = Command::Run;
    QString home; // --home, else VARNEL_HOME, else the XDG data location
    QString adminPasswordFile; // init only
    QString file; // backup: the file to write; restore: the backup to put in place; import, export: the file
    // import and export only
    QString transferKind; // "parts", "customers", "sales"
    bool dryRun = false; // import: check and report, store nothing
    QString error;
    // report only
    QString reportName; // "sales-tax"; empty with --list
    bool reportList = false;
    QString pdf;
    QString csv;
    QString from; // as typed, mm/dd/yy (report and export sales)
    QString to;
    bool reprint = false;
};

// Exit codes of the commands.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

// arguments[0] is the program, as in QCoreApplication::arguments().
CommandLine parseCommandLine(const QStringList& arguments);
QString usageText();

// The administrator's password from a file: its text without one trailing newline. A missing,
// unreadable or empty file, or one of several lines (a password no one could type into the
// log-in box), gives nothing and says why in error.
std::optional<QString> readPasswordFile(const QString& path, QString& error);

// Told how far a long command has come, in percent; -1 when work goes on whose length is not
// known (a compaction), at most about once a second.
using CommandProgress = std::function<void(int percent)>;

// A line saying where a long command is ("Checking line 120000"), shown in place of the last one
// on a terminal.
using CommandStatus = std::function<void(const QString& text)>;

// Runs every command but Run: writes what it did to out, what went wrong to err, and returns
// the exit code.
int runCommand(const CommandLine& commandLine, QTextStream& out, QTextStream& err, const CommandProgress& progress = {},
    const CommandStatus& status = {});

} // namespace varnel
