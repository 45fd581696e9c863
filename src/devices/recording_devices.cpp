/*
 * Test stand for Devices: each call appends a Call describing itself to calls, in order, unless
 * failWith is set.
 */
#include "devices/devices.h"

namespace varnel {

void RecordingDevices::writePort(const QString& port, const QByteArray& bytes)
{
    // The check comes first, so a failing call leaves calls unchanged.
    if (!failWith.isEmpty())
        throw DeviceError(failWith);
    calls.append(Call { Call::Port, port, QString(), bytes, {} });
}

void RecordingDevices::sendSerial(const QString& port, const QString& settings, const QByteArray& bytes)
{
    if (!failWith.isEmpty())
        throw DeviceError(failWith);
    calls.append(Call { Call::Serial, port, settings, bytes, {} });
}

void RecordingDevices::printDocument(const QList<PrinterLine>& lines)
{
    if (!failWith.isEmpty())
        throw DeviceError(failWith);
    calls.append(Call { Call::Document, QString(), QString(), QByteArray(), lines });
}

} // namespace varnel
