#include "maintenance/store_maintenance.h"

#include "data/database.h"
#include "data/schema.h"
#include "data/store.h"
#include "data/store_lock.h"
#include "maintenance/maintenance_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace varnel {

namespace {

using namespace maintenanceText;

// A failed call of the operating system, with what we were doing.
struct IoFailure {
    int error;
    QString doing;
    QString text() const { return QStringLiteral("%1: %2").arg(doing, QString::fromLocal8Bit(std::strerror(error))); }
};

[[noreturn]] void refuse(const QString& message)
{
    throw Refusal(message, Refusal::Subject::Path);
}

// Removes a temporary file, and whatever the engine left beside it, unless it was kept.
class TempFile {
public:
    explicit TempFile(QString path)
        : m_path(std::move(path))
    {
    }
    ~TempFile()
    {
        if (m_path.isEmpty())
            return;
        for (const char* suffix : { "", "-journal", "-wal", "-shm" })
            QFile::remove(m_path + QLatin1String(suffix));
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const QString& path() const { return m_path; }
    void keep() { m_path.clear(); }

private:
    QString m_path;
};

// A new, empty file with a name of its own in `folder`, named after `base`.
QString makeTempFile(const QString& folder, const QString& base, QString& error)
{
    QTemporaryFile tmp(QDir(folder).filePath(base + QStringLiteral(".partial-XXXXXX")));
    tmp.setAutoRemove(false);
    if (!tmp.open()) {
        error = tmp.errorString();
        return {};
    }
    return tmp.fileName();
}

void syncPath(const QString& path, int flags)
{
    const int fd = ::open(path.toLocal8Bit().constData(), flags | O_CLOEXEC);
    if (fd < 0)
        throw IoFailure { errno, QStringLiteral("opening %1").arg(path) };
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // Devices and some file systems cannot be synced; that is no failure of the copy.
    if (rc != 0 && error != EINVAL && error != EROFS)
        throw IoFailure { error, QStringLiteral("writing %1 to disk").arg(path) };
}

void syncFile(const QString& path)
{
    syncPath(path, O_RDONLY);
}
void syncFolder(const QString& path)
{
    syncPath(path, O_RDONLY | O_DIRECTORY);
}

void writeAll(int fd, const char* data, qint64 size, const QString& path)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw IoFailure { errno, QStringLiteral("writing %1").arg(path) };
        }
        if (n == 0)
            throw IoFailure { ENOSPC, QStringLiteral("writing %1").arg(path) };
        data += n;
        size -= n;
    }
}

// Copies the bytes of `from` into `to`, which must exist (a file or a device), and syncs it.
void copyBytes(const QString& from, const QString& to, const WorkProgress& progress)
{
    const int in = ::open(from.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw IoFailure { errno, QStringLiteral("reading %1").arg(from) };
    const int out = ::open(to.toLocal8Bit().constData(), O_WRONLY | O_CLOEXEC);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        throw IoFailure { error, QStringLiteral("opening %1").arg(to) };
    }
    struct Closer {
        int a, b;
        ~Closer()
        {
            ::close(a);
            ::close(b);
        }
    } closer { in, out };
    const qint64 total = QFileInfo(from).size();
    qint64 done = 0;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw IoFailure { errno, QStringLiteral("reading %1").arg(from) };
        }
        if (n == 0)
            break;
        writeAll(out, buffer.constData(), n, to);
        done += n;
        if (progress)
            progress(done, total);
    }
    if (::fsync(out) != 0 && errno != EINVAL && errno != EROFS)
        throw IoFailure { errno, QStringLiteral("writing %1 to disk").arg(to) };
}

QString canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

// The path as it really is on disk: links of its folder resolved, the name kept.
QString realPath(const QString& path)
{
    const QFileInfo info(path);
    return QDir(canonicalFolder(info.absolutePath())).filePath(info.fileName());
}

bool isStoreFile(const StoreDir& dir, const QString& path)
{
    const QString real = realPath(path);
    const QString live = realPath(dir.databasePath());
    for (const QString& own : { live, live + QStringLiteral("-wal"), live + QStringLiteral("-shm"),
             live + QStringLiteral("-journal"), realPath(dir.lockPath()) }) {
        if (real == own)
            return true;
    }
    return false;
}

