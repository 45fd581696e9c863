/*
 * Opens a pseudo-terminal pair for device tests and reads back what a program wrote to its slave
 * side. If any step fails, the constructor leaves a descriptor at -1, which isOpen reports.
 * received writes a marker into the slave and reads the master until the marker comes back, within
 * a 5-second wait for each read.
 */
#include "pseudo_terminal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace varnel::test {

namespace {
const QByteArray endMarker = QByteArrayLiteral("<<end of output>>");
}

PseudoTerminal::PseudoTerminal()
{
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal; grantpt and
    // unlockpt must both succeed before the slave can be opened.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        return;
    const char* name = ::ptsname(m_master);
    if (!name)
        return;
    m_slavePath = QString::fromLocal8Bit(name);
    // Held open by the test so the line stays up between the program's opens and closes.
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

QByteArray PseudoTerminal::received()
{
    if (::write(m_slave, endMarker.constData(), size_t(endMarker.size())) != endMarker.size())
        return {};
    QByteArray data;
    while (!data.endsWith(endMarker)) {
        pollfd ready { m_master, POLLIN, 0 };
        if (::poll(&ready, 1, 5000) <= 0)
            return data;
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        // A read interrupted by a signal is retried instead of ending the collection.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return data;
        data.append(buffer, n);
    }
    data.chop(endMarker.size());
    return data;
}

} // namespace varnel::test
