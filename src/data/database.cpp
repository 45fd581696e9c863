#include "data/database.h"

#include "data/store_lock.h"

#include <QFile>
#include <QFileInfo>

#define SQLITE_HAS_CODEC 1
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <shared_mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <utility>

namespace varnel {

namespace {

constexpr int BusyTimeoutMs = 10000;

DbError::Kind kindOf(int code)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
        return DbError::Kind::Busy;
    case SQLITE_LOCKED:
        return DbError::Kind::Locked;
    case SQLITE_CONSTRAINT:
        return DbError::Kind::Constraint;
    case SQLITE_NOTADB:
        return DbError::Kind::NotAStore;
    case SQLITE_CORRUPT:
        return DbError::Kind::Corrupt;
    case SQLITE_CANTOPEN:
        return DbError::Kind::CannotOpen;
    case SQLITE_FULL:
        return DbError::Kind::DiskFull;
    default:
        return DbError::Kind::Statement;
    }
}

[[noreturn]] void failOn(sqlite3* db, int code, const QString& doing)
{
    const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    throw DbError(kindOf(code), QStringLiteral("%1 (%2)").arg(why, doing), code);
}

void runOn(sqlite3* db, const char* sql, const QString& doing)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        failOn(db, rc, doing);
}

// Held shared while a connection opens a file, and exclusively while a file takes a database's
// place: a connection never opens the new file while the old one's log is still beside it.
std::shared_mutex& fileSwap()
{
    static std::shared_mutex swap;
    return swap;
}

// Moved on by every replacement of a database file in this program: each connection opens its
// file again before its next statement, also when the replacement failed half-way.
std::atomic<std::uint64_t> swapCount { 0 };

struct FileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool known = false;
};

FileId fileIdOf(const QString& path)
{
    struct stat st { };
    if (::stat(path.toLocal8Bit().constData(), &st) != 0)
        return {};
    return { std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), true };
}

void setCipherPageSize(sqlite3* db, int pageSize, const QString& doing)
{
    const QByteArray sql = "PRAGMA cipher_page_size = " + QByteArray::number(pageSize);
    runOn(db, sql.constData(), doing);
}

// A handle of a file being closed after another file took its name: its write-ahead log is left
// alone, because the engine would otherwise remove the log by name, and the name now belongs to
// the new file's log.
void leaveLogAlone(sqlite3* db)
{
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

// Opens and keys the file, and reads it once to learn whether the key opens it. New stores have
// StorePageSize pages; a file that those do not open is tried with the pages of earlier
// versions (the key is derived once, so the second try costs a fraction of a millisecond).
// Nothing is written before the read succeeds, so a foreign or damaged file is left exactly as
// it was.
sqlite3* openKeyed(const QString& path, const QByteArray& key, Database::Mode mode, int& pageSize)
{
    const std::shared_lock swapping(fileSwap());
    const bool exists = QFileInfo::exists(path);
    if (!exists && mode == Database::Mode::ExistingOnly)
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("The file %1 does not exist.").arg(path));

    int flags
        = (mode == Database::Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_FULLMUTEX;
    if (!exists)
        flags |= SQLITE_OPEN_CREATE;
    struct Handle {
        sqlite3* db = nullptr;
        ~Handle()
        {
            if (db)
                sqlite3_close_v2(db);
        }
    } handle;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle.db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = handle.db ? QString::fromUtf8(sqlite3_errmsg(handle.db)) : QStringLiteral("out of memory");
        throw DbError(
            DbError::Kind::CannotOpen, QStringLiteral("The file %1 could not be opened: %2").arg(path, why), rc);
    }
    sqlite3_extended_result_codes(handle.db, 1);
    sqlite3_busy_timeout(handle.db, BusyTimeoutMs);

    const QString doing = QStringLiteral("opening %1").arg(path);
    rc = sqlite3_key(handle.db, key.constData(), int(key.size()));
    if (rc != SQLITE_OK)
        failOn(handle.db, rc, QStringLiteral("setting the key"));

    int tried = 0;
    for (const int size : { StorePageSize, OldStorePageSize }) {
        setCipherPageSize(handle.db, size, doing);
        rc = sqlite3_exec(handle.db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        ++tried;
        const int primary = rc & 0xff;
        if (rc == SQLITE_OK) {
            pageSize = size;
            return std::exchange(handle.db, nullptr);
        }
        if (primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT)
            failOn(handle.db, rc, QStringLiteral("reading %1").arg(path));
    }
    throw DbError(DbError::Kind::NotAStore,
        QStringLiteral("The file %1 is not a store of this program, or its key does not open it.").arg(path), rc);
}

// What every connection that writes sets on its handle.
void configure(sqlite3* db, Database::Mode mode, const QString& path)
{
    if (mode == Database::Mode::ReadOnly)
        return;
    const QString doing = QStringLiteral("opening %1").arg(path);
    runOn(db, "PRAGMA journal_mode=WAL", doing);
    runOn(db, "PRAGMA synchronous=FULL", doing);
    runOn(db, "PRAGMA foreign_keys=ON", doing);
    // The reports sort and sum up to millions of sales lines: their sorts stay in memory rather
    // than spilling into temporary files beside the store (a tenth faster, and nothing of the
    // store's data lands in a temporary file).
    runOn(db, "PRAGMA temp_store=MEMORY", doing);
    // Every page read from the file is decrypted and checked; with the engine's small default
    // cache a picker filled from 300,000 parts did that for each page on every fill. 64 MB holds
    // the pickers' indexes and a busy part's movements (fills 100 -> 41 ms).
    runOn(db, "PRAGMA cache_size=-65536", doing);
}

} // namespace

