/*
 * Drives EmployeeScreen through its widgets, found by object name, on the demo store with ADMIN
 * acting, and checks both what the boxes show and what reaches the database. Run wraps
 * ScreenHarness with helpers to type, to tab out of boxes, to pick employees from the two pickers,
 * and to read rows back as single joined strings. Each message the screen shows is declared
 * beforehand with messages.expect or expectAnswer, and the picture file dialog is answered from
 * run.files. The set-up tab (index 0) edits employee records, and the access tab (index 1) edits
 * rights and log-ins; each tab keeps its own chosen employee.
 */
#include "data/passwords.h"
#include "masterdata/employee_screen.h"
#include "masterdata/masterdata_text.h"
#include "support/screen_harness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace varnel;
using varnel::test::scalar;
using varnel::test::scalarText;
using varnel::test::ScreenHarness;
using varnel::test::TempStore;

namespace {

// The employee screen on the demo store (ADMIN and CASHIER), logged in as ADMIN.
struct Run : ScreenHarness {
    Run()
        : ScreenHarness(TempStore::Kind::Demo)
    {
        // The harness's cashier is the acting user, so the self-refusal tests expect ADMIN to be
        // named.
        cashier = QStringLiteral("ADMIN");
    }
    EmployeeScreen& open() { return ScreenHarness::open<EmployeeScreen>(); }
    // Only valid after open() has created the screen.
    EmployeeScreen& employeeScreen() { return *static_cast<EmployeeScreen*>(screen()); }

    QLineEdit* box(const char* name) { return get<QLineEdit>(name); }
    // Text1_0 to Text1_9 hold, in order, first name, last name, address, city, state, zip, phone,
    // SS#, birth date and hire date. Text1_10 holds the comments and Text1_11 the employee ID.
    QLineEdit* text1(int i) { return box(QStringLiteral("Text1_%1").arg(i).toLatin1().constData()); }
    QCheckBox* check(const char* name) { return get<QCheckBox>(name); }
    // Check_i sits at the position of the Right with value i.
    QCheckBox* right(int i) { return check(QStringLiteral("Check_%1").arg(i).toLatin1().constData()); }
    QPushButton* button(const char* name) { return get<QPushButton>(name); }
    // Sends Tab to whichever widget has focus, so focus follows the screen's own tab order and the
    // leave checks run.
    void tab() { QTest::keyClick(focus(), Qt::Key_Tab); }
    void type(QLineEdit* b, const QString& text)
    {
        b->setFocus();
        // Selecting everything first makes the typed text replace the old text. Typing an empty
        // string would leave the old text in place, so an empty entry is a Backspace over the
        // selection instead.
        b->selectAll();
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Backspace);
        else
            QTest::keyClicks(b, text);
    }
    void leave(QLineEdit* b)
    {
        // Focus and then Tab, which runs the box's leave handling without changing its text.
        b->setFocus();
        tab();
    }
    // Picks a line by typing the start of its ID, as a person does.
    void pick(const QString& prefix)
    {
        QComboBox* picker = get<QComboBox>("combEmpID");
        picker->setFocus();
        QTest::keyClicks(picker, prefix);
        QTest::keyClick(picker, Qt::Key_Return);
    }
    void pickAccess(const QString& empId)
    {
        // The access picker lives on tab 1, which must be current for the pick.
        get<QTabWidget>("SSTab1")->setCurrentIndex(1);
        QComboBox* picker = get<QComboBox>("combEmpAccess");
        picker->setFocus();
        // Matching the ID plus a blank keeps one ID from matching a longer ID that starts with it.
        const int line = picker->findText(empId + QLatin1Char(' '), Qt::MatchStartsWith);
        QVERIFY(line >= 0);
        picker->setCurrentIndex(line);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // it is emitted by hand to run the screen's pick handling.
        emit picker->activated(line);
    }
    // Every entry a new employee needs, set straight into the boxes (no box is left).
    void fillNew()
    {
        // Ten entries for Text1_0 to Text1_9, with the SS# already dashed and both dates in
        // MM/dd/yy form.
        const QStringList texts = { "John", "Smith", "9 D'Arcy Ln", "Auburn", "IL", "62615", "217-555-0150",
            "123-45-6789", "01/02/03", "06/01/24" };
        for (int i = 0; i < texts.size(); ++i)
            text1(i)->setText(texts.at(i));
        // The ID is set directly to JS-3, the value the screen composes for these names on the
        // demo store, so the refusal tests can check it is kept.
        box("Text1_11")->setText(QStringLiteral("JS-3"));
    }
    // The demo store starts with two employees.
    qint64 employees() { return scalar(db(), "SELECT count(*) FROM Employee"); }
    QString row(const char* empId)
    {
        // Joins the columns with '|', except the last three flags, which run together. For
        // example, "100" means male, not female, and active.
        return scalarText(db(),
            QStringLiteral("SELECT UPCNo || '|' || EmpFName || '|' || EmpMidIn || '|' || EmpLName || '|' || EmpState "
                           "|| '|' || EmpSSN || '|' || EmpDOB || '|' || EmpHireDate || '|' || EmpPic || '|' || Male "
                           "|| Female || Inactive FROM Employee WHERE EmpID = '%1'")
                .arg(QLatin1String(empId))
                .toUtf8()
                .constData());
    }
    QString rights(const char* empId)
    {
        // The eight rights flags run together in column order. The tests match these positions to
        // Right values: "00000001" is StoreFront only, and "00000011" adds Reports.
        return scalarText(db(),
            QStringLiteral("SELECT BarcodeSetup || CompanySetup || CustomerSetup || DBMaintenance || EmployeeSetup || "
                           "InventorySetup || Reports || StoreFront FROM EmployeeAccess WHERE EmpID = '%1'")
                .arg(QLatin1String(empId))
                .toUtf8()
                .constData());
    }
};

