#include "ui/amount_box.h"

#include "core/money.h"
#include "ui/event_filter.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace varnel {

QString longestAmountText()
{
    QString whole = QString::number(MaxTypedAmount.units() / Money::Scale);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(','));
    return QLatin1Char('-') + whole + QStringLiteral(".9999");
}

void fitAmountBox(QLineEdit* box)
{
    const QFontMetrics metrics(box->font());
    QChar widest(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    QString sample = longestAmountText();
    for (QChar& c : sample) {
        if (c.isDigit())
            c = widest;
    }
    // As QLineEdit sizes itself: the text, its margins and the 2 pixels it keeps on either side,
    // inside the frame the style draws around it.
    const QMargins margins = box->textMargins();
    const int textWidth = metrics.horizontalAdvance(sample) + margins.left() + margins.right() + 2 * 2;
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QSize size
        = box->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(textWidth, metrics.height()), box);
    box->setMinimumWidth(qMax(box->minimumWidth(), size.width()));

    // Not when another window or a popup only borrows the focus: the person comes back to type on
    // where they were.
    detail::install(box, "varnelAmountStart", [box](QObject*, QEvent* event) {
        if (event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            box->setCursorPosition(0);
        return false;
    });
}

void showAmountStart(QLineEdit* box)
{
    if (!box->hasFocus())
        box->setCursorPosition(0);
}

} // namespace varnel
