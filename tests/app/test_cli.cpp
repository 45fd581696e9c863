/*
 * Tests the command line end to end. parseCommandLine turns the arguments into a Command with a
 * home and an admin password file. runCommand runs it with out and err captured in strings, so
 * each test checks the exit code, which stream got which words, and what the store holds
 * afterwards. Stores are made in temporary directories, either by the init and demo commands or by
 * TempStore. They are checked by opening them and logging in, counting rows or looking for the
 * installed files.
 */
#include "app/cli.h"
#include "app/login_book.h"
#include "app/store_files.h"
#include "data/database.h"
#include "data/store.h"
#include "support/temp_store.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace varnel;
using varnel::test::scalar;
using varnel::test::TempStore;
using Command = CommandLine::Command;

// Registers Command with Qt's meta-type system so it can be a column of a data-driven test.
Q_DECLARE_METATYPE(CommandLine::Command)

namespace {

// Returns the path of the written file, or an empty string when the file could not be opened or
// not all bytes went in; callers check for empty.
QString writeText(const QTemporaryDir& tmp, const QString& name, const QByteArray& bytes)
{
    const QString path = tmp.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Prepends a program name in the place of argv[0], so callers pass only what follows it. out and
// err are collected apart so a test can tell which stream a message went to.
Run run(const QStringList& args)
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = runCommand(parseCommandLine(QStringList { QStringLiteral("varnel") } + args), out, err);
    return r;
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void homeFallsBackToTheEnvironment();
    void passwordFile_data();
    void passwordFile();
    void initMakesAStoreWhoseAdminLogsIn();
    void initRefusesAnExistingStore();
    void initWithoutAUsablePasswordMakesNothing_data();
    void initWithoutAUsablePasswordMakesNothing();
    void demoMakesAStoreWithItsCashier();
    void usageAndErrors();
    void reportCommand_data();
    void reportCommand();
    void barcodeLabelsLeaveTheQueueOnlyOnceWritten();
};

// An empty home in a row means home is not compared. passwordFile is always compared, so an empty
// one means none may be set.
void TestCli::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("passwordFile");

    QTest::newRow("run on a store") << QStringList { "--home", "/srv/shop" } << Command::Run << "/srv/shop"
                                    << "";
    QTest::newRow("run, = form") << QStringList { "--home=/srv/shop" } << Command::Run << "/srv/shop"
                                 << "";
    QTest::newRow("init") << QStringList { "init", "--home", "/srv/shop", "--admin-password-file", "/root/pw" }
                          << Command::Init << "/srv/shop"
                          << "/root/pw";
    // Options may come before the command, and both the = form and the separate-value form are
    // read.
    QTest::newRow("init, options first") << QStringList { "--admin-password-file=/root/pw", "--home", "/s", "init" }
                                         << Command::Init << "/s"
                                         << "/root/pw";
    QTest::newRow("demo") << QStringList { "demo", "--home", "/tmp/d" } << Command::Demo << "/tmp/d"
                          << "";
    QTest::newRow("help") << QStringList { "--help" } << Command::Help << ""
                          << "";
    // -h gives Help even with an init that has no home or password file.
    QTest::newRow("help, short") << QStringList { "init", "-h" } << Command::Help << ""
                                 << "";
    QTest::newRow("version") << QStringList { "--version" } << Command::Version << ""
                             << "";
    QTest::newRow("init needs a password file") << QStringList { "init", "--home", "/s" } << Command::Invalid << ""
                                                << "";
    QTest::newRow("password file belongs to init")
        << QStringList { "demo", "--admin-password-file", "/pw" } << Command::Invalid << ""
        << "";
    // A --home with no value after it and a --home= with an empty value are both refused.
    QTest::newRow("home without a value") << QStringList { "--home" } << Command::Invalid << ""
                                          << "";
    QTest::newRow("empty home") << QStringList { "--home=" } << Command::Invalid << ""
                                << "";
    QTest::newRow("unknown command") << QStringList { "serve" } << Command::Invalid << ""
                                     << "";
    QTest::newRow("unknown option") << QStringList { "--hme", "/s" } << Command::Invalid << ""
                                    << "";
    QTest::newRow("two commands") << QStringList { "init", "demo" } << Command::Invalid << ""
                                  << "";
}

