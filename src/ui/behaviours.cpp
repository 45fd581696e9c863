#include "ui/behaviours.h"

#include "ui/amount_box.h"

#include "core/text.h"
#include "ui/event_filter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QToolButton>

namespace varnel {

using detail::install;

namespace {

bool isEnterKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A synthetic Tab goes through Qt's own focus chain rules (focus policies, proxies, tab
// widgets), exactly as if the person had typed Tab.
void moveFocusOn(QWidget* from)
{
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(from, &tab);
}

} // namespace

void selectAllText(QLineEdit* box)
{
    box->selectAll();
}

void fill(QLineEdit* box, const QString& text)
{
    if (box->text() == text)
        return;
    const QSignalBlocker quiet(box);
    box->setText(text);
    // A text too long for the box shows its start, so a minus sign never scrolls out of view.
    showAmountStart(box);
}

void selectAllOnFocus(QLineEdit* box)
{
    // A click places the caret after focus-in and so would undo the selection: for mouse focus
    // the selection waits for the release, unless the person dragged out a selection of their own.
    auto clicked = std::make_shared<bool>(false);
    install(box, "varnelSelectAllOnFocus", [box, clicked](QObject*, QEvent* event) {
        switch (event->type()) {
        case QEvent::FocusIn:
            box->selectAll();
            *clicked = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            break;
        case QEvent::FocusOut:
            *clicked = false;
            break;
        case QEvent::MouseButtonRelease:
            if (*clicked && !box->hasSelectedText())
                box->selectAll();
            *clicked = false;
            break;
        default:
            break;
        }
        return false;
    });
}

void upperCaseOnType(QLineEdit* box)
{
    install(box, "varnelUpperCaseOnType", [box](QObject*, QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString upper = upperCaseKeys(key->text());
        if (upper == key->text())
            return false;
        // Re-sent with the capital, so the box applies its own rules (read-only, length, validator).
        QKeyEvent capital(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
            key->nativeModifiers(), upper, key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(box, &capital);
        return true;
    });
}

void enterMovesOn(QWidget* box)
{
    install(box, "varnelEnterMovesOn", [box](QObject*, QEvent* event) {
        if (event->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent*>(event)))
            return false;
        moveFocusOn(box);
        return true;
    });
}

void enterSubmits(QWidget* box, QAbstractButton* button)
{
    QPointer<QAbstractButton> target(button);
    install(box, "varnelEnterSubmits", [box, target](QObject*, QEvent* event) {
        if (event->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent*>(event)))
            return false;
        // Copied out first: the click may close the screen and with it this filter.
        QPointer<QAbstractButton> pressed = target;
        moveFocusOn(box);
        if (pressed)
            pressed->click();
        return true;
    });
}

void enterPressesButtons(QWidget* screen)
{
    const auto buttons = screen->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        // Check boxes and option buttons keep Space as their only key.
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button))
            continue;
        install(button, "varnelEnterPresses", [button](QObject*, QEvent* event) {
            if (event->type() != QEvent::KeyPress)
                return false;
            auto* key = static_cast<QKeyEvent*>(event);
            if (!isEnterKey(key))
                return false;
            // A held Enter must not register the same sale over and over.
            if (!key->isAutoRepeat())
                button->click();
            return true;
        });
    }
}

void onLeaving(QWidget* box, std::function<void()> left)
{
    // Leaving is the person moving to another control of the screen. A message box or another
    // window taking the focus for a while is not (the focus comes back to the box), and neither
    // is the screen closing or going away.
    install(box, "varnelOnLeaving", [box, left = std::move(left)](QObject*, QEvent* event) {
        if (event->type() != QEvent::FocusOut || !box->isVisible() || box->window()->isHidden())
            return false;
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            left();
            break;
        default:
            break;
        }
        return false;
    });
}

void selectAllOnFocus(QPlainTextEdit* box)
{
    install(box, "varnelSelectAllOnFocus", [box](QObject*, QEvent* event) {
        if (event->type() == QEvent::FocusIn)
            box->selectAll();
        return false;
    });
}

void onClick(QLabel* label, std::function<void()> action)
{
    auto pressed = std::make_shared<bool>(false);
    install(label, "varnelOnClick", [label, pressed, action = std::move(action)](QObject*, QEvent* event) {
        if (event->type() == QEvent::MouseButtonPress) {
            *pressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            return *pressed;
        }
        if (event->type() == QEvent::MouseButtonRelease && *pressed) {
            *pressed = false;
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Like a button: letting go outside the label cancels the click.
            if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint()))
                action();
            return true;
        }
        return false;
    });
    label->setCursor(Qt::PointingHandCursor);
}

void windowLabels(QWidget* screen, QLabel* close, QLabel* minimise)
{
    const auto look = [](QLabel* label, const char* tip) {
        label->setStyleSheet(QStringLiteral("font-weight: bold; padding: 0 6px;"));
        if (label->toolTip().isEmpty())
            label->setToolTip(QString::fromLatin1(tip));
    };
    look(close, "Close");
    look(minimise, "Minimise");
    onClick(close, [screen] { screen->close(); });
    onClick(minimise, [screen] { screen->showMinimized(); });
}

int textWidthPixels(const QWidget* widget, const QString& text)
{
    const QFontMetrics metrics(widget ? widget->font() : QApplication::font());
    return metrics.horizontalAdvance(text);
}

bool extractResourceFile(const QString& resourcePath, const QString& path)
{
    const QFileInfo existing(path);
    if (existing.exists())
        return existing.isFile();
    QFile resource(resourcePath);
    if (!resource.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = resource.readAll();
    // Written aside and renamed, so that a failure never leaves a half file that would then serve.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes) != bytes.size())
        return false;
    return out.commit();
}

} // namespace varnel