// Counts the statements of a connection being stepped, so that the connection opens a replaced
// file again only when no statement of it stands on a row. Taken before a statement steps.
struct ReadScope {
    Database& db;
    explicit ReadScope(Statement& statement)
        : db(*statement.m_db)
    {
        db.followFile();
        statement.followConnection();
        ++db.m_reading;
    }
    ~ReadScope() { --db.m_reading; }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;
};

// ---------------------------------------------------------------- DbError

QString DbError::storeWords() const
{
    switch (m_kind) {
    case Kind::CannotOpen:
        return QStringLiteral("The store file could not be opened.");
    case Kind::NotAStore:
        return QStringLiteral("The file is not a store of this program, or its password does not open it.");
    case Kind::Busy:
        return QStringLiteral("The store is busy with another program and did not answer in time. "
                              "Please try again in a moment.");
    case Kind::Locked:
        return QStringLiteral("The store is still busy with an earlier step of this program. "
                              "Please try again in a moment.");
    case Kind::Constraint:
        return QStringLiteral("The store refused the entry: it would repeat a number or ID that is already "
                              "stored, or leave out a value the store needs.");
    case Kind::Corrupt:
        return QStringLiteral("The store file is damaged. Nothing was changed; please restore it from a backup.");
    case Kind::DiskFull:
        return QStringLiteral("The disk is full. Nothing was changed; please make room and try again.");
    case Kind::Statement:
        break;
    }
    return QStringLiteral("The store could not carry out the request.");
}

QString DbError::shownText() const
{
    return QStringLiteral("%1\n\n(%2)").arg(storeWords(), detail());
}

// ---------------------------------------------------------------- rows

bool RowCursor::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QString RowCursor::text(int column) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!p)
        return {};
    return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column));
}

std::int64_t RowCursor::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double RowCursor::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QDate RowCursor::date(int column) const
{
    return QDate::fromString(text(column).left(10), Qt::ISODate);
}

int RowCursor::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

Row::Row(const RowCursor& cursor)
{
    const int n = cursor.columnCount();
    m_values.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(cursor.m_stmt, i)) {
        case SQLITE_NULL:
            m_values.emplace_back();
            break;
        case SQLITE_INTEGER:
            m_values.emplace_back(qlonglong(cursor.integer(i)));
            break;
        case SQLITE_FLOAT:
            m_values.emplace_back(cursor.real(i));
            break;
        default:
            m_values.emplace_back(cursor.text(i));
            break;
        }
    }
}

QVariant Row::value(int column) const
{
    if (column < 0 || column >= int(m_values.size()))
        return {};
    return m_values[size_t(column)];
}

QDate Row::date(int column) const
{
    return QDate::fromString(text(column).left(10), Qt::ISODate);
}

// ---------------------------------------------------------------- Statement

