/*
 * Drives the command-line front end in-process and checks what each command says and returns.
 * run() parses the arguments, runs the command with its output, error and status texts captured,
 * and hands all of them back with the exit code. The tests check three things. Usage mistakes end
 * with ExitUsage and the usage text. Failures at run time end with ExitFailed, give an exact
 * message and leave Inventory empty. A parts file and a sales export go through the import and
 * export verbs, including a dry run and a second import of the same file.
 */
#include "app/cli.h"
#include "data/database.h"
#include "support/temp_store.h"
#include "transfer_fixture.h"

#include <QtTest>

using namespace varnel;
using varnel::test::scalar;
using varnel::test::TempStore;

namespace {

// What one command left behind: the exit code, everything written to the output and error streams,
// and each status text in the order it came. The code stays -1 until runCommand returns.
struct Run {
    int code = -1;
    QString out;
    QString err;
    // Filled by the status callback; the import test expects an empty text last and a progress
    // text among them.
    QStringList statuses;
};

// The word varnel goes before the arguments so the parser sees a whole command line, and the two
// QTextStreams write into the Run's own strings.
Run run(const QStringList& args)
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = runCommand(parseCommandLine(QStringList { QStringLiteral("varnel") } + args), out, err, {},
        [&r](const QString& text) { r.statuses << text; });
    return r;
}

} // namespace

class TestTransferCli : public QObject {
    Q_OBJECT
private slots:
    void commandLineMistakes_data();
    void commandLineMistakes();
    void failuresExitNonZeroWithAMessage_data();
    void failuresExitNonZeroWithAMessage();
    void importThenExportThroughTheVerbs();
};

// Mistakes on the command line are said before any store is touched.
void TestTransferCli::commandLineMistakes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said");
    // Each row pairs the arguments with the first sentence of the message; the usage text after it
    // is not compared.
    QTest::newRow("nothing to import") << QStringList { "import" }
                                       << "import needs what to import (parts or customers) and a FILE.";
    QTest::newRow("unknown kind") << QStringList { "import", "employees", "e.csv" }
                                  << "import takes parts or customers, not employees.";
    // Export accepts sales but import refuses them, so the message names sales as a wrong kind
    // here.
    QTest::newRow("sales cannot come in")
        << QStringList { "import", "sales", "s.csv" } << "import takes parts or customers, not sales.";
    QTest::newRow("no file") << QStringList { "export", "parts" } << "export parts needs a FILE.";
    QTest::newRow("unknown export") << QStringList { "export", "stock", "s.csv" }
                                    << "export takes parts, customers or sales, not stock.";
    // One more file name than export takes is refused as an unexpected argument.
    QTest::newRow("one file too many") << QStringList { "export", "parts", "a.csv", "b.csv" }
                                       << "Unexpected argument b.csv.";
    QTest::newRow("dry run of an export")
        << QStringList { "export", "parts", "p.csv", "--dry-run" } << "--dry-run belongs to import only.";
    QTest::newRow("dates on parts") << QStringList { "export", "parts", "p.csv", "--from", "01/01/25" }
                                    << "--from and --to belong to report and export sales only.";
    // The file's ending picks the format: parts take only .csv, while sales take .csv or .xlsx,
    // and any other ending is refused.
    QTest::newRow("parts as a spreadsheet")
        << QStringList { "export", "parts", "p.xlsx" } << "Parts are written as CSV; name a file ending in .csv.";
    QTest::newRow("unknown file type") << QStringList { "export", "sales", "s.ods" }
                                       << "s.ods ends in neither .csv nor .xlsx; the ending says which kind of file "
                                          "to write.";
    // --dry-run is refused on backup just as on export.
    QTest::newRow("dry run elsewhere") << QStringList { "backup", "b.db", "--dry-run" }
                                       << "--dry-run belongs to import only.";
}

