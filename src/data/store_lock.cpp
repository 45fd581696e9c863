#include "data/store_lock.h"

#include "data/db_error.h"
#include "data/store.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace varnel {

namespace {

// Open-file-description locks: unlike classic record locks they are not shared by every
// descriptor of the process, so a second hold in the same program counts as a holder of its
// own, and a change of mode is atomic.
bool setLock(int fd, short type)
{
    struct flock fl { };
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno == EINTR)
            continue;
        return false;
    }
}

short lockType(StoreLock::Mode mode)
{
    return mode == StoreLock::Mode::Shared ? F_RDLCK : F_WRLCK;
}

[[noreturn]] void lockFailed(const QString& path, const char* doing, int error)
{
    throw DbError(DbError::Kind::CannotOpen,
        QStringLiteral("The store's lock file %1 could not be %2: %3")
            .arg(path, QLatin1String(doing), QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace

StoreLock::StoreLock(int fd, Mode mode, QString path)
    : m_fd(fd)
    , m_mode(mode)
    , m_path(std::move(path))
{
}

StoreLock::~StoreLock()
{
    ::close(m_fd);
}

std::unique_ptr<StoreLock> StoreLock::tryTake(const StoreDir& dir, Mode mode)
{
    const QString path = dir.lockPath();
    const QByteArray native = path.toLocal8Bit();
    // The lock file is never removed: removing it would let two programs lock two different files.
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        lockFailed(path, "opened", errno);
    if (!setLock(fd, lockType(mode))) {
        const int error = errno;
        ::close(fd);
        if (error == EAGAIN || error == EACCES)
            return nullptr;
        lockFailed(path, "locked", error);
    }
    return std::unique_ptr<StoreLock>(new StoreLock(fd, mode, path));
}

bool StoreLock::tryExclusive()
{
    if (m_mode == Mode::Exclusive)
        return true;
    if (!setLock(m_fd, F_WRLCK)) {
        const int error = errno;
        if (error == EAGAIN || error == EACCES)
            return false;
        lockFailed(m_path, "locked", error);
    }
    m_mode = Mode::Exclusive;
    return true;
}

void StoreLock::share()
{
    if (m_mode == Mode::Shared)
        return;
    // Lowering a lock we hold cannot meet another holder.
    if (!setLock(m_fd, F_RDLCK))
        lockFailed(m_path, "locked", errno);
    m_mode = Mode::Shared;
}

ExclusiveUse::ExclusiveUse(const StoreDir& dir, StoreLock* own)
    : m_own(own)
{
    if (m_own) {
        m_raised = m_own->mode() == StoreLock::Mode::Shared;
        m_held = m_own->tryExclusive();
        if (!m_held)
            m_raised = false;
        return;
    }
    m_separate = StoreLock::tryTake(dir, StoreLock::Mode::Exclusive);
    m_held = m_separate != nullptr;
}

ExclusiveUse::~ExclusiveUse()
{
    if (m_own && m_raised) {
        try {
            m_own->share();
        } catch (const DbError&) {
            // Still exclusive: the program keeps the store to itself until it ends, which holds
            // other programs off but loses nothing.
        }
    }
}

} // namespace varnel