Statement::Statement(Database& db, const char* sql)
    : m_db(&db)
{
    const int rc = sqlite3_prepare_v2(db.m_db, sql, -1, &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        db.fail(rc, QStringLiteral("preparing \"%1\"").arg(QString::fromUtf8(sql)));
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db)
    , m_stmt(other.m_stmt)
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

Statement& Statement::bind(int index, const char* value)
{
    return bind(index, QString::fromUtf8(value));
}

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

namespace {

// Rewinds a statement when a read leaves, by return or by throw. Bindings stay, so a kept
// statement can be run again with the same values; with() clears them.
struct Rewinder {
    sqlite3_stmt* stmt;
    ~Rewinder() { sqlite3_reset(stmt); }
};

} // namespace

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const char* sql = sqlite3_sql(m_stmt);
    const QString doing = QStringLiteral("running \"%1\"").arg(QString::fromUtf8(sql ? sql : ""));
    sqlite3_reset(m_stmt);
    m_db->fail(rc, doing);
}

void Statement::rewind()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void Statement::followConnection()
{
    if (!m_stmt || sqlite3_db_handle(m_stmt) == m_db->m_db)
        return;
    sqlite3_stmt* fresh = nullptr;
    const char* sql = sqlite3_sql(m_stmt);
    const int rc = sqlite3_prepare_v2(m_db->m_db, sql, -1, &fresh, nullptr);
    if (rc != SQLITE_OK)
        m_db->fail(rc, QStringLiteral("preparing \"%1\"").arg(QString::fromUtf8(sql ? sql : "")));
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    sqlite3_transfer_bindings(m_stmt, fresh);
#pragma GCC diagnostic pop
    sqlite3_finalize(m_stmt);
    m_stmt = fresh;
}

void Statement::run()
{
    // A write outside any transaction gets one of its own, so that it takes the write lock the
    // way a Transaction does and never lands in a file that was replaced while it waited.
    if (m_db->m_depth == 0 && m_db->m_reading == 0 && !sqlite3_stmt_readonly(m_stmt)
        && sqlite3_get_autocommit(m_db->m_db)) {
        Transaction tx(*m_db);
        runStep();
        tx.commit();
        return;
    }
    runStep();
}

void Statement::runStep()
{
    ReadScope scope(*this);
    Rewinder rewinder { m_stmt };
    while (step()) { }
}

std::optional<Row> Statement::one()
{
    ReadScope scope(*this);
    Rewinder rewinder { m_stmt };
    if (!step())
        return std::nullopt;
    return Row(RowCursor(m_stmt));
}

void Statement::each(const std::function<void(const RowCursor&)>& visit)
{
    ReadScope scope(*this);
    Rewinder rewinder { m_stmt };
    const RowCursor cursor(m_stmt);
    while (step())
        visit(cursor);
}

std::int64_t Statement::scalar(std::int64_t fallback)
{
    ReadScope scope(*this);
    Rewinder rewinder { m_stmt };
    if (!step() || sqlite3_column_type(m_stmt, 0) == SQLITE_NULL)
        return fallback;
    return sqlite3_column_int64(m_stmt, 0);
}

// ---------------------------------------------------------------- Database

Database::Database(sqlite3* db, QString path, QByteArray key, Mode mode)
    : m_db(db)
    , m_path(std::move(path))
    , m_key(std::move(key))
    , m_mode(mode)
{
    const FileId id = fileIdOf(m_path);
    m_fileDevice = id.device;
    m_fileInode = id.inode;
    m_swapsSeen = swapCount.load();
}

Database::~Database()
{
    m_cache.clear();
    if (fileReplaced())
        leaveLogAlone(m_db);
    sqlite3_close_v2(m_db);
}

std::unique_ptr<Database> Database::open(const QString& path, const QByteArray& key, Mode mode)
{
    int pageSize = StorePageSize;
    sqlite3* handle = openKeyed(path, key, mode, pageSize);
    std::unique_ptr<Database> db(new Database(handle, path, key, mode));
    db->m_pageSize = pageSize;
    configure(handle, mode, path);
    return db;
}

bool Database::fileReplaced() const
{
    if (m_swapsSeen != swapCount.load())
        return true;
    const FileId now = fileIdOf(m_path);
    return now.known && m_fileInode != 0 && (now.device != m_fileDevice || now.inode != m_fileInode);
}

void Database::followFile()
{
    if (m_depth == 0 && m_reading == 0 && sqlite3_get_autocommit(m_db) && fileReplaced())
        reopen();
}

