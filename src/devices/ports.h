#pragma once

#include "devices/serial_settings.h"

#include <QByteArray>
#include <QString>

namespace varnel {

// Writes the bytes to a device file (a tty, a line printer, a FIFO or a plain capture file) exactly
// as given. Gives up after timeoutMs when the device stops taking bytes. Errors name the port and
// the path.
void writeDeviceFile(const QString& port, const QString& path, const QByteArray& bytes, int timeoutMs);

// Opens the path as a serial port with the settings, sends the bytes and closes it, waiting at
// most timeoutMs for the bytes to go out.
void sendSerialBytes(
    const QString& port, const QString& path, const SerialSettings& settings, const QByteArray& bytes, int timeoutMs);

} // namespace varnel
