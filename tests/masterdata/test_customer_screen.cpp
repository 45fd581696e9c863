/*
 * Drives the customer screen on the demo store the way a keyboard user does, then checks its
 * boxes, the messages it shows and the Customer table. Run opens the screen as cashier ADMIN on a
 * demo store that starts with ten customers. It offers type, tab, press and pick so each test can
 * act through keys, and row flattens selected columns of one customer into a '|'-joined string.
 * Leaving the name box draws the new customer's ID, which the tests read from txtID before and
 * after saving.
 */
#include "masterdata/customer_screen.h"
#include "masterdata/masterdata_text.h"
#include "support/screen_harness.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace varnel;
using varnel::test::scalar;
using varnel::test::scalarText;
using varnel::test::ScreenHarness;
using varnel::test::TempStore;

namespace {

// Text1 to Text6 are name, address, city, state, zip and phone. In the keyboard test Text7 is left
// empty and Text8 takes an email address.
const char* const Boxes[] = { "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8" };

// The customer screen on the demo store, with its boxes by name.
struct Run : ScreenHarness {
    Run()
        : ScreenHarness(TempStore::Kind::Demo)
    {
        // Set before any test opens the screen.
        cashier = QStringLiteral("ADMIN");
    }

    CustomerScreen& open() { return ScreenHarness::open<CustomerScreen>(); }
    // Valid only after open, since it casts whatever screen the harness holds.
    CustomerScreen& customerScreen() { return *static_cast<CustomerScreen*>(screen()); }

    QLineEdit* box(const char* name) { return get<QLineEdit>(name); }
    QCheckBox* check(const char* name) { return get<QCheckBox>(name); }
    QComboBox* picker() { return get<QComboBox>("combCustID"); }
    // True only when Edit is visible and Save is hidden; a picked customer puts the screen in this
    // mode.
    bool editMode() { return get<QPushButton>("cmdEdit")->isVisible() && !get<QPushButton>("cmdSave")->isVisible(); }

    // Types into a box as a person does: the focus goes there, the text is typed over.
    void type(const char* name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus();
        // Selecting everything first makes the typed text replace the old text. For empty text,
        // one Backspace deletes the selection and leaves the box empty.
        b->selectAll();
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Backspace);
        else
            QTest::keyClicks(b, text);
    }
    void tab() { QTest::keyClick(focus(), Qt::Key_Tab); }
    void press(const char* button)
    {
        get<QPushButton>(button)->setFocus();
        // A space on the focused button activates it, as a keyboard user would, instead of calling
        // click.
        QTest::keyClick(get<QPushButton>(button), Qt::Key_Space);
    }
    void pick(const QString& prefix)
    {
        picker()->setFocus();
        // Typing a prefix such as "ai" into the picker and pressing Return chooses the matching
        // entry, here AIA-1.
        QTest::keyClicks(picker(), prefix);
        QTest::keyClick(picker(), Qt::Key_Return);
    }
    // A complete new customer typed into the boxes, leaving the name box so its ID is drawn.
    void fillNew(const QString& name = QStringLiteral("John Smith"))
    {
        // Typing into the next box calls setFocus there, which moves focus off the name box and so
        // draws the ID.
        type("Text1", name);
        const QStringList rest = { "1 Main St", "Springfield", "IL", "62701", "217-555-0111" };
        for (int i = 0; i < rest.size(); ++i)
            type(Boxes[i + 1], rest.at(i));
    }
    qint64 customers() { return scalar(db(), "SELECT count(*) FROM Customer"); }
    QString row(const QString& custId)
    {
        // The ID is spliced straight into the SQL text. The query returns the name, address,
        // state, card, hold flag, limit, inactive flag and comment of that one customer.
        return scalarText(db(),
            QStringLiteral("SELECT CustName || '|' || CustAdd || '|' || CustState || '|' || UPCNo || '|' || CreditHold "
                           "|| '|' || CreditLimit || '|' || Inactive || '|' || Comm FROM Customer WHERE CustID = '%1'")
                .arg(custId)
                .toUtf8()
                .constData());
    }
};

} // namespace