void Database::reopen()
{
    int pageSize = StorePageSize;
    const Mode mode = m_mode == Mode::ReadOnly ? Mode::ReadOnly : Mode::ExistingOnly;
    const std::uint64_t swaps = swapCount.load();
    sqlite3* fresh = openKeyed(m_path, m_key, mode, pageSize);
    try {
        configure(fresh, m_mode, m_path);
    } catch (...) {
        sqlite3_close_v2(fresh);
        throw;
    }
    // Statements kept from the old handle are prepared again on their next use; the old handle
    // is closed once the last of them lets go of it.
    leaveLogAlone(m_db);
    sqlite3_close_v2(m_db);
    m_db = fresh;
    m_pageSize = pageSize;
    const FileId id = fileIdOf(m_path);
    m_fileDevice = id.device;
    m_fileInode = id.inode;
    m_swapsSeen = swaps;
}

Statement& Database::prepared(const char* sql)
{
    auto it = m_cache.find(sql);
    if (it == m_cache.end())
        it = m_cache.emplace(sql, std::make_unique<Statement>(*this, sql)).first;
    it->second->rewind();
    return *it->second;
}

void Database::execute(const char* sql)
{
    followFile();
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString why = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        throw DbError(kindOf(rc), QStringLiteral("%1 (running \"%2\")").arg(why, QString::fromUtf8(sql)), rc);
    }
}

namespace {

struct CounterSql {
    const char* claim;
    const char* read;
    const char* start;
};

// Fixed texts per counter: the table names never come from anywhere else.
CounterSql counterSql(Counter counter)
{
    switch (counter) {
    case Counter::Receipt:
        return { "UPDATE ReceiptNo SET RecNo = RecNo + 1", "SELECT RecNo FROM ReceiptNo",
            "INSERT INTO ReceiptNo (RecNo) VALUES (1)" };
    case Counter::Transaction:
        return { "UPDATE TransActionNo SET TransNo = TransNo + 1", "SELECT TransNo FROM TransActionNo",
            "INSERT INTO TransActionNo (TransNo) VALUES (1)" };
    case Counter::Customer:
        return { "UPDATE CustCount SET CustNo = CustNo + 1", "SELECT CustNo FROM CustCount",
            "INSERT INTO CustCount (CustNo) VALUES (1)" };
    case Counter::Employee:
        break;
    }
    return { "UPDATE EmployeeCount SET EmpNo = EmpNo + 1", "SELECT EmpNo FROM EmployeeCount",
        "INSERT INTO EmployeeCount (EmpNo) VALUES (1)" };
}

} // namespace

std::int64_t Database::nextNumber(Counter counter)
{
    if (m_depth == 0)
        throw DbError(DbError::Kind::Statement,
            QStringLiteral("A number was claimed outside a transaction, where two programs could both get it."));
    const CounterSql sql = counterSql(counter);
    prepared(sql.claim).run();
    const int moved = changes();
    if (moved == 0) {
        prepared(sql.start).run();
        return 1;
    }
    if (moved != 1)
        throw DbError(DbError::Kind::Statement,
            QStringLiteral("A counter table holds %1 rows instead of one (\"%2\").")
                .arg(moved)
                .arg(QLatin1String(sql.read)));
    return prepared(sql.read).scalar();
}

std::int64_t Database::currentNumber(Counter counter)
{
    return prepared(counterSql(counter).read).scalar();
}

int Database::changes() const
{
    return sqlite3_changes(m_db);
}

bool Database::inTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

void Database::keepLock(std::unique_ptr<StoreLock> lock)
{
    m_lock = std::move(lock);
}

void Database::setCacheSize(int kib)
{
    const QByteArray sql = "PRAGMA cache_size = -" + QByteArray::number(qMax(kib, 1));
    execute(sql.constData());
}

QStringList Database::integrityProblems(int limit)
{
    return checkProblems("integrity_check", limit);
}

QStringList Database::quickCheckProblems(int limit)
{
    return checkProblems("quick_check", limit);
}

QStringList Database::checkProblems(const char* pragma, int limit)
{
    const QByteArray sql = "PRAGMA " + QByteArray(pragma) + "(" + QByteArray::number(qMax(limit, 1)) + ")";
    QStringList problems;
    Statement st(*this, sql.constData());
    st.each([&problems](const RowCursor& row) { problems << row.text(0); });
    if (problems == QStringList { QStringLiteral("ok") })
        problems.clear();
    else if (problems.isEmpty())
        problems << QStringLiteral("The integrity check gave no answer.");
    return problems;
}

