/*
 * Drives the company setup screen through a ScreenHarness and checks both its widgets and the
 * COMPANY table. Run can seed an existing row with addRecord, reads and fills the nine Text1_0 to
 * Text1_8 boxes by index, tells edit state from which of the Edit and Save buttons is visible, and
 * flattens the table into one string so a test can compare it whole before and after a click. Each
 * test declares the expected message on run.messages before the click that should show it. The
 * data-driven slots take their rows from the matching _data functions through QFETCH.
 */
#include "masterdata/company_screen.h"
#include "masterdata/masterdata_text.h"
#include "support/screen_harness.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace varnel;
using varnel::test::scalar;
using varnel::test::scalarText;
using varnel::test::ScreenHarness;

namespace {

// Nine entries in box order: name, address, city, state, zip and phone filled, then fax, email and
// web left empty. These are the same six fields that the screen's required-fields message lists.
const QStringList harbor { "Harbor Goods", "12 Pier Rd", "Portland", "ME", "04101", "207-555-0142", "", "", "" };

// The company screen's own look at its boxes and at what is stored.
struct Run : ScreenHarness {
    void addRecord(const QString& prtType, const QDate& postDate)
    {
        // Gives the test a company that already exists. The two ? placeholders take prtType and
        // then postDate, and every other column is a fixed literal that recordThenEdit reads back
        // box by box.
        db().prepared("INSERT INTO COMPANY (CompName, CompAdd, CompCity, CompState, CompZip, CompPhone, CompFax, "
                      "CompEmail, CompWeb, CompID, PrtType, PostDate) "
                      "VALUES ('Old Name', '1 Main St', 'Salem', 'OR', '97301', '503-555-0100', '503-555-0101', "
                      "'a@b.test', 'www.b.test', 'crsk', ?, ?)")
            .with(prtType, postDate)
            .run();
    }

    // Box i is the child named Text1_i, so text1(3) is Text1_3, the state box whose maximum length
    // is 2.
    QLineEdit* text1(int i) { return screen()->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i)); }
    void fill(const QStringList& texts)
    {
        // Fills boxes 0 up to texts.size() - 1 and leaves the rest alone. setText sends no key
        // events, so this acts like a paste rather than typing.
        for (int i = 0; i < texts.size(); ++i)
            text1(i)->setText(texts.at(i));
    }
    QStringList texts()
    {
        QStringList all;
        // Reads exactly nine boxes, which is why an empty screen compares equal to QStringList(9),
        // a list of nine empty strings.
        for (int i = 0; i < 9; ++i)
            all << text1(i)->text();
        return all;
    }
    // Both conditions are required. A screen with no stored company is expected to fail this
    // check, and one with a stored company is expected to pass it.
    bool editState() { return get<QPushButton>("cmdEdit")->isVisible() && !get<QPushButton>("cmdSave")->isVisible(); }
    QString stored()
    {
        // Joins each row's fields with '|' and the rows with ';', so a missing, extra or changed
        // row changes the string. City and the contact columns are left out of the check.
        return scalarText(db(),
            "SELECT group_concat(CompName || '|' || CompAdd || '|' || CompState || '|' || CompID || '|' || PrtType "
            "|| '|' || PostDate, ';') FROM COMPANY");
    }
};

void leave(QLineEdit* box)
{
    // A tab-reason focus-out sent straight to the box runs its leave handling without moving real
    // focus. stateInCapitals relies on this to show that upper-casing happens on leaving.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}

} // namespace

class TestCompanyScreen : public QObject {
    Q_OBJECT

private slots:
    void emptyStoreThenSave_data();
    void emptyStoreThenSave();
    void recordThenEdit_data();
    void recordThenEdit();
    void stateInCapitals_data();
    void stateInCapitals();
    void missingEntriesWriteNothing_data();
    void missingEntriesWriteNothing();
    void failedWriteIsTold_data();
    void failedWriteIsTold();
    void unreadableStoreSavesNothing();
    void closeLabel();
};

void TestCompanyScreen::emptyStoreThenSave_data()
{
    QTest::addColumn<bool>("parallel");
    QTest::newRow("serial") << false;
    QTest::newRow("parallel") << true;
}