// An error text is present exactly when the command is Invalid.
void TestCli::parse()
{
    QFETCH(QStringList, args);
    QFETCH(Command, command);
    QFETCH(QString, home);
    QFETCH(QString, passwordFile);
    const CommandLine cl = parseCommandLine(QStringList { QStringLiteral("varnel") } + args);
    QCOMPARE(cl.command, command);
    QCOMPARE(cl.error.isEmpty(), command != Command::Invalid);
    if (!home.isEmpty())
        QCOMPARE(cl.home, home);
    QCOMPARE(cl.adminPasswordFile, passwordFile);
}

// VARNEL_HOME is unset before the comparisons, because a failing QCOMPARE returns from the test
// and would otherwise leave it set for the tests that follow.
void TestCli::homeFallsBackToTheEnvironment()
{
    qputenv("VARNEL_HOME", "/srv/from-env");
    const CommandLine cl = parseCommandLine({ QStringLiteral("varnel") });
    qunsetenv("VARNEL_HOME");
    QCOMPARE(cl.command, Command::Run);
    QCOMPARE(cl.home, QStringLiteral("/srv/from-env"));
}

// One trailing newline, LF or CR LF, is stripped; blanks and UTF-8 are kept. A second line, or
// nothing left after the strip, is refused.
void TestCli::passwordFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("password"); // empty: refused
    QTest::newRow("one line") << QByteArray("S3cret pass\n") << "S3cret pass";
    QTest::newRow("CR LF") << QByteArray("S3cret\r\n") << "S3cret";
    QTest::newRow("no newline") << QByteArray("S3cret") << "S3cret";
    QTest::newRow("only one newline is taken") << QByteArray("S3cret\n\n") << "";
    QTest::newRow("two lines") << QByteArray("one\ntwo\n") << "";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("just a newline") << QByteArray("\n") << "";
    QTest::newRow("blanks count") << QByteArray(" x \n") << " x ";
    QTest::newRow("utf-8") << QByteArray("gr\xc3\xbcn\n") << QString::fromUtf8("gr\xc3\xbcn");
}

// A refusal leaves no value and an error naming the file's path; a success leaves the error empty.
void TestCli::passwordFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, password);
    QTemporaryDir tmp;
    const QString path = writeText(tmp, QStringLiteral("pw"), contents);
    QVERIFY(!path.isEmpty());
    QString error;
    const std::optional<QString> read = readPasswordFile(path, error);
    QCOMPARE(read.value_or(QString()), password);
    QCOMPARE(error.isEmpty(), !password.isEmpty());
    if (!password.isEmpty())
        return;
    QVERIFY2(error.contains(path), qPrintable(error));
}

void TestCli::initMakesAStoreWhoseAdminLogsIn()
{
    QTemporaryDir tmp;
    // The written password file ends in a newline, so the test below can check that only the
    // password, without the newline, logs in.
    const QString pw = writeText(tmp, QStringLiteral("pw"), "Shop-2024\n");
    const QString home = tmp.filePath(QStringLiteral("shop"));

    const Run r
        = run({ QStringLiteral("init"), QStringLiteral("--home"), home, QStringLiteral("--admin-password-file"), pw });

    QCOMPARE(r.code, ExitOk);
    QVERIFY(r.err.isEmpty());
    QVERIFY(r.out.contains(home));
    const StoreDir dir(home);
    auto db = openStore(dir);
    QCOMPARE(checkLogin(*db, QStringLiteral("ADMIN"), QStringLiteral("Shop-2024")),
        std::optional<QString>(QStringLiteral("ADMIN")));
    // The password with its newline does not log in: only the trailing newline was dropped.
    QVERIFY(!checkLogin(*db, QStringLiteral("ADMIN"), QStringLiteral("Shop-2024\n")));
    // An empty store for a real shop: no demo parts or customers.
    QCOMPARE(test::scalar(*db, "SELECT COUNT(*) FROM Inventory"), 0);
    QCOMPARE(test::scalar(*db, "SELECT COUNT(*) FROM Customer"), 0);
    // init also installs a non-empty help file and a default picture that loads as an image.
    QVERIFY(QFileInfo(dir.helpPath()).size() > 0);
    QVERIFY(!QImage(dir.defaultPicturePath()).isNull());
}

