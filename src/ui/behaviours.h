#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace varnel {

// Selects the box's whole text, so that typing replaces it.
void selectAllText(QLineEdit* box);

// Sets a box's text without running its change handlers: those react to the person, not to the
// screen showing what it holds. A box already holding the text is left alone.
void fill(QLineEdit* box, const QString& text);

// Keyboard behaviours the screens share. Each installs a small event filter owned by the
// widget, so it lives and dies with it.

// Select-all whenever the box gets the focus (also by mouse click).
void selectAllOnFocus(QLineEdit* box);
// The same for a box of several lines: all of it is selected when it gets the focus.
void selectAllOnFocus(QPlainTextEdit* box);
// Letters a to z typed into the box arrive as A to Z; everything else passes.
void upperCaseOnType(QLineEdit* box);
// Enter moves the focus to the next control in tab order; the Enter itself is discarded.
void enterMovesOn(QWidget* box);
// Enter moves the focus on and presses the button, as a click would.
void enterSubmits(QWidget* box, QAbstractButton* button);
// Enter or Space on a focused button of the screen presses it, as at a counter keyboard.
void enterPressesButtons(QWidget* screen);
// Whenever the person leaves the widget for another control of the screen (Tab, Shift+Tab, a
// click, a shortcut, or the screen moving the focus), left runs at once, before the focus is
// anywhere else: what it says comes up over the box just left. A message box or another window
// taking the focus for a while is not leaving, nor is the screen closing.
void onLeaving(QWidget* box, std::function<void()> left);
// A click on the label runs the action.
void onClick(QLabel* label, std::function<void()> action);

// The screen's own title labels, in place of a title bar: a click on "X" closes the screen, as
// the window manager's close does (so the screen's close handling runs either way), a click on
// "-" minimises it. Both get the look and pointer of something to click.
void windowLabels(QWidget* screen, QLabel* close, QLabel* minimise);

// Width in pixels of the text in the widget's font.
int textWidthPixels(const QWidget* widget, const QString& text);

// Writes a file of the program's own resources (":/..." path) to a path, unless a file already
// exists there. Returns false when the file could not be written.
bool extractResourceFile(const QString& resourcePath, const QString& path);

} // namespace varnel
