// The barcode screen, driven through its widgets: the number box, the purchase date, and adding
// labels to the queue.

#include "inventory/barcode_screen.h"
#include "inventory/inventory_text.h"
#include "support/screen_harness.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace varnel;
using namespace varnel::test;

namespace {

// Drives the barcode screen through its widgets; labels reads the queue as one '|'- and ';'-joined
// line, and boxes reads the five entry boxes in screen order.
struct Run : ScreenHarness {
    BarcodeScreen& open() { return ScreenHarness::open<BarcodeScreen>(); }
    QLineEdit* box(const char* name) { return get<QLineEdit>(name); }
    QPushButton* button(const char* name) { return get<QPushButton>(name); }
    // Sends a Tab focus-out straight to the box, so its lost-focus handling runs without focus
    // moving anywhere.
    void leave(QLineEdit* box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    QString labels()
    {
        return scalarText(db(),
            "SELECT group_concat(UPCNo || '|' || Descp || '|' || Location || '|' || Cost || '|' || "
            "coalesce(PurchDate, '-') || '|' || PostDate || '|' || Printed, ';') FROM Barcode");
    }
    QStringList boxes()
    {
        QStringList all;
        for (const char* name : { "txtUPCNo", "txtDescp", "txtLoc", "txtCost", "txtPurchaseDate" })
            all << box(name)->text();
        return all;
    }
};

} // namespace

class TestBarcodeScreen : public QObject {
    Q_OBJECT

private slots:
    void opensReady()
    {
        Run run;
        BarcodeScreen& screen = run.open();
        QCOMPARE(screen.windowTitle(), QStringLiteral("Barcode"));
        // The number and cost boxes start at 0 and the others start empty.
        QCOMPARE(run.boxes(), QStringList({ "0", "", "", "0", "" }));
        QCOMPARE(run.box("txtPostDate")->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yy")));
        // The number, description and location boxes are capped at 13, 25 and 8 characters.
        QCOMPARE(run.box("txtUPCNo")->maxLength(), 13);
        QCOMPARE(run.box("txtDescp")->maxLength(), 25);
        QCOMPARE(run.box("txtLoc")->maxLength(), 8);
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("Label8"))->text(), inventoryText::labelHint());
        QCOMPARE(screen.focusWidget(), run.box("txtUPCNo"));
        // The initial 0 is no label number.
        run.box("txtDescp")->setText(QStringLiteral("Member card"));
        // Clicking Add with the untouched 0 as the number gives the length message, stores nothing
        // and returns focus to the number box.
        run.messages.expect(inventoryText::labelUpcLength());
        run.button("CmdAdd")->click();
        QCOMPARE(screen.focusWidget(), run.box("txtUPCNo"));
        QCOMPARE(run.labels(), QString());
    }

    void tabOrder()
    {
        Run run;
        run.open();
        run.box("txtUPCNo")->setText(QStringLiteral("4000000001"));
        QStringList walked;
        // Records the focused control before each of seven Tab presses, so the list shows the
        // order from the number box through Clear.
        for (int i = 0; i < 7; ++i) {
            walked << ScreenHarness::focus()->objectName();
            QTest::keyClick(ScreenHarness::focus(), Qt::Key_Tab);
        }
        QCOMPARE(walked,
            QStringList({ "txtUPCNo", "txtDescp", "txtLoc", "txtCost", "txtPurchaseDate", "CmdAdd", "cmdClear" }));
    }

    void numberBoxTakesDigitsOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("told");
        QTest::addColumn<QString>("left");
        // A refused key shows one message and empties the box, so any later digits start over:
        // '-4' leaves 4, '4.5' leaves 5 and '40a' leaves nothing.
        QTest::newRow("digits") << "4000000001" << 0 << "4000000001";
        QTest::newRow("a letter") << "40a" << 1 << "";
        QTest::newRow("a sign") << "-4" << 1 << "4";
        QTest::newRow("a decimal point") << "4.5" << 1 << "5";
    }

    void numberBoxTakesDigitsOnly()
    {
        QFETCH(QString, typed);
        QFETCH(int, told);
        QFETCH(QString, left);
        Run run;
        run.open();
        run.box("txtUPCNo")->clear();
        // One only-numbers message is expected for each refused key, queued before typing begins.
        for (int i = 0; i < told; ++i)
            run.messages.expect(inventoryText::labelOnlyNumbers());
        QTest::keyClicks(run.box("txtUPCNo"), typed);
        QCOMPARE(run.messages.texts(), QStringList(told, inventoryText::labelOnlyNumbers()));
        QCOMPARE(run.box("txtUPCNo")->text(), left);
        // Erasing the last digit shows nothing (the messages are strict: any would fail the test).
        run.box("txtUPCNo")->setText(QStringLiteral("4"));
        QTest::keyClick(run.box("txtUPCNo"), Qt::Key_Backspace);
        QCOMPARE(run.box("txtUPCNo")->text(), QString());
        QCOMPARE(run.messages.texts().size(), told);
    }

    void purchaseDateOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("told");
        // Six digits are reformatted as MM/dd/yy on leaving, while a slashed date and an empty box
        // stay as they are; four digits, words and an impossible day give the date-format message,
        // and '023024' is still shown as 02/30/24.
        QTest::newRow("six digits") << "031424"
                                    << "03/14/24" << false;
        QTest::newRow("a date") << "3/14/24"
                                << "3/14/24" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("four digits") << "0314"
                                     << "0314" << true;
        QTest::newRow("letters") << "soon"
                                 << "soon" << true;
        QTest::newRow("six digits, no such day") << "023024"
                                                 << "02/30/24" << true;
    }

    void purchaseDateOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, told);
        Run run;
        run.open();
        // The box is filled and then left, so the result is what its lost-focus check makes of the
        // text.
        run.box("txtPurchaseDate")->setText(typed);
        if (told)
            run.messages.expect(inventoryText::labelDateFormat());
        run.leave(run.box("txtPurchaseDate"));
        QCOMPARE(run.box("txtPurchaseDate")->text(), shown);
        QCOMPARE(run.messages.texts(), told ? QStringList { inventoryText::labelDateFormat() } : QStringList());
    }

    void addQueuesAndClears()
    {
        Run run;
        BarcodeScreen& screen = run.open();
        // The stored PostDate is today's date in ISO form, while the box shows it as MM/dd/yy.
        const QString postDate = QDate::currentDate().toString(Qt::ISODate);
        // Adding twice shows that the boxes clear after each add and that the same number can be
        // queued again; each click leaves number and cost at 0 and the rest empty.
        for (int i = 0; i < 2; ++i) {
            run.box("txtUPCNo")->setText(QStringLiteral("4000000001"));
            run.box("txtDescp")->setText(QStringLiteral("O'Hara's card"));
            run.box("txtLoc")->setText(QStringLiteral("A-12"));
            run.box("txtCost")->clear(); // an empty cost is 0
            run.box("txtPurchaseDate")->setText(QStringLiteral("031424"));
            run.button("CmdAdd")->click();
            QCOMPARE(run.boxes(), QStringList({ "0", "", "", "0", "" }));
        }
        QVERIFY(run.messages.texts().isEmpty());
        // Asterisks are added around the number, the empty cost is stored as 0, 031424 is stored
        // as 2024-03-14 and Printed is 0.
        const QString row = QStringLiteral("*4000000001*|O'Hara's card|A-12|0|2024-03-14|%1|0").arg(postDate);
        QCOMPARE(run.labels(), row + QLatin1Char(';') + row);
        QCOMPARE(run.box("txtPostDate")->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yy")));
        QCOMPARE(screen.focusWidget(), run.box("txtUPCNo"));
    }

    void refusedLabelKeepsTheBoxes_data()
    {
        QTest::addColumn<QStringList>("typed"); // UPC, description, location, cost, purchase date
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each row breaks one rule, and focus names the box the screen should return to; an empty
        // focus marks the row where the store itself refuses.
        QTest::newRow("no description") << QStringList { "4000000001", "", "", "0", "" }
                                        << inventoryText::labelNeedUpcAndDescp() << "txtDescp";
        QTest::newRow("nine digits") << QStringList { "400000000", "Card", "", "0", "" }
                                     << inventoryText::labelUpcLength() << "txtUPCNo";
        QTest::newRow("letters as cost") << QStringList { "4000000001", "Card", "", "two", "" }
                                         << typedAmountRule(QStringLiteral("Cost")) << "txtCost";
        QTest::newRow("negative cost") << QStringList { "4000000001", "Card", "", "-1", "" }
                                       << typedAmountRule(QStringLiteral("Cost")) << "txtCost";
        QTest::newRow("bad date") << QStringList { "4000000001", "Card", "", "0", "13/01/24" }
                                  << inventoryText::labelDateFormat() << "txtPurchaseDate";
        // The message ends in the store's own words.
        QTest::newRow("store refuses") << QStringList { "4000000001", "Card", "", "0", "" }
                                       << inventoryText::labelNotQueued(QString()) << "";
    }

    void refusedLabelKeepsTheBoxes()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Run run;
        // The trigger is created before the screen opens, so the boxes pass every check and only
        // the insert fails.
        if (focus.isEmpty())
            run.db().execute(
                "CREATE TRIGGER refuse BEFORE INSERT ON Barcode BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        BarcodeScreen& screen = run.open();
        const char* names[] = { "txtUPCNo", "txtDescp", "txtLoc", "txtCost", "txtPurchaseDate" };
        for (int i = 0; i < 5; ++i)
            run.box(names[i])->setText(typed[i]);
        // The store's own error text ends the message and is not known here, so only its start is
        // matched.
        if (focus.isEmpty())
            run.messages.expectStart(message);
        else
            run.messages.expect(message);
        run.button("CmdAdd")->click();
        QCOMPARE(run.labels(), QString());
        // A refused label keeps all five boxes as typed, so the person can correct one box and
        // click again.
        QCOMPARE(run.boxes(), typed);
        // The store-refusal row names no box, so focus is checked only for the other rows.
        if (!focus.isEmpty())
            QCOMPARE(screen.focusWidget(), run.box(qPrintable(focus)));
    }
};

// QTEST_MAIN is used rather than the GUI-less form because the screen's widgets need a full
// application.
QTEST_MAIN(TestBarcodeScreen)
#include "test_barcode_screen.moc"
