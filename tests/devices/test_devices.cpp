/*
 * Tests the device layer that carries printouts: raw bytes to named ports, serial sends with a
 * settings string, and documents printed through the system printer or into a PDF. Ports are
 * mapped in a temporary store's varnel.ini, or through the VARNEL_COM1 and VARNEL_PRINTER
 * environment variables, which cleanup clears after every test. A PseudoTerminal acts as the
 * serial line so the arriving bytes can be compared exactly, while FIFOs and plain files serve as
 * other targets. Failures are checked through the DeviceError message that errorOf returns.
 * Settings parsing, tab expansion, the printer choice word and RecordingDevices are tested
 * directly.
 */
#include "pseudo_terminal.h"

#include "data/store.h"
#include "devices/devices.h"
#include "devices/printer_choice.h"
#include "devices/serial_settings.h"
#include "devices/system_printer.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace varnel;
using varnel::test::PseudoTerminal;

namespace {

// A store directory whose varnel.ini maps the given devices.
class DeviceStore {
public:
    // Writes each device under devices/<name>. QSettings is destroyed at the end of the
    // constructor, which writes the file to disk before any devices() call reads it.
    explicit DeviceStore(const QMap<QString, QString>& devices = {})
        : m_dir(m_tmp.path())
    {
        QSettings ini(m_dir.settingsPath(), QSettings::IniFormat);
        for (auto it = devices.begin(); it != devices.end(); ++it)
            ini.setValue(QStringLiteral("devices/") + it.key(), it.value());
    }
    QString file(const QString& name) const { return m_tmp.filePath(name); }
    // Mapped as the program maps a store's ports: read from its settings at every printout.
    std::unique_ptr<Devices> devices() const
    {
        // The lambda captures a copy of m_dir, so the returned Devices does not refer back to this
        // DeviceStore object.
        return makeStoreDevices([dir = m_dir] { return PortMapping { dir.com1(), dir.lpt1(), dir.printer() }; });
    }

private:
    // Declared before m_dir so it is constructed first and m_dir can take its path in the
    // initializer list.
    QTemporaryDir m_tmp;
    StoreDir m_dir;
};

// A marker in place of the contents lets a failed open show up in a comparison instead of looking
// like an empty file.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// True only when the file opened and every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The text of the DeviceError the call throws, or a note that it did not throw.
template <typename F> QString errorOf(F&& call)
{
    try {
        call();
    } catch (const DeviceError& e) {
        return e.message();
    }
    return QStringLiteral("<no DeviceError>");
}

// Mixes CR LF, a tab, a byte outside seven-bit ASCII and a backtick, so any line-end translation,
// tab expansion or character conversion on the way would change what arrives.
const QByteArray receiptBytes = QByteArrayLiteral("Varnel Hardware\r\n\r\nReceipt # 12  Receipt Date 01/02/24\r\n"
                                                  "1  WIDGET\t 2.50\r\n\xe9\r\n`\r\n");

} // namespace

class TestDevices : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void serialSendsExactBytes_data();
    void serialSendsExactBytes();
    void serialSettings_data();
    void serialSettings();
    void badSerialSettingsAreRefused_data();
    void badSerialSettingsAreRefused();
    void portWritesExactBytesToTerminal();
    void portAppendsToPlainFile();
    void unreachablePortsFail_data();
    void unreachablePortsFail();
    void stalledPortGivesUp();
    void printsIntoPdf();
    void printerErrors_data();
    void printerErrors();
    void expandTabs_data();
    void expandTabs();
    void recordingDevices();
    void printerChoice_data();
    void printerChoice();
};

// QtTest calls cleanup after every test function and data row, so an environment override set by
// one test never leaks into the next.
void TestDevices::cleanup()
{
    qunsetenv("VARNEL_COM1");
    qunsetenv("VARNEL_PRINTER");
}

void TestDevices::serialSendsExactBytes_data()
{
    // A pseudo-terminal takes only eight data bits and no parity; the parity letters are
    // covered by serialSettings below.
    QTest::addColumn<QString>("settings");
    QTest::newRow("receipt printer") << "9600,N,8,1";
    // Blanks around the fields and a lower-case parity letter must both be accepted.
    QTest::newRow("blanks, lower case, two stop bits") << " 19200 , n , 8 , 2 ";
}

// VARNEL_COM1 maps COM1 to the pseudo-terminal while the store's settings map nothing, and the
// line must receive the receipt bytes unchanged.
void TestDevices::serialSendsExactBytes()
{
    QFETCH(QString, settings);
    PseudoTerminal line;
    QVERIFY(line.isOpen());
    DeviceStore store;
    qputenv("VARNEL_COM1", line.slavePath().toLocal8Bit());

    store.devices()->sendSerial(QStringLiteral("COM1"), settings, receiptBytes);
    QCOMPARE(line.received(), receiptBytes);
}