class TestCustomerScreen : public QObject {
    Q_OBJECT

private slots:
    // The whole of adding a customer by keyboard, in the screen's tab order.
    void keyboardAddsACustomer()
    {
        Run run;
        CustomerScreen& screen = run.open();
        QCOMPARE(screen.windowTitle(), QStringLiteral("Create Customer"));
        QCOMPARE(run.focus(), run.box("Text1"));
        // The credit limit box starts at "0.00", and the picker lists the ten demo customers.
        QCOMPARE(run.box("Text12")->text(), QStringLiteral("0.00"));
        QCOMPARE(run.box("txtPostDate")->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yy")));
        QCOMPARE(run.picker()->count(), 10);

        QTest::keyClicks(run.focus(), "John Smith");
        run.tab();
        QCOMPARE(run.box("txtID")->text(), QStringLiteral("JTH-11")); // the demo store's counter stood at 10
        // The state is typed as "il" and is expected to read "IL" once the box is left.
        const QStringList typed = { "1 O'Hare Way", "Springfield", "il", "62701", "217-555-0111", "", "j@x.test" };
        for (int i = 0; i < typed.size(); ++i) {
            QCOMPARE(run.focus(), run.box(Boxes[i + 1]));
            QTest::keyClicks(run.focus(), typed.at(i));
            run.tab();
        }
        QCOMPARE(run.box("Text4")->text(), QStringLiteral("IL"));
        QCOMPARE(run.focus(), run.box("Text12"));
        // Tabbing into the credit limit selects its text, so typing "150.00" replaces the "0.00".
        QCOMPARE(run.box("Text12")->selectedText(), QStringLiteral("0.00"));
        QTest::keyClicks(run.focus(), "150.00");
        run.tab();
        QCOMPARE(run.focus(), run.check("chkCreditHold"));
        QTest::keyClick(run.focus(), Qt::Key_Space);
        run.tab();
        QCOMPARE(run.focus(), run.box("txtUPC"));
        QTest::keyClicks(run.focus(), "4000000099");
        run.tab();
        QCOMPARE(run.focus(), run.check("chkInactive"));
        run.tab();
        QCOMPARE(run.focus(), run.check("chkRemove"));
        run.tab();
        QCOMPARE(run.focus(), run.picker());
        run.tab();
        QCOMPARE(run.focus(), run.get<QPushButton>("cmdSave"));
        // Return on the focused Save button saves, and no message is expected.
        QTest::keyClick(run.focus(), Qt::Key_Return);

        QCOMPARE(run.messages.texts(), QStringList());
        // The typed 150.00 is stored as 1500000 (150 × 10000). The space on the hold box gives
        // CreditHold 1, Inactive stays 0 and the comment is empty.
        QCOMPARE(run.row("JTH-11"), QStringLiteral("John Smith|1 O'Hare Way|IL|4000000099|1|1500000|0|"));
        QCOMPARE(scalarText(run.db(), "SELECT CompID || PostDate FROM Customer WHERE CustID = 'JTH-11'"),
            QStringLiteral("crsk") + QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(run.picker()->count(), 11);
        // After a save the screen resets to an empty new customer with focus in the name box, and
        // the picker gains the new entry.
        QCOMPARE(run.box("Text1")->text(), QString());
        QCOMPARE(run.box("txtID")->text(), QString());
        QCOMPARE(run.focus(), run.box("Text1"));
        QVERIFY(!run.editMode());
    }

    void pickShowsTheCustomer_data()
    {
        QTest::addColumn<QString>("limit"); // as stored, in ten-thousandths
        QTest::addColumn<QString>("shown");
        // A stored limit of 1500000 shows as "150", and 995000 shows as "99.5": the value is
        // divided by 10000 and trailing zeros are dropped. A limit of 0 shows an empty box.
        QTest::newRow("150.00 shows as 150") << "1500000"
                                             << "150";
        QTest::newRow("0 shows empty") << "0"
                                       << "";
        QTest::newRow("cents") << "995000"
                               << "99.5";
    }
    void pickShowsTheCustomer()
    {
        QFETCH(QString, limit);
        QFETCH(QString, shown);
        Run run;
        run.db()
            .prepare("UPDATE Customer SET CreditLimit = ?, CreditHold = 1, Inactive = 1 WHERE CustID = 'AIA-1'")
            .with(limit.toLongLong())
            .run();
        run.open();
        run.pick(QStringLiteral("ai"));
        QVERIFY(run.editMode());
        QCOMPARE(run.customerScreen().currentCustId(), QStringLiteral("AIA-1"));
        QCOMPARE(run.box("txtID")->text(), QStringLiteral("AIA-1"));
        QCOMPARE(run.box("Text1")->text(), QStringLiteral("Alvarez, Maria"));
        QCOMPARE(run.box("txtUPC")->text(), QStringLiteral("4000000001"));
        QCOMPARE(run.get<QPlainTextEdit>("txtComm")->toPlainText(), QStringLiteral("Prefers paper receipts."));
        QCOMPARE(run.box("Text12")->text(), shown);
        QVERIFY(run.check("chkCreditHold")->isChecked());
        QVERIFY(run.check("chkInactive")->isChecked());
        // After a pick the picker's own text is cleared, and no message is expected.
        QCOMPARE(run.picker()->currentText(), QString());
        QCOMPARE(run.messages.texts(), QStringList());
    }

    void editKeepsTheIdAndStoresTheBoxes()
    {
        Run run;
        run.open();
        run.pick(QStringLiteral("bo"));
        const qint64 counter = scalar(run.db(), "SELECT CustNo FROM CustCount");
        run.type("Text1", QStringLiteral("Baker, Thomas"));
        // An empty credit limit box is stored as 0.
        run.type("Text12", QString());
        run.check("chkInactive")->click();
        QCOMPARE(run.box("txtID")->text(), QStringLiteral("BOM-2"));
        run.press("cmdEdit");
        QCOMPARE(run.messages.texts(), QStringList());
        QCOMPARE(run.row("BOM-2"), QStringLiteral("Baker, Thomas|400 Main St|IL|4000000002|0|0|1|"));
        // An edit draws no new number, so the counter stays where it was. The ID stays BOM-2, and
        // the screen then leaves edit mode with no customer chosen.
        QCOMPARE(scalar(run.db(), "SELECT CustNo FROM CustCount"), counter);
        QVERIFY(!run.editMode());
        QCOMPARE(run.customerScreen().currentCustId(), QString());
    }

    // Bad entries: a message, nothing stored, every box kept as typed.
    void badEntriesStoreNothing_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("phone empty") << "Text6"
                                     << "" << masterdataText::customerRequired() << "Text6";
        QTest::newRow("300 characters of name")
            << "Text1" << QString(300, QLatin1Char('n')) << "The name can hold at most 30 characters; it has 300."
            << "Text1";
        // Double quotes and an apostrophe count as ordinary characters, so this address is 31
        // long, one over the limit of 30.
        QTest::newRow("quotes and 31 characters of address")
            << "Text2" << QStringLiteral("12 \"Main\" St, O'Hare Building 7")
            << "The address can hold at most 30 "
               "characters; it has 31."
            << "Text2";
        QTest::newRow("letters as credit limit") << "Text12"
                                                 << "lots" << masterdataText::customerBadCreditLimit() << "Text12";
        QTest::newRow("credit limit below zero") << "Text12"
                                                 << "-5" << masterdataText::customerBadCreditLimit() << "Text12";
        QTest::newRow("UPC of five digits") << "txtUPC"
                                            << "12345" << masterdataText::upcNotTenDigits() << "txtUPC";
        QTest::newRow("UPC with a letter") << "txtUPC"
                                           << "12345a7890" << masterdataText::upcNotNumeric() << "txtUPC";
        // 4000000003 belongs to active customer CLI-3, so the card-taken message names that
        // holder.
        QTest::newRow("UPC of another active customer")
            << "txtUPC"
            << "4000000003" << masterdataText::customerCardTaken("4000000003", "CLI-3") << "txtUPC";
    }
    void badEntriesStoreNothing()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Run run;
        run.open();
        run.fillNew();
        run.type(box.toLatin1().constData(), text);
        run.messages.expect(message);
        run.get<QPushButton>("cmdSave")->click();
        QCOMPARE(run.customers(), 10);
        QCOMPARE(run.box(box.toLatin1().constData())->text(), text);
        // The name box stays filled unless the row itself emptied it. Together with the checks
        // around it, this means a refusal keeps everything typed, moves focus to the bad box and
        // keeps the drawn ID.
        QCOMPARE(run.box("Text1")->text().isEmpty(), box == QLatin1String("Text1") && text.isEmpty());
        QCOMPARE(run.focus(), run.screen()->findChild<QWidget*>(focus));
        QVERIFY(!run.box("txtID")->text().isEmpty());
    }

