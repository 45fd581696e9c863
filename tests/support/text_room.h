#pragma once

class QLineEdit;

namespace varnel::test {

// The width in pixels a line edit has for its text: inside the frame the style draws, less the
// text margins and the 2 pixels QLineEdit keeps on either side. A text no wider than this shows
// whole.
int textRoom(const QLineEdit* box);

} // namespace varnel::test
