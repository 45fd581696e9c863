/*
 * Parses a comma-separated serial settings line into SerialSettings. Each of its four fields is
 * checked in turn, and the first bad one throws a DeviceError that quotes the whole text.
 */
#include "devices/serial_settings.h"

#include "devices/devices.h"

#include <QStringList>

namespace varnel {

SerialSettings parseSerialSettings(const QString& text)
{
    const auto refuse = [&text]() {
        return DeviceError(QStringLiteral("The serial settings \"%1\" are not valid: they must read baud,parity,data "
                                          "bits,stop bits, for instance 9600,N,8,1.")
                               .arg(text));
    };
    // The text is split before any trimming: "9600,N,8" gives three fields and is refused, while
    // blanks around a single field are trimmed below.
    const QStringList fields = text.split(u',');
    if (fields.size() != 4)
        throw refuse();

    SerialSettings settings;
    bool ok = false;
    settings.baud = fields[0].trimmed().toInt(&ok);
    if (!ok || settings.baud <= 0)
        throw refuse();

    const QString parity = fields[1].trimmed().toUpper();
    // A lowercase "e" becomes "E" and passes; "NE" fails the size test even though contains()
    // would accept it.
    if (parity.size() != 1 || !QStringLiteral("NEOMS").contains(parity))
        throw refuse();
    settings.parity = parity[0];

    settings.dataBits = fields[2].trimmed().toInt(&ok);
    if (!ok || settings.dataBits < 5 || settings.dataBits > 8)
        throw refuse();

    settings.stopBits = fields[3].trimmed();
    if (settings.stopBits != u"1" && settings.stopBits != u"1.5" && settings.stopBits != u"2")
        throw refuse();
    return settings;
}

} // namespace varnel