// How a copy is checked. Both read every page of it, decrypt it and check its checksum, so a
// page that was not written whole, or was written with another key, is found either way; both
// check every tree and every record. The full check also compares every index with its table,
// which takes ten times as long and finds only faults the copied store itself already had: a
// backup is copied page by page from the store, so it gets the quick check, and a backup that is
// put in the store's place gets the full one.
enum class Check { Quick, Full };

// Opens the copy with the key, without writing to it, and checks it.
// Returns the schema version it holds; throws Refusal through `fail` when it is not sound.
template <typename Fail> int checkCopy(const QString& path, Check check, Fail fail)
{
    std::unique_ptr<Database> db;
    try {
        db = Database::open(path, storeKey(), Database::Mode::ReadOnly);
        db->setCacheSize(MaintenanceCacheKib);
        const QStringList problems = check == Check::Full ? db->integrityProblems() : db->quickCheckProblems();
        if (!problems.isEmpty())
            fail(problems.join(QLatin1Char('\n')));
        return schemaVersion(*db);
    } catch (const DbError& e) {
        fail(failureText(e));
    }
    return 0;
}

QString datedName(const StoreDir& dir)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = dir.file(QStringLiteral("pos-e-%1.mdb").arg(stamp));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.file(QStringLiteral("pos-e-%1-%2.mdb").arg(stamp).arg(n));
    return path;
}

void renameOver(const QString& from, const QString& to)
{
    if (::rename(from.toLocal8Bit().constData(), to.toLocal8Bit().constData()) != 0)
        throw IoFailure { errno, QStringLiteral("renaming %1 to %2").arg(from, to) };
}

// A second name for the file, without copying it when the file system allows.
void keepCopy(const QString& from, const QString& to)
{
    if (::link(from.toLocal8Bit().constData(), to.toLocal8Bit().constData()) == 0)
        return;
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw IoFailure { EACCES, QStringLiteral("making %1").arg(to) };
    out.close();
    copyBytes(from, to, {});
}

