#pragma once

// Pickers: the editable combo boxes that list an ID or part number, blanks and a name, and
// complete what is typed towards a line.

#include <QString>
#include <QStringList>
#include <Qt>

class QComboBox;
class QWidget;

namespace varnel {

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
    // Leaving the picker (Tab, Shift+Tab, a click elsewhere on the screen) with a line that was
    // completed but not taken empties it, telling the screen currentIndexChanged(-1): a line the
    // screen never acted on must not stay there looking chosen.
    OnEnter,
};

// The model role that holds the stored key of a picker line ("AIA-1" for "AIA-1  Alvarez, Maria").
inline constexpr int PickerKeyRole = Qt::UserRole + 1;

// How the key is cut from a line when the lines come without their keys.
using PickerKeyCut = QString (*)(const QString& line);

// Picker auto-completion. Delete is discarded on key-down and the caret remembered; a typed
// character never reaches the picker: the first line (in list order) that begins with the
// text before the caret plus the typed character, ignoring case, becomes the current line,
// its text the whole line, with the part after the prefix selected; with OnCompletion the picker
// then emits activated(index), exactly as a pick with the mouse does. Without a match nothing
// changes.
void attachAutoCompletion(QComboBox* picker, PickerCaret& caret, PickerAccept accept = PickerAccept::OnCompletion);

// Fills a picker with lines quickly (hundreds of thousands of lines) and leaves it with no
// current line and no text. Each line's key is cut from it when asked for (pickKey: the text
// before the first blank, unless another cut is given).
void setPickerLines(QComboBox* picker, const QStringList& lines, PickerKeyCut cut = nullptr);
// The same with the stored key of every line given beside it (keys.size() == lines.size()).
void setPickerLines(QComboBox* picker, const QStringList& lines, const QStringList& keys);

// The stored key of line index; empty for no line. Pickers filled otherwise than through
// setPickerLines give the key cut from the line's text.
QString pickerKey(const QComboBox* picker, int index);
// The key of the line the picker shows, or empty when its text is no line of it.
QString pickedKey(const QComboBox* picker);

// No current line and no text, without counting as a pick (nothing is told to the screen).
void emptyPicker(QComboBox* picker);

// The index of the first line that begins with prefix, ignoring case, or -1. Used by the
// auto-completion; exposed for tests and benchmarks.
int findPickerLine(const QComboBox* picker, const QString& prefix);

// Widens the drop-down list to show the longest line whole: the longest line (the first among
// equally long ones) plus the margin letter "A", measured in the screen's font.
void fitDropDownWidth(QWidget* screen, QComboBox* picker);

} // namespace varnel