void TestCompanyScreen::emptyStoreThenSave()
{
    QFETCH(bool, parallel);
    Run run;
    CompanyScreen& screen = run.open<CompanyScreen>();
    // Two-digit month/day/year is the form the screen's post-date box shows. The stored value is
    // checked separately in ISO form further down.
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yy"));

    QCOMPARE(screen.windowTitle(), QStringLiteral("Setup Company"));
    // With no company stored, the screen starts in save mode with serial chosen, all nine boxes
    // empty, today's date in a locked box and focus in the name box.
    QVERIFY(!run.editState());
    QVERIFY(run.get<QRadioButton>("optSer")->isChecked());
    QCOMPARE(run.texts(), QStringList(9));
    QCOMPARE(run.get<QLineEdit>("txtPostDate")->text(), today);
    QVERIFY(!run.get<QLineEdit>("txtPostDate")->isEnabled());
    QCOMPARE(screen.focusWidget(), run.text1(0));
    // These limits follow box order. The name and address boxes hold 30 characters, the state box
    // 2 and the email and web boxes 50.
    const int maxLengths[] = { 30, 30, 20, 2, 10, 15, 15, 50, 50 };
    for (int i = 0; i < 9; ++i)
        QCOMPARE(run.text1(i)->maxLength(), maxLengths[i]);

    run.fill(harbor);
    // Clicking parallel before Save makes the stored PrtType the word "Parallel"; otherwise it is
    // "Serial".
    if (parallel)
        run.get<QRadioButton>("optPar")->click();
    run.messages.expect(QStringLiteral("Company information has been added to the Database."));
    run.get<QPushButton>("cmdSave")->click();

    QVERIFY(run.editState());
    // After a save the screen switches to edit state. The stored row carries the company ID
    // "crsk", the chosen printer word and today's date in ISO form.
    QCOMPARE(run.stored(),
        QStringLiteral("Harbor Goods|12 Pier Rd|ME|crsk|%1|%2")
            .arg(parallel ? "Parallel" : "Serial", QDate::currentDate().toString(Qt::ISODate)));
}

void TestCompanyScreen::recordThenEdit_data()
{
    QTest::addColumn<QString>("storedPrinter");
    QTest::addColumn<bool>("shownParallel");
    QTest::addColumn<QString>("choose"); // the option clicked before Edit
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("serial to parallel") << "Serial" << false << "optPar"
                                        << "Parallel";
    QTest::newRow("parallel to serial") << "Parallel" << true << "optSer"
                                        << "Serial";
    // Only the exact word "Parallel" is shown as parallel. A stored lower-case "parallel" shows as
    // serial, and because serial is clicked again the rewrite stores "Serial".
    QTest::newRow("odd word reads as serial") << "parallel" << false << "optSer"
                                              << "Serial";
}

void TestCompanyScreen::recordThenEdit()
{
    QFETCH(QString, storedPrinter);
    QFETCH(bool, shownParallel);
    QFETCH(QString, choose);
    QFETCH(QString, storedAfter);
    Run run;
    run.addRecord(storedPrinter, QDate(2024, 2, 29));
    run.open<CompanyScreen>();

    QVERIFY(run.editState());
    QCOMPARE(run.texts(),
        QStringList({ "Old Name", "1 Main St", "Salem", "OR", "97301", "503-555-0100", "503-555-0101", "a@b.test",
            "www.b.test" }));
    QCOMPARE(run.get<QRadioButton>("optPar")->isChecked(), shownParallel);
    QCOMPARE(run.get<QRadioButton>("optSer")->isChecked(), !shownParallel);
    // The stored post date comes back in MM/dd/yy form rather than being replaced with today's
    // date.
    QCOMPARE(run.get<QLineEdit>("txtPostDate")->text(), QStringLiteral("02/29/24"));

    run.text1(0)->setText(QStringLiteral("New Name"));
    // choose holds an object name such as "optPar"; toLatin1 turns it into the char pointer that
    // get expects.
    run.get<QRadioButton>(choose.toLatin1().constData())->click();
    run.messages.expect(QStringLiteral("Company Information has been updated."));
    // In edit state the Edit button writes the change. The test expects the name and printer to
    // change, while the post date stays as it was stored.
    run.get<QPushButton>("cmdEdit")->click();

    QCOMPARE(run.stored(), QStringLiteral("New Name|1 Main St|OR|crsk|%1|2024-02-29").arg(storedAfter));
    QVERIFY(run.editState());
}

void TestCompanyScreen::stateInCapitals_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("left"); // the box of the array that is left
    // Typing upper-cases keys as they arrive. Text set directly becomes upper case only once a box
    // is left, and leaving the name or web box counts as well as leaving the state box itself.
    QTest::newRow("typed, leaving the state") << true << 3;
    QTest::newRow("pasted, leaving the state") << false << 3;
    QTest::newRow("pasted, leaving the name") << false << 0;
    QTest::newRow("pasted, leaving the web site") << false << 8;
}

