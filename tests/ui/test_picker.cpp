/*
 * Checks the helpers that turn a QComboBox into a type-ahead field. setPickerLines fills it,
 * attachAutoCompletion with a PickerCaret completes typed prefixes, and findPickerLine, pickerKey
 * and pickedKey look up lines and keys. PickerScreen wires a picker the way screens do. The tests
 * drive it with keys, wheel events, popup picks and focus changes, then read the current index,
 * the edit's text and selection, and the activated and currentIndexChanged signals. In
 * PickerAccept::OnCompletion every completing key is a pick; in PickerAccept::OnEnter typing only
 * completes, and a line that was not taken is cleared when the focus leaves.
 */
#include "core/text.h"
#include "ui/picker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QWheelEvent>

using namespace varnel;

namespace {

// A screen with one picker listing ALPHA, alpine and BETA, wired as the screens wire theirs.
struct PickerScreen {
    QWidget screen;
    QComboBox* picker = new QComboBox(&screen);
    // caret is kept as a member beside the picker so tests can read its position after keys
    // arrive.
    PickerCaret caret;
    // The spy is declared after picker, so it connects to an existing combo box and counts every
    // activated signal from construction on.
    QSignalSpy activated { picker, &QComboBox::activated };

    // The lines are set before completion is attached. The default OnCompletion mode makes every
    // completing key a pick.
    explicit PickerScreen(
        const QStringList& lines = { "ALPHA", "alpine", "BETA" }, PickerAccept accept = PickerAccept::OnCompletion)
    {
        setPickerLines(picker, lines);
        attachAutoCompletion(picker, caret, accept);
    }
    // This is the combo's own line edit. Keys typed here and keys sent to the picker itself must
    // behave alike.
    QLineEdit* edit() const { return picker->lineEdit(); }
};

} // namespace

// QTEST_MAIN runs each private slot as a test; a slot ending in _data supplies rows for the slot
// of the same name.
class TestPicker : public QObject {
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void caretComesFromCursorOrSelection();
    void keysThatWouldEditAreSwallowed_data();
    void keysThatWouldEditAreSwallowed();
    void findPickerLine_data();
    void findPickerLine();
    void findFollowsModelChanges();
    void setPickerLinesLeavesTextEmpty();
    void firstFillSizesPicker_data();
    void firstFillSizesPicker();
    void acceptOnEnter_data();
    void acceptOnEnter();
    void acceptOnEnterTakesListPicks();
    void tabLeavesPicker_data();
    void tabLeavesPicker();
    void leavingWithoutTaking_data();
    void leavingWithoutTaking();
    void keys_data();
    void keys();
    void keysFollowRowChanges();
    void searchFollowsLinesAddedInTheMiddle();
};

void TestPicker::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("toPicker"); // to the combo box (the focus widget) or its line edit
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("activations");

    // Each completion selects the untyped rest of the line, so cursor equals the number of keys
    // accepted and selected is the remainder: after alp the cursor is 3 and HA is selected. In
    // OnCompletion every completing key fires activated once, which is why activations equals the
    // cursor.
    QTest::newRow("a selects ALPHA") << "a" << false << 0 << "ALPHA"
                                     << "LPHA" << 1 << 1;
    QTest::newRow("l and p keep ALPHA") << "alp" << false << 0 << "ALPHA"
                                        << "HA" << 3 << 3;
    // A key that would make the prefix match nothing is dropped, leaving the earlier completion
    // and count as they were.
    QTest::newRow("x then changes nothing") << "alpx" << false << 0 << "ALPHA"
                                            << "HA" << 3 << 3;
    QTest::newRow("capitals match too") << "AL" << false << 0 << "ALPHA"
                                        << "PHA" << 2 << 2;
    // With alpi, ALPHA no longer matches, so the completion moves on to alpine and keeps its lower
    // case.
    QTest::newRow("lower-case line") << "alpi" << false << 1 << "alpine"
                                     << "ne" << 4 << 4;
    QTest::newRow("keys sent to the picker") << "alpi" << true << 1 << "alpine"
                                             << "ne" << 4 << 4;
    QTest::newRow("later line") << "b" << false << 2 << "BETA"
                                << "ETA" << 1 << 1;
    QTest::newRow("whole line typed") << "beta" << false << 2 << "BETA"
                                      << "" << 4 << 4;
    // With no match at all, nothing becomes current and the edit stays empty.
    QTest::newRow("no line matches") << "x" << false << -1 << ""
                                     << "" << 0 << 0;
    // Backspace and Enter are swallowed: they neither edit the text nor count as a pick.
    QTest::newRow("backspace swallowed") << "be\b" << false << 2 << "BETA"
                                         << "TA" << 2 << 2;
    QTest::newRow("enter swallowed") << "b\r" << true << 2 << "BETA"
                                     << "ETA" << 1 << 1;
}

