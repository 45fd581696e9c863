/*
 * Exercises the behaviours that screens attach to their boxes, buttons, labels and drop-downs,
 * sending real key and mouse events through Qt Test. Most focus tests build a Form, attach one
 * behaviour, show the dialog and wait for it to become active, because focus moves and focus-out
 * handling need an active window. Other tests check the drop-down width helper against a measured
 * text plus the list's frame. The last two tests check that extractResourceFile copies a resource
 * once and refuses paths it cannot write.
 */
#include "ui/behaviours.h"
#include "ui/picker.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace varnel;

namespace {

// A small dialog: two boxes with a label and a disabled box between them, then a button.
// Tab order is creation order.
struct Form {
    // screen is declared first because every widget below is created with it as parent in its
    // member initializer, and members are initialised in declaration order. screen deletes those
    // children when the Form is destroyed.
    QWidget screen;
    QLineEdit* first = new QLineEdit(&screen);
    QLabel* label = new QLabel(QStringLiteral("Password"), &screen);
    QLineEdit* disabled = new QLineEdit(&screen);
    QLineEdit* second = new QLineEdit(&screen);
    QPushButton* button = new QPushButton(QStringLiteral("Log in"), &screen);
    QCheckBox* check = new QCheckBox(QStringLiteral("Remove"), &screen);

    // Disabling the third box is what lets the focus tests prove that Tab and Enter skip it, as
    // they skip the label.
    Form()
    {
        auto* layout = new QVBoxLayout(&screen);
        for (QWidget* w : std::initializer_list<QWidget*> { first, label, disabled, second, button, check })
            layout->addWidget(w);
        disabled->setEnabled(false);
    }
    // Tests QVERIFY this result, since their focus checks need the window to be active.
    bool show()
    {
        screen.show();
        return QTest::qWaitForWindowActive(&screen);
    }
};

// Types any text, letters beyond ASCII included, one key at a time.
void type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // keyClick with a char covers ASCII only. Other letters are sent as a key event that
        // carries the text with Qt::Key_unknown.
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // Returning a marker instead of an empty array keeps a failed read from comparing equal to an
    // empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

// QTEST_MAIN runs each private slot as a test; a slot ending in _data supplies the rows for the
// slot of the same name.
class TestBehaviours : public QObject {
    Q_OBJECT
private slots:
    void enterMovesOn_data();
    void enterMovesOn();
    void enterSubmits();
    void enterPressesButtons();
    void upperCaseOnType_data();
    void upperCaseOnType();
    void selectAllOnFocus_data();
    void selectAllOnFocus();
    void clickAfterFocusPlacesCaret();
    void labelClick();
    void onLeavingIsTheFocusGoingElsewhere();
    void fitDropDownWidth_data();
    void fitDropDownWidth();
    void extractWritesOnce();
    void extractFailures();
};

void TestBehaviours::enterMovesOn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    // Keypad Enter arrives as Key_Enter with KeypadModifier, so both forms of Enter are covered.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestBehaviours::enterMovesOn()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Form f;
    varnel::enterMovesOn(f.first);
    varnel::upperCaseOnType(f.first); // as on the login box: both behaviours together
    QVERIFY(f.show());
    f.first->setFocus();
    QSignalSpy returned(f.first, &QLineEdit::returnPressed);

    QTest::keyClicks(f.first, "ab1");
    QTest::keyClick(f.first, Qt::Key(key), modifiers);
    QCOMPARE(QApplication::focusWidget(), f.second); // past the label and the disabled box
    QCOMPARE(f.first->text(), "AB1");
    QCOMPARE(returned.size(), 0); // the Enter itself never reached the box
    QCOMPARE(f.second->text(), "");
}

void TestBehaviours::enterSubmits()
{
    Form f;
    varnel::enterSubmits(f.second, f.button);
    varnel::enterSubmits(f.second, f.button); // wired twice by mistake: still one press
    QVERIFY(f.show());
    f.second->setFocus();
    QWidget* focusAtClick = nullptr;
    int clicks = 0;
    // The lambda records where the focus is at the moment of the click, so the test can check that
    // leaving the box came before the press.
    connect(f.button, &QPushButton::clicked, &f.screen, [&] {
        ++clicks;
        focusAtClick = QApplication::focusWidget();
    });

    QTest::keyClicks(f.second, "pw");
    QCOMPARE(f.second->text(), "pw"); // other keys pass
    QCOMPARE(clicks, 0);
    QTest::keyClick(f.second, Qt::Key_Return);
    QCOMPARE(clicks, 1);
    QCOMPARE(focusAtClick, f.button); // the box was left (its focus-out ran) before the press
    QCOMPARE(f.second->text(), "pw");
}