// A store already in place keeps its admin password and gets no help file, and the error names its
// database file. A demo run on it fails too and adds no parts.
void TestCli::initRefusesAnExistingStore()
{
    TempStore store(TempStore::Kind::Empty, QStringLiteral("old-password"));
    QTemporaryDir tmp;
    const QString pw = writeText(tmp, QStringLiteral("pw"), "new-password\n");

    const Run r = run({ QStringLiteral("init"), QStringLiteral("--home"), store.path(),
        QStringLiteral("--admin-password-file"), pw });

    QCOMPARE(r.code, ExitFailed);
    QVERIFY2(r.err.contains(store.dir().databasePath()), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QVERIFY(checkLogin(store.db(), QStringLiteral("ADMIN"), QStringLiteral("old-password")));
    QVERIFY(!checkLogin(store.db(), QStringLiteral("ADMIN"), QStringLiteral("new-password")));
    QVERIFY(!QFile::exists(store.dir().helpPath()));

    const Run demo = run({ QStringLiteral("demo"), QStringLiteral("--home"), store.path() });
    QCOMPARE(demo.code, ExitFailed);
    QCOMPARE(test::scalar(store.db(), "SELECT COUNT(*) FROM Inventory"), 0);
}

void TestCli::initWithoutAUsablePasswordMakesNothing_data()
{
    QTest::addColumn<QString>("file"); // a name in the temporary directory; "-" for one that does not exist
    QTest::newRow("missing file") << "-";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("a directory") << ".";
}

// The empty file is written for every row; the "." row names the temporary directory itself.
void TestCli::initWithoutAUsablePasswordMakesNothing()
{
    QFETCH(QString, file);
    QTemporaryDir tmp;
    writeText(tmp, QStringLiteral("empty"), QByteArray());
    const QString pw = file == QLatin1String("-") ? tmp.filePath(QStringLiteral("nope")) : tmp.filePath(file);
    const QString home = tmp.filePath(QStringLiteral("shop"));

    const Run r
        = run({ QStringLiteral("init"), QStringLiteral("--home"), home, QStringLiteral("--admin-password-file"), pw });

    QCOMPARE(r.code, ExitFailed);
    // Either the cleaned path or the path as given is accepted, since the "." row's path ends in a
    // dot that cleaning removes.
    QVERIFY2(r.err.contains(QDir::cleanPath(pw)) || r.err.contains(pw), qPrintable(r.err));
    // No database file is made when the password cannot be used.
    QVERIFY(!QFile::exists(StoreDir(home).databasePath()));
}

void TestCli::demoMakesAStoreWithItsCashier()
{
    QTemporaryDir tmp;
    const QString home = tmp.filePath(QStringLiteral("demo"));
    const Run r = run({ QStringLiteral("demo"), QStringLiteral("--home"), home });
    QCOMPARE(r.code, ExitOk);
    auto db = openStore(StoreDir(home));
    QVERIFY(checkLogin(*db, QStringLiteral("ADMIN"), QStringLiteral("admin")));
    // A lower-case name logs in and gives back CASHIER, the name as stored.
    QCOMPARE(checkLogin(*db, QStringLiteral("cashier"), QStringLiteral("cashier")),
        std::optional<QString>(QStringLiteral("CASHIER")));
    QVERIFY(test::scalar(*db, "SELECT COUNT(*) FROM Inventory") > 0);
    QVERIFY(QFile::exists(StoreDir(home).helpPath()));
    QVERIFY(QFile::exists(StoreDir(home).defaultPicturePath()));
}

// Help goes to out with ExitOk. An unknown option goes to err with ExitUsage, and the message
// names the option.
void TestCli::usageAndErrors()
{
    const Run help = run({ QStringLiteral("--help") });
    QCOMPARE(help.code, ExitOk);
    QVERIFY(help.out.contains(QStringLiteral("--admin-password-file")));
    QVERIFY(help.err.isEmpty());

    const Run bad = run({ QStringLiteral("--hme"), QStringLiteral("/s") });
    QCOMPARE(bad.code, ExitUsage);
    QVERIFY(bad.out.isEmpty());
    QVERIFY(bad.err.contains(QStringLiteral("--hme")));
}

void TestCli::reportCommand_data()
{
    QTest::addColumn<QStringList>("args"); // after "report"; the store and the PDF are added
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("words");

    // --list needs no store or PDF, so reportCommand adds neither for it.
    QTest::newRow("list") << QStringList { "--list" } << int(ExitOk) << "sales-tax     Sales Tax Report";
    QTest::newRow("a list") << QStringList { "custlist" } << int(ExitOk) << "Wrote Customer List (1 page)";
    // Dates given as six digits and with slashes are both read.
    QTest::newRow("dated, six digits") << QStringList { "sales-tax", "--from", "030126", "--to", "03/31/26" }
                                       << int(ExitOk) << "Wrote Sales Tax Report By Date";
    QTest::newRow("unknown report") << QStringList { "ledger" } << int(ExitFailed) << "no report called ledger";
    QTest::newRow("half a range") << QStringList { "salesreport", "--from", "03/01/26" } << int(ExitFailed)
                                  << "needs both --from and --to";
    // Month 13 is no date, and the message repeats what was typed.
    QTest::newRow("no date") << QStringList { "salesreport", "--from", "13/45/26", "--to", "03/31/26" }
                             << int(ExitFailed) << "--from 13/45/26 is no date";
    QTest::newRow("backwards") << QStringList { "salesreport", "--from", "04/01/26", "--to", "03/01/26" }
                               << int(ExitFailed) << "is after the end date";
    QTest::newRow("list without dates") << QStringList { "custlist", "--from", "03/01/26", "--to", "03/31/26" }
                                        << int(ExitFailed) << "custlist has no date range";
    QTest::newRow("reprint of a list") << QStringList { "custlist", "--reprint" } << int(ExitFailed)
                                       << "--reprint belongs to the barcode labels only";
}

// words may be in either stream. A PDF exists afterwards exactly when the run succeeded and was
// not a listing.
void TestCli::reportCommand()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, words);
    TempStore store(TempStore::Kind::Demo);
    // An empty result from installShippedFiles counts as success here.
    QVERIFY(installShippedFiles(store.dir()).isEmpty());
    const QString pdf = store.dir().file(QStringLiteral("out.pdf"));
    QStringList full { QStringLiteral("report") };
    full << args;
    if (!args.contains(QStringLiteral("--list")))
        full << QStringLiteral("--home") << store.path() << QStringLiteral("--pdf") << pdf;
    const Run r = run(full);
    QCOMPARE(r.code, code);
    QVERIFY2((r.out + r.err).contains(words), qPrintable(r.out + r.err));
    QCOMPARE(QFile::exists(pdf), code == ExitOk && !args.contains(QStringLiteral("--list")));
}

