#pragma once

#include <QString>

namespace varnel {

// A line such as "9600,N,8,1": baud, parity letter, data bits, stop bits.
struct SerialSettings {
    qint32 baud = 9600;
    QChar parity = u'N'; // N, E, O, M or S
    int dataBits = 8; // 5 to 8
    QString stopBits = QStringLiteral("1"); // "1", "1.5" or "2"
};

// Throws DeviceError quoting the text when it is not a settings line.
SerialSettings parseSerialSettings(const QString& text);

} // namespace varnel
