#pragma once

#include "core/money.h"
#include "data/db_error.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace varnel {

class Database;
class StoreLock;

// The columns of the row a statement stands on, read by position from 0. Only handed out
// while a read is visiting rows; it never outlives the read.
class RowCursor {
public:
    bool isNull(int column) const;
    QString text(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    Money money(int column) const { return Money::fromUnits(integer(column)); }
    bool flag(int column) const { return integer(column) != 0; }
    QDate date(int column) const;
    int columnCount() const;

private:
    friend class Statement;
    friend class Row;
    explicit RowCursor(sqlite3_stmt* stmt)
        : m_stmt(stmt)
    {
    }
    sqlite3_stmt* m_stmt;
};

// One row copied out of a statement, so it stays readable after the statement has been
// rewound. Same accessors as RowCursor.
class Row {
public:
    explicit Row(const RowCursor& cursor);
    bool isNull(int column) const { return !value(column).isValid(); }
    QString text(int column) const { return value(column).toString(); }
    std::int64_t integer(int column) const { return value(column).toLongLong(); }
    double real(int column) const { return value(column).toDouble(); }
    Money money(int column) const { return Money::fromUnits(integer(column)); }
    bool flag(int column) const { return integer(column) != 0; }
    QDate date(int column) const;
    int columnCount() const { return int(m_values.size()); }

private:
    QVariant value(int column) const;
    std::vector<QVariant> m_values;
};

// A prepared statement. Parameters are bound by position from 1; nothing typed by a person is
// ever spliced into SQL text.
//
// Rows are only reached through run(), one(), each() and scalar(), and each of them rewinds the
// statement before it returns, also when it throws. A statement left standing on a row would
// hold its read snapshot open: the connection would go on reading old figures and its next
// write would fail against a store another program has moved on.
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
        rewind();
        int i = 1;
        (bind(i++, args), ...);
        return *this;
    }

    // Runs a statement that returns no rows (or whose rows nobody wants).
    void run();
    // The first row, or nothing when there is none.
    std::optional<Row> one();
    // Visits every row in order.
    void each(const std::function<void(const RowCursor&)>& visit);
    // The first column of the first row as a whole number, or the fallback when there is no row
    // or the value is NULL.
    std::int64_t scalar(std::int64_t fallback = 0);

private:
    friend class Database;
    friend struct ReadScope;
    bool step();
    void rewind();
    void runStep();
    // Prepares the statement again on the connection's current handle when the connection was
    // opened again since (its file was replaced), keeping the values bound.
    void followConnection();

    Database* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// The store's numbering counters. Each is a table of one row with one whole-number column.
enum class Counter {
    Receipt, // ReceiptNo.RecNo: receipt numbers of sales
    Transaction, // TransActionNo.TransNo: register transactions
    Customer, // CustCount.CustNo: customer IDs
    Employee, // EmployeeCount.EmpNo: employee IDs
};

// The size of the encrypted pages of a new store, in bytes. Every page is decrypted and checked
// on its own, so whole-file work (backup, compaction, the integrity check) pays per page: 4 KiB
// pages halve its cost against 1 KiB ones. A sale pays a little for them (each page it changes is
// encrypted and logged whole: about a third of a millisecond on a sale of 20 lines), larger pages
// more; 4 KiB is where whole-file work stops gaining much.
inline constexpr int StorePageSize = 4096;
// The page size of stores made by earlier versions. They still open; compaction and restore move
// them to StorePageSize.
inline constexpr int OldStorePageSize = 1024;

// One open store file. Opening checks the key at once: a file that the key does not open, or
// that is not a database, is refused and left exactly as it was.
class Database {
public:
    enum class Mode {
        ExistingOnly,
        CreateIfMissing,
        // Reads only, and sets nothing on the file: a backup is checked without being turned into
        // a store that needs files of its own beside it.
        ReadOnly,
    };

    static std::unique_ptr<Database> open(const QString& path, const QByteArray& key, Mode mode = Mode::ExistingOnly);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A one-off statement. Statements run often go through prepared(), which keeps them.
    Statement prepare(const char* sql) { return Statement(*this, sql); }
    // A statement kept for the life of the connection, cleared for this use. The SQL text is
    // the cache key, so pass string literals.
    Statement& prepared(const char* sql);
    // Runs SQL that takes no parameters (schema, pragmas).
    void execute(const char* sql);

