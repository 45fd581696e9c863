/*
 * Finds the files of a store directory, reads device settings, opens the store's database and
 * keeps the last log-in name. StoreDir makes its path absolute and clean once, and every file path
 * is built from it. Device settings come from an environment variable first, then from varnel.ini.
 * openStore takes a shared StoreLock, opens the file with storeKey(), hands the lock to the
 * connection and migrates the tables. user.dat holds a name followed by CR LF.
 */
#include "data/store.h"

#include "data/schema.h"
#include "data/store_lock.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace varnel {

// A relative path is resolved against the working directory, and "." and ".." parts are removed.
StoreDir::StoreDir(QString path)
    : m_path(QDir::cleanPath(QDir(path).absolutePath()))
{
}

QString StoreDir::defaultPath()
{
    const QString home = qEnvironmentVariable("VARNEL_HOME");
    if (!home.isEmpty())
        return home;
    // An unset or empty XDG_DATA_HOME falls back to ~/.local/share.
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/varnel");
}

QString StoreDir::file(const QString& name) const
{
    return m_path + QLatin1Char('/') + name;
}

bool StoreDir::hasStore() const
{
    return QFile::exists(databasePath());
}

// A variable that is set but empty counts as unset; a missing ini key gives the fallback.
QString StoreDir::device(const char* key, const char* env, const QString& fallback) const
{
    const QString fromEnv = qEnvironmentVariable(env);
    if (!fromEnv.isEmpty())
        return fromEnv;
    QSettings ini(settingsPath(), QSettings::IniFormat);
    return ini.value(QStringLiteral("devices/") + QLatin1String(key), fallback).toString();
}

QString StoreDir::com1() const
{
    return device("COM1", "VARNEL_COM1", QStringLiteral("/dev/ttyS0"));
}
QString StoreDir::lpt1() const
{
    return device("LPT1", "VARNEL_LPT1", QStringLiteral("/dev/lp0"));
}
QString StoreDir::printer() const
{
    return device("printer", "VARNEL_PRINTER", QString());
}

QByteArray storeKey()
{
    return QByteArrayLiteral("tqnrw7741");
}

std::unique_ptr<Database> openStore(const StoreDir& dir)
{
    const QString path = dir.databasePath();
    try {
        // The hold comes first: a store that is being replaced or rebuilt is not opened at all.
        std::unique_ptr<StoreLock> lock;
        // When the file does not exist yet, no hold is taken and the open below goes ahead without
        // one.
        if (QFile::exists(path)) {
            lock = StoreLock::tryTake(dir, StoreLock::Mode::Shared);
            if (!lock)
                throw DbError(DbError::Kind::Busy,
                    QStringLiteral("Another program is compacting or restoring the store; it can be opened again "
                                   "once that is done."));
        }
        auto db = Database::open(path, storeKey(), Database::Mode::ExistingOnly);
        // The hold, possibly null, moves into the connection, so it is released only with it.
        db->keepLock(std::move(lock));
        migrate(*db);
        return db;
    } catch (const DbError& e) {
        throw DbError(e.kind(),
            QStringLiteral("The store's database %1 could not be opened.\n%2").arg(path, e.detail()), e.engineCode());
    }
}

QString readLastUser(const StoreDir& dir)
{
    QFile f(dir.userDatPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    // The file is the name and CR LF; a file without them loses its last two characters,
    // as it always has.
    if (bytes.size() < 2)
        return {};
    // "ADMIN\r\n", seven bytes, becomes "ADMIN".
    bytes.chop(2);
    return QString::fromUtf8(bytes);
}

bool writeLastUser(const StoreDir& dir, const QString& userName)
{
    QFile f(dir.userDatPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = userName.toUtf8() + "\r\n";
    // Succeeds only when every byte was written and the flush went through.
    return f.write(bytes) == bytes.size() && f.flush();
}

} // namespace varnel