void TestTransferCli::commandLineMistakes()
{
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    const Run r = run(args);
    QCOMPARE(r.code, ExitUsage);
    // A usage mistake writes the reason, a blank line and then the usage text to the error stream,
    // and nothing to the output stream.
    QVERIFY2(r.err.startsWith(said + QStringLiteral("\n\nUsage:")), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

void TestTransferCli::failuresExitNonZeroWithAMessage_data()
{
    QTest::addColumn<QStringList>("args"); // %1: the store, %2: a scratch folder
    QTest::addColumn<QString>("said");
    // A missing file in an existing store; --home names the store in every row that needs one.
    QTest::newRow("missing file") << QStringList { "import", "parts", "%2/missing.csv", "--home", "%1" }
                                  << "There is no file %2/missing.csv; nothing was stored.\n";
    // --home points at the scratch folder, which holds files but no store.
    QTest::newRow("no store") << QStringList { "import", "parts", "%2/parts.csv", "--home", "%2" }
                              << "There is no store in %2; nothing was stored.\n";
    QTest::newRow("bad line") << QStringList { "import", "parts", "%2/bad.csv", "--home", "%1" }
                              << "Line 3, PartPrice: \"1.2.3\" is not an amount from 0 to 99,999,999.99, such as "
                                 "20.00 or 1,234.50\n1 line of the file is wrong, so nothing was stored.\n";
    QTest::newRow("export without a store") << QStringList { "export", "sales", "%2/s.xlsx", "--home", "%2" }
                                            << "There is no store in %2; nothing was written.\n";
    QTest::newRow("export into a missing folder") << QStringList { "export", "customers", "%2/no/c.csv", "--home",
        "%1" } << "%2/no/c.csv was not written: No such file or directory\n";
    // 13 is no month in mm/dd/yy; this row gives no --home and still expects only the date
    // message.
    QTest::newRow("a date that is none") << QStringList { "export", "sales", "%2/s.csv", "--from", "13/01/25" }
                                         << "--from 13/01/25 is no date; write it as mm/dd/yy.\n";
    // Both dates are valid but out of order: February 1 comes after January 1.
    QTest::newRow("from after to") << QStringList { "export", "sales", "%2/s.csv", "--from", "02/01/25", "--to",
        "01/01/25", "--home", "%1" }
                                   << "--from is after --to; give the first day first.\n";
}

void TestTransferCli::failuresExitNonZeroWithAMessage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    TempStore store;
    QTemporaryDir tmp;
    // Both input files are written for every row; only the rows that name them read them.
    test::writeFile(tmp, QStringLiteral("parts.csv"), "PartNo,PartDescp,PartPrice,PartCost\nA,Anchor,1,1\n");
    test::writeFile(
        tmp, QStringLiteral("bad.csv"), "PartNo,PartDescp,PartPrice,PartCost\nA,Anchor,1,1\nB,Bolt,1.2.3,1\n");
    // fill puts the real paths in, %1 for the store and %2 for the scratch folder, both in the
    // arguments and in the expected message, so each comparison is exact.
    const auto fill = [&](QString text) {
        return text.replace(QStringLiteral("%1"), store.path()).replace(QStringLiteral("%2"), tmp.path());
    };
    for (QString& a : args)
        a = fill(a);
    const Run r = run(args);
    QCOMPARE(r.code, ExitFailed);
    QCOMPARE(r.err, fill(said));
    // Whatever the failure, the store made here holds no parts afterwards; in rows whose --home is
    // the scratch folder it was never touched.
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Inventory"), 0);
}

void TestTransferCli::importThenExportThroughTheVerbs()
{
    TempStore store;
    QTemporaryDir tmp;
    // Three lines: the heading and two parts, A with 3 received and B with an empty ReceiveQty.
    const QString parts = test::writeFile(tmp, QStringLiteral("parts.csv"),
        "PartNo,PartDescp,PartPrice,PartCost,ReceiveQty\nA,Anchor,1,1,3\nB,Bolt,2,1,\n");
    const QString home = store.path();

    // A dry run reads, checks and reports the file, but the store stays empty.
    Run r = run({ "import", "parts", parts, "--home", home, "--dry-run" });
    QCOMPARE(r.code, ExitOk);
    QCOMPARE(r.out,
        QStringLiteral("Read 3 lines of %1.\nChecked 2 parts: no line is wrong. Nothing was stored "
                       "(--dry-run).\n")
            .arg(parts));
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Inventory"), 0);

    r = run({ "import", "parts", parts, "--home", home });
    QCOMPARE(r.code, ExitOk);
    // Only A gives a quantity, hence 1 of them with stock received.
    QCOMPARE(r.out, QStringLiteral("Read 3 lines of %1.\nStored 2 parts, 1 of them with stock received.\n").arg(parts));
    // The status texts end with an empty one, and a progress text reaching 2 of 2 is among them.
    QVERIFY(!r.statuses.isEmpty());
    QCOMPARE(r.statuses.last(), QString());
    QVERIFY(r.statuses.contains(QStringLiteral("Storing 2 of 2 (100%)")));
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Inventory"), 2);

    // The same file again: both part numbers are the store's now.
    r = run({ "import", "parts", parts, "--home", home });
    QCOMPARE(r.code, ExitFailed);
    // Both lines now clash with stored part numbers, so both are counted wrong and nothing more is
    // stored.
    QVERIFY2(
        r.err.endsWith(QStringLiteral("2 lines of the file are wrong, so nothing was stored.\n")), qPrintable(r.err));

    test::addTwoDaysOfSales(store.db());
    const QString xlsx = tmp.filePath(QStringLiteral("march.xlsx"));
    // --to is written without slashes as 030125 and is taken as the same day as 03/01/25; that
    // first day holds the three sales lines counted in the output.
    r = run({ "export", "sales", xlsx, "--from", "03/01/25", "--to", "030125", "--home", home });
    QCOMPARE(r.code, ExitOk);
    QCOMPARE(r.out, QStringLiteral("Wrote 3 sales lines to %1.\n").arg(xlsx));
    // An .xlsx file is a zip archive, which begins with the bytes PK.
    QVERIFY(test::readFile(xlsx).startsWith("PK"));
}

QTEST_GUILESS_MAIN(TestTransferCli)
#include "test_transfer_cli.moc"
