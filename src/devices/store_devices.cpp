/*
 * Implements Devices on real hardware. Port names are turned into device paths through the
 * caller's mapping, which is asked afresh on every call. The work is then handed to
 * writeDeviceFile, sendSerialBytes or printLines with a fixed timeout. The settings text for a
 * serial send is parsed first, so a bad settings line throws before the port is looked up or
 * opened.
 */
#include "devices/devices.h"
#include "devices/ports.h"
#include "devices/serial_settings.h"
#include "devices/system_printer.h"

namespace varnel {

namespace {

// How long a port may take the printout before the counter gives up on it.
constexpr int portTimeoutMs = 2000;
// sendSerialBytes adds the time the bytes need at the line's speed on top of this.
constexpr int serialTimeoutMs = 3000;

class StoreDevices : public Devices {
public:
    explicit StoreDevices(std::function<PortMapping()> mapping)
        : m_mapping(std::move(mapping))
    {
    }

    void writePort(const QString& port, const QByteArray& bytes) override
    {
        writeDeviceFile(port, pathOf(port), bytes, portTimeoutMs);
    }

    void sendSerial(const QString& port, const QString& settings, const QByteArray& bytes) override
    {
        const SerialSettings parsed = parseSerialSettings(settings);
        sendSerialBytes(port, pathOf(port), parsed, bytes, serialTimeoutMs);
    }

    // The printer name is trimmed, so a name of blanks alone falls to the default printer.
    void printDocument(const QList<PrinterLine>& lines) override { printLines(m_mapping().printer.trimmed(), lines); }

private:
    QString pathOf(const QString& port) const
    {
        QString path;
        // The match is case-insensitive, so "com1" maps like "COM1"; any other name throws.
        if (port.compare(QLatin1String("COM1"), Qt::CaseInsensitive) == 0)
            path = m_mapping().com1;
        else if (port.compare(QLatin1String("LPT1"), Qt::CaseInsensitive) == 0)
            path = m_mapping().lpt1;
        else
            throw DeviceError(
                QStringLiteral("There is no printer port named %1; the ports are COM1 and LPT1.").arg(port));
        path = path.trimmed();
        if (path.isEmpty())
            throw DeviceError(QStringLiteral("The printer port %1 is not mapped to a device in the [devices] section "
                                             "of varnel.ini.")
                                  .arg(port));
        return path;
    }

    std::function<PortMapping()> m_mapping;
};

} // namespace

std::unique_ptr<Devices> makeStoreDevices(std::function<PortMapping()> mapping)
{
    return std::make_unique<StoreDevices>(std::move(mapping));
}

} // namespace varnel
