#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

namespace varnel {

// A printout that could not be made: the port would not open, a write timed out, the printer
// refused the job. The message says which device and why.
class DeviceError : public std::runtime_error {
public:
    explicit DeviceError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromStdString(what()); }
};

// One line for the system printer, in the font it is printed in.
struct PrinterLine {
    QString text;
    QString fontName;
    int pointSize = 10;
};

// Where printed lines go. The receipt and the cash summary name ports the way the store always
// has ("COM1", "LPT1"); the store's settings map those names to devices.
class Devices {
public:
    virtual ~Devices() = default;
    // Opens the named port as a plain file, writes the bytes, closes it.
    virtual void writePort(const QString& port, const QByteArray& bytes) = 0;
    // Opens the named serial port with settings such as "9600,N,8,1", sends the bytes, closes
    // it. Writes time out rather than hang when nothing listens.
    virtual void sendSerial(const QString& port, const QString& settings, const QByteArray& bytes) = 0;
    // Prints the lines as one document on the store's system printer (or into its PDF file).
    virtual void printDocument(const QList<PrinterLine>& lines) = 0;
};

// Where the store's port names lead: the device files of COM1 and LPT1, and the system printer
// (a printer's name, a path ending in ".pdf", or empty for the default printer).
struct PortMapping {
    QString com1;
    QString lpt1;
    QString printer;
};

// The real devices. The mapping comes from the caller (the store's settings) and is asked for
// at every printout, so that a changed setting takes effect without a restart.
std::unique_ptr<Devices> makeStoreDevices(std::function<PortMapping()> mapping);

// Remembers every call, in order, for tests; can be told to fail.
class RecordingDevices : public Devices {
public:
    struct Call {
        enum Kind { Port, Serial, Document } kind;
        QString port; // "COM1" or "LPT1"; empty for a document
        QString settings; // serial settings
        QByteArray bytes; // port and serial output
        QList<PrinterLine> lines; // document lines
    };

    void writePort(const QString& port, const QByteArray& bytes) override;
    void sendSerial(const QString& port, const QString& settings, const QByteArray& bytes) override;
    void printDocument(const QList<PrinterLine>& lines) override;

    QList<Call> calls;
    // When set, every call throws a DeviceError with this text and records nothing.
    QString failWith;
};

} // namespace varnel