void TestPicker::typing()
{
    QFETCH(QString, keys);
    QFETCH(bool, toPicker);
    PickerScreen s;
    QTest::keyClicks(toPicker ? static_cast<QWidget*>(s.picker) : s.edit(), keys);

    QTEST(s.picker->currentIndex(), "index");
    QTEST(s.edit()->text(), "text");
    QTEST(s.edit()->selectedText(), "selected");
    QTEST(s.edit()->cursorPosition(), "cursor");
    QTEST(int(s.activated.size()), "activations");
    // The last activation carries the index that is current at the end.
    if (!s.activated.isEmpty())
        QCOMPARE(s.activated.last().at(0).toInt(), s.picker->currentIndex());
}

void TestPicker::caretComesFromCursorOrSelection()
{
    PickerScreen s;
    QTest::keyClicks(s.edit(), "alpi");
    QCOMPARE(s.edit()->text(), "alpine");

    s.edit()->setCursorPosition(1); // clicked after the a: "a" + "b" matches nothing
    QTest::keyClick(s.edit(), 'b');
    // caret.position is 1, the cursor position when the key arrived. Since a plus b matches
    // nothing, the text and the current line are kept.
    QCOMPARE(s.caret.position, 1);
    QCOMPARE(s.edit()->text(), "alpine");
    QCOMPARE(s.picker->currentIndex(), 1);

    s.edit()->setCursorPosition(0);
    QTest::keyClick(s.edit(), 'b');
    QCOMPARE(s.edit()->text(), "BETA");
    QCOMPARE(s.edit()->selectedText(), "ETA");

    s.edit()->setSelection(1, 2); // "ET" selected: the caret is the selection's start
    QTest::keyClick(s.edit(), 'e');
    // The position again comes from the selection's start, 1, not from the two characters now
    // matched.
    QCOMPARE(s.caret.position, 1);
    QCOMPARE(s.edit()->text(), "BETA");
    QCOMPARE(s.edit()->selectedText(), "TA");
    // Six activations: four for alpi, none for the failed b, then one each for b at the start and
    // for e.
    QCOMPARE(s.activated.size(), 6);
}

void TestPicker::keysThatWouldEditAreSwallowed_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers();
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers();
    QTest::newRow("ctrl+backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("paste") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("cut") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestPicker::keysThatWouldEditAreSwallowed()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // The clipboard holds text that a paste would insert, so a paste that got through would show.
    QApplication::clipboard()->setText(QStringLiteral("ZZZ"));
    PickerScreen s;
    QTest::keyClicks(s.edit(), "alpi");
    // Spying starts after the completion, so any textEdited signal would come from the key under
    // test.
    QSignalSpy edited(s.edit(), &QLineEdit::textEdited);

    QTest::keyClick(s.edit(), Qt::Key(key), modifiers);
    QCOMPARE(s.edit()->text(), "alpine");
    QCOMPARE(s.edit()->selectedText(), "ne");
    QCOMPARE(s.picker->currentIndex(), 1);
    // These are still the four activations from typing alpi: no swallowed key counts as a pick.
    QCOMPARE(s.activated.size(), 4);
    QCOMPARE(edited.size(), 0);
}

