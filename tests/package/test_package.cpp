// The Debian package as a store would install it: made by the package_build fixture (cpack) on
// this build tree.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Holds the outcome of one program run. code stays -1 when the program timed out or did not exit
// normally, for example after a crash.
struct Ran {
    int code = -1;
    QString out;
    QString err;
};

// Runs a program to its end, with the environment given (the test's own when empty).
Ran run(const QString& program, const QStringList& args, const QProcessEnvironment& env = {},
    const QString& workingDir = {})
{
    QProcess p;
    // An empty environment means the child inherits the test's own environment.
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(program, args);
    Ran r;
    // The wait is 120 seconds. On timeout the process is killed and then waited on again before
    // returning, with only err set.
    if (!p.waitForFinished(120000)) {
        r.err = QStringLiteral("%1 did not finish: %2").arg(program, p.errorString());
        p.kill();
        p.waitForFinished();
        return r;
    }
    // A crash yields -1 whatever exitCode() would report.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

QString packageFile()
{
    const QDir dir(QStringLiteral(VARNEL_PACKAGE_DIR));
    const QStringList debs = dir.entryList({ QStringLiteral("varnel_" VARNEL_PACKAGE_VERSION "_*.deb") }, QDir::Files);
    // Exactly one varnel_<version>_*.deb must match; none or several give an empty path, which
    // initTestCase reports.
    return debs.size() == 1 ? dir.filePath(debs.first()) : QString();
}

// The paths of the package's files ("usr/bin/varnel"), from dpkg-deb -c.
QStringList packagedFiles(const QString& deb)
{
    const Ran r = run(QStringLiteral("dpkg-deb"), { QStringLiteral("-c"), deb });
    QStringList files;
    for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // In dpkg-deb -c output, only entries whose mode starts with '-' are regular files.
        if (!line.startsWith(QLatin1Char('-')))
            continue; // folders and links
        // "-rw-r--r-- root/root  1234 2026-03-31 18:15 ./usr/share/varnel/store/Sales Tax.rpt"
        const qsizetype at = line.indexOf(QStringLiteral(" ./"));
        // The path is taken after " ./", so names containing blanks, such as "Sales Tax.rpt", keep
        // them. A line without " ./" is skipped.
        if (at >= 0)
            files << line.mid(at + 3);
    }
    return files;
}

// A program run from the package must not lean on a display, the test's platform setting or the
// build tree's own store variables.
QProcessEnvironment bareEnvironment()
{
    // The environment starts from the full system environment with four variables removed. It is
    // never empty, so run() always applies it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "VARNEL_HOME" })
        env.remove(QString::fromLatin1(name));
    return env;
}

} // namespace

class TestPackage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void holdsItsFiles_data();
    void holdsItsFiles();
    void shipsEveryShippedFile();
    void declaresItsVersionAndLibraries();
    void extractedProgramAnswers();
    void extractedProgramUsesItsOwnShippedFiles();
    void manualPageIsTheProgramsHelp();
    void menuEntryStartsTheProgramWithItsIcon();

private:
    // m_deb is set by initTestCase and is used by every later slot to list or query the package.
    QString m_deb;
    // The extracted tree lives as long as the test object, and all slots read the same extraction.
    QTemporaryDir m_root; // the package extracted
    QString program() const { return m_root.filePath(QStringLiteral("usr/bin/varnel")); }
};

// QTest runs this before any other slot. If it finds no single package or the dpkg-deb -x
// extraction fails, it stops the whole test case.
void TestPackage::initTestCase()
{
    m_deb = packageFile();
    QVERIFY2(!m_deb.isEmpty(),
        "package_build left no single varnel_" VARNEL_PACKAGE_VERSION "_*.deb in " VARNEL_PACKAGE_DIR);
    QVERIFY(m_root.isValid());
    const Ran x = run(QStringLiteral("dpkg-deb"), { QStringLiteral("-x"), m_deb, m_root.path() });
    QVERIFY2(x.code == 0, qPrintable(x.err));
}

