#pragma once

#include "data/database.h"

#include <QString>
#include <memory>

namespace varnel {

// The store directory: the store's database, user.dat, pictures, help pages and varnel.ini.
// Chosen by --home, else VARNEL_HOME, else $XDG_DATA_HOME/varnel.
class StoreDir {
public:
    explicit StoreDir(QString path);
    static QString defaultPath(); // VARNEL_HOME, else the XDG data location

    QString path() const { return m_path; }
    QString file(const QString& name) const; // path + "/" + name
    QString databasePath() const { return file(QStringLiteral("pos-e.mdb")); }
    // Beside the database: every program that works on the store holds a lock on it.
    QString lockPath() const { return file(QStringLiteral("pos-e.mdb.lock")); }
    QString userDatPath() const { return file(QStringLiteral("user.dat")); }
    QString settingsPath() const { return file(QStringLiteral("varnel.ini")); }
    QString helpPath() const { return file(QStringLiteral("help/index.html")); }
    QString defaultPicturePath() const { return file(QStringLiteral("EmpPics/defaultPic.jpg")); }
    bool hasStore() const;

    // Where printed lines go. [devices] in varnel.ini, overridden by VARNEL_COM1, VARNEL_LPT1
    // and VARNEL_PRINTER.
    QString com1() const; // default /dev/ttyS0
    QString lpt1() const; // default /dev/lp0
    QString printer() const; // a system printer's name, a path ending in .pdf, or empty for the default

private:
    QString device(const char* key, const char* env, const QString& fallback) const;
    QString m_path;
};

// The key every store file is opened with.
QByteArray storeKey();

// Opens the store of a directory for a program that works on it, and brings its tables up to
// date. The connection keeps the program's shared hold on the store (StoreLock) for as long as
// it is open. Throws DbError with a message that names the file when it cannot be opened, and
// Busy while another program has the store to itself (compacting or restoring it).
std::unique_ptr<Database> openStore(const StoreDir& dir);

// The last user name that logged in, from user.dat (the text before its closing CR LF), or
// empty when the file is missing or unreadable.
QString readLastUser(const StoreDir& dir);
// Rewrites user.dat with the name and CR LF. Returns false when it could not be written.
bool writeLastUser(const StoreDir& dir, const QString& userName);

} // namespace varnel
