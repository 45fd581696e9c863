/*
 * Asks the line edit's style where its contents go inside a frame option built from the box, then
 * subtracts the text margins.
 */
#include "text_room.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace varnel::test {

int textRoom(const QLineEdit* box)
{
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = box->rect();
    // A box without a frame gets line width 0, so no frame width is taken off.
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
    const QMargins margins = box->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

} // namespace varnel::test
