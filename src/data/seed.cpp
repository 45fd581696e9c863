/*
 * Makes a new store and the employees in it. createStore refuses a folder that already holds a
 * store, makes the folder and its EmpPics subfolder, then opens the database with storeKey(). In
 * one transaction it writes the schema, the ADMIN employee with every right, and whatever furnish
 * adds. An exception raised while opening or filling the database removes the database and its
 * -wal and -shm files before it goes on. addEmployeeWithLogin writes the three rows an employee
 * needs: Employee, EmployeeAccess and Login.
 */
#include "data/seed.h"

#include "data/passwords.h"
#include "data/schema.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace varnel {

namespace {

constexpr bool AllRights[8] = { true, true, true, true, true, true, true, true };

// The files a store is made of; removed again when making the store failed, so that a
// second try finds the folder as it was and not "already holds a store".
void removeStoreFiles(const StoreDir& dir)
{
    const QString path = dir.databasePath();
    for (const QString& suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") })
        QFile::remove(path + suffix);
}

} // namespace

// Weights alternate 1, 3, 1, … from the first digit, and the check digit brings the sum up to a
// multiple of ten. For 400638133393 the sum is 89, and (10 - 9) % 10 gives 1. A sum ending in 0
// gives 0, not 10. A shorter string sums only the characters it has.
int ean13CheckDigit(const QString& twelveDigits)
{
    int sum = 0;
    for (int i = 0; i < 12 && i < twelveDigits.size(); ++i)
        sum += twelveDigits.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

void addEmployeeWithLogin(Database& db, const QString& empId, const QString& firstName, const QString& lastName,
    const QString& password, const bool (&rights)[8])
{
    const QDate today = QDate::currentDate();
    db.prepared("INSERT INTO Employee (EmpID, EmpFName, EmpLName, EmpHireDate, PostDate) VALUES (?, ?, ?, ?, ?)")
        .with(empId, firstName, lastName, today, today)
        .run();
    Statement& access = db.prepared("INSERT INTO EmployeeAccess (BarcodeSetup, CompanySetup, CustomerSetup, "
                                    "DBMaintenance, EmployeeSetup, InventorySetup, Reports, StoreFront, EmpID) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Rights fill parameters 1 to 8 in the column order of the statement, and the employee ID
    // takes 9.
    for (int i = 0; i < 8; ++i)
        access.bind(i + 1, rights[i]);
    access.bind(9, empId).run();
    // The log-in name is the employee ID itself; only the Argon2id hash of the password is stored.
    db.prepared("INSERT INTO Login (UserName, Pwd, EmpID) VALUES (?, ?, ?)")
        .with(empId, hashPassword(password), empId)
        .run();
}

void createStore(const StoreDir& dir, const QString& adminPassword, const std::function<void(Database&)>& furnish)
{
    if (dir.hasStore())
        throw DbError(DbError::Kind::CannotOpen,
            QStringLiteral("%1 already holds a store; it was left as it is.").arg(dir.databasePath()));
    if (!QDir().mkpath(dir.path()) || !QDir().mkpath(dir.file(QStringLiteral("EmpPics"))))
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("The folder %1 could not be made.").arg(dir.path()));
    try {
        auto db = Database::open(dir.databasePath(), storeKey(), Database::Mode::CreateIfMissing);
        Transaction tx(*db);
        createSchema(*db);
        addEmployeeWithLogin(*db, QStringLiteral("ADMIN"), QStringLiteral("Store"), QStringLiteral("Administrator"),
            adminPassword, AllRights);
        if (furnish)
            furnish(*db);
        tx.commit();
    } catch (...) {
        // The hasStore check ran before the try, so an existing store is never removed here.
        removeStoreFiles(dir);
        throw;
    }
}

} // namespace varnel