// Copies left by whole-file work that was killed; only ever removed under the exclusive hold.
void removeStaleFiles(const StoreDir& dir, const QString& pattern)
{
    const QDir folder(dir.path());
    for (const QString& name : folder.entryList({ pattern }, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
}

void removeStaleRestoreFiles(const StoreDir& dir)
{
    removeStaleFiles(dir, QStringLiteral("pos-e.mdb.restore.partial-*"));
}

// Writes a copy of the database `from` with the store's page size into `to` (an empty file) and
// checks it: it opens with the key, has the new pages, passes the check, and carries the same
// store version; with the full check, it also holds the same rows in every table.
template <typename Fail>
void writeCheckedCopy(Database& from, const QString& to, Check check, const std::function<bool()>& keepGoing, Fail fail)
{
    from.exportTo(to, StorePageSize, keepGoing);
    // Counting the rows of both reads every index twice more (10 s on a store of 1 GB); it is
    // done where the copy also changes the pages, once per store.
    const bool count = check == Check::Full;
    const auto counts = count ? from.rowCounts() : std::map<QString, std::int64_t> {};
    const int version = schemaVersion(from);
    syncFile(to);
    auto copy = Database::open(to, storeKey(), Database::Mode::ReadOnly);
    copy->setCacheSize(MaintenanceCacheKib);
    if (copy->pageSize() != StorePageSize)
        fail(QStringLiteral("The new copy has pages of %1 bytes.").arg(copy->pageSize()));
    const QStringList problems = check == Check::Full ? copy->integrityProblems() : copy->quickCheckProblems();
    if (!problems.isEmpty())
        fail(problems.join(QLatin1Char('\n')));
    if (count && copy->rowCounts() != counts)
        fail(QStringLiteral("The new copy does not hold the same rows as the store."));
    if (schemaVersion(*copy) != version)
        fail(QStringLiteral("The new copy does not carry the store's version."));
}

// Compacts the store by writing a new copy of it beside the live file (the engine's export:
// every table and index written afresh, without free pages, with this version's page size),
// checking it, and putting it in the live file's place in one rename. A connection of its own
// holds the store's write lock from before the copy is taken until the new file has the store's
// name: no connection of this program writes into the old file meanwhile (they wait, then open
// the new file before their next statement), and the log is written into the old file first, so
// that whatever moment the program is killed at, the store's name is the whole old store or the
// whole new one.
//
// Against the engine's compaction in place this reads and encrypts every page once instead of
// twice (in place, every page also goes through the log), and needs no memory the size of the
// store: on a store of 1 GB, 20 s instead of 35 s.
void compactIntoNewFile(const StoreDir& dir, Database& db, Check check, const std::function<bool()>& keepGoing)
{
    const QString live = dir.databasePath();
    auto holder = Database::open(live, storeKey());
    Transaction writeLock(*holder);
    QString error;
    TempFile temp(makeTempFile(dir.path(), QStringLiteral("pos-e.mdb.compact"), error));
    if (temp.path().isEmpty())
        refuse(notCompacted(error));
    writeCheckedCopy(db, temp.path(), check, keepGoing, [](const QString& why) { refuse(notCompacted(why)); });

    const auto written = db.prepare("PRAGMA wal_checkpoint(PASSIVE)").one();
    if (!written || written->integer(0) != 0 || written->integer(1) != written->integer(2))
        refuse(notCompacted(QStringLiteral("The store's log could not be written into it; a window of this "
                                           "program may still be reading it. Please try again.")));
    QFile::setPermissions(temp.path(), QFileInfo(live).permissions());
    if (const int failed = Database::replaceFile(temp.path(), live))
        throw IoFailure { failed, QStringLiteral("renaming %1 to %2").arg(temp.path(), live) };
    temp.keep();
    syncFolder(dir.path());
}

} // namespace

QString backupStore(Database& source, const StoreDir& dir, const QString& typed, const WorkProgress& progress)
{
    if (typed.trimmed().isEmpty())
        refuse(noBackupPath());
    QFileInfo info(typed);
    if (typed.endsWith(QLatin1Char('/')) || info.isDir())
        refuse(notAValidPath());
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists() || !folder.isDir())
        refuse(pathNotFound());
    // A link is followed: the backup goes where it points, and the link stays.
    QString target = info.absoluteFilePath();
    if (info.isSymLink() && info.exists())
        target = info.canonicalFilePath();
    if (isStoreFile(dir, target))
        refuse(backupOverStore(target));
    info = QFileInfo(target);
    const bool device = info.exists() && !info.isFile() && !info.isDir();

    // A device gets the checked copy written into it; the copy is made in the store's folder,
    // where the program may write, rather than among the device files.
    QString error;
    const QString tempFolder = device ? dir.path() : info.absolutePath();
    TempFile temp(makeTempFile(tempFolder, device ? QStringLiteral("pos-e.mdb.backup") : info.fileName(), error));
    if (temp.path().isEmpty())
        refuse(backupNotWritten(target, error));

    try {
        source.backupTo(temp.path(), progress);
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::DiskFull)
            refuse(diskFull());
        refuse(backupNotWritten(target, failureText(e)));
    }
    checkCopy(temp.path(), Check::Quick, [&](const QString& why) { refuse(backupFailedCheck(target, why)); });

    try {
        syncFile(temp.path());
        if (device) {
            copyBytes(temp.path(), target, {});
            return target;
        }
        renameOver(temp.path(), target);
        temp.keep();
        syncFolder(info.absolutePath());
    } catch (const IoFailure& failure) {
        if (failure.error == ENOSPC || failure.error == EDQUOT)
            refuse(diskFull());
        refuse(backupNotWritten(target, failure.text()));
    }
    return target;
}

void compactStore(const StoreDir& dir, StoreLock* own, const std::function<bool()>& keepGoing)
{
    const ExclusiveUse hold(dir, own);
    if (!hold.held())
        refuse(compactOpenElsewhere());
    removeStaleFiles(dir, QStringLiteral("pos-e.mdb.compact.partial-*"));
    try {
        auto db = Database::open(dir.databasePath(), storeKey());
        db->setCacheSize(MaintenanceCacheKib);
        // A store of an earlier version moves to this version's pages on the way, and gets the full
        // check once; the copy of a store with these pages is a copy of pages the store itself
        // checks whenever it reads them, and gets the quick one.
        compactIntoNewFile(dir, *db, db->pageSize() == StorePageSize ? Check::Quick : Check::Full, keepGoing);
    } catch (const DbError& e) {
        refuse(notCompacted(failureText(e)));
    } catch (const IoFailure& failure) {
        refuse(notCompacted(failure.error == ENOSPC ? diskFull() : failure.text()));
    }
}

