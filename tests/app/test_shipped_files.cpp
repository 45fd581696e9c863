// The files the program ships beside itself, as the build lays them out and as a store gets them.
#include "app/store_files.h"
#include "core/shipped_files.h"
#include "data/store.h"
#include "temp_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace varnel;

namespace {

// A fixed marker instead of empty bytes, so an unreadable shipped file does not pass against an
// empty source file.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

} // namespace

class TestShippedFiles : public QObject {
    Q_OBJECT

private slots:
    void foundBesideTheProgramWhereverItStarts();
    void sourceFilesAreShippedInPlace_data();
    void sourceFilesAreShippedInPlace();
    void storeGetsACopyAndKeepsItsOwnEdits();
};

void TestShippedFiles::foundBesideTheProgramWhereverItStarts()
{
    // share/varnel beside the program's own folder, with the .. step cleaned away.
    const QString expected
        = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/varnel"));
    QCOMPARE(shippedFolder(), expected);
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    // Another working directory must give the same answer, since the path is built from where the
    // program lies.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    const QString fromElsewhere = shippedFolder();
    // Restored before comparing, so a failing compare cannot leave the working directory changed
    // for later tests.
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(fromElsewhere, expected);
    QCOMPARE(shippedFile(QStringLiteral("store/help/index.html")), expected + QStringLiteral("/store/help/index.html"));
}

// Each file of the source's resources folder is shipped, unchanged, in its place.
void TestShippedFiles::sourceFilesAreShippedInPlace_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("place");
    const QDir resources(QStringLiteral(VARNEL_SOURCE_RESOURCES));
    QTest::newRow("logo") << resources.filePath(QStringLiteral("varnellogo.jpg")) << "varnellogo.jpg";
    QTest::newRow("default picture") << resources.filePath(QStringLiteral("defaultPic.jpg"))
                                     << "store/EmpPics/defaultPic.jpg";
    // One row per help page and per report file; help pages go under store/help, reports straight
    // into store.
    for (const QString& page : QDir(resources.filePath(QStringLiteral("help"))).entryList(QDir::Files))
        QTest::newRow(qPrintable(page)) << resources.filePath(QStringLiteral("help/") + page)
                                        << QStringLiteral("store/help/") + page;
    for (const QString& report : QDir(resources.filePath(QStringLiteral("reports"))).entryList(QDir::Files))
        QTest::newRow(qPrintable(report))
            << resources.filePath(QStringLiteral("reports/") + report) << QStringLiteral("store/") + report;
}

void TestShippedFiles::sourceFilesAreShippedInPlace()
{
    QFETCH(QString, source);
    QFETCH(QString, place);
    QCOMPARE(contents(shippedFile(place)), contents(source));
}

void TestShippedFiles::storeGetsACopyAndKeepsItsOwnEdits()
{
    test::TempStore store;
    QFile own(store.dir().helpPath());
    QVERIFY(QDir().mkpath(QFileInfo(own).absolutePath()));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("the store's own page");
    own.close();

    // An empty list is expected back, and the index the store wrote must be left as it was.
    QCOMPARE(installShippedFiles(store.dir()), QStringList());
    QCOMPARE(contents(store.dir().helpPath()), QByteArray("the store's own page"));
    const QDir shipped(shippedFile(QStringLiteral("store")));
    QDirIterator it(shipped.path(), QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        const QString place = shipped.relativeFilePath(file);
        // Every other shipped file must be copied byte for byte to the same relative place in the
        // store.
        if (place != QLatin1String("help/index.html"))
            QCOMPARE(contents(store.dir().file(place)), contents(file));
        ++files;
    }
    // More than twenty shipped files are expected under store.
    QVERIFY(files > 20);
}

QTEST_GUILESS_MAIN(TestShippedFiles)
#include "test_shipped_files.moc"
