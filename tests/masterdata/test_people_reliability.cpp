// Two back offices adding customers to one store at the same time.
#include "support/temp_store.h"

#include <QProcess>
#include <QSet>
#include <QTest>

using namespace varnel;
using namespace varnel::test;

// Checks that two writer processes adding customers to one store at the same time get distinct
// IDs, and that they leave the customers already stored untouched.
class TestPeopleReliability : public QObject {
    Q_OBJECT

private slots:
    void twoProgramsAddCustomersAtOnce()
    {
        // This is the number of customers each writer is asked to add. The checks below expect 2 *
        // 200 = 400 new rows and 400 reported IDs.
        constexpr int Each = 200;
        TempStore store;
        // Both start from a counter restored below IDs already stored, so their first shown IDs
        // are taken.
        constexpr int Stored = 30;
        // The writers are named Anita and Bob, so their IDs start with ATA and BOB. Seeding
        // ATA-1..ATA-30 and BOB-1..BOB-30 makes the first 30 numbers of each prefix already taken.
        for (int n = 1; n <= Stored; ++n) {
            store.db()
                .prepare("INSERT INTO Customer (CustID, CustName) VALUES (?, 'Old')")
                .with(QStringLiteral("ATA-%1").arg(n))
                .run();
            store.db()
                .prepare("INSERT INTO Customer (CustID, CustName) VALUES (?, 'Old')")
                .with(QStringLiteral("BOB-%1").arg(n))
                .run();
        }
        QProcess writers[2];
        const QString names[2] = { QStringLiteral("Anita"), QStringLiteral("Bob") };
        for (int i = 0; i < 2; ++i) {
            // CUSTOMER_WRITER is a string-literal macro naming the writer program. Its arguments
            // are the store path, how many customers to add and the customer name.
            writers[i].setProgram(QStringLiteral(CUSTOMER_WRITER));
            writers[i].setArguments({ store.path(), QString::number(Each), names[i] });
            // Both writers are started before either is waited on, so their inserts can overlap.
            writers[i].start();
        }
        QSet<QString> reported;
        for (QProcess& w : writers) {
            QVERIFY(w.waitForFinished(240000));
            QVERIFY2(w.exitCode() == 0, w.readAllStandardError().constData());
            // Each non-empty line of output is taken as one reported ID. The set collapses
            // duplicates, so the size check below fails if the two writers reported the same ID.
            const QList<QByteArray> lines = w.readAllStandardOutput().split('\n');
            for (const QByteArray& line : lines) {
                if (!line.isEmpty())
                    reported.insert(QString::fromLatin1(line));
            }
        }
        QCOMPARE(reported.size(), 2 * Each);
        Database& db = store.db();
        QCOMPARE(scalar(db, "SELECT count(*) FROM Customer"), 2 * Each + 2 * Stored);
        // Counting upper(CustID) catches IDs that differ only in case, such as "ata-31" next to
        // "ATA-31".
        QCOMPARE(scalar(db, "SELECT count(DISTINCT upper(CustID)) FROM Customer"), 2 * Each + 2 * Stored);
        QVERIFY(scalar(db, "SELECT CustNo FROM CustCount") >= 2 * Each);
        // The customers that were there keep their own records.
        QCOMPARE(scalar(db, "SELECT count(*) FROM Customer WHERE CustName = 'Old' AND CustAdd = ''"), 2 * Stored);
        // The number after the first dash must be above 30. "ATA-31" passes; "ATA-30" would mean a
        // writer claimed a seeded ID.
        for (const QString& id : reported)
            QVERIFY2(id.section(QLatin1Char('-'), 1).toInt() > Stored, qPrintable(id));
    }
};

QTEST_GUILESS_MAIN(TestPeopleReliability)
#include "test_people_reliability.moc"
