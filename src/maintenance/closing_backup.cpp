#include "maintenance/closing_backup.h"

#include "core/failure.h"
#include "data/database.h"
#include "data/store.h"
#include "maintenance/maintenance_text.h"
#include "maintenance/store_maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>

namespace varnel {

namespace {

const QRegularExpression& namePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^varnel-backup-(\d{4}-\d{2}-\d{2}-\d{6})(?:-([1-9]\d{0,5}))?\.mdb$)"));
    return pattern;
}

// A value of the ini file as written: QSettings reads a value with commas as a list.
QString iniText(const QSettings& ini, const QString& key)
{
    const QVariant value = ini.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString().trimmed();
}

// Oldest first: by the time in the name, then by the number of a second backup in that second.
struct NameOrder {
    bool operator()(const QString& a, const QString& b) const
    {
        const auto ma = namePattern().match(a);
        const auto mb = namePattern().match(b);
        const QString sa = ma.captured(1), sb = mb.captured(1);
        if (sa != sb)
            return sa < sb;
        return std::max(1, ma.captured(2).toInt()) < std::max(1, mb.captured(2).toInt());
    }
};

} // namespace

ClosingBackupSettings closingBackupSettings(const StoreDir& dir)
{
    ClosingBackupSettings settings;
    settings.folder = QDir::cleanPath(QDir(dir.path()).absoluteFilePath(QStringLiteral("backups")));
    if (!QFileInfo::exists(dir.settingsPath()))
        return settings;
    QSettings ini(dir.settingsPath(), QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        settings.problem = maintenanceText::settingsNotRead(dir.settingsPath());
        return settings;
    }
    QStringList problems;

    const QString onClose = iniText(ini, QStringLiteral("backup/on-close")).toLower();
    static const QStringList yes { "yes", "true", "on", "1" };
    static const QStringList no { "no", "false", "off", "0" };
    if (no.contains(onClose))
        settings.onClose = false;
    else if (!onClose.isEmpty() && !yes.contains(onClose))
        problems << maintenanceText::backupSettingWrong(QStringLiteral("on-close"), onClose);

    const QString keep = iniText(ini, QStringLiteral("backup/keep"));
    if (!keep.isEmpty()) {
        bool ok = false;
        const int count = keep.toInt(&ok);
        if (ok && count > 0) {
            settings.keep = count;
        } else {
            // A count that cannot be read removes nothing: a typing slip must not cost backups.
            settings.keep = 0;
            problems << maintenanceText::backupSettingWrong(QStringLiteral("keep"), keep);
        }
    }

    const QString folder = iniText(ini, QStringLiteral("backup/folder"));
    if (!folder.isEmpty())
        settings.folder = QDir::cleanPath(QDir(dir.path()).absoluteFilePath(folder));

    settings.problem = problems.join(QLatin1Char('\n'));
    return settings;
}

QString closingBackupName(const QDateTime& when)
{
    return QStringLiteral("varnel-backup-%1.mdb").arg(when.toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
}

bool isClosingBackupName(const QString& name)
{
    return namePattern().match(name).hasMatch();
}

ClosingBackup takeClosingBackup(const StoreDir& dir, const QDateTime& now, const WorkProgress& progress)
{
    ClosingBackup result;
    const ClosingBackupSettings settings = closingBackupSettings(dir);
    if (!settings.onClose)
        return result;

    QStringList told;
    if (!settings.problem.isEmpty())
        told << settings.problem;

    const QDir folder(settings.folder);
    QString target = folder.filePath(closingBackupName(now));
    for (int n = 2; QFileInfo::exists(target); ++n)
        target
            = folder.filePath(closingBackupName(now).replace(QStringLiteral(".mdb"), QStringLiteral("-%1.mdb").arg(n)));

    try {
        if (!QDir().mkpath(settings.folder) || !QFileInfo(settings.folder).isDir())
            throw Refusal(maintenanceText::backupNotWritten(target, maintenanceText::folderNotMade(settings.folder)),
                Refusal::Subject::Path);
        // A connection of the backup's own: the copy holds one read snapshot from start to end,
        // which must not be the screens' connection, whatever runs while the progress shows.
        auto source = Database::open(dir.databasePath(), storeKey());
        source->setCacheSize(MaintenanceCacheKib);
        result.path = backupStore(*source, dir, target, progress);
        result.taken = true;
    } catch (const std::exception& e) {
        told.prepend(maintenanceText::closingBackupFailed(failureText(e)));
        result.failure = told.join(QStringLiteral("\n\n"));
        return result;
    }

    if (settings.keep > 0) {
        // The copy just taken stays whatever its name says: a clock set back must not make it
        // the oldest and remove it at once.
        const QString taken = QFileInfo(target).fileName();
        QStringList older;
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
            if (name != taken && isClosingBackupName(name))
                older << name;
        }
        std::sort(older.begin(), older.end(), NameOrder {});
        const qsizetype surplus = older.size() + 1 - settings.keep;
        QStringList notRemoved;
        for (qsizetype i = 0; i < surplus; ++i) {
            const QString path = folder.filePath(older.at(i));
            if (QFile::remove(path))
                result.removed << path;
            else
                notRemoved << path;
        }
        if (!notRemoved.isEmpty())
            told << maintenanceText::oldBackupsNotRemoved(notRemoved);
    }
    result.failure = told.join(QStringLiteral("\n\n"));
    return result;
}

} // namespace varnel