    void commentOfMoreThan250IsRefused()
    {
        Run run;
        run.open();
        run.fillNew();
        const QString comment = QString(300, QLatin1Char('\''));
        // The comment box is set directly because it is a plain-text box, not one of the line
        // boxes that type handles.
        run.get<QPlainTextEdit>("txtComm")->setPlainText(comment);
        run.messages.expect("The comment can hold at most 250 characters; it has 300.");
        run.get<QPushButton>("cmdSave")->click();
        QCOMPARE(run.customers(), 10);
        QCOMPARE(run.get<QPlainTextEdit>("txtComm")->toPlainText(), comment);
    }

    void upcLeftShowsItsMessage_data()
    {
        QTest::addColumn<QString>("upc");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("ten digits") << "4000000099" << QStringList();
        QTest::newRow("five digits") << "12345" << QStringList { masterdataText::upcNotTenDigits() };
        QTest::newRow("a letter among five") << "12a45" << QStringList { masterdataText::upcNotNumeric() };
        QTest::newRow("a decimal point") << "1234.56789" << QStringList { masterdataText::upcNotNumeric() };
    }
    void upcLeftShowsItsMessage()
    {
        QFETCH(QString, upc);
        QFETCH(QStringList, messages);
        Run run;
        run.open();
        run.type("txtUPC", upc);
        for (const QString& message : messages)
            run.messages.expect(message);
        // Leaving the card box shows its message at once, keeps the text as typed and still lets
        // focus move on to chkInactive.
        run.tab();
        QCOMPARE(run.messages.texts(), messages);
        QCOMPARE(run.box("txtUPC")->text(), upc);
        QCOMPARE(run.focus(), run.check("chkInactive"));
    }

