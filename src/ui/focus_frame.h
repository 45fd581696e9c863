#pragma once

class QApplication;

namespace varnel {

// Qt's styles draw the focus frame of buttons, check boxes and options only in a window where a
// key has already moved the focus, so a screen that starts with the focus on a button shows
// nothing until the first key. This program is worked from the keyboard: every window shows
// where the focus is from the moment it is shown. Installs one filter on the application; a
// second call changes nothing.
void showFocusFromTheStart(QApplication* app);

} // namespace varnel