void TestPicker::findPickerLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("index");
    const QStringList abc { "ALPHA", "alpine", "BETA" };
    const QStringList customers { "CUSTOMER-0001  Jones", "CUSTOMER-0002  Smith" };
    // Matching ignores case and takes the first line that begins with the prefix. An empty prefix
    // matches the first line; nothing matches in an empty picker or when the prefix is longer than
    // every line.
    QTest::newRow("empty picker") << QStringList() << "A" << -1;
    QTest::newRow("first of two wins") << abc << "alp" << 0;
    QTest::newRow("case ignored") << abc << "ALPI" << 1;
    QTest::newRow("prefix is the line") << abc << "alpine" << 1;
    QTest::newRow("prefix longer than line") << abc << "alpines" << -1;
    QTest::newRow("empty prefix") << abc << "" << 0;
    QTest::newRow("shorter line skipped") << QStringList { "AB", "ABC" } << "abc" << 1;
    // Long prefixes, blanks included, are compared to their end: the two rows differ only in the
    // last character.
    QTest::newRow("long prefix") << customers << "customer-0002  s" << 1;
    QTest::newRow("long prefix differs late") << customers << "customer-0002  x" << -1;
    QTest::newRow("blank in prefix") << QStringList { "C1  Ann", "C10  Bo" } << "c1 " << 0;
    // Case folding covers accented capitals: ÉM matches Émile, not élan.
    QTest::newRow("accented letters") << QStringList { "élan", "Émile" } << "ÉM" << 1;
}

void TestPicker::findPickerLine()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, prefix);
    QComboBox picker;
    setPickerLines(&picker, lines);
    QTEST(varnel::findPickerLine(&picker, prefix), "index");
}

void TestPicker::findFollowsModelChanges()
{
    QComboBox picker;
    setPickerLines(&picker, { "ALPHA" });
    // Each lookup after addItem, removeItem, setItemText, a new model or a reset of that model
    // must see the change at once.
    QCOMPARE(varnel::findPickerLine(&picker, "b"), -1);
    picker.addItem("beta");
    QCOMPARE(varnel::findPickerLine(&picker, "B"), 1);
    picker.removeItem(0);
    QCOMPARE(varnel::findPickerLine(&picker, "B"), 0);
    picker.setItemText(0, "gamma");
    QCOMPARE(varnel::findPickerLine(&picker, "b"), -1);
    QCOMPARE(varnel::findPickerLine(&picker, "G"), 0);

    // The new model's parent is the picker, so it is deleted along with it.
    auto* other = new QStringListModel({ "x", "delta" }, &picker);
    picker.setModel(other);
    QCOMPARE(varnel::findPickerLine(&picker, "d"), 1);
    other->setStringList({ "delta" });
    QCOMPARE(varnel::findPickerLine(&picker, "d"), 0);

    QComboBox plain; // filled the ordinary way, never through setPickerLines
    plain.addItems({ "one", "two" });
    // findPickerLine also works on a combo that setPickerLines never filled.
    QCOMPARE(varnel::findPickerLine(&plain, "T"), 1);
}

void TestPicker::setPickerLinesLeavesTextEmpty()
{
    PickerScreen s;
    QTest::keyClicks(s.edit(), "b");
    // Filling is not picking: nothing may tell the screen that a line became current.
    QSignalSpy changed(s.picker, &QComboBox::currentIndexChanged);
    setPickerLines(s.picker, { "GAMMA", "DELTA" });
    for (const QList<QVariant>& args : changed)
        QCOMPARE(args.at(0).toInt(), -1);
    QCOMPARE(s.picker->count(), 2);
    QCOMPARE(s.picker->currentIndex(), -1);
    QCOMPARE(s.edit()->text(), "");
    QTest::keyClicks(s.edit(), "d");
    QCOMPARE(s.edit()->text(), "DELTA");
    QCOMPARE(s.picker->currentIndex(), 1);
    // No QCompleter is installed; completion comes from the attached key handling.
    QVERIFY(s.picker->completer() == nullptr);
}

