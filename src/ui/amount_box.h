#pragma once

#include <QString>

class QLineEdit;

namespace varnel {

// The text of the longest amount a money box takes, as a person may type it: a sign, the whole
// digits of the largest amount grouped in threes, and four places ("-99,999,999.9999").
QString longestAmountText();

// Makes a box that shows money wide enough, in its own font, for longestAmountText() written in
// the font's widest digit. A longer text (a sum beyond what anyone types) shows its start once the
// box is left, so the minus sign stays in view and only the last places are cut off. A screen that
// sets such a box's text itself calls showAmountStart afterwards.
void fitAmountBox(QLineEdit* box);

// Puts the start of the box's text in view, unless the person is typing in it.
void showAmountStart(QLineEdit* box);

} // namespace varnel
