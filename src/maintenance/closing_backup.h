#pragma once

#include "maintenance/cleanup_book.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace varnel {

class StoreDir;

// How the store is backed up each time a register closes: section [backup] of the store's
// varnel.ini.
//   on-close=no    takes no backup (yes, the default, takes one)
//   keep=30        how many of these backups stay; older ones are removed
//   folder=PATH    where they go; a relative path is taken from the store directory. The
//                  default is the store directory's backups/ folder.
struct ClosingBackupSettings {
    bool onClose = true;
    int keep = 30; // 0 when keep= could not be read: nothing is removed then
    QString folder; // absolute
    QString problem; // a setting that could not be read, in the person's words; empty when none
};
ClosingBackupSettings closingBackupSettings(const StoreDir& dir);

inline constexpr int DefaultClosingBackups = 30;

// The file name of the backup taken at `when`: "varnel-backup-yyyy-MM-dd-HHmmss.mdb", with "-2",
// "-3", ... before the extension for a second one in the same second.
QString closingBackupName(const QDateTime& when);
// True for names closingBackupName makes, and only those: removing old backups never touches
// another file of the folder.
bool isClosingBackupName(const QString& name);

struct ClosingBackup {
    bool taken = false; // a checked copy was written to `path`
    QString path;
    QStringList removed; // older backups removed to keep to the count
    // What the cashier must be told: why no backup was taken, or what went wrong around one
    // that was (a setting that could not be read, an old backup that could not be removed).
    // Empty when all went well, and when backups on close are turned off.
    QString failure;
};

// Takes the backup that follows a register's close, as the store's settings ask: a checked
// copy of the store made on a connection of its own while it stays in use (backupStore), named
// after `now`,
// then the oldest of these backups beyond the count to keep are removed. Never throws: a
// register is closed whether or not its backup could be taken, so every failure comes back in
// `failure`, and the next close simply tries again.
ClosingBackup takeClosingBackup(const StoreDir& dir, const QDateTime& now, const WorkProgress& progress = {});

} // namespace varnel