namespace {

// A connection of its own for the copy, closed on every way out.
struct Connection {
    sqlite3* handle = nullptr;
    ~Connection()
    {
        if (handle)
            sqlite3_close_v2(handle);
    }
};

struct Backup {
    sqlite3_backup* handle = nullptr;
    ~Backup()
    {
        if (handle)
            sqlite3_backup_finish(handle);
    }
};

// Ends the read transaction the copy was taken in, also when the copy fails.
struct ReadSnapshot {
    sqlite3* db;
    ~ReadSnapshot() { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }
};

// Pages copied per step: small enough for the progress shown to move, big enough that the
// steps cost nothing next to the copying.
constexpr int PagesPerStep = 2048;

} // namespace

void Database::backupTo(const QString& path, const PageProgress& progress)
{
    if (m_depth > 0)
        throw DbError(
            DbError::Kind::Statement, QStringLiteral("A copy of the store was asked for inside a transaction."));
    const QString doing = QStringLiteral("copying %1 to %2").arg(m_path, path);

    Connection dest;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &dest.handle,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK)
        failOn(dest.handle, rc, doing);
    sqlite3_extended_result_codes(dest.handle, 1);
    rc = sqlite3_key(dest.handle, m_key.constData(), int(m_key.size()));
    if (rc != SQLITE_OK)
        failOn(dest.handle, rc, doing);
    // The engine copies pages as they are: the copy has the store's page size.
    setCipherPageSize(dest.handle, m_pageSize, doing);
    // The copy is thrown away unless it is whole, so it needs no journal of its own.
    runOn(dest.handle, "PRAGMA journal_mode=OFF", doing);
    runOn(dest.handle, "PRAGMA cache_size = -16384", doing);

    // One read transaction for the whole copy: every step reads the same snapshot, and writes
    // of other programs (which go to the write-ahead log) neither enter the copy nor restart it.
    rewindAll();
    execute("BEGIN");
    ReadSnapshot snapshot { m_db };
    execute("SELECT count(*) FROM sqlite_master");

    Backup backup;
    backup.handle = sqlite3_backup_init(dest.handle, "main", m_db, "main");
    if (!backup.handle)
        failOn(dest.handle, sqlite3_errcode(dest.handle), doing);
    for (;;) {
        rc = sqlite3_backup_step(backup.handle, PagesPerStep);
        if (progress) {
            const int total = sqlite3_backup_pagecount(backup.handle);
            progress(total - sqlite3_backup_remaining(backup.handle), total);
        }
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_OK)
            failOn(dest.handle, rc, doing);
    }
    rc = sqlite3_backup_finish(backup.handle);
    backup.handle = nullptr;
    if (rc != SQLITE_OK)
        failOn(dest.handle, rc, doing);

    // The pages carry the store's write-ahead-log mark; a plain file can be read where no log
    // can be written beside it.
    runOn(dest.handle, "PRAGMA journal_mode=DELETE", doing);
    rc = sqlite3_close(dest.handle);
    if (rc != SQLITE_OK)
        failOn(dest.handle, rc, doing);
    dest.handle = nullptr;
}

namespace {

// Asks the caller now and then during one long statement. Returning non-zero makes the
// engine stop the statement and roll it back; an exception must not cross the engine.
struct ProgressAsk {
    sqlite3* db;
    const std::function<bool()>* keepGoing;
    ProgressAsk(sqlite3* handle, const std::function<bool()>& ask)
        : db(handle)
        , keepGoing(&ask)
    {
        if (ask)
            sqlite3_progress_handler(db, 100000, &ProgressAsk::call, this);
    }
    ~ProgressAsk() { sqlite3_progress_handler(db, 0, nullptr, nullptr); }
    static int call(void* self)
    {
        try {
            return (*static_cast<ProgressAsk*>(self)->keepGoing)() ? 0 : 1;
        } catch (...) {
            return 1;
        }
    }
};

} // namespace

int Database::replaceFile(const QString& replacement, const QString& live)
{
    const std::unique_lock swapping(fileSwap());
    ++swapCount;
    // The log goes first: a crash before the rename leaves the old file without it, which the
    // caller made safe by writing the log into the file; a crash after it leaves the new file
    // without a stranger's log beside it.
    for (const char* suffix : { "-wal", "-shm" })
        std::remove((live + QLatin1String(suffix)).toLocal8Bit().constData());
    if (std::rename(replacement.toLocal8Bit().constData(), live.toLocal8Bit().constData()) != 0)
        return errno;
    return 0;
}

