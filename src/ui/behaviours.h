#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace varnel {

// Selects the box's whole text, so that typing replaces it.
void selectAllText(QLineEdit* box);

// Keyboard behaviours the screens share. Each installs a small event filter owned by the
// widget, so it lives and dies with it.

// Select-all whenever the box gets the focus (also by mouse click).
void selectAllOnFocus(QLineEdit* box);
// Letters a to z typed into the box arrive as A to Z; everything else passes.
void upperCaseOnType(QLineEdit* box);
// Enter moves the focus to the next control in tab order; the Enter itself is discarded.
void enterMovesOn(QWidget* box);
// Enter moves the focus on and presses the button, as a click would.
void enterSubmits(QWidget* box, QAbstractButton* button);
// Enter or Space on a focused button of the screen presses it, as at a counter keyboard.
void enterPressesButtons(QWidget* screen);
// A click on the label runs the action ("X" closes, "-" minimises).
void onClick(QLabel* label, std::function<void()> action);

// The caret position of the picker in which a key was last pressed down; one per screen,
// shared by all its pickers.
struct PickerCaret {
    int position = 0;
};

// When a picker reports a line as picked (activated) to the screen.
enum class PickerAccept {
    // On every completion, exactly as a pick with the mouse.
    OnCompletion,
    // Only when the person takes the line: Enter on a completed line, or a line chosen from the
    // open drop-down list. A completion, or the arrow keys, only make the line current
    // (currentIndexChanged), so that the person can type on towards the line they want before
    // the screen acts on it. The mouse wheel over the closed picker changes nothing.
    OnEnter,
};

// Picker auto-completion. Delete is discarded on key-down and the caret remembered; a typed
// character never reaches the picker: the first line (in list order) that begins with the
// text before the caret plus the typed character, ignoring case, becomes the current line,
// its text the whole line, with the part after the prefix selected; with OnCompletion the picker
// then emits activated(index), exactly as a pick with the mouse does. Without a match nothing
// changes.
void attachAutoCompletion(QComboBox* picker, PickerCaret& caret, PickerAccept accept = PickerAccept::OnCompletion);

// Fills a picker with lines quickly (hundreds of thousands of lines) and leaves its text empty.
void setPickerLines(QComboBox* picker, const QStringList& lines);

// The index of the first line that begins with prefix, ignoring case, or -1. Used by the
// auto-completion; exposed for tests and benchmarks.
int findPickerLine(const QComboBox* picker, const QString& prefix);

// Width in pixels of the text in the widget's font.
int textWidthPixels(const QWidget* widget, const QString& text);

// Widens the drop-down list to show the longest line whole: the longest line (the first among
// equally long ones) plus the margin letter "A", measured in the screen's font.
void fitDropDownWidth(QWidget* screen, QComboBox* picker);

// Writes a file of the program's own resources (":/..." path) to a path, unless a file already
// exists there. Returns false when the file could not be written.
bool extractResourceFile(const QString& resourcePath, const QString& path);

} // namespace varnel
