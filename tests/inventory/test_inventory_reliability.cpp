// Stock kept from the back office while another program sells the same part: every movement
// stays, and a count brings the part exactly to the counted quantity however the sales fall.

#include "inventory/inventory_book.h"
#include "inventory_fixture.h"
#include "support/temp_store.h"

#include <QProcess>
#include <QTest>

using namespace varnel;
using namespace varnel::test;
using Outcome = AdjustmentResult::Outcome;

class TestInventoryReliability : public QObject {
    Q_OBJECT

private slots:
    void countsStayExactWhileSalesRun()
    {
        TempStore store;
        Database& db = store.db();
        InventoryBook book(db);
        const QString part = QStringLiteral("AAA-1");
        // The sale writer sells one of each of the first three parts by part number per sale.
        book.addPart(partRecord(part, QStringLiteral("0000000000017")));
        book.addPart(partRecord(QStringLiteral("AAA-2")));
        book.addPart(partRecord(QStringLiteral("AAA-3")));
        db.prepared("INSERT INTO Customer (CustID, CustName) VALUES ('C1', 'Alice Archer')").run();
        const QDate day = QDate::currentDate();
        book.receive(ReceiptEntry { QString(), part, day, 1000 });

        constexpr int Sales = 150;
        QProcess writer;
        writer.start(QStringLiteral(SALE_WRITER), { store.path(), QString::number(Sales), QStringLiteral("REL-1") });
        QVERIFY(writer.waitForStarted(10000));

        int receipts = 1;
        QList<qint64> counts; // the counted quantity of every count stored, in order
        int moved = 0;
        for (int k = 0; writer.state() != QProcess::NotRunning || k < 10; ++k) {
            book.receive(
                ReceiptEntry { k % 2 ? QStringLiteral("0000000000017") : QString(), k % 2 ? QString() : part, day, 3 });
            ++receipts;
            const qint64 counted = 900 - k % 500;
            double shown = book.quantityOnHand(part);
            for (;;) {
                const AdjustmentResult r = book.adjust(part, shown, counted, day);
                if (r.outcome != Outcome::Moved) {
                    QCOMPARE(r.outcome, Outcome::Written);
                    counts << counted;
                    break;
                }
                ++moved; // the screen shows the new figure and asks; the person says Yes
                shown = r.onHand;
            }
            writer.waitForFinished(0);
        }
        if (writer.state() != QProcess::NotRunning)
            QVERIFY(writer.waitForFinished(60000));
        QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
            writer.readAllStandardError().constData());
        const qint64 sold = writer.readAllStandardOutput().count('\n');
        QCOMPARE(sold, Sales);
        qInfo("%lld counts stored, %d of them after the figure moved", qint64(counts.size()), moved);

        // No movement is lost.
        const auto countOf = [&](int code) {
            return db.prepare("SELECT count(*) FROM InventoryCount WHERE PartNo = ? AND TransCode = ?")
                .with(part, code)
                .scalar();
        };
        QCOMPARE(countOf(88), sold);
        QCOMPARE(countOf(100), receipts);
        QCOMPARE(countOf(99), counts.size());

        // Walking the rows in the order they were written, each count left the part at exactly the
        // counted quantity, and the end is received minus sold.
        double running = 0;
        qsizetype next = 0;
        db.prepare("SELECT TransCode, ReceiveQty, SaleQty FROM InventoryCount WHERE PartNo = ? ORDER BY rowid")
            .with(part)
            .each([&](const RowCursor& row) {
                running += row.real(1) - row.real(2);
                if (row.integer(0) == 99 && next < counts.size())
                    QCOMPARE(running, double(counts[next++]));
            });
        QCOMPARE(next, counts.size());
        QCOMPARE(book.quantityOnHand(part), running);
        QCOMPARE(book.quantityOnHand(part), onHandOf(db, part));
    }
};

QTEST_GUILESS_MAIN(TestInventoryReliability)
#include "test_inventory_reliability.moc"
