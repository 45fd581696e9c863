#include "devices/devices.h"
#include "devices/ports.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace varnel {

namespace {

QString osReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the descriptor on every way out; the normal way out calls close() itself so that a
// failing close is reported rather than lost.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd);
    }

private:
    int m_fd;
};

} // namespace

void writeDeviceFile(const QString& port, const QString& path, const QByteArray& bytes, int timeoutMs)
{
    const QString where = QStringLiteral("The printer port %1 (%2)").arg(port, path);

    // Non-blocking, so a serial line without carrier or a FIFO nobody reads cannot hold the
    // counter up. No O_CREAT: a missing device must be reported, not replaced by a new file
    // that nothing ever prints.
    Descriptor fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_APPEND | O_CLOEXEC));
    if (fd.get() < 0)
        throw DeviceError(QStringLiteral("%1 could not be opened: %2").arg(where, osReason(errno)));

    // A tty would turn each LF into CR LF on its way out; the printer must get the bytes as
    // the layout made them. Output processing happens as bytes are written, so putting the old
    // settings back at the end does not touch what is already queued.
    termios saved {};
    const bool tty = ::isatty(fd.get()) && ::tcgetattr(fd.get(), &saved) == 0;
    if (tty) {
        termios exact = saved;
        exact.c_oflag &= ~tcflag_t(OPOST);
        if (::tcsetattr(fd.get(), TCSANOW, &exact) != 0)
            throw DeviceError(QStringLiteral("%1 could not be set up: %2").arg(where, osReason(errno)));
    }

    const QDeadlineTimer deadline(timeoutMs);
    qsizetype done = 0;
    QString failure;
    while (done < bytes.size() && failure.isEmpty()) {
        const ssize_t n = ::write(fd.get(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n >= 0) {
            done += n;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            failure = QStringLiteral("%1 could not be written: %2").arg(where, osReason(errno));
            break;
        }
        pollfd ready { fd.get(), POLLOUT, 0 };
        const int polled = ::poll(&ready, 1, int(deadline.remainingTime()));
        if (polled == 0)
            failure = QStringLiteral("%1 did not take the printout within %2 seconds (%3 of %4 bytes sent).")
                          .arg(where)
                          .arg(timeoutMs / 1000.0)
                          .arg(done)
                          .arg(bytes.size());
        else if (polled < 0 && errno != EINTR)
            failure = QStringLiteral("%1 could not be written: %2").arg(where, osReason(errno));
    }

    if (tty) {
        // Whatever is stuck would make close() wait for the line's drain timeout.
        if (!failure.isEmpty())
            ::tcflush(fd.get(), TCOFLUSH);
        ::tcsetattr(fd.get(), TCSANOW, &saved);
    }
    if (!failure.isEmpty())
        throw DeviceError(failure);
    if (fd.close() != 0 && errno != EINTR)
        throw DeviceError(QStringLiteral("%1 could not be written: %2").arg(where, osReason(errno)));
}

} // namespace varnel
