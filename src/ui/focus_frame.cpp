#include "ui/focus_frame.h"

#include "ui/event_filter.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace varnel {

void showFocusFromTheStart(QApplication* app)
{
    // The attribute is what a Tab press would set; Qt never clears it, so marking each window
    // once, as it is first shown and before it is painted, is enough.
    detail::install(app, "varnelFocusFromTheStart", [](QObject* watched, QEvent* event) {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && !widget->testAttribute(Qt::WA_KeyboardFocusChange))
            widget->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    });
}

} // namespace varnel
