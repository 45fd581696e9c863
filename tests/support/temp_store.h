#pragma once

#include "data/database.h"
#include "data/store.h"

#include <QTemporaryDir>
#include <memory>

namespace varnel::test {

// A store in a temporary directory that disappears with the fixture.
class TempStore {
public:
    enum class Kind { Empty, Demo, NoStore };
    explicit TempStore(Kind kind = Kind::Empty, const QString& adminPassword = QStringLiteral("admin"));

    const StoreDir& dir() const { return m_dir; }
    QString path() const { return m_tmp.path(); }
    // A connection of the test's own, opened on first use.
    Database& db();
    // Opens a second, independent connection (another counter on the same file).
    std::unique_ptr<Database> open() const;

private:
    QTemporaryDir m_tmp;
    StoreDir m_dir;
    std::unique_ptr<Database> m_db;
};

// One value from a query with no parameters, for checks in tests.
qint64 scalar(Database& db, const char* sql);
QString scalarText(Database& db, const char* sql);

} // namespace varnel::test