// Labels are marked printed only after their PDF is written, and --reprint prints again without
// marking.
void TestCli::barcodeLabelsLeaveTheQueueOnlyOnceWritten()
{
    TempStore store;
    QVERIFY(installShippedFiles(store.dir()).isEmpty());
    // Two queued labels; the count below shows both start with Printed = 0.
    store.db().execute("INSERT INTO Barcode (UPCNo, Descp, Location) VALUES ('*0123456789012*', 'Hammer', 'A1'), "
                       "('*4000000001*', 'Card', 'Desk')");
    const QString pdf = store.dir().file(QStringLiteral("labels.pdf"));
    const QStringList args { "report", "barcode", "--home", store.path(), "--pdf" };

    // A file that cannot be written prints nothing and marks nothing.
    Run r = run(args + QStringList { store.dir().file(QStringLiteral("no/such/dir/labels.pdf")) });
    QCOMPARE(r.code, int(ExitFailed));
    // The run that could not write its file left both labels unmarked.
    QCOMPARE(scalar(store.db(), "SELECT COUNT(*) FROM Barcode WHERE Printed = 0"), 2);

    // Written to a usable path, the run marks both labels, so the queue is empty.
    r = run(args + QStringList { pdf });
    QCOMPARE(r.code, int(ExitOk));
    QVERIFY2(r.out.contains(QStringLiteral("Marked 2 labels as printed")), qPrintable(r.out));
    QCOMPARE(scalar(store.db(), "SELECT COUNT(*) FROM Barcode WHERE Printed = 0"), 0);

    QFile::remove(pdf);
    // With the queue empty, a plain run fails with its message and writes no file.
    r = run(args + QStringList { pdf });
    QCOMPARE(r.code, int(ExitFailed));
    QVERIFY2(r.err.contains(QStringLiteral("There are no barcode labels waiting to be printed.")), qPrintable(r.err));
    QVERIFY(!QFile::exists(pdf));

    r = run(args + QStringList { pdf, QStringLiteral("--reprint") });
    QCOMPARE(r.code, int(ExitOk));
    QVERIFY2(r.out.contains(QStringLiteral("Wrote Barcodes (1 page)")), qPrintable(r.out));
    QVERIFY(!r.out.contains(QStringLiteral("Marked")));
}

QTEST_MAIN(TestCli)
#include "test_cli.moc"