QString writePicture(const QString& dir)
{
    // A small PNG in the store's directory, with a blank in its name, for the picture button to
    // load. A failed write only warns, and the later pixmap checks then fail.
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir + QStringLiteral("/john q.png");
    if (!image.save(path))
        qWarning("the test picture could not be written");
    return path;
}

} // namespace

class TestEmployeeScreen : public QObject {
    Q_OBJECT

private slots:
    // A new employee by keyboard alone, in the tab's order, with a picture.
    void keyboardAddsAnEmployee()
    {
        Run run;
        // The counter at 4 makes the composed ID JQS-5.
        run.db().execute("UPDATE EmployeeCount SET EmpNo = 4");
        const QString picture = writePicture(run.store.path());
        // The queued path answers the file dialog that cmdPicLink opens.
        run.files.queue(picture);
        EmployeeScreen& screen = run.open();
        QCOMPARE(screen.windowTitle(), QStringLiteral("Employee"));
        QCOMPARE(run.get<QTabWidget>("SSTab1")->tabText(0), QStringLiteral("Employee Setup"));
        QCOMPARE(run.get<QTabWidget>("SSTab1")->tabText(1), QStringLiteral("Employee Access"));
        QCOMPARE(run.focus(), run.box("txtUPC"));

        QTest::keyClicks(run.focus(), "6000000001");
        // Tab order from the card box: first name, last name, middle initial, then the rest of
        // Text1. Middle initial and state are typed in lower case, and SS# and birth date without
        // separators.
        const QList<std::pair<QLineEdit*, QString>> typed = { { run.text1(0), "John" }, { run.text1(1), "Smith" },
            { run.box("Text6"), "q" }, { run.text1(2), "9 D'Arcy Ln" }, { run.text1(3), "Auburn" },
            { run.text1(4), "il" }, { run.text1(5), "62615" }, { run.text1(6), "217-555-0150" },
            { run.text1(7), "123456789" }, { run.text1(8), "010203" }, { run.text1(9), "6/1/24" } };
        for (const auto& [box, text] : typed) {
            run.tab();
            QCOMPARE(run.focus(), box);
            QTest::keyClicks(box, text);
        }
        // The ID was composed while the name boxes were being left.
        QCOMPARE(run.box("Text1_11")->text(), QStringLiteral("JQS-5"));
        // Leaving the boxes upper-cased the letters, dashed the SS# and added slashes to the
        // six-digit date.
        QCOMPARE(run.box("Text6")->text(), QStringLiteral("Q"));
        QCOMPARE(run.text1(4)->text(), QStringLiteral("IL"));
        QCOMPARE(run.text1(7)->text(), QStringLiteral("123-45-6789"));
        QCOMPARE(run.text1(8)->text(), QStringLiteral("01/02/03"));
        run.tab();
        // Female comes before male in the tab order, and the arrow keys move between the two.
        QCOMPARE(run.focus(), run.get<QRadioButton>("optFemale"));
        QTest::keyClick(run.focus(), Qt::Key_Right); // arrows move within the pair
        QCOMPARE(run.focus(), run.get<QRadioButton>("optMale"));
        QTest::keyClick(run.focus(), Qt::Key_Space);
        QVERIFY(run.get<QRadioButton>("optMale")->isChecked());
        run.tab();
        QCOMPARE(run.focus(), run.button("cmdPicLink"));
        QTest::keyClick(run.focus(), Qt::Key_Space);
        QCOMPARE(run.box("txtPicLink")->text(), picture);
        QVERIFY(!run.get<QLabel>("Picture1")->pixmap().isNull());
        run.tab();
        QCOMPARE(run.focus(), run.box("txtPicLink"));
        run.tab();
        QCOMPARE(run.focus(), run.get<QPlainTextEdit>("Text1_10"));
        QTest::keyClicks(run.focus(), "Says \"yes\".");
        // After the comments, Tab visits the picker, Inactive, Remove, Clear and then Save.
        for (const char* next : { "combEmpID", "chkInactive", "chkRemove", "cmdClear", "cmdSave" }) {
            run.tab();
            QCOMPARE(run.focus()->objectName(), QString::fromLatin1(next));
        }
        // Return on the focused Save button stores the employee.
        QTest::keyClick(run.focus(), Qt::Key_Return);

        // Dates are stored in ISO form, and "100" is male, not female, active.
        QCOMPARE(run.row("JQS-5"), "6000000001|John|Q|Smith|IL|123-45-6789|2003-01-02|2024-06-01|" + picture + "|100");
        QCOMPARE(scalarText(run.db(), "SELECT EmpComm FROM Employee WHERE EmpID = 'JQS-5'"),
            QStringLiteral("Says \"yes\"."));
        // Both pickers gain the new line: 2 demo employees plus 1.
        QCOMPARE(run.get<QComboBox>("combEmpID")->count(), 3);
        QCOMPARE(run.get<QComboBox>("combEmpAccess")->count(), 3);
        // Cleared for the next one, the card included.
        QCOMPARE(run.text1(0)->text(), QString());
        QCOMPARE(run.box("txtUPC")->text(), QString());
        QCOMPARE(run.box("Text1_11")->text(), QString());
        // After the clear, focus returns to the first name.
        QCOMPARE(run.focus(), run.text1(0));
        QVERIFY(!run.get<QRadioButton>("optMale")->isChecked());
    }