// Parsing trims blanks and upper-cases the parity letter, as in 'e' to 'E'. Stop bits stay text so
// that 1.5 can be represented.
void TestDevices::serialSettings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("baud");
    QTest::addColumn<QChar>("parity");
    QTest::addColumn<int>("dataBits");
    QTest::addColumn<QString>("stopBits");
    QTest::newRow("receipt printer") << "9600,N,8,1" << 9600 << QChar(u'N') << 8 << "1";
    QTest::newRow("even, seven bits") << "19200,e,7,2" << 19200 << QChar(u'E') << 7 << "2";
    QTest::newRow("odd, one and a half") << " 4800 , O , 5 , 1.5 " << 4800 << QChar(u'O') << 5 << "1.5";
}

void TestDevices::serialSettings()
{
    QFETCH(QString, text);
    const SerialSettings parsed = parseSerialSettings(text);
    QTEST(parsed.baud, "baud");
    QTEST(parsed.parity, "parity");
    QTEST(parsed.dataBits, "dataBits");
    QTEST(parsed.stopBits, "stopBits");
}

// Each row breaks one rule. There must be exactly four fields and a numeric baud above zero.
// Parity X is refused, as are nine data bits and three stop bits.
void TestDevices::badSerialSettingsAreRefused_data()
{
    QTest::addColumn<QString>("settings");
    QTest::newRow("empty") << "";
    QTest::newRow("baud only") << "9600";
    QTest::newRow("three fields") << "9600,N,8";
    QTest::newRow("five fields") << "9600,N,8,1,1";
    QTest::newRow("word for baud") << "fast,N,8,1";
    QTest::newRow("zero baud") << "0,N,8,1";
    QTest::newRow("unknown parity") << "9600,X,8,1";
    QTest::newRow("nine data bits") << "9600,N,9,1";
    QTest::newRow("three stop bits") << "9600,N,8,3";
}

void TestDevices::badSerialSettingsAreRefused()
{
    QFETCH(QString, settings);
    PseudoTerminal line;
    QVERIFY(line.isOpen());
    DeviceStore store({ { QStringLiteral("COM1"), line.slavePath() } });

    // A fresh Devices is built inside the call, so an error thrown while it is created is caught
    // as well.
    const QString error = errorOf([&] { store.devices()->sendSerial(QStringLiteral("COM1"), settings, "x\r\n"); });
    QVERIFY2(error.contains(QStringLiteral("\"%1\" are not valid").arg(settings)), qPrintable(error));
    // Nothing may reach the line, so the settings are checked before any byte is written.
    QCOMPARE(line.received(), QByteArray());
}

void TestDevices::portWritesExactBytesToTerminal()
{
    // Left as a fresh terminal comes (LF turned into CR LF on output): the bell and its CR LF
    // must still arrive as they were sent, and the line's own settings must be left alone.
    PseudoTerminal line;
    QVERIFY(line.isOpen());
    termios before {};
    QCOMPARE(::tcgetattr(line.slave(), &before), 0);
    // Output processing is on, so a plain write would turn each LF into CR LF, add a byte and fail
    // the exact comparison below.
    QVERIFY(before.c_oflag & OPOST);
    DeviceStore store({ { QStringLiteral("COM1"), line.slavePath() } });

    store.devices()->writePort(QStringLiteral("COM1"), QByteArrayLiteral("\x07\r\n"));
    QCOMPARE(line.received(), QByteArrayLiteral("\x07\r\n"));

    termios after {};
    QCOMPARE(::tcgetattr(line.slave(), &after), 0);
    // The output flags must match afterwards, so the write leaves the line's settings as it found
    // them.
    QCOMPARE(after.c_oflag, before.c_oflag);
}

// A port mapped to a regular file appends: the earlier contents stay, and both writes follow in
// order. The second call names the port as lpt1, so port names match regardless of case.
void TestDevices::portAppendsToPlainFile()
{
    DeviceStore probe;
    const QString capture = probe.file(QStringLiteral("lpt1.out"));
    QVERIFY(writeFile(capture, "earlier\r\n"));
    DeviceStore store({ { QStringLiteral("LPT1"), capture } });
    const auto devices = store.devices();

    devices->writePort(QStringLiteral("LPT1"), QByteArrayLiteral("\x07\r\n"));
    devices->writePort(QStringLiteral("lpt1"), receiptBytes);
    QCOMPARE(readFile(capture), QByteArray("earlier\r\n\x07\r\n" + receiptBytes));
}