void TestBehaviours::enterPressesButtons()
{
    Form f;
    // The dialog is never shown: QTest hands the key events straight to the button, so no focus is
    // needed.
    varnel::enterPressesButtons(&f.screen);
    QSignalSpy clicked(f.button, &QPushButton::clicked);

    QTest::keyClick(f.button, Qt::Key_Return);
    QCOMPARE(clicked.size(), 1);
    QTest::keyClick(f.button, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicked.size(), 2);
    QTest::keyClick(f.button, Qt::Key_Space);
    QCOMPARE(clicked.size(), 3);

    // The last argument marks the event as auto-repeat, as from a held key. Such a Return must not
    // click again.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(f.button, &held);
    QCOMPARE(clicked.size(), 3);

    QTest::keyClick(f.check, Qt::Key_Return); // a check box keeps Space as its only key
    QVERIFY(!f.check->isChecked());
}

void TestBehaviours::upperCaseOnType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Only a–z are raised. Digits, punctuation, capitals and é pass through as typed.
    QTest::newRow("a") << "a"
                       << "A";
    QTest::newRow("z") << "z"
                       << "Z";
    QTest::newRow("capital stays") << "A"
                                   << "A";
    QTest::newRow("digits and punctuation") << "0 9-.;/"
                                            << "0 9-.;/";
    QTest::newRow("mixed") << "c1001 jones"
                           << "C1001 JONES";
    QTest::newRow("letters outside a-z") << "é"
                                         << "é";
}

void TestBehaviours::upperCaseOnType()
{
    QFETCH(QString, typed);
    QLineEdit box;
    varnel::upperCaseOnType(&box);
    // The box is never shown; QTest still delivers the keys to it directly.
    type(&box, typed);
    QTEST(box.text(), "shown");
}

void TestBehaviours::selectAllOnFocus_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("tab") << "tab";
    QTest::newRow("program") << "program";
    QTest::newRow("mouse") << "mouse";
}

void TestBehaviours::selectAllOnFocus()
{
    QFETCH(QString, how);
    Form f;
    f.second->setText(QStringLiteral("12.50"));
    // The caret sits inside the text with nothing selected, so a full selection afterwards can
    // only come from the behaviour.
    f.second->setCursorPosition(2);
    varnel::selectAllOnFocus(f.second);
    QVERIFY(f.show());
    f.first->setFocus();
    QVERIFY(!f.second->hasSelectedText());

    if (how == "tab")
        QTest::keyClick(f.first, Qt::Key_Tab);
    else if (how == "program")
        f.second->setFocus();
    else
        QTest::mouseClick(f.second, Qt::LeftButton, {}, QPoint(4, f.second->height() / 2));
    QCOMPARE(QApplication::focusWidget(), f.second);
    QCOMPARE(f.second->selectedText(), "12.50");
}

void TestBehaviours::clickAfterFocusPlacesCaret()
{
    Form f;
    f.second->setText(QStringLiteral("12.50"));
    varnel::selectAllOnFocus(f.second);
    QVERIFY(f.show());
    f.second->setFocus();
    QCOMPARE(f.second->selectedText(), "12.50");
    // Once in the box, a click places the caret as usual.
    QTest::mouseClick(f.second, Qt::LeftButton, {}, QPoint(2, f.second->height() / 2));
    QVERIFY(!f.second->hasSelectedText());
}

void TestBehaviours::onLeavingIsTheFocusGoingElsewhere()
{
    // The Form is held in a unique_ptr so it can be destroyed partway through the test while the
    // counter still lives.
    auto f = std::make_unique<Form>();
    int left = 0;
    varnel::onLeaving(f->first, [&left] { ++left; });
    QVERIFY(f->show());
    f->first->setFocus();
    QTest::keyClick(f->first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->second);
    QCOMPARE(left, 1);
    f->second->setFocus(); // staying out of the box is no new leaving
    QCOMPARE(left, 1);
    // Another window (a message box) taking the focus for a while is not leaving the box.
    f->first->setFocus();
    // A second top-level widget takes activation away, as a message box would, without the focus
    // moving inside the form.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(left, 1);
    other.close();
    f->screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f->screen));
    // On return the box has its focus back and still no leaving has been counted.
    QCOMPARE(QApplication::focusWidget(), f->first);
    QCOMPARE(left, 1);
    // Closing or destroying the screen takes the focus away without the person leaving the box.
    f->first->setFocus();
    f->screen.close();
    QCOMPARE(left, 1);
    f->screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&f->screen));
    f->first->setFocus();
    // Destroying the Form deletes the box while it has focus. The callback, which captures left by
    // reference, must not run.
    f.reset();
    QCOMPARE(left, 1);
}