    // Claims the next number of a counter inside the caller's transaction: the counter is moved
    // on first (which takes its write lock on any engine) and then read, so two programs never
    // get the same number. A counter table without its row starts at 1.
    std::int64_t nextNumber(Counter counter);
    // The number a counter holds now (the last one handed out), without claiming one.
    std::int64_t currentNumber(Counter counter);

    int changes() const;
    bool inTransaction() const;
    QString path() const { return m_path; }
    // The size of the file's encrypted pages (StorePageSize, or OldStorePageSize for an older
    // store).
    int pageSize() const { return m_pageSize; }

    // Writes a new copy of the whole database into the file at path (made when missing, and
    // thrown away by the caller when this fails), with pages of pageSize bytes and the same key.
    // The copy is one read snapshot of this connection; the store's version goes with it.
    // keepGoing is asked now and then; false stops the copy and DbError is thrown.
    void exportTo(const QString& path, int pageSize, const std::function<bool()>& keepGoing = {});

    // Puts the file at `replacement` in the place of the database file at `live` in one rename,
    // and removes the replaced file's write-ahead log and its index, so that no connection
    // opening the new file can meet them. No connection of this program opens a database while
    // this runs. Returns 0, or the errno of the failed rename (nothing was changed then).
    static int replaceFile(const QString& replacement, const QString& live);

    // The rows of every table, by table name: what two copies of a store must agree on.
    std::map<QString, std::int64_t> rowCounts();

    // Whether the file at path() is no longer the one this connection opened: whole-file work
    // put a new file in its place. The connection then opens the new one before its next
    // statement or transaction, so nothing is read from or written into the replaced file.
    bool fileReplaced() const;

    // Pages read and written through the engine's own cache, in KiB. Whole-file work on a big
    // store reads every page; with the small default cache each would be read and decrypted
    // again and again.
    void setCacheSize(int kib);

    // What the engine's integrity check found wrong, at most `limit` lines; empty when the file
    // is sound.
    QStringList integrityProblems(int limit = 10);
    // The engine's quick check: every page read, decrypted and its checksum checked, every
    // tree's structure and every record's format checked, but no index compared with its table.
    // Empty when the file is sound.
    QStringList quickCheckProblems(int limit = 10);

    // Copies the whole database into the file at path, keyed with this connection's key, as one
    // snapshot: writes of other programs during the copy are not in it and do not disturb it.
    // The file is made when missing and must not be in use. The copy is left as a plain file of
    // its own (no write-ahead log beside it), so that it can be read from read-only media.
    // progress(done, total) is told the pages copied after every step; an exception it throws
    // stops the copy and is passed on. Throws DbError (DiskFull among others) on failure; what
    // was written to path is then unfinished and must be thrown away by the caller.
    using PageProgress = std::function<void(std::int64_t done, std::int64_t total)>;
    void backupTo(const QString& path, const PageProgress& progress = {});

    // The store's hold on the lock file, kept for as long as this connection is open (see
    // openStore); null for connections opened directly.
    StoreLock* storeLock() const { return m_lock.get(); }
    void keepLock(std::unique_ptr<StoreLock> lock);

    // Throws the DbError that goes with the engine's last failure.
    [[noreturn]] void fail(int code, const QString& doing) const;

private:
    friend class Statement;
    friend class Transaction;
    friend struct ReadScope;
    Database(sqlite3* db, QString path, QByteArray key, Mode mode);
    // Rewinds every kept statement, so none holds an old snapshot into a transaction.
    void rewindAll();
    // Opens the file at path() again when it was replaced, at a moment when nothing is being
    // read and no transaction is open.
    void followFile();
    void reopen();
    QStringList checkProblems(const char* pragma, int limit);

    sqlite3* m_db;
    QString m_path;
    QByteArray m_key;
    Mode m_mode;
    int m_pageSize = StorePageSize;
    // The file the connection opened, to notice a replacement.
    std::uint64_t m_fileDevice = 0;
    std::uint64_t m_fileInode = 0;
    std::uint64_t m_swapsSeen = 0; // replacements of files in this program when last opened
    int m_reading = 0; // statements being stepped right now
    std::unique_ptr<StoreLock> m_lock;
    std::map<std::string, std::unique_ptr<Statement>> m_cache;
    int m_depth = 0; // open Transaction objects on this connection
};

// All of it or none of it. The outermost Transaction is BEGIN IMMEDIATE ... COMMIT: the write
// lock is taken at the start, so a counter read inside cannot be read by another program before
// we commit. A Transaction opened inside another one is a savepoint, so a book's operation can
// be part of a larger one. Leaving the scope without commit() rolls back what this level did.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    int m_level;
    bool m_open = true;
};

} // namespace varnel