void TestDevices::unreachablePortsFail_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("target"); // what the port is mapped to, inside the temporary directory
    QTest::addColumn<QStringList>("expected"); // "%path" stands for the mapped path

    QTest::newRow("missing line device") << false << "LPT1"
                                         << "missing/lp0"
                                         << QStringList { "LPT1 (%path)", "could not be opened", "No such file" };
    QTest::newRow("missing serial device") << true << "COM1"
                                           << "missing/ttyS0" << QStringList { "COM1 (%path)", "could not be opened" };
    QTest::newRow("plain file is no serial port")
        << true << "COM1"
        << "plain.txt" << QStringList { "COM1 (%path)", "could not be opened" };
    // Opening a FIFO that nobody reads must fail rather than wait for a reader.
    QTest::newRow("nobody reads the FIFO") << false << "LPT1"
                                           << "fifo" << QStringList { "LPT1 (%path)", "could not be opened" };
    // An empty mapping gives an error that names the port and points at varnel.ini, where the
    // mapping would be set.
    QTest::newRow("port mapped to nothing") << false << "COM1"
                                            << "" << QStringList { "COM1", "varnel.ini" };
    // COM7 is refused as an unknown port name even though COM1 and LPT1 are both mapped.
    QTest::newRow("unknown port") << false << "COM7"
                                  << "plain.txt" << QStringList { "no printer port named COM7" };
}