RestoreResult restoreStore(const StoreDir& dir, const QString& backupFile, const WorkProgress& progress)
{
    const QFileInfo source(backupFile);
    if (!source.exists())
        refuse(backupFileMissing(backupFile));
    if (!source.isFile())
        refuse(notABackup(backupFile, QStringLiteral("It is not a file.")));
    if (isStoreFile(dir, source.absoluteFilePath()))
        refuse(notABackup(backupFile, QStringLiteral("It is the store's own database.")));
    if (!QDir().mkpath(dir.path()))
        refuse(notRestored(QStringLiteral("The folder %1 could not be made.").arg(dir.path())));

    const ExclusiveUse hold(dir, nullptr);
    if (!hold.held())
        refuse(restoreOpenElsewhere());
    removeStaleRestoreFiles(dir);

    const QString live = dir.databasePath();
    QString error;
    TempFile temp(makeTempFile(dir.path(), QStringLiteral("pos-e.mdb.restore"), error));
    if (temp.path().isEmpty())
        refuse(notRestored(error));
    try {
        copyBytes(source.absoluteFilePath(), temp.path(), progress);
    } catch (const IoFailure& failure) {
        refuse(notRestored(failure.error == ENOSPC ? diskFull() : failure.text()));
    }
    const int version
        = checkCopy(temp.path(), Check::Full, [&](const QString& why) { refuse(notABackup(backupFile, why)); });
    if (version > SchemaVersion)
        refuse(backupFromNewerProgram(backupFile));
    if (version < 1)
        refuse(notABackup(backupFile, QStringLiteral("It holds no store tables.")));
    // An older backup gets the steps of this version before it takes the store's place.
    try {
        auto db = Database::open(temp.path(), storeKey());
        migrate(*db);
        // A backup of an earlier version gets this version's pages too.
        if (db->pageSize() != StorePageSize) {
            TempFile moved(makeTempFile(dir.path(), QStringLiteral("pos-e.mdb.restore"), error));
            if (moved.path().isEmpty())
                refuse(notRestored(error));
            writeCheckedCopy(*db, moved.path(), Check::Full, {}, [&](const QString& why) { refuse(notRestored(why)); });
            db.reset();
            renameOver(moved.path(), temp.path());
            moved.keep();
        }
    } catch (const DbError& e) {
        refuse(notRestored(failureText(e)));
    } catch (const IoFailure& failure) {
        refuse(notRestored(failure.error == ENOSPC ? diskFull() : failure.text()));
    }
    for (const char* suffix : { "-wal", "-shm" })
        QFile::remove(temp.path() + QLatin1String(suffix));

    RestoreResult result;
    try {
        if (QFileInfo::exists(live)) {
            // The replaced store is kept first, its log with it, before anything opens it: opening
            // a store the key does not open, or a damaged one, throws its log away.
            const QString wal = live + QStringLiteral("-wal");
            const QString shm = live + QStringLiteral("-shm");
            result.keptAs = datedName(dir);
            TempFile keptLog(result.keptAs + QStringLiteral("-wal"));
            TempFile kept(result.keptAs);
            keepCopy(live, result.keptAs);
            if (QFileInfo(wal).size() > 0) {
                QFile(keptLog.path()).open(QIODevice::WriteOnly | QIODevice::NewOnly);
                copyBytes(wal, keptLog.path(), {});
            }
            // A sound store is closed cleanly, so that its file alone holds all of it (the kept
            // name shares that file) and no log of it can meet the restored file.
            bool sound = true;
            try {
                auto db = Database::open(live, storeKey());
                db->execute("PRAGMA wal_checkpoint(TRUNCATE)");
            } catch (const DbError& e) {
                if (e.kind() != DbError::Kind::NotAStore && e.kind() != DbError::Kind::Corrupt)
                    refuse(notRestored(failureText(e)));
                sound = false;
            }
            if (sound && QFileInfo(wal).size() > 0)
                refuse(notRestored(QStringLiteral("The store's log could not be written into it; another program "
                                                  "may still have the store open.")));
            syncFile(result.keptAs);
            if (!sound && QFileInfo::exists(keptLog.path())) {
                syncFile(keptLog.path());
                keptLog.keep();
            }
            kept.keep();
            QFile::remove(wal);
            QFile::remove(shm);
            QFile::setPermissions(temp.path(), QFileInfo(result.keptAs).permissions());
        }
        syncFile(temp.path());
        if (const int failed = Database::replaceFile(temp.path(), live))
            throw IoFailure { failed, QStringLiteral("renaming %1 to %2").arg(temp.path(), live) };
        temp.keep();
        syncFolder(dir.path());
    } catch (const IoFailure& failure) {
        refuse(notRestored(failure.error == ENOSPC ? diskFull() : failure.text()));
    }

    return result;
}

} // namespace varnel