void TestBehaviours::labelClick()
{
    QWidget screen;
    auto* label = new QLabel(QStringLiteral("X"), &screen);
    // The label covers 20 by 20 pixels, so the release at 60,60 below falls outside it.
    label->setGeometry(0, 0, 20, 20);
    int closes = 0;
    onClick(label, [&closes] { ++closes; });
    screen.resize(100, 100);
    screen.show();

    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(closes, 1);
    // Only the left button counts as a click.
    QTest::mouseClick(label, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(closes, 1);
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(60, 60)); // let go elsewhere: no click
    QCOMPARE(closes, 1);
}

void TestBehaviours::fitDropDownWidth_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("measured");
    // The measured text is the longest line with the letter A appended as a margin; an empty
    // picker measures A alone.
    QTest::newRow("empty picker: the margin letter alone") << QStringList() << "A";
    QTest::newRow("longest") << QStringList { "ab", "abc", "xy" } << "abcA";
    // Among equally long lines the first wins whatever its pixel width, so WWW and iii each win
    // when listed first. Only a line with more characters replaces it.
    QTest::newRow("first of equally long: wide") << QStringList { "WWW", "iii" } << "WWWA";
    QTest::newRow("first of equally long: narrow") << QStringList { "iii", "WWW" } << "iiiA";
    QTest::newRow("strictly longer replaces") << QStringList { "iii", "WWW", "iiii" } << "iiiiA";
}

void TestBehaviours::fitDropDownWidth()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, measured);
    QWidget screen;
    QFont font = screen.font();
    // A large point size makes W and i differ in width. The QVERIFY below checks this, because
    // without it the tie rows could not fail.
    font.setPointSize(20);
    screen.setFont(font);
    QVERIFY(textWidthPixels(&screen, "WWWA") != textWidthPixels(&screen, "iiiA"));

    // What the list's frame and scroll bar add, taken from a one-line picker.
    auto* reference = new QComboBox(&screen);
    setPickerLines(reference, { "M" });
    varnel::fitDropDownWidth(&screen, reference);
    // chrome is the width the list adds beyond its text, taken as the one-line picker's minimum
    // width minus the measured width of MA.
    const int chrome = reference->view()->minimumWidth() - textWidthPixels(&screen, "MA");
    QVERIFY(chrome >= 0);

    auto* fast = new QComboBox(&screen);
    setPickerLines(fast, lines);
    auto* ordinary = new QComboBox(&screen); // filled the ordinary way
    ordinary->addItems(lines);
    // A picker filled with setPickerLines and one filled with addItems must come out with the same
    // width.
    for (QComboBox* picker : { fast, ordinary }) {
        varnel::fitDropDownWidth(&screen, picker);
        QCOMPARE(picker->view()->minimumWidth(), textWidthPixels(&screen, measured) + chrome);
    }
}

void TestBehaviours::extractWritesOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("varnellogo.jpg");
    const QByteArray shipped = readAll(":/ui_test/sample.bin");
    // A NUL byte in the sample proves the copy is binary and not cut at the first zero.
    QVERIFY(shipped.contains('\0'));

    QVERIFY(extractResourceFile(":/ui_test/sample.bin", path));
    QCOMPARE(readAll(path), shipped);

    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    QVERIFY(extractResourceFile(":/ui_test/sample.bin", path)); // the existing file serves
    QCOMPARE(readAll(path), QByteArray("kept"));

    // Once the file is removed, the next call writes it again from the resource.
    QVERIFY(QFile::remove(path));
    QVERIFY(extractResourceFile(":/ui_test/sample.bin", path));
    QCOMPARE(readAll(path), shipped);
}

void TestBehaviours::extractFailures()
{
    QTemporaryDir dir;
    // A missing resource gives false and leaves no file behind.
    QVERIFY(!extractResourceFile(":/ui_test/missing.bin", dir.filePath("x")));
    QVERIFY(!QFile::exists(dir.filePath("x")));
    // Parent folders are not created, so a path in a missing folder fails.
    QVERIFY(!extractResourceFile(":/ui_test/sample.bin", dir.filePath("no/such/folder/x")));
    QVERIFY(!extractResourceFile(":/ui_test/sample.bin", dir.path())); // a folder cannot serve as the file
}

// Generates main(), which creates the QApplication the widgets need and runs every slot.
QTEST_MAIN(TestBehaviours)
#include "test_behaviours.moc"