    // Another back office stored a customer under the ID shown here: Save says where it went.
    void takenIdIsToldAndTheNextOneUsed()
    {
        Run run;
        run.open();
        run.fillNew();
        QCOMPARE(run.box("txtID")->text(), QStringLiteral("JTH-11"));
        // Inserting straight into the table acts as another back office taking the shown ID. Save
        // is then expected to store under JTH-12 and to say so, leaving the other row alone.
        run.db().execute("INSERT INTO Customer (CustID, CustName) VALUES ('JTH-11', 'Elsewhere')");
        run.messages.expect(masterdataText::customerStoredUnder("JTH-11", "JTH-12"));
        run.get<QPushButton>("cmdSave")->click();
        QCOMPARE(
            scalarText(run.db(), "SELECT CustName FROM Customer WHERE CustID = 'JTH-11'"), QStringLiteral("Elsewhere"));
        QCOMPARE(scalarText(run.db(), "SELECT CustName FROM Customer WHERE CustID = 'JTH-12'"),
            QStringLiteral("John Smith"));
    }

    void leavingTheNameAgainKeepsItsNumber()
    {
        Run run;
        run.open();
        run.type("Text1", QStringLiteral("John Smith"));
        run.tab();
        run.box("Text1")->setFocus();
        // Leaving the name again without changing it keeps JTH-11. A new name draws a fresh number
        // with new initials (AAL-12), and an empty name clears the ID.
        run.tab();
        QCOMPARE(run.box("txtID")->text(), QStringLiteral("JTH-11"));
        run.type("Text1", QStringLiteral("Al"));
        run.tab();
        QCOMPARE(run.box("txtID")->text(), QStringLiteral("AAL-12"));
        run.type("Text1", QString());
        run.tab();
        QCOMPARE(run.box("txtID")->text(), QString());
    }