void TestPicker::firstFillSizesPicker_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("chars");
    // On a first fill with no preset, the minimum contents length becomes the longest line's
    // length, kept within 8 to 30. The 16-character line gives 16, two one-letter lines give 8 and
    // a 200-letter line gives 30. A length preset by the form wins.
    QTest::newRow("longest line") << 0 << QStringList { "C1  Ann", "C1002  Robertson", "C3" } << 16;
    QTest::newRow("short lines") << 0 << QStringList { "A", "B" } << 8;
    QTest::newRow("empty") << 0 << QStringList() << 8;
    QTest::newRow("very long line") << 0 << QStringList { QString(200, u'W') } << 30;
    QTest::newRow("set by the form") << 12 << QStringList { "C1002  Robertson" } << 12;
}

void TestPicker::firstFillSizesPicker()
{
    QFETCH(int, preset);
    QFETCH(QStringList, lines);
    QComboBox picker;
    picker.setMinimumContentsLength(preset);
    setPickerLines(&picker, lines);
    QTEST(picker.minimumContentsLength(), "chars");
    setPickerLines(&picker, { QString(25, u'x') }); // a refill keeps the width the screen showed
    QTEST(picker.minimumContentsLength(), "chars");
    // This policy makes the combo size itself from that minimum contents length.
    QCOMPARE(picker.sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void TestPicker::acceptOnEnter_data()
{
    // Keys: letters are typed, "\r" is Enter, "v" and "^" are the Down and Up arrows, "w" a turn
    // of the mouse wheel.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("picks");

    // In OnEnter mode typing completes and makes a line current but fires no activated signal;
    // only Enter on a completed line picks it.
    QTest::newRow("typing only completes") << "alp" << 0 << "ALPHA"
                                           << "HA" << 0;
    QTest::newRow("typing on towards a later line") << "alpi" << 1 << "alpine"
                                                    << "ne" << 0;
    QTest::newRow("Enter takes the completed line") << "alpi\r" << 1 << "alpine"
                                                    << "ne" << 1;
    // Enter with nothing completed picks nothing.
    QTest::newRow("Enter with nothing completed") << "x\r" << -1 << ""
                                                  << "" << 0;
    // Arrows step the current line and select all of its text. a goes to ALPHA, Down twice to
    // BETA, then Up to alpine. At the last line, Down stays put.
    QTest::newRow("arrows move without picking") << "avv^" << 1 << "alpine"
                                                 << "alpine" << 0;
    QTest::newRow("arrow stops at the last line") << "bv" << 2 << "BETA"
                                                  << "ETA" << 0;
    QTest::newRow("arrow then Enter") << "bv^\r" << 1 << "alpine"
                                      << "alpine" << 1;
    // One wheel notch leaves the completed line and its selection as they were.
    QTest::newRow("wheel changes nothing") << "aw" << 0 << "ALPHA"
                                           << "LPHA" << 0;
}

void TestPicker::acceptOnEnter()
{
    QFETCH(QString, keys);
    PickerScreen s({ "ALPHA", "alpine", "BETA" }, PickerAccept::OnEnter);
    QSignalSpy current(s.picker, &QComboBox::currentIndexChanged);
    for (const QChar c : keys) {
        if (c == u'v' || c == u'^') {
            QTest::keyClick(s.picker, c == u'v' ? Qt::Key_Down : Qt::Key_Up);
        } else if (c == u'w') {
            // A wheel event of one notch (−120) down, at a point inside the picker.
            QWheelEvent wheel(QPointF(5, 5), s.picker->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(s.picker, &wheel);
        } else if (c == u'\r') {
            QTest::keyClick(s.picker, Qt::Key_Return);
        } else {
            // Letters go to the combo itself, which must pass them on to its edit.
            QTest::keyClick(s.picker, c.toLatin1());
        }
    }
    QTEST(s.picker->currentIndex(), "index");
    QTEST(s.edit()->text(), "text");
    QTEST(s.edit()->selectedText(), "selected");
    QTEST(int(s.activated.size()), "picks");
    if (!s.activated.isEmpty())
        QCOMPARE(s.activated.last().at(0).toInt(), s.picker->currentIndex());
    // The screen sees every line made current, to show it at once.
    if (s.picker->currentIndex() >= 0)
        QCOMPARE(current.last().at(0).toInt(), s.picker->currentIndex());
}

void TestPicker::acceptOnEnterTakesListPicks()
{
    PickerScreen s({ "ALPHA", "alpine", "BETA" }, PickerAccept::OnEnter);
    s.screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.screen));
    // In OnEnter mode, taking a row from the open list with Return is a pick: activated fires once
    // with row 2 and the edit shows that row's text.
    s.picker->showPopup();
    QAbstractItemView* list = s.picker->view();
    list->setCurrentIndex(s.picker->model()->index(2, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(s.activated.size(), 1);
    QCOMPARE(s.activated.last().at(0).toInt(), 2);
    QCOMPARE(s.edit()->text(), "BETA");
}

void TestPicker::tabLeavesPicker_data()
{
    QTest::addColumn<int>("accept");
    QTest::addColumn<QString>("textAfter");
    QTest::newRow("on completion") << int(PickerAccept::OnCompletion) << "BETA";
    // Completed but not taken: left empty rather than looking chosen.
    QTest::newRow("on enter") << int(PickerAccept::OnEnter) << "";
}

// Tab and Shift+Tab walk out of a picker like out of any box: the counter is worked by keyboard.
void TestPicker::tabLeavesPicker()
{
    QFETCH(int, accept);
    PickerScreen s({ "ALPHA", "alpine", "BETA" }, PickerAccept(accept));
    auto* before = new QLineEdit(&s.screen);
    auto* after = new QLineEdit(&s.screen);
    QWidget::setTabOrder(before, s.picker);
    QWidget::setTabOrder(s.picker, after);
    s.screen.show();
    // The focus checks need an active window, so the window is activated and awaited.
    QApplication::setActiveWindow(&s.screen);
    QVERIFY(QTest::qWaitForWindowActive(&s.screen));

    s.picker->setFocus();
    QTest::keyClicks(s.edit(), "b");
    // Tab from the edit must move the focus to the next widget in tab order instead of being kept
    // by the picker.
    QTest::keyClick(s.edit(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    QTEST(s.edit()->text(), "textAfter");

    s.picker->setFocus();
    QTest::keyClick(s.edit(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), before);
}

void TestPicker::leavingWithoutTaking_data()
{
    // Keys: letters are typed, "\r" is Enter, "v" the Down arrow.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("leave"); // tab, backtab, click, popup, window
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<bool>("toldEmpty"); // currentIndexChanged(-1) on leaving

    // A line that was completed or stepped to but not taken with Enter is cleared on leaving, and
    // currentIndexChanged(-1) tells the screen.
    QTest::newRow("completed, Tab") << "al"
                                    << "tab"
                                    << "" << true;
    QTest::newRow("completed, Shift+Tab") << "b"
                                          << "backtab"
                                          << "" << true;
    QTest::newRow("completed, a click elsewhere") << "b"
                                                  << "click"
                                                  << "" << true;
    QTest::newRow("stepped to with an arrow") << "av"
                                              << "tab"
                                              << "" << true;
    QTest::newRow("taken with Enter") << "alpi\r"
                                      << "tab"
                                      << "alpine" << false;
    // ALPHA is taken, then Down steps to alpine without taking it, so leaving clears the line.
    QTest::newRow("taken, then stepped away") << "a\rv"
                                              << "tab"
                                              << "" << true;
    // Focus moving to the picker's own list or to another window is not leaving, so the completed
    // text stays.
    QTest::newRow("its own list opens") << "b"
                                        << "popup"
                                        << "BETA" << false;
    QTest::newRow("another window takes the focus") << "b"
                                                    << "window"
                                                    << "BETA" << false;
    // Nothing was current, so leaving has nothing to clear and emits nothing.
    QTest::newRow("nothing completed") << "x"
                                       << "tab"
                                       << "" << false;
}

void TestPicker::leavingWithoutTaking()
{
    QFETCH(QString, keys);
    QFETCH(QString, leave);
    PickerScreen s({ "ALPHA", "alpine", "BETA" }, PickerAccept::OnEnter);
    auto* after = new QLineEdit(&s.screen);
    QWidget::setTabOrder(s.picker, after);
    s.screen.show();
    QApplication::setActiveWindow(&s.screen);
    QVERIFY(QTest::qWaitForWindowActive(&s.screen));
    s.picker->setFocus();
    for (const QChar c : keys) {
        if (c == u'\r')
            QTest::keyClick(s.picker, Qt::Key_Return);
        else if (c == u'v')
            QTest::keyClick(s.picker, Qt::Key_Down);
        else
            QTest::keyClick(s.picker, c.toLatin1());
    }
    // The spy is created after the keys so that it sees only what leaving emits.
    QSignalSpy current(s.picker, &QComboBox::currentIndexChanged);

    if (leave == QLatin1String("tab")) {
        QTest::keyClick(s.edit(), Qt::Key_Tab);
    } else if (leave == QLatin1String("backtab")) {
        QTest::keyClick(s.edit(), Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (leave == QLatin1String("click")) {
        QTest::mouseClick(after, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), after);
    } else {
        // Focus lost to a popup or another window is sent as a FocusOut event with that reason,
        // without any other widget taking the focus.
        QFocusEvent out(
            QEvent::FocusOut, leave == QLatin1String("popup") ? Qt::PopupFocusReason : Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(s.picker, &out);
    }
    QTEST(s.edit()->text(), "textAfter");
    QFETCH(bool, toldEmpty);
    QCOMPARE(current.size(), toldEmpty ? 1 : 0);
    if (toldEmpty) {
        QCOMPARE(current.first().at(0).toInt(), -1);
        QCOMPARE(s.picker->currentIndex(), -1);
    }
}

void TestPicker::keys_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("keys"); // empty: cut from the lines
    QTest::addColumn<bool>("doubleBlank"); // cut at the first double blank
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");

    const QStringList customers { "AIA-1  Alvarez, Maria", "BTO-2  Baker, Tom" };
    // By default a line's key is its text before the first blank. A list given beside the lines
    // overrides that, and pickKeyDoubleBlank cuts at the first double blank instead, so keys may
    // hold single blanks.
    QTest::newRow("cut at the first blank") << customers << QStringList() << false << "b"
                                            << "BTO-2";
    QTest::newRow("given beside the lines") << customers << QStringList { "7", "8" } << false << "b"
                                            << "8";
    QTest::newRow("a key with a blank, cut at the double blank")
        << QStringList { "PIPE 1/2  Copper pipe", "PIPE 3/4  Copper pipe" } << QStringList() << true << "pipe 3"
        << "PIPE 3/4";
    // A line without a blank gives an empty key.
    QTest::newRow("a line without a blank") << QStringList { "ALPHA" } << QStringList() << false << "a"
                                            << "";
    QTest::newRow("nothing completed") << customers << QStringList() << false << "x"
                                       << "";
}

void TestPicker::keys()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, keys);
    QFETCH(bool, doubleBlank);
    QFETCH(QString, typed);
    QWidget screen;
    auto* picker = new QComboBox(&screen);
    PickerCaret caret;
    attachAutoCompletion(picker, caret, PickerAccept::OnEnter);
    if (!keys.isEmpty())
        setPickerLines(picker, lines, keys);
    else
        setPickerLines(picker, lines, doubleBlank ? &pickKeyDoubleBlank : nullptr);
    // Nothing has been picked before typing, so pickedKey is empty.
    QCOMPARE(pickedKey(picker), QString());
    QTest::keyClicks(picker->lineEdit(), typed);
    QTEST(pickedKey(picker), "picked");
    if (picker->currentIndex() >= 0)
        QTEST(pickerKey(picker, picker->currentIndex()), "picked");
    // Rows out of range name no key.
    QCOMPARE(pickerKey(picker, -1), QString());
    QCOMPARE(pickerKey(picker, picker->count()), QString());

    // A text that no longer reads as the current line names no key.
    if (picker->currentIndex() >= 0) {
        picker->lineEdit()->setText(QStringLiteral("something else"));
        QCOMPARE(pickedKey(picker), QString());
    }
}

void TestPicker::keysFollowRowChanges()
{
    QComboBox picker;
    setPickerLines(&picker, { "A1  Ann", "B2  Bo" }, QStringList { "k1", "k2" });
    // The inserted row has no given key and falls back to its text before the first blank. The
    // given keys move down with their rows.
    picker.insertItem(0, QStringLiteral("C3  Cy"));
    QCOMPARE(pickerKey(&picker, 0), QStringLiteral("C3"));
    QCOMPARE(pickerKey(&picker, 1), QStringLiteral("k1"));
    QCOMPARE(pickerKey(&picker, 2), QStringLiteral("k2"));
    // Removing row 1 shifts k2 up into row 1.
    picker.removeItem(1);
    QCOMPARE(pickerKey(&picker, 1), QStringLiteral("k2"));
    // A line whose text is changed no longer stands for its old key.
    picker.setItemText(1, QStringLiteral("D4  Di"));
    QCOMPARE(pickerKey(&picker, 1), QStringLiteral("D4"));

    QComboBox plain; // filled the ordinary way, never through setPickerLines
    plain.addItems({ "E5  Ed" });
    QCOMPARE(pickerKey(&plain, 0), QStringLiteral("E5"));
}

// A back-office screen adds, changes and takes out single lines of a long picker; the search must
// see each change at once, lines longer than the packed head included.
void TestPicker::searchFollowsLinesAddedInTheMiddle()
{
    QComboBox picker;
    setPickerLines(&picker, { "AAAAAAAA-1  one", "CCCCCCCC-3  three", "EEEEEEEE-5  five" },
        QStringList { "AAAAAAAA-1", "CCCCCCCC-3", "EEEEEEEE-5" });
    QCOMPARE(varnel::findPickerLine(&picker, "cccccccc-3"), 1);

    QAbstractItemModel* model = picker.model();
    // A row added through the model gets its key through PickerKeyRole. The search must find the
    // new line and the lines it shifted.
    QVERIFY(model->insertRows(1, 1));
    model->setData(model->index(1, 0), QStringLiteral("BBBBBBBB-2  two"));
    model->setData(model->index(1, 0), QStringLiteral("BBBBBBBB-2"), PickerKeyRole);
    QCOMPARE(varnel::findPickerLine(&picker, "BBBBBBBB-2"), 1);
    QCOMPARE(varnel::findPickerLine(&picker, "CCCCCCCC-3"), 2);
    QCOMPARE(varnel::findPickerLine(&picker, "EEEEEEEE-5  f"), 3);

    model->setData(model->index(2, 0), QStringLiteral("CCCCCCCC-3  tres"));
    QCOMPARE(varnel::findPickerLine(&picker, "CCCCCCCC-3  t"), 2);
    // After the text change the old three no longer matches, even though the key part is
    // unchanged.
    QCOMPARE(varnel::findPickerLine(&picker, "CCCCCCCC-3  th"), -1);

    // Removing the first two rows shifts the rest to rows 0 and 1.
    QVERIFY(model->removeRows(0, 2));
    QCOMPARE(varnel::findPickerLine(&picker, "AAAAAAAA"), -1);
    QCOMPARE(varnel::findPickerLine(&picker, "CCCCCCCC-3  tres"), 0);
    QCOMPARE(varnel::findPickerLine(&picker, "EEEEEEEE-5"), 1);
}

// Generates main() for the TestPicker suite.
QTEST_MAIN(TestPicker)
#include "test_picker.moc"
