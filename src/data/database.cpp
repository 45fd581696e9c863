#include "data/database.h"

#include <QFileInfo>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace varnel {

namespace {

    constexpr int BusyTimeoutMs = 10000;

    DbError::Kind kindOf(int code)
    {
        switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return DbError::Kind::Busy;
        case SQLITE_CONSTRAINT:
            return DbError::Kind::Constraint;
        case SQLITE_NOTADB:
            return DbError::Kind::NotAStore;
        case SQLITE_CORRUPT:
            return DbError::Kind::Corrupt;
        case SQLITE_CANTOPEN:
            return DbError::Kind::CannotOpen;
        default:
            return DbError::Kind::Statement;
        }
    }

} // namespace

// ---------------------------------------------------------------- Statement

Statement::Statement(Database& db, const char* sql)
    : m_db(&db)
{
    const int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        db.fail(rc, QStringLiteral("preparing \"%1\"").arg(QString::fromUtf8(sql)));
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db)
    , m_stmt(other.m_stmt)
    , m_done(other.m_done)
{
    other.m_stmt = nullptr;
}

Statement& Statement::bind(int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    const int rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        m_db->fail(rc, QStringLiteral("binding a value"));
    return *this;
}

Statement& Statement::bind(int index, const char* value) { return bind(index, QString::fromUtf8(value)); }

Statement& Statement::bind(int index, std::int64_t value)
{
    const int rc = sqlite3_bind_int64(m_stmt, index, value);
    if (rc != SQLITE_OK)
        m_db->fail(rc, QStringLiteral("binding a value"));
    return *this;
}

Statement& Statement::bind(int index, double value)
{
    const int rc = sqlite3_bind_double(m_stmt, index, value);
    if (rc != SQLITE_OK)
        m_db->fail(rc, QStringLiteral("binding a value"));
    return *this;
}

Statement& Statement::bind(int index, const QDate& value)
{
    if (!value.isValid())
        return bindNull(index);
    return bind(index, value.toString(Qt::ISODate));
}

Statement& Statement::bind(int index, const QDateTime& value)
{
    if (!value.isValid())
        return bindNull(index);
    return bind(index, value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

Statement& Statement::bindNull(int index)
{
    const int rc = sqlite3_bind_null(m_stmt, index);
    if (rc != SQLITE_OK)
        m_db->fail(rc, QStringLiteral("binding a value"));
    return *this;
}

bool Statement::next()
{
    if (m_done)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    m_done = true;
    if (rc == SQLITE_DONE)
        return false;
    const char* sql = sqlite3_sql(m_stmt);
    sqlite3_reset(m_stmt);
    m_db->fail(rc, QStringLiteral("running \"%1\"").arg(QString::fromUtf8(sql ? sql : "")));
}

void Statement::run()
{
    while (next()) { }
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_done = false;
}

bool Statement::isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

QString Statement::text(int column) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!p)
        return {};
    return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column));
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

double Statement::real(int column) const { return sqlite3_column_double(m_stmt, column); }

QDate Statement::date(int column) const
{
    const QString t = text(column);
    return QDate::fromString(t.left(10), Qt::ISODate);
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

// ---------------------------------------------------------------- Database

Database::Database(sqlite3* db, QString path)
    : m_db(db)
    , m_path(std::move(path))
{
}

Database::~Database()
{
    m_cache.clear();
    sqlite3_close_v2(m_db);
}

std::unique_ptr<Database> Database::open(const QString& path, const QByteArray& key, Mode mode)
{
    const bool exists = QFileInfo::exists(path);
    if (!exists && mode == Mode::ExistingOnly)
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("The file %1 does not exist.").arg(path));

    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    if (!exists)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory");
        sqlite3_close_v2(handle);
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("The file %1 could not be opened: %2").arg(path, why), rc);
    }
    std::unique_ptr<Database> db(new Database(handle, path));
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, BusyTimeoutMs);

    rc = sqlite3_key(handle, key.constData(), int(key.size()));
    if (rc != SQLITE_OK)
        db->fail(rc, QStringLiteral("setting the key"));

    // The first read tells whether the key opens the file. Nothing is written before it
    // succeeds, so a foreign or damaged file is left exactly as it was.
    rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
            throw DbError(DbError::Kind::NotAStore,
                QStringLiteral("The file %1 is not a store of this program, or its key does not open it.").arg(path), rc);
        db->fail(rc, QStringLiteral("reading %1").arg(path));
    }

    db->execute("PRAGMA journal_mode=WAL");
    db->execute("PRAGMA synchronous=FULL");
    db->execute("PRAGMA foreign_keys=ON");
    return db;
}

Statement& Database::prepared(const char* sql)
{
    auto it = m_cache.find(sql);
    if (it == m_cache.end())
        it = m_cache.emplace(sql, std::make_unique<Statement>(*this, sql)).first;
    it->second->reset();
    return *it->second;
}

void Database::execute(const char* sql)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString why = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        throw DbError(kindOf(rc), QStringLiteral("%1 (running \"%2\")").arg(why, QString::fromUtf8(sql)), rc);
    }
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

int Database::changes() const { return sqlite3_changes(m_db); }

bool Database::inTransaction() const { return sqlite3_get_autocommit(m_db) == 0; }

void Database::fail(int code, const QString& doing) const
{
    throw DbError(kindOf(code), QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(m_db)), doing), code);
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db)
    : m_db(db)
{
    m_db.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (m_open && m_db.inTransaction())
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    m_db.execute("COMMIT");
    m_open = false;
}

} // namespace varnel
