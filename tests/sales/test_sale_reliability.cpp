// A sale is all or nothing even when the program dies in the middle of one, and two counters on
// one store never hand out one receipt number twice. Both run the sale_writer program.

#include "sales_fixture.h"
#include "temp_store.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <algorithm>

using namespace varnel;
using namespace varnel::test;

namespace {

// Matches the three lines per sale that verifySalesWhole checks; its subquery spells 3 out, so
// both must change together.
constexpr int LinesPerSale = 3;

// The process is parented to the caller, so it is freed with it if not deleted; count is the
// number of sales to write, and the kill test passes 0 and expects the writer to keep running
// until killed.
QProcess* startWriter(QObject* parent, const TempStore& store, int count, const QString& transNo)
{
    auto* p = new QProcess(parent);
    p->setProgram(QStringLiteral(SALE_WRITER));
    p->setArguments({ store.path(), QString::number(count), transNo });
    p->start();
    return p;
}

// The receipt numbers the writer reported as committed (complete lines only).
QList<qint64> reportedNumbers(const QByteArray& output)
{
    QList<qint64> numbers;
    const QList<QByteArray> lines = output.split('\n');
    // Stopping one short of the split skips the piece after the last newline: "5\n6\n7" yields 5
    // and 6, and a trailing newline leaves only an empty piece to skip.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) // the part after the last newline is unfinished
        numbers << lines[i].toLongLong();
    return numbers;
}

void verifySalesWhole(Database& db, const QSet<qint64>& reported)
{
    // SQLite's integrity check must report "ok" after the kills.
    QCOMPARE(scalarText(db, "PRAGMA integrity_check"), QStringLiteral("ok"));
    const qint64 sales = scalar(db, "SELECT count(*) FROM Sale");
    QVERIFY(sales > 0);
    // No receipt number appears on two sales.
    QCOMPARE(scalar(db, "SELECT count(DISTINCT ReceiptNo) FROM Sale"), sales);
    QCOMPARE(scalar(db,
                 "SELECT count(*) FROM Sale s WHERE (SELECT count(*) FROM SalesDetail d "
                 "WHERE d.ReceiptNo = s.ReceiptNo) <> 3"),
        0);
    QCOMPARE(scalar(db, "SELECT count(*) FROM SalesDetail"), LinesPerSale * sales);
    QCOMPARE(
        scalar(db, "SELECT count(*) FROM InventoryCount WHERE TransCode = 88 AND SaleQty = 1"), LinesPerSale * sales);
    // The counter must never fall behind a number already stored.
    QVERIFY(scalar(db, "SELECT RecNo FROM ReceiptNo") >= scalar(db, "SELECT max(ReceiptNo) FROM Sale"));
    // Every sale the writer saw committed is there.
    Statement& has = db.prepared("SELECT count(*) FROM Sale WHERE ReceiptNo = ?");
    for (qint64 no : reported) {
        QVERIFY2(has.with(no).scalar() == 1, qPrintable(QStringLiteral("receipt %1 is missing").arg(no)));
    }
}

} // namespace

class TestSaleReliability : public QObject {
    Q_OBJECT

private slots:
    void killedMidSaleLeavesWholeSales()
    {
        TempStore store;
        seedSales(store.db());
        // The seed is logged so that a failing run's kill timings can be replayed.
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("kill moments seeded with %u", seed);
        QRandomGenerator rng(seed);

        QSet<qint64> reported;
        for (int kill = 0; kill < 5; ++kill) {
            QProcess* writer = startWriter(this, store, 0, QStringLiteral("KILL-%1").arg(kill));
            QVERIFY(writer->waitForStarted(10000));
            // The kill is meant to land among sales, not while the program opens the store.
            QVERIFY2(writer->waitForReadyRead(30000), writer->readAllStandardError().constData());
            // bounded excludes the upper bound, so the kill comes 50 to 300 ms later.
            const int ms = int(rng.bounded(50, 301));
            // The writer must still be running when the wait runs out, so the kill interrupts it.
            QVERIFY2(!writer->waitForFinished(ms), writer->readAllStandardError().constData());
            writer->kill();
            QVERIFY(writer->waitForFinished(10000));
            QCOMPARE(writer->exitStatus(), QProcess::CrashExit);
            for (qint64 no : reportedNumbers(writer->readAllStandardOutput()))
                reported.insert(no);
            delete writer;
        }
        // Across the five rounds at least five distinct committed numbers must have been reported.
        QVERIFY(reported.size() >= 5);

        // The store is reopened on a fresh connection to read what survived the kills.
        auto db = store.open();
        verifySalesWhole(*db, reported);
    }

    void twoCountersAtOnce()
    {
        constexpr int SalesEach = 100;
        TempStore store;
        seedSales(store.db());
        QProcess* first = startWriter(this, store, SalesEach, QStringLiteral("ONE-1"));
        QProcess* second = startWriter(this, store, SalesEach, QStringLiteral("TWO-1"));
        // The two writers run at once; each is waited on in turn with a four-minute limit.
        QList<qint64> numbers[2];
        QProcess* writers[2] = { first, second };
        for (int i = 0; i < 2; ++i) {
            QProcess* w = writers[i];
            QVERIFY(w->waitForFinished(240000));
            QVERIFY2(
                w->exitStatus() == QProcess::NormalExit && w->exitCode() == 0, w->readAllStandardError().constData());
            numbers[i] = reportedNumbers(w->readAllStandardOutput());
            QCOMPARE(numbers[i].size(), SalesEach);
            // Each writer reports its numbers in ascending order.
            QVERIFY(std::is_sorted(numbers[i].begin(), numbers[i].end()));
        }
        QSet<qint64> all(numbers[0].begin(), numbers[0].end());
        all.unite(QSet<qint64>(numbers[1].begin(), numbers[1].end()));
        // The 200 numbers reported by the two writers must all differ.
        QCOMPARE(all.size(), 2 * SalesEach);

        auto db = store.open();
        QCOMPARE(scalar(*db, "SELECT count(*) FROM Sale"), 2 * SalesEach);
        QCOMPARE(scalar(*db, "SELECT count(*) FROM Sale WHERE TransNo = 'ONE-1'"), SalesEach);
        // The counter ends at 2 * SalesEach after both writers finish.
        QCOMPARE(scalar(*db, "SELECT RecNo FROM ReceiptNo"), 2 * SalesEach);
        verifySalesWhole(*db, all);
    }
};

QTEST_GUILESS_MAIN(TestSaleReliability)
#include "test_sale_reliability.moc"
