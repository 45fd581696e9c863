#pragma once

#include "core/money.h"
#include "data/db_error.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace varnel {

class Database;

// A prepared statement. Parameters are bound by position from 1; nothing typed by a person is
// ever spliced into SQL text. Columns are read by position from 0.
class Statement {
public:
    Statement(Database& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;

    Statement& bind(int index, const QString& value);
    Statement& bind(int index, const char* value);
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, std::int64_t(value)); }
    Statement& bind(int index, long long value) { return bind(index, std::int64_t(value)); }
    Statement& bind(int index, bool value) { return bind(index, std::int64_t(value ? 1 : 0)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, Money value) { return bind(index, value.units()); }
    Statement& bind(int index, const QDate& value); // ISO date, or NULL when invalid
    Statement& bind(int index, const QDateTime& value); // ISO date and time, or NULL when invalid
    Statement& bindNull(int index);

    // Binds every argument in order from position 1.
    template <typename... Args> Statement& with(const Args&... args)
    {
        reset();
        int i = 1;
        (bind(i++, args), ...);
        return *this;
    }

    // Steps once: true while a row is there to read.
    bool next();
    // Runs a statement that returns no rows.
    void run();
    // Clears bindings and rewinds, ready for the next use.
    void reset();

    bool isNull(int column) const;
    QString text(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    Money money(int column) const { return Money::fromUnits(integer(column)); }
    bool flag(int column) const { return integer(column) != 0; }
    QDate date(int column) const;
    int columnCount() const;

private:
    Database* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_done = false;
};

// One open store file. Opening checks the key at once: a file that the key does not open, or
// that is not a database, is refused and left exactly as it was.
class Database {
public:
    enum class Mode { ExistingOnly, CreateIfMissing };

    static std::unique_ptr<Database> open(const QString& path, const QByteArray& key, Mode mode = Mode::ExistingOnly);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A one-off statement. Statements run often go through prepared(), which keeps them.
    Statement prepare(const char* sql) { return Statement(*this, sql); }
    // A statement kept for the life of the connection, rewound and cleared for this use.
    // The SQL text is the cache key, so pass string literals.
    Statement& prepared(const char* sql);
    // Runs SQL that takes no parameters (schema, pragmas).
    void execute(const char* sql);

    std::int64_t lastInsertId() const;
    int changes() const;
    bool inTransaction() const;
    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // Throws the DbError that goes with the engine's last failure.
    [[noreturn]] void fail(int code, const QString& doing) const;

private:
    Database(sqlite3* db, QString path);
    sqlite3* m_db;
    QString m_path;
    std::map<std::string, std::unique_ptr<Statement>> m_cache;
};

// BEGIN IMMEDIATE ... COMMIT. The write lock is taken at the start, so a counter read inside
// the transaction cannot be read by another program before we commit. Leaving the scope
// without commit() rolls everything back.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_open = true;
};

} // namespace varnel