void TestCompanyScreen::stateInCapitals()
{
    QFETCH(bool, typed);
    QFETCH(int, left);
    Run run;
    run.open<CompanyScreen>();
    QLineEdit* state = run.text1(3);
    if (typed) {
        QTest::keyClicks(state, QStringLiteral("ny"));
        QCOMPARE(state->text(), QStringLiteral("NY"));
    } else {
        state->setText(QStringLiteral("ny"));
    }
    leave(run.text1(left));
    QCOMPARE(state->text(), QStringLiteral("NY"));
}

void TestCompanyScreen::missingEntriesWriteNothing_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("missing");
    QTest::addColumn<QString>("value");
    QTest::newRow("save, no address") << false << 1 << "";
    // A phone made only of blanks counts as missing, just like an empty one.
    QTest::newRow("save, blank phone") << false << 5 << "   ";
    QTest::newRow("edit, no address") << true << 1 << "";
    QTest::newRow("edit, no name") << true << 0 << "";
}

void TestCompanyScreen::missingEntriesWriteNothing()
{
    QFETCH(bool, existing);
    QFETCH(int, missing);
    QFETCH(QString, value);
    Run run;
    if (existing)
        run.addRecord(QStringLiteral("Serial"), QDate(2024, 1, 2));
    // A snapshot of the table taken before the screen opens, so the check afterwards shows that
    // the refused click wrote nothing at all.
    const QString before = run.stored();
    CompanyScreen& screen = run.open<CompanyScreen>();
    run.fill(harbor);
    run.text1(missing)->setText(value);
    run.get<QRadioButton>("optPar")->click();
    run.messages.expect(QStringLiteral("Company Name, Address, City, State, Zip and Phone must be filled in!"));
    run.get<QPushButton>(existing ? "cmdEdit" : "cmdSave")->click();

    QCOMPARE(run.stored(), before);
    QCOMPARE(run.editState(), existing);
    // Besides writing nothing, the screen keeps its mode and moves focus to the first missing box,
    // for example box 5 for the blank phone.
    QCOMPARE(screen.focusWidget(), run.text1(missing));
}

void TestCompanyScreen::failedWriteIsTold_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("save") << false;
    QTest::newRow("edit") << true;
}

void TestCompanyScreen::failedWriteIsTold()
{
    QFETCH(bool, existing);
    Run run;
    if (existing)
        run.addRecord(QStringLiteral("Serial"), QDate(2024, 1, 2));
    const QString before = run.stored();
    // The trigger makes SQLite abort the write with a known text. It fires on UPDATE when a row
    // already exists, because Edit updates, and on INSERT otherwise, because Save inserts.
    run.db().execute(existing
            ? "CREATE TRIGGER refuse BEFORE UPDATE ON COMPANY BEGIN SELECT RAISE(ABORT, 'disk full'); END"
            : "CREATE TRIGGER refuse BEFORE INSERT ON COMPANY BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    run.open<CompanyScreen>();
    run.fill(harbor);
    // companyNotSaved with an empty detail gives the fixed start of the message; the database's
    // own error text is expected after it.
    run.messages.expectStart(masterdataText::companyNotSaved(QString()));
    run.get<QPushButton>(existing ? "cmdEdit" : "cmdSave")->click();

    QVERIFY(run.messages.last().contains(QStringLiteral("disk full")));
    QCOMPARE(run.stored(), before);
    QCOMPARE(run.editState(), existing);
}

void TestCompanyScreen::unreadableStoreSavesNothing()
{
    Run run;
    // Without the table, the screen's first read fails. The test expects a message and both write
    // buttons disabled, so no save can be attempted.
    run.db().execute("DROP TABLE COMPANY");
    run.messages.expectStart(masterdataText::companyNotRead(QString()));
    run.open<CompanyScreen>();
    QVERIFY(!run.get<QPushButton>("cmdSave")->isEnabled());
    QVERIFY(!run.get<QPushButton>("cmdEdit")->isEnabled());
}

void TestCompanyScreen::closeLabel()
{
    Run run;
    CompanyScreen& screen = run.open<CompanyScreen>();
    // Label4 acts as a minimise control and Label3 as a close control. Closing with nothing typed
    // stores no company row.
    QTest::mouseClick(run.get<QLabel>("Label4"), Qt::LeftButton);
    QVERIFY(screen.isMinimized());
    screen.showNormal();
    QTest::mouseClick(run.get<QLabel>("Label3"), Qt::LeftButton);
    QVERIFY(!screen.isVisible());
    QCOMPARE(scalar(run.db(), "SELECT count(*) FROM COMPANY"), 0);
}

QTEST_MAIN(TestCompanyScreen)
#include "test_company_screen.moc"
