#include "devices/devices.h"
#include "devices/ports.h"

#include <QDeadlineTimer>
#include <QSerialPort>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

namespace varnel {

namespace {

QSerialPort::Parity parityOf(QChar letter)
{
    switch (letter.unicode()) {
    case u'E':
        return QSerialPort::EvenParity;
    case u'O':
        return QSerialPort::OddParity;
    case u'M':
        return QSerialPort::MarkParity;
    case u'S':
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits stopBitsOf(const QString& text)
{
    if (text == u"2")
        return QSerialPort::TwoStop;
    if (text == u"1.5")
        return QSerialPort::OneAndHalfStop;
    return QSerialPort::OneStop;
}

// Closing puts the line's old settings back at once, speed included, and a receipt still
// queued in the driver would finish printing as garbage. So wait, no longer than the bytes
// take on the wire, until the driver has sent everything. False when it is still stuck at
// the deadline.
bool drainLine(int fd, qint32 baud, const QDeadlineTimer& deadline)
{
    int queued = 0;
    while (::ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0) {
        if (deadline.hasExpired())
            return false;
        // Start, data, parity and stop bits: eleven bits a character at the most.
        const qint64 onTheWireMs = qint64(queued) * 11 * 1000 / baud + 1;
        ::poll(nullptr, 0, int(qMin(onTheWireMs, qMax<qint64>(deadline.remainingTime(), 1))));
    }
    // The last few characters sit in the chip's own buffer, which only tcdrain waits for.
    ::tcdrain(fd);
    return true;
}

} // namespace

void sendSerialBytes(
    const QString& port, const QString& path, const SerialSettings& settings, const QByteArray& bytes, int timeoutMs)
{
    const QString where = QStringLiteral("The serial port %1 (%2)").arg(port, path);

    QSerialPort serial;
    serial.setPortName(path);
    if (!serial.open(QIODevice::WriteOnly))
        throw DeviceError(QStringLiteral("%1 could not be opened: %2").arg(where, serial.errorString()));

    const bool configured = serial.setBaudRate(settings.baud) && serial.setParity(parityOf(settings.parity))
        && serial.setDataBits(QSerialPort::DataBits(settings.dataBits))
        && serial.setStopBits(stopBitsOf(settings.stopBits)) && serial.setFlowControl(QSerialPort::NoFlowControl);
    if (!configured)
        throw DeviceError(QStringLiteral("%1 could not be set up: %2").arg(where, serial.errorString()));

    if (serial.write(bytes) != bytes.size())
        throw DeviceError(QStringLiteral("%1 could not be written: %2").arg(where, serial.errorString()));

    // The time the bytes take at this speed comes on top, so a long printout on a slow line is
    // not cut off.
    const qint64 allowedMs = timeoutMs + qint64(bytes.size()) * 11 * 1000 / settings.baud;
    const QDeadlineTimer deadline(allowedMs);
    const auto stalled = [&](qint64 left) {
        // Drop what is queued so closing does not wait on a line that is not moving.
        serial.clear(QSerialPort::Output);
        return DeviceError(QStringLiteral("%1 did not take the printout within %2 seconds (%3 of %4 bytes sent).")
                               .arg(where)
                               .arg(allowedMs / 1000.0)
                               .arg(bytes.size() - left)
                               .arg(bytes.size()));
    };
    while (serial.bytesToWrite() > 0) {
        if (!serial.waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 0)))) {
            if (serial.error() == QSerialPort::TimeoutError || deadline.hasExpired())
                throw stalled(serial.bytesToWrite());
            throw DeviceError(QStringLiteral("%1 could not be written: %2").arg(where, serial.errorString()));
        }
    }
    int queued = 0;
    if (!drainLine(int(serial.handle()), settings.baud, deadline))
        throw stalled(::ioctl(int(serial.handle()), TIOCOUTQ, &queued) == 0 ? queued : 0);
    serial.close();
}

} // namespace varnel