    void failedWriteIsToldAndKeepsTheBoxes()
    {
        Run run;
        run.open();
        run.fillNew();
        run.db().execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON Customer BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
        // Only the fixed start of the message is expected; the trigger's own text has to follow
        // it.
        run.messages.expectStart(QStringLiteral("The customer has not been saved: "));
        run.get<QPushButton>("cmdSave")->click();
        QVERIFY(run.messages.last().contains(QLatin1String("disk says no")));
        QCOMPARE(run.customers(), 10);
        QCOMPARE(run.box("Text1")->text(), QStringLiteral("John Smith"));
        QCOMPARE(run.box("txtID")->text(), QStringLiteral("JTH-11"));
    }

    void removeAsksThenRemovesThePickedOne()
    {
        Run run;
        run.open();
        run.pick(QStringLiteral("bo"));
        // Clicking the remove box asks first. Answering No shows the cancel message, unchecks the
        // box and removes nothing.
        run.messages.expectAnswer(masterdataText::customerRemoveQuestion(), Messages::Answer::No);
        run.messages.expect(masterdataText::removalCancelled());
        run.check("chkRemove")->click();
        QVERIFY(!run.check("chkRemove")->isChecked());
        QCOMPARE(run.customers(), 10);

        // Answering Yes removes BOM-2, shrinks the picker to 9, unchecks the box and leaves edit
        // mode.
        run.messages.expectAnswer(masterdataText::customerRemoveQuestion(), Messages::Answer::Yes);
        run.messages.expect(masterdataText::customerRemoved());
        run.check("chkRemove")->click();
        QCOMPARE(run.customers(), 9);
        QCOMPARE(scalar(run.db(), "SELECT count(*) FROM Customer WHERE CustID = 'BOM-2'"), 0);
        QCOMPARE(run.picker()->count(), 9);
        QVERIFY(!run.check("chkRemove")->isChecked());
        QVERIFY(!run.editMode());
    }

    // Remove with no customer chosen, or after Clear, says so and removes nothing.
    void removeWithNoCustomerChosen_data()
    {
        QTest::addColumn<bool>("pickThenClear");
        QTest::newRow("nothing picked") << false;
        QTest::newRow("picked, then cleared") << true;
    }
    void removeWithNoCustomerChosen()
    {
        QFETCH(bool, pickThenClear);
        Run run;
        run.open();
        if (pickThenClear) {
            run.pick(QStringLiteral("bo"));
            // Clear empties the chosen customer and puts focus back in the name box, so a later
            // remove finds no customer chosen.
            run.press("cmdClear");
            QCOMPARE(run.focus(), run.box("Text1"));
        }
        run.messages.expect(masterdataText::customerNoneChosen("remove"));
        run.check("chkRemove")->click();
        // With no customer chosen, no question is asked at all; only the none-chosen message for
        // "remove" appears.
        QCOMPARE(run.messages.questions(), QStringList());
        QVERIFY(!run.check("chkRemove")->isChecked());
        QCOMPARE(run.customers(), 10);
    }

    void closeAndMinimiseLabels()
    {
        Run run;
        CustomerScreen& screen = run.open();
        QCOMPARE(run.get<QLabel>("Label7")->text(), QStringLiteral("X"));
        QCOMPARE(run.get<QLabel>("Label12")->text(), QStringLiteral("-"));
        // Label7, which shows "X", closes the screen. Label12, which shows "-", is checked only
        // for its text.
        QTest::mouseClick(run.get<QLabel>("Label7"), Qt::LeftButton);
        QVERIFY(!screen.isVisible());
    }
};

QTEST_MAIN(TestCustomerScreen)
#include "test_customer_screen.moc"