void Database::exportTo(const QString& path, int pageSize, const std::function<bool()>& keepGoing)
{
    if (m_depth > 0)
        throw DbError(
            DbError::Kind::Statement, QStringLiteral("A copy of the store was asked for inside a transaction."));
    const QString doing = QStringLiteral("copying %1 to %2").arg(m_path, path);
    // A connection opened on an existing store may not make files; the copy's is made here.
    if (!QFileInfo::exists(path)) {
        QFile made(path);
        if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw DbError(DbError::Kind::CannotOpen,
                QStringLiteral("The file %1 could not be made: %2").arg(path, made.errorString()));
    }
    rewindAll();
    prepare("ATTACH DATABASE ? AS export_copy KEY ?").with(path, QString::fromLatin1(m_key)).run();
    struct Detach {
        sqlite3* db;
        ~Detach() { sqlite3_exec(db, "DETACH DATABASE export_copy", nullptr, nullptr, nullptr); }
    } detach { m_db };
    const QByteArray size = "PRAGMA export_copy.cipher_page_size = " + QByteArray::number(pageSize);
    runOn(m_db, size.constData(), doing);
    // The copy is thrown away unless it is whole and checked, and synced by the caller before it
    // is used: it needs no journal of its own.
    runOn(m_db, "PRAGMA export_copy.journal_mode = OFF", doing);
    runOn(m_db, "PRAGMA export_copy.synchronous = OFF", doing);
    runOn(m_db, "PRAGMA export_copy.cache_size = -65536", doing);

    execute("BEGIN");
    ReadSnapshot snapshot { m_db };
    const std::int64_t version = prepare("PRAGMA main.user_version").scalar();
    {
        ProgressAsk ask(m_db, keepGoing);
        runOn(m_db, "SELECT sqlcipher_export('export_copy')", doing);
    }
    // The engine's export leaves the store's version behind.
    const QByteArray setVersion = "PRAGMA export_copy.user_version = " + QByteArray::number(version);
    runOn(m_db, setVersion.constData(), doing);
    runOn(m_db, "COMMIT", doing);
}

std::map<QString, std::int64_t> Database::rowCounts()
{
    QStringList tables;
    prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")
        .each([&tables](const RowCursor& row) { tables << row.text(0); });
    std::map<QString, std::int64_t> counts;
    for (const QString& table : tables) {
        // The names come from the file's own schema, quoted as the engine quotes them.
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        const QByteArray sql = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(quoted).toUtf8();
        counts[table] = prepare(sql.constData()).scalar();
    }
    return counts;
}

void Database::rewindAll()
{
    // Rewound only: the values bound to a statement about to run stay.
    for (auto& [sql, statement] : m_cache)
        sqlite3_reset(statement->m_stmt);
}

void Database::fail(int code, const QString& doing) const
{
    throw DbError(kindOf(code), QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(m_db)), doing), code);
}

// ---------------------------------------------------------------- Transaction

namespace {

QByteArray savepointSql(const char* verb, int level)
{
    return QByteArray(verb) + " level" + QByteArray::number(level);
}

} // namespace

Transaction::Transaction(Database& db)
    : m_db(db)
    , m_level(db.m_depth + 1)
{
    if (m_level == 1) {
        m_db.followFile();
        m_db.rewindAll();
        m_db.execute("BEGIN IMMEDIATE");
        // The write lock may have been waited for while whole-file work put a new file in the
        // store's place: what it locked is then the replaced file, and the transaction begins
        // again on the new one, so nothing is written where nobody will read it.
        if (m_db.m_reading == 0 && m_db.fileReplaced()) {
            m_db.execute("ROLLBACK");
            m_db.reopen();
            m_db.execute("BEGIN IMMEDIATE");
        }
    } else {
        m_db.execute(savepointSql("SAVEPOINT", m_level).constData());
    }
    m_db.m_depth = m_level;
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    if (m_level == 1) {
        if (m_db.inTransaction())
            sqlite3_exec(m_db.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        sqlite3_exec(m_db.m_db, savepointSql("ROLLBACK TO", m_level).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(m_db.m_db, savepointSql("RELEASE", m_level).constData(), nullptr, nullptr, nullptr);
    }
    m_db.m_depth = m_level - 1;
}

void Transaction::commit()
{
    if (!m_open)
        return;
    if (m_level != m_db.m_depth)
        throw DbError(
            DbError::Kind::Statement, QStringLiteral("An outer transaction was committed before an inner one."));
    if (m_level == 1)
        m_db.execute("COMMIT");
    else
        m_db.execute(savepointSql("RELEASE", m_level).constData());
    m_open = false;
    m_db.m_depth = m_level - 1;
}

} // namespace varnel