    void idWithoutMiddleInitialHasTwoLetters()
    {
        Run run;
        run.open();
        run.type(run.text1(0), QStringLiteral("John"));
        run.type(run.text1(1), QStringLiteral("Smith"));
        run.leave(run.box("Text6"));
        // With no middle initial the ID has two letters. The demo counter gives 3.
        QCOMPARE(run.box("Text1_11")->text(), QStringLiteral("JS-3"));
        // Passing through again with the same names keeps the number.
        run.leave(run.box("Text6"));
        QCOMPARE(run.box("Text1_11")->text(), QStringLiteral("JS-3"));
        // The counter holds the last number drawn, so the repeated leave drew nothing more.
        QCOMPARE(scalar(run.db(), "SELECT EmpNo FROM EmployeeCount"), 3);
    }

    void entriesTestedOnLeaving_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        const QString ssn = masterdataText::employeeSsnForm();
        const QString date = masterdataText::employeeBadDate();
        // Accepted SS# forms are rewritten with dashes. Five digits or quotes are refused, and the
        // text stays as typed.
        QTest::newRow("SS# of nine digits") << 7 << "123456789"
                                            << "123-45-6789"
                                            << "";
        QTest::newRow("SS# with blanks") << 7 << "123 45 6789"
                                         << "123-45-6789"
                                         << "";
        QTest::newRow("SS# of five digits") << 7 << "12345"
                                            << "12345" << ssn;
        QTest::newRow("SS# with a quote") << 7 << "123'45'6789"
                                          << "123'45'6789" << ssn;
        // Six digits gain slashes, a date already typed with slashes is kept as typed, and an
        // impossible day such as Feb 30 counts as a bad date.
        QTest::newRow("DOB of six digits") << 8 << "010203"
                                           << "01/02/03"
                                           << "";
        QTest::newRow("DOB typed with slashes") << 8 << "1/2/03"
                                                << "1/2/03"
                                                << "";
        QTest::newRow("DOB of five digits") << 8 << "12345"
                                            << "12345" << date;
        QTest::newRow("hire date that is no day") << 9 << "02/30/24"
                                                  << "02/30/24" << date;
        QTest::newRow("hire date of letters") << 9 << "soon"
                                              << "soon" << date;
    }
    void entriesTestedOnLeaving()
    {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        Run run;
        run.open();
        run.type(run.text1(index), typed);
        // A message is expected only for refused entries.
        if (!message.isEmpty())
            run.messages.expect(message);
        run.tab();
        QCOMPARE(run.text1(index)->text(), shown);
        // Focus moves on even after a refusal: to the next box, or from the hire date to the
        // female button.
        QCOMPARE(
            run.focus(), index == 9 ? static_cast<QWidget*>(run.get<QRadioButton>("optFemale")) : run.text1(index + 1));
    }

    void upcLeftShowsItsMessage_data()
    {
        QTest::addColumn<QString>("upc");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("focusBack");
        QTest::newRow("ten digits") << "6000000001"
                                    << "" << false;
        // Only the wrong length sends focus back to the card box; letters bring a message, but
        // focus still moves on.
        QTest::newRow("eleven digits") << "60000000011" << masterdataText::upcNotTenDigits() << true;
        QTest::newRow("letters") << "60000x0001" << masterdataText::upcNotNumeric() << false;
    }
    void upcLeftShowsItsMessage()
    {
        QFETCH(QString, upc);
        QFETCH(QString, message);
        QFETCH(bool, focusBack);
        Run run;
        run.open();
        run.type(run.box("txtUPC"), upc);
        if (!message.isEmpty())
            run.messages.expect(message);
        run.tab();
        // Lets any queued focus change finish before focus is checked.
        QCoreApplication::processEvents();
        QCOMPARE(run.focus(), focusBack ? run.box("txtUPC") : run.text1(0));
        QCOMPARE(run.box("txtUPC")->text(), upc);
    }

    // Bad entries at Save: a message, nothing stored, the boxes as typed.
    void saveRefusals_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("hire date empty") << "Text1_9"
                                         << "" << masterdataText::employeeRequired();
        QTest::newRow("DOB that is no date") << "Text1_8"
                                             << "yesterday" << masterdataText::employeeBadDate();
        QTest::newRow("SS# not in its form") << "Text1_7"
                                             << "12-345-6789" << masterdataText::employeeSsnForm();
        QTest::newRow("300 characters of first name") << "Text1_0" << QString(300, QLatin1Char('"'))
                                                      << "The first name can hold at most 30 characters; it has 300.";
        QTest::newRow("card of three digits") << "txtUPC"
                                              << "123" << masterdataText::upcNotTenDigits();
        QTest::newRow("CASHIER's card") << "txtUPC"
                                        << "6000000002" << masterdataText::employeeCardTaken("6000000002", "CASHIER");
    }
    void saveRefusals()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Run run;
        // Gives CASHIER the card that the last row then tries to reuse.
        run.db().execute("UPDATE Employee SET UPCNo = '6000000002' WHERE EmpID = 'CASHIER'");
        run.open();
        run.fillNew();
        // All entries are valid except the one box this row spoils.
        run.box(box.toLatin1().constData())->setText(text);
        run.messages.expect(message);
        run.button("cmdSave")->click();
        QCOMPARE(run.employees(), 2);
        QCOMPARE(run.box(box.toLatin1().constData())->text(), text);
        // The composed ID is kept after a refusal, not drawn again.
        QCOMPARE(run.box("Text1_11")->text(), QStringLiteral("JS-3"));
    }

    void pickShowsTheEmployee()
    {
        Run run;
        const QString picture = writePicture(run.store.path());
        // Fills CASHIER's row with a middle initial, SS#, birth date, picture (bound as a
        // parameter), female and inactive, so the pick has something to show in each box.
        run.db()
            .prepare("UPDATE Employee SET UPCNo = '6000000002', EmpMidIn = 'H', EmpSSN = '111-22-3333', "
                     "EmpDOB = '1990-07-04', EmpPic = ?, Female = 1, Inactive = 1 WHERE EmpID = 'CASHIER'")
            .with(picture)
            .run();
        run.open();
        // Typing "ca" in the picker chooses CASHIER.
        run.pick(QStringLiteral("ca"));
        QCOMPARE(run.employeeScreen().setupEmpId(), QStringLiteral("CASHIER"));
        // An existing employee shows Edit in place of Save.
        QVERIFY(run.button("cmdEdit")->isVisible());
        QVERIFY(!run.button("cmdSave")->isVisible());
        QCOMPARE(run.box("Text1_11")->text(), QStringLiteral("CASHIER"));
        QCOMPARE(run.text1(0)->text(), QStringLiteral("Casey"));
        QCOMPARE(run.box("Text6")->text(), QStringLiteral("H"));
        // The ISO birth date is shown in MM/dd/yy form.
        QCOMPARE(run.text1(8)->text(), QStringLiteral("07/04/90"));
        // CASHIER's hire date is not set here, and the box is expected to show the current date.
        QCOMPARE(run.text1(9)->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yy")));
        QCOMPARE(run.box("txtUPC")->text(), QStringLiteral("6000000002"));
        QCOMPARE(run.box("txtPicLink")->text(), picture);
        QVERIFY(!run.get<QLabel>("Picture1")->pixmap().isNull());
        QVERIFY(run.get<QRadioButton>("optFemale")->isChecked());
        QVERIFY(!run.get<QRadioButton>("optMale")->isChecked());
        QVERIFY(run.check("chkInactive")->isChecked());

        // One without a picture shows the default one and an empty path.
        run.pick(QStringLiteral("ad"));
        QCOMPARE(run.box("txtPicLink")->text(), QString());
        QVERIFY(!run.get<QRadioButton>("optFemale")->isChecked());
    }

    // Each tab acts on the employee it shows: a pick on the access tab never moves the set-up tab.
    void editWritesTheEmployeeTheTabShows()
    {
        Run run;
        run.open();
        run.pick(QStringLiteral("ca"));
        // The access tab now acts on ADMIN while the set-up tab still holds CASHIER.
        run.pickAccess(QStringLiteral("ADMIN"));
        QCOMPARE(run.employeeScreen().accessEmpId(), QStringLiteral("ADMIN"));
        run.get<QTabWidget>("SSTab1")->setCurrentIndex(0);
        // The state is lower case, the SS# undashed and the birth date six digits; the stored row
        // shows them in their normal forms.
        const QStringList entries
            = { "Casey", "Hart", "1 Elm St", "Chatham", "il", "62629", "555-0101", "111223333", "070490", "01/15/20" };
        for (int i = 0; i < entries.size(); ++i)
            run.text1(i)->setText(entries.at(i));
        run.button("cmdEdit")->click();
        QCOMPARE(scalarText(run.db(), "SELECT EmpAdd || EmpState || EmpSSN FROM Employee WHERE EmpID = 'CASHIER'"),
            QStringLiteral("1 Elm StIL111-22-3333"));
        // ADMIN's row is untouched, proving Edit wrote the set-up tab's employee.
        QCOMPARE(scalarText(run.db(), "SELECT EmpAdd FROM Employee WHERE EmpID = 'ADMIN'"), QString());
        // After Edit the set-up tab is cleared and acts on nobody.
        QCOMPARE(run.employeeScreen().setupEmpId(), QString());
        // The access tab still has its own employee.
        QCOMPARE(run.employeeScreen().accessEmpId(), QStringLiteral("ADMIN"));
    }

    void removeTakesTheEmployeeAndItsLogIn()
    {
        Run run;
        run.open();
        run.pick(QStringLiteral("ca"));
        // Answering No cancels the removal, unticks the box and removes nothing.
        run.messages.expectAnswer(masterdataText::employeeRemoveQuestion(), Messages::Answer::No);
        run.messages.expect(masterdataText::removalCancelled());
        run.check("chkRemove")->click();
        QVERIFY(!run.check("chkRemove")->isChecked());
        QCOMPARE(run.employees(), 2);

        // Answering Yes removes the employee together with its log-in and rights, and the access
        // picker shrinks to ADMIN alone.
        run.messages.expectAnswer(masterdataText::employeeRemoveQuestion(), Messages::Answer::Yes);
        run.messages.expect(masterdataText::employeeRemoved());
        run.check("chkRemove")->click();
        QCOMPARE(run.employees(), 1);
        QCOMPARE(scalar(run.db(), "SELECT count(*) FROM Login WHERE EmpID = 'CASHIER'"), 0);
        QCOMPARE(scalar(run.db(), "SELECT count(*) FROM EmployeeAccess WHERE EmpID = 'CASHIER'"), 0);
        QCOMPARE(run.get<QComboBox>("combEmpAccess")->count(), 1);
    }

    void removeRefusals_data()
    {
        QTest::addColumn<QString>("pick"); // empty: nothing picked
        QTest::addColumn<bool>("clearFirst");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing picked") << "" << false << masterdataText::employeeNoneChosen("remove");
        // Clear forgets the picked employee, so Remove finds none chosen.
        QTest::newRow("picked, then cleared") << "ca" << true << masterdataText::employeeNoneChosen("remove");
        QTest::newRow("oneself") << "ad" << false
                                 << masterdataText::employeeNotOnYourself("ADMIN", KeeperChange::Remove);
    }
    void removeRefusals()
    {
        QFETCH(QString, pick);
        QFETCH(bool, clearFirst);
        QFETCH(QString, message);
        Run run;
        run.open();
        if (!pick.isEmpty())
            run.pick(pick);
        if (clearFirst)
            run.button("cmdClear")->click();
        // Only the self-removal row gets the question before its refusal; the rows are told apart
        // by the message's opening words.
        if (message.startsWith(QLatin1String("You are logged in")))
            run.messages.expectAnswer(masterdataText::employeeRemoveQuestion(), Messages::Answer::Yes);
        run.messages.expect(message);
        run.check("chkRemove")->click();
        // After any refusal the Remove box is unticked and nothing is deleted.
        QVERIFY(!run.check("chkRemove")->isChecked());
        QCOMPARE(run.employees(), 2);
        QCOMPARE(scalar(run.db(), "SELECT count(*) FROM Login"), 2);
    }

    void adminBoxTicksAllEight_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::newRow("ticked") << true;
        QTest::newRow("unticked") << false;
    }
    void adminBoxTicksAllEight()
    {
        QFETCH(bool, tick);
        Run run;
        run.open();
        run.get<QTabWidget>("SSTab1")->setCurrentIndex(1);
        QCOMPARE(run.check("chkAdmin")->text(), QStringLiteral("Give Admin Rites"));
        // One right is set opposite to the expected result, so the check below proves the admin
        // box changed it.
        run.right(3)->setChecked(!tick);
        // For the untick row, the admin box starts ticked, so Space unticks it.
        if (!tick)
            run.check("chkAdmin")->setChecked(true);
        run.check("chkAdmin")->setFocus();
        // Space toggles the admin box. Ticking it sets all eight rights, and unticking clears all
        // eight.
        QTest::keyClick(run.check("chkAdmin"), Qt::Key_Space);
        QCOMPARE(run.check("chkAdmin")->isChecked(), tick);
        for (int i = 0; i < RightCount; ++i)
            QCOMPARE(run.right(i)->isChecked(), tick);
        // CASHIER's stored demo rights, StoreFront only, stay as they were.
        QCOMPARE(run.rights("CASHIER"), QStringLiteral("00000001")); // nothing stored by the box
    }

    void accessPickShowsItsMode()
    {
        Run run;
        // NEW-3 has no rights row.
        run.db().execute("INSERT INTO Employee (EmpID, EmpFName, EmpLName) VALUES ('NEW-3', 'New', 'Hire')");
        run.open();
        run.pickAccess(QStringLiteral("CASHIER"));
        // An employee with rights opens in edit mode.
        QVERIFY(run.button("cmdEmpAccEdit")->isVisible());
        QVERIFY(!run.button("cmdEmpAccSave")->isVisible());
        for (int i = 0; i < RightCount; ++i)
            QCOMPARE(run.right(i)->isChecked(), i == int(Right::StoreFront));
        // An employee without rights: add mode, and the boxes keep what they show.
        run.pickAccess(QStringLiteral("NEW-3"));
        QVERIFY(run.button("cmdEmpAccSave")->isVisible());
        QVERIFY(!run.button("cmdEmpAccEdit")->isVisible());
        // Picking an employee without rights switches to add mode but leaves CASHIER's ticks
        // showing.
        QVERIFY(run.right(int(Right::StoreFront))->isChecked());
        QCOMPARE(run.box("txtPwd")->echoMode(), QLineEdit::Password);
    }

    // A new employee given rights and a password: told only once stored, the log-in works, and
    // the rights are stored by position.
    void accessSaveGivesRightsAndALogIn()
    {
        Run run;
        run.db().execute("INSERT INTO Employee (EmpID, EmpFName, EmpLName) VALUES ('JQS-5', 'John', 'Smith')");
        run.open();
        run.pickAccess(QStringLiteral("JQS-5"));
        // StoreFront and Reports, stored below as "00000011".
        run.right(int(Right::StoreFront))->setChecked(true);
        run.right(int(Right::Reports))->setChecked(true);

        // No log-in without a password: nothing stored, the boxes kept.
        run.messages.expect(masterdataText::accessPasswordForNewLogin());
        // Without a password nothing is stored, the ticks are kept, and focus goes to the password
        // box.
        run.button("cmdEmpAccSave")->click();
        QCOMPARE(run.rights("JQS-5"), QString());
        QVERIFY(run.right(int(Right::Reports))->isChecked());
        QCOMPARE(run.focus(), run.box("txtPwd"));

        QTest::keyClicks(run.box("txtPwd"), "Jq'5 \"pw\"");
        run.messages.expect(masterdataText::accessAdded());
        run.button("cmdEmpAccSave")->click();
        QCOMPARE(run.rights("JQS-5"), QStringLiteral("00000011"));
        // The log-in's user name is the employee ID.
        const QString hash = scalarText(run.db(), "SELECT Pwd FROM Login WHERE UserName = 'JQS-5' AND EmpID = 'JQS-5'");
        QVERIFY(verifyPassword(QStringLiteral("Jq'5 \"pw\""), hash));
        QVERIFY(hash.startsWith(QLatin1String("$argon2id$"))); // a hash, never the password itself
        // The tab is cleared and acts on nobody now.
        QCOMPARE(run.box("txtPwd")->text(), QString());
        // After the save the access tab is cleared, so another Save finds no one chosen. The count
        // stays at the demo's 2 plus 1.
        QCOMPARE(run.employeeScreen().accessEmpId(), QString());
        run.messages.expect(masterdataText::accessNoneChosen());
        run.button("cmdEmpAccSave")->click();
        QCOMPARE(scalar(run.db(), "SELECT count(*) FROM EmployeeAccess"), 3);
    }

    void accessEditKeepsAnEmptyPassword()
    {
        Run run;
        run.open();
        const QString before = scalarText(run.db(), "SELECT Pwd FROM Login WHERE UserName = 'CASHIER'");
        run.pickAccess(QStringLiteral("CASHIER"));
        run.right(int(Right::Customer))->setChecked(true);
        // Edit keeps the stored password when the box is empty.
        run.button("cmdEmpAccEdit")->click(); // no message: the tab clearing is the answer
        // Customer is added to CASHIER's StoreFront.
        QCOMPARE(run.rights("CASHIER"), QStringLiteral("00100001"));
        QCOMPARE(scalarText(run.db(), "SELECT Pwd FROM Login WHERE UserName = 'CASHIER'"), before);
        // After Edit the tab goes back to add mode with every box unticked.
        QVERIFY(run.button("cmdEmpAccSave")->isVisible());
        QVERIFY(!run.right(int(Right::StoreFront))->isChecked());
    }

    void nobodyTakesEmployeeSetupFromThemselves()
    {
        Run run;
        run.open();
        run.pickAccess(QStringLiteral("ADMIN"));
        // ADMIN tries to drop its own Employee Setup.
        run.right(int(Right::Employee))->setChecked(false);
        run.messages.expect(masterdataText::employeeNotOnYourself("ADMIN", KeeperChange::TakeEmployeeSetup));
        run.button("cmdEmpAccEdit")->click();
        // The refusal leaves ADMIN's eight rights stored and the tab still in edit mode.
        QCOMPARE(run.rights("ADMIN"), QStringLiteral("11111111"));
        QVERIFY(run.button("cmdEmpAccEdit")->isVisible());
    }
};

// Widgets need a full QApplication, which QTEST_MAIN creates.
QTEST_MAIN(TestEmployeeScreen)
#include "test_employee_screen.moc"
