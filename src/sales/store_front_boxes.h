#pragma once

// Small helpers the sales screen's two source files share; for src/sales only.

#include "ui/amount_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace varnel::storefront {

// Sets a box's text without running its change handler: those react to the cashier, not to the
// screen showing what the ticket holds. A text too long for the box shows its start.
inline void fill(QLineEdit* box, const QString& text)
{
    if (box->text() == text)
        return;
    const QSignalBlocker quiet(box);
    box->setText(text);
    showAmountStart(box);
}

// No line chosen and no text, without counting as a pick.
inline void emptyPicker(QComboBox* picker)
{
    const QSignalBlocker quiet(picker);
    picker->setCurrentIndex(-1);
    picker->clearEditText();
}

} // namespace varnel::storefront