void TestPackage::holdsItsFiles_data()
{
    QTest::addColumn<QString>("path");
    // Each path becomes a row named by that path, so a failure names the missing file.
    for (const char* path :
        { "usr/bin/varnel", "usr/share/varnel/varnellogo.jpg", "usr/share/varnel/store/EmpPics/defaultPic.jpg",
            "usr/share/varnel/store/help/index.html", "usr/share/varnel/store/help/cash_register.html",
            "usr/share/varnel/store/help/style.css", "usr/share/varnel/store/salesreport.rpt",
            "usr/share/varnel/store/Sales Tax.rpt", "usr/share/applications/varnel.desktop",
            "usr/share/icons/hicolor/scalable/apps/varnel.svg", "usr/share/man/man1/varnel.1.gz" })
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestPackage::holdsItsFiles()
{
    QFETCH(QString, path);
    // The package contents are listed again for each row.
    QVERIFY2(packagedFiles(m_deb).contains(path), qPrintable(path + QStringLiteral(" is not in ") + m_deb));
}

// Whatever the build ships beside its program, the package ships too, byte for byte.
void TestPackage::shipsEveryShippedFile()
{
    const QStringList packaged = packagedFiles(m_deb);
    const QDir built(QStringLiteral(VARNEL_SHARE_IN_BUILD));
    QDirIterator it(built.path(), QDir::Files, QDirIterator::Subdirectories);
    int count = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        // A built file is mapped to its packaged place: <share in build>/store/Sales Tax.rpt
        // becomes usr/share/varnel/store/Sales Tax.rpt.
        const QString place = QStringLiteral("usr/share/varnel/") + built.relativeFilePath(file);
        QVERIFY2(packaged.contains(place), qPrintable(place));
        QFile a(file), b(m_root.filePath(place));
        // Each file is compared with the extracted copy under m_root, not with the .deb listing.
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QVERIFY2(a.readAll() == b.readAll(), qPrintable(place));
        ++count;
    }
    // More than 20 files guards against an empty or wrong build share directory passing with
    // nothing compared.
    QVERIFY(count > 20);
    // Equal counts mean the package holds nothing under usr/share/varnel/ that the build lacks.
    QCOMPARE(packaged.filter(QRegularExpression(QStringLiteral("^usr/share/varnel/"))).size(), count);
}

void TestPackage::declaresItsVersionAndLibraries()
{
    // dpkg-deb -f prints each named control field as a "Field: value" line.
    const Ran f = run(QStringLiteral("dpkg-deb"),
        { QStringLiteral("-f"), m_deb, QStringLiteral("Package"), QStringLiteral("Version"),
            QStringLiteral("Depends") });
    QCOMPARE(f.code, 0);
    QVERIFY2(f.out.contains(QStringLiteral("Package: varnel\n")), qPrintable(f.out));
    QVERIFY2(f.out.contains(QStringLiteral("Version: " VARNEL_PACKAGE_VERSION "\n")), qPrintable(f.out));
    // Found from the libraries the program links, not written by hand.
    for (const char* library : { "libqt6widgets6", "libqt6printsupport6", "libqt6serialport6", "libsqlcipher",
             "libsodium", "libzint", "libqt6pdf6", "libc6" })
        QVERIFY2(f.out.contains(QLatin1String(library)),
            qPrintable(QLatin1String(library) + QStringLiteral(" in ") + f.out));
}

void TestPackage::extractedProgramAnswers()
{
    // The program runs from an empty temporary directory, so it cannot find its files through the
    // working directory.
    QTemporaryDir elsewhere;
    const Ran version = run(program(), { QStringLiteral("--version") }, bareEnvironment(), elsewhere.path());
    QCOMPARE(version.code, 0);
    QCOMPARE(version.out, QStringLiteral("Varnel Store Front " VARNEL_PACKAGE_VERSION "\n"));

    const Ran help = run(program(), { QStringLiteral("--help") }, bareEnvironment(), elsewhere.path());
    QCOMPARE(help.code, 0);
    QVERIFY2(help.out.startsWith(QStringLiteral("Usage:\n")), qPrintable(help.out));
    QVERIFY(help.out.contains(QStringLiteral("varnel demo [--home DIR]")));

    // A command it does not know is said, without a display, with a status that is not zero.
    const Ran wrong = run(program(), { QStringLiteral("sell") }, bareEnvironment(), elsewhere.path());
    // An unknown command must exit with status 2 and print its message on standard error.
    QCOMPARE(wrong.code, 2);
    QVERIFY2(wrong.err.startsWith(QStringLiteral("Unknown command sell.")), qPrintable(wrong.err));
}

