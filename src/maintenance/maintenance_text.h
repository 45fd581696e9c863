#pragma once

#include <QString>
#include <QStringList>

namespace varnel::maintenanceText {

// Compacting (the maintenance menu and `varnel compact`).
QString compacted(); // done
QString compactOpenElsewhere(); // another program holds the store
QString notCompacted(const QString& why); // failed; the store is as it was
QString compactionCancelled();

// Backing up (the backup screen and `varnel backup`).
QString noBackupPath(); // the path box is empty
QString backedUpTo(const QString& path); // done, and the copy passed its check
QString diskFull();
QString notAValidPath(); // a folder, not a file
QString pathNotFound(); // the folder of the file does not exist
QString backupOverStore(const QString& path); // the path names one of the store's own files
QString backupNotWritten(const QString& path, const QString& why); // any other failure
QString backupFailedCheck(const QString& path, const QString& why); // the copy did not pass its check
QString backupCancelled();

// The backup taken when a register closes (varnel.ini [backup]).
QString closingBackupFailed(const QString& why); // the register is closed all the same
QString folderNotMade(const QString& folder);
QString oldBackupsNotRemoved(const QStringList& paths);
QString backupSettingWrong(const QString& key, const QString& value);
QString settingsNotRead(const QString& path);

// Restoring (`varnel restore`).
QString restoreOpenElsewhere();
QString restored(const QString& from, const QString& keptAs); // keptAs is empty when there was no store
QString backupFileMissing(const QString& path);
QString notABackup(const QString& path, const QString& why); // does not open with the key, or is damaged
QString backupFromNewerProgram(const QString& path);
QString notRestored(const QString& why); // the store is as it was

// The clean-up screen.
QString adjustQuestion();
QString deletionCancelled();
QString noPartPicked();
QString partsNotRead(const QString& why);
QString notAdjusted(const QString& why);
QString removeAllQuestion();
QString allSalesRemoved();
QString removeCashQuestion();
QString salesRemoved();
QString cashRemoved();
QString keptOfOpenRegisters(qint64 sales); // added to the done message when sales were kept
QString noStartDate();
QString noEndDate();
QString notADate();
QString startAfterEnd();
QString notRemoved(const QString& why); // nothing was removed
QString removalCancelled();

} // namespace varnel::maintenanceText