void TestDevices::unreachablePortsFail()
{
    QFETCH(bool, serial);
    QFETCH(QString, port);
    QFETCH(QString, target);
    QFETCH(QStringList, expected);

    DeviceStore probe;
    // An empty target leaves both ports unmapped; otherwise COM1 and LPT1 point at the same path
    // inside the probe's temporary directory.
    const QString path = target.isEmpty() ? QString() : probe.file(target);
    if (target == u"plain.txt")
        QVERIFY(writeFile(path, "kept"));
    if (target == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    DeviceStore store({ { QStringLiteral("COM1"), path }, { QStringLiteral("LPT1"), path } });

    const QString error = errorOf([&] {
        if (serial)
            store.devices()->sendSerial(port, QStringLiteral("9600,N,8,1"), "x\r\n");
        else
            store.devices()->writePort(port, "x\r\n");
    });
    // part is taken by value, so replace can substitute the path without changing expected.
    for (QString part : expected)
        QVERIFY2(error.contains(part.replace(QLatin1String("%path"), path)), qPrintable(error));
    // A refused plain file keeps its contents, and the attempt does not create a missing device
    // path.
    if (target == u"plain.txt")
        QCOMPARE(readFile(path), QByteArray("kept"));
    if (target.startsWith(u"missing"))
        QVERIFY(!QFile::exists(path));
}

void TestDevices::stalledPortGivesUp()
{
    // A reader that never reads: the pipe fills and the write must give up, not hang.
    DeviceStore probe;
    const QString fifo = probe.file(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // With the read end open, a writer can open the FIFO. Because nothing ever reads, the
    // 4,194,304-byte write fills the pipe buffer and must end in an error instead of blocking.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    DeviceStore store({ { QStringLiteral("LPT1"), fifo } });

    const QString error
        = errorOf([&] { store.devices()->writePort(QStringLiteral("LPT1"), QByteArray(4 * 1024 * 1024, 'x')); });
    ::close(reader);
    QVERIFY2(error.contains(QStringLiteral("LPT1 (%1) did not take the printout").arg(fifo)), qPrintable(error));
}

// A printer target ending in .PDF, in upper case here, prints into that file. Two heading lines
// plus 150 item lines, 152 in all, must break onto more than one page.
void TestDevices::printsIntoPdf()
{
    DeviceStore probe;
    const QString pdf = probe.file(QStringLiteral("receipt.PDF"));
    DeviceStore store({ { QStringLiteral("printer"), pdf } });

    QList<PrinterLine> lines { { QStringLiteral("Varnel Hardware"), QStringLiteral("Courier"), 14 },
        { QStringLiteral("1 Main St  Springfield"), QStringLiteral("Courier"), 7 } };
    // Enough lines for a second page.
    for (int i = 0; i < 150; ++i)
        lines.append({ QStringLiteral("1  WIDGET %1\t2.50").arg(i), QStringLiteral("Courier"), 9 });
    store.devices()->printDocument(lines);

    const QByteArray bytes = readFile(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    // How many lines fit a page depends on the paper size and the font the system substitutes
    // for Courier, so only the break itself is checked: more than one page, yet far fewer pages
    // than lines.
    const int pages = int(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    QVERIFY2(pages >= 2 && pages <= 4, qPrintable(QString::number(pages)));
}

// An unknown printer name and a PDF path in a folder that does not exist must both fail with a
// message naming them.
void TestDevices::printerErrors_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unknown printer") << "varnel-no-such-printer"
                                     << "\"varnel-no-such-printer\" is not set up";
    QTest::newRow("PDF in a missing folder") << "%dir/missing/out.pdf"
                                             << "%dir/missing/out.pdf";
}

void TestDevices::printerErrors()
{
    QFETCH(QString, target);
    QFETCH(QString, expected);
    QTemporaryDir tmp;
    // replace changes target in place, so the environment gets the substituted path; expected is
    // substituted the same way before the comparison.
    qputenv("VARNEL_PRINTER", target.replace(QLatin1String("%dir"), tmp.path()).toLocal8Bit());
    DeviceStore store;

    const QString error = errorOf([&] {
        store.devices()->printDocument({ { QStringLiteral("x"), QStringLiteral("Courier"), 9 } });
    });
    QVERIFY2(error.contains(expected.replace(QLatin1String("%dir"), tmp.path())), qPrintable(error));
}

// Tab stops fall every eight columns. In "ab\tc", the tab after two characters becomes six blanks,
// reaching column 8. A tab already on a stop, after eight characters, moves a full eight to column
// 16, and "a\t\tb" gives 7 + 8 = 15 blanks.
void TestDevices::expandTabs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expanded");
    QTest::newRow("no tab") << "1  WIDGET"
                            << "1  WIDGET";
    QTest::newRow("leading tab") << "\t2.50"
                                 << "        2.50";
    QTest::newRow("mid cell") << "ab\tc"
                              << "ab      c";
    QTest::newRow("on a stop") << "12345678\tx"
                               << "12345678        x";
    QTest::newRow("two tabs") << "a\t\tb"
                              << "a               b";
}

void TestDevices::expandTabs()
{
    QFETCH(QString, text);
    QFETCH(QString, expanded);
    QCOMPARE(varnel::expandTabs(text), expanded);
}

// RecordingDevices keeps each call in calls with its kind and arguments. Once failWith is set,
// every call throws that text as a DeviceError and is not recorded, so the count stays at three.
void TestDevices::recordingDevices()
{
    RecordingDevices devices;
    devices.writePort(QStringLiteral("COM1"), "\x07\r\n");
    devices.sendSerial(QStringLiteral("COM1"), QStringLiteral("9600,N,8,1"), "Varnel\r\n");
    devices.printDocument({ { QStringLiteral("Varnel"), QStringLiteral("Courier"), 14 } });

    QCOMPARE(devices.calls.size(), 3);
    QCOMPARE(devices.calls[0].kind, RecordingDevices::Call::Port);
    QCOMPARE(devices.calls[0].bytes, QByteArray("\x07\r\n"));
    QCOMPARE(devices.calls[1].kind, RecordingDevices::Call::Serial);
    QCOMPARE(devices.calls[1].settings, QStringLiteral("9600,N,8,1"));
    QCOMPARE(devices.calls[1].bytes, QByteArray("Varnel\r\n"));
    QCOMPARE(devices.calls[2].kind, RecordingDevices::Call::Document);
    QCOMPARE(devices.calls[2].lines.size(), 1);
    QCOMPARE(devices.calls[2].lines[0].pointSize, 14);

    devices.failWith = QStringLiteral("The printer port COM1 (/dev/ttyS0) could not be opened");
    QCOMPARE(errorOf([&] { devices.writePort(QStringLiteral("COM1"), "x"); }), devices.failWith);
    QCOMPARE(errorOf([&] { devices.sendSerial(QStringLiteral("COM1"), QStringLiteral("9600,N,8,1"), "x"); }),
        devices.failWith);
    QCOMPARE(errorOf([&] { devices.printDocument({}); }), devices.failWith);
    QCOMPARE(devices.calls.size(), 3);
}

// Only the exact word Parallel chooses parallel. Any other text, including a different case, a
// trailing blank or an empty company field, falls back to serial.
void TestDevices::printerChoice_data()
{
    QTest::addColumn<QString>("prtType");
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Parallel") << "Parallel" << true << "Parallel";
    QTest::newRow("Serial") << "Serial" << false << "Serial";
    QTest::newRow("other case is serial") << "parallel" << false << "Serial";
    QTest::newRow("blank after the word is serial") << "Parallel " << false << "Serial";
    QTest::newRow("no company record") << "" << false << "Serial";
}

void TestDevices::printerChoice()
{
    QFETCH(QString, prtType);
    QFETCH(bool, parallel);
    const PrinterChoice choice = printerChoiceOf(prtType);
    QCOMPARE(choice == PrinterChoice::Parallel, parallel);
    QTEST(printerWord(choice), "stored");
    // The word stored for a choice reads back as the same choice.
    QCOMPARE(printerChoiceOf(printerWord(choice)), choice);
}

// Unlike QTEST_GUILESS_MAIN, QTEST_MAIN starts a GUI application object for the document-printing
// tests.
QTEST_MAIN(TestDevices)
#include "test_devices.moc"
