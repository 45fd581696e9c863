/*
 * Holds the wording of every message the maintenance screens and the closing backup show, one
 * function per message, so that each sentence is written in one place. Functions taking a path or
 * a why put it in with arg; where a message first states how the store was left, the cause follows
 * after a blank line. The texts about what a failure left behind, such as the database being as it
 * was before, rest on each operation running as one transaction.
 */
#include "maintenance/maintenance_text.h"

namespace varnel::maintenanceText {

QString compacted()
{
    return QStringLiteral("Database has been compacted!");
}

QString compactOpenElsewhere()
{
    return QStringLiteral("Database is open can not compact. Close Database and re-try");
}

QString notCompacted(const QString& why)
{
    return QStringLiteral("The database was not compacted; it is as it was before.\n\n%1").arg(why);
}

QString compactionCancelled()
{
    // True because a stopped compaction rolls back, so nothing of it is kept.
    return QStringLiteral("The compaction was cancelled; the database is as it was before.");
}

QString noBackupPath()
{
    return QStringLiteral("Please enter a directory to backup the Database to!");
}

QString backedUpTo(const QString& path)
{
    return QStringLiteral("Database has been backedup to: ") + path;
}

QString diskFull()
{
    return QStringLiteral("Disk is full!");
}

QString notAValidPath()
{
    return QStringLiteral("Please enter a valid path!");
}

QString pathNotFound()
{
    return QStringLiteral("Path not found");
}

QString backupOverStore(const QString& path)
{
    return QStringLiteral("%1 is one of the store's own files; a backup can not be written over it. Please choose "
                          "another file.")
        .arg(path);
}

QString backupNotWritten(const QString& path, const QString& why)
{
    // takeClosingBackup passes folderNotMade as the why when the backup folder cannot be made,
    // then wraps the whole text in closingBackupFailed.
    return QStringLiteral("The backup could not be written to %1, and no file was left there.\n\n%2").arg(path, why);
}

QString backupFailedCheck(const QString& path, const QString& why)
{
    return QStringLiteral("The backup copy did not pass its check, so it was not kept as %1. Please try again.\n\n%2")
        .arg(path, why);
}

QString backupCancelled()
{
    return QStringLiteral("The backup was cancelled; no file was written.");
}

QString closingBackupFailed(const QString& why)
{
    // The why is failureText of the exception caught in takeClosingBackup; any settings problem
    // follows this text after a blank line.
    return QStringLiteral("The register is closed, but the store could not be backed up. The next closing of a "
                          "register tries again; until then, please back up the store from Database Maintenance.\n\n%1")
        .arg(why);
}

QString folderNotMade(const QString& folder)
{
    return QStringLiteral("The folder %1 could not be made; is there a file of that name?").arg(folder);
}

QString oldBackupsNotRemoved(const QStringList& paths)
{
    // One path per line, in the oldest-first order in which takeClosingBackup tried to remove
    // them.
    return QStringLiteral("The store was backed up, but these older backups could not be removed:\n%1")
        .arg(paths.join(QLatin1Char('\n')));
}

QString backupSettingWrong(const QString& key, const QString& value)
{
    // closingBackupSettings passes only keep and on-close, so any key other than keep gets the
    // yes-or-no wording, e.g. on-close=maybe.
    if (key == QLatin1String("keep"))
        return QStringLiteral("keep=%1 in [backup] of varnel.ini is not a number of backups to keep, so no older "
                              "backup was removed.")
            .arg(value);
    return QStringLiteral("%1=%2 in [backup] of varnel.ini is neither yes nor no; the store is backed up.")
        .arg(key, value);
}

QString settingsNotRead(const QString& path)
{
    // Used when the ini file exists but QSettings reports an error, and closingBackupSettings then
    // returns its defaults.
    return QStringLiteral("The settings file %1 could not be read; the store is backed up as by default.").arg(path);
}

QString restoreOpenElsewhere()
{
    return QStringLiteral("Database is open can not restore. Close Database and re-try");
}

QString restored(const QString& from, const QString& keptAs)
{
    // An empty keptAs leaves out the second line.
    if (keptAs.isEmpty())
        return QStringLiteral("Database has been restored from: %1").arg(from);
    return QStringLiteral("Database has been restored from: %1\nThe database it replaced was kept as: %2")
        .arg(from, keptAs);
}

QString backupFileMissing(const QString& path)
{
    return QStringLiteral("There is no backup file %1. Nothing was restored.").arg(path);
}

QString notABackup(const QString& path, const QString& why)
{
    return QStringLiteral("%1 is not a sound backup of this program's store, so nothing was restored.\n\n%2")
        .arg(path, why);
}

QString backupFromNewerProgram(const QString& path)
{
    return QStringLiteral("%1 was made by a newer version of this program, so nothing was restored.").arg(path);
}

QString notRestored(const QString& why)
{
    return QStringLiteral("The database was not restored; it is as it was before.\n\n%1").arg(why);
}

QString adjustQuestion()
{
    return QStringLiteral("Are you sure you want to clear all these transaction from the database?");
}

QString deletionCancelled()
{
    return QStringLiteral("Deletion has been cancelled");
}

QString noPartPicked()
{
    return QStringLiteral("Please select a part # first.");
}

QString partsNotRead(const QString& why)
{
    return QStringLiteral("The parts could not be read from the store: %1").arg(why);
}

QString notAdjusted(const QString& why)
{
    return QStringLiteral("The adjustment was not made; the part's transactions are as they were.\n\n%1").arg(why);
}

QString removeAllQuestion()
{
    return QStringLiteral("Are you sure you want to remove all sales ticket items from the database?");
}

QString allSalesRemoved()
{
    return QStringLiteral("All sales tickets have been deleted");
}

QString removeCashQuestion()
{
    return QStringLiteral("Are you sure you want to remove all Cash Register receipts items from the database?");
}

QString salesRemoved()
{
    return QStringLiteral("Sales tickets items have been deleted");
}

QString cashRemoved()
{
    return QStringLiteral("Cash Register receipt items have been deleted");
}

QString keptOfOpenRegisters(qint64 sales)
{
    // removeSales adds this after the done text and a blank line only when keptOpen is above 0,
    // e.g. 3 gives "3 sales ticket(s)...".
    return QStringLiteral("%1 sales ticket(s) of a cash register that is still open were kept. Close the register, "
                          "then remove them.")
        .arg(sales);
}

QString noStartDate()
{
    return QStringLiteral("Please enter a start date in the mm/dd/yy format");
}

QString noEndDate()
{
    return QStringLiteral("Please enter a end date in the mm/dd/yy format");
}

QString notADate()
{
    return QStringLiteral("Please enter a valid date in mm/dd/yy format!");
}

QString startAfterEnd()
{
    // Nothing was removed because the range is refused before any question is asked or any row is
    // removed.
    return QStringLiteral("The start date is after the end date. Nothing was removed.");
}

QString notRemoved(const QString& why)
{
    // Used for a failed cash removal, with failureText of the exception, and for a failed
    // background sales removal, with the outcome's failure text.
    return QStringLiteral("Nothing was removed.\n\n%1").arg(why);
}

QString removalCancelled()
{
    // Stopping a removal rolls back its single transaction, so a cancelled removal changes
    // nothing.
    return QStringLiteral("The removal was cancelled; nothing was removed.");
}

} // namespace varnel::maintenanceText