// The extracted program makes a store from the files beside it, wherever it is started from: a
// mark put into its own copy of a help page shows up in the new store.
void TestPackage::extractedProgramUsesItsOwnShippedFiles()
{
    // This appends a marker to the extracted copy. QTest runs slots in declared order, so
    // shipsEveryShippedFile has already compared this file unmodified.
    const QString page = m_root.filePath(QStringLiteral("usr/share/varnel/store/help/store_front.html"));
    QFile shipped(page);
    QVERIFY(shipped.open(QIODevice::Append));
    shipped.write("<!-- extracted -->\n");
    shipped.close();

    QTemporaryDir home, elsewhere;
    const QString store = home.filePath(QStringLiteral("shop"));
    const Ran demo = run(
        program(), { QStringLiteral("demo"), QStringLiteral("--home"), store }, bareEnvironment(), elsewhere.path());
    QVERIFY2(demo.code == 0, qPrintable(demo.out + demo.err));
    QFile copy(QDir(store).filePath(QStringLiteral("help/store_front.html")));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The marker at the end proves the new store copied the page from the extracted tree.
    QVERIFY(copy.readAll().endsWith("<!-- extracted -->\n"));
    for (const char* file : { "help/index.html", "EmpPics/defaultPic.jpg", "Sales Tax.rpt", "pos-e.mdb" })
        QVERIFY2(QFile::exists(QDir(store).filePath(QLatin1String(file))), file);
    // The starting directory must stay empty, so the program wrote nothing where it was started.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestPackage::manualPageIsTheProgramsHelp()
{
    // gzip -dc writes the decompressed manual page to standard output.
    const Ran page = run(QStringLiteral("gzip"),
        { QStringLiteral("-dc"), m_root.filePath(QStringLiteral("usr/share/man/man1/varnel.1.gz")) });
    QCOMPARE(page.code, 0);
    QVERIFY2(page.out.startsWith(QStringLiteral(".TH VARNEL 1 \"\" \"Varnel Store Front " VARNEL_PACKAGE_VERSION "\"")),
        qPrintable(page.out.left(200)));
    // Every line of the usage, as roff writes its minus signs.
    const Ran help = run(program(), { QStringLiteral("--help") }, bareEnvironment());
    // mid(1) drops the first line, "Usage:", leaving the lines the page must repeat.
    const QStringList lines = help.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
    QVERIFY(lines.size() > 10);
    for (QString line : lines) {
        // roff escapes each minus sign, so "--home" is looked for as "\-\-home".
        line.replace(QLatin1Char('-'), QStringLiteral("\\-"));
        QVERIFY2(page.out.contains(line), qPrintable(line));
    }
}

// The desktop's menu finds the entry, starts the packaged program by its name and shows the
// packaged icon.
void TestPackage::menuEntryStartsTheProgramWithItsIcon()
{
    QFile entry(m_root.filePath(QStringLiteral("usr/share/applications/varnel.desktop")));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
    // The lambda returns the text after "Key=" only when exactly one line starts with it. A
    // missing or repeated key gives empty text, which fails the comparisons below.
    const auto value = [&lines](const QString& key) {
        const QStringList found = lines.filter(QRegularExpression(QLatin1Char('^') + key + QLatin1Char('=')));
        return found.size() == 1 ? found.first().mid(key.size() + 1) : QString();
    };
    QCOMPARE(value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(value(QStringLiteral("Name")), QStringLiteral("Varnel Store Front"));
    QCOMPARE(value(QStringLiteral("Terminal")), QStringLiteral("false"));
    const QString exec = value(QStringLiteral("Exec"));
    // Exec must be a bare name of an executable in the extracted usr/bin, such as varnel.
    QVERIFY(QFileInfo(m_root.filePath(QStringLiteral("usr/bin/") + exec)).isExecutable());
    const QString icon = value(QStringLiteral("Icon"));
    QVERIFY(!icon.isEmpty());
    // Icon is a bare name that must match a scalable SVG shipped in the hicolor theme.
    QVERIFY(packagedFiles(m_deb).contains(QStringLiteral("usr/share/icons/hicolor/scalable/apps/%1.svg").arg(icon)));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "test_package.moc"
