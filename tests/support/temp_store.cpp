/*
 * Creates an empty or demo store in a temporary directory, or leaves the directory bare for
 * NoStore. It opens connections to the store on demand: db() opens one and reuses it, while open()
 * gives a fresh one each time.
 */
#include "temp_store.h"

#include "app/demo_store.h"
#include "data/seed.h"

namespace varnel::test {

// m_dir is built from m_tmp's path, which works because m_tmp is declared first and so is
// constructed first.
TempStore::TempStore(Kind kind, const QString& adminPassword)
    : m_dir(m_tmp.path())
{
    if (kind == Kind::Empty)
        createStore(m_dir, adminPassword);
    else if (kind == Kind::Demo)
        createDemoStore(m_dir);
}

Database& TempStore::db()
{
    if (!m_db)
        m_db = openStore(m_dir);
    return *m_db;
}

std::unique_ptr<Database> TempStore::open() const
{
    return openStore(m_dir);
}

qint64 scalar(Database& db, const char* sql)
{
    return db.prepare(sql).scalar();
}

QString scalarText(Database& db, const char* sql)
{
    const auto row = db.prepare(sql).one();
    // A query returning no row gives an empty text.
    return row ? row->text(0) : QString();
}

} // namespace varnel::test
