// The label queue as stored: the number between asterisks, not printed, one row per add.

#include "inventory/barcode_book.h"
#include "inventory/inventory_text.h"
#include "support/temp_store.h"

#include <QTest>

using namespace varnel;
using namespace varnel::test;

namespace {

// A fixed day keeps the expected PostDate text known; the purchase date 031424 used below falls on
// the day before it.
const QDate Today(2024, 3, 15);

QString labels(Database& db)
{
    // Joins every queued label into one line, with fields split by '|' and rows by ';' and '-' for
    // a missing purchase date, so a whole queue is checked with one QCOMPARE.
    return scalarText(db,
        "SELECT group_concat(UPCNo || '|' || Descp || '|' || Location || '|' || Cost || '|' || "
        "coalesce(PurchDate, '-') || '|' || PostDate || '|' || Printed, ';') FROM Barcode");
}

} // namespace

class TestBarcodeBook : public QObject {
    Q_OBJECT

private slots:
    void queuedLabelsAreRowsNotPrinted()
    {
        TempStore store;
        BarcodeBook book(store.db());
        const LabelCheck card = checkLabelEntry(
            LabelEntry { QStringLiteral("4000000001"), QStringLiteral("Member card"), QString(), QString(), QString() },
            Today);
        const LabelCheck part
            = checkLabelEntry(LabelEntry { QStringLiteral("0123456789012"), QStringLiteral("O'Hara's hammer"),
                                  QStringLiteral("A-12"), QStringLiteral("2.5"), QStringLiteral("031424") },
                Today);
        // Adding the same checked record twice stores two rows; the cost 2.5 is stored as 25000
        // and the six digits 031424 as 2024-03-14.
        book.addLabel(*card.record);
        book.addLabel(*card.record); // the same number may be queued again
        book.addLabel(*part.record);
        QCOMPARE(labels(store.db()),
            QStringLiteral("*4000000001*|Member card||0|-|2024-03-15|0;"
                           "*4000000001*|Member card||0|-|2024-03-15|0;"
                           "*0123456789012*|O'Hara's hammer|A-12|25000|2024-03-14|2024-03-15|0"));
    }

    void refusedOrFailedLabelStoresNothing()
    {
        TempStore store;
        BarcodeBook book(store.db());
        LabelRecord bad;
        bad.upcNo = QStringLiteral("4000000001"); // no asterisks
        bad.descp = QStringLiteral("Member card");
        bad.postDate = Today;
        // Each of these is refused before any write: a number without asterisks, a five-digit
        // number between asterisks, and a negative cost.
        QVERIFY_THROWS_EXCEPTION(Refusal, book.addLabel(bad));
        bad.upcNo = QStringLiteral("*12345*");
        QVERIFY_THROWS_EXCEPTION(Refusal, book.addLabel(bad));
        bad.upcNo = QStringLiteral("*4000000001*");
        bad.cost = -Money::fromWhole(1);
        QVERIFY_THROWS_EXCEPTION(Refusal, book.addLabel(bad));

        bad.cost = Money();
        // The trigger aborts every insert, so the store itself fails; the failure surfaces as
        // DbError and the count shows that no row was left behind.
        store.db().execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON Barcode BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QVERIFY_THROWS_EXCEPTION(DbError, book.addLabel(bad));
        QCOMPARE(scalar(store.db(), "SELECT count(*) FROM Barcode"), 0);
    }
};

// The GUI-less main is enough because the book is tested on the store alone, with no widgets.
QTEST_GUILESS_MAIN(TestBarcodeBook)
#include "test_barcode_book.moc"
