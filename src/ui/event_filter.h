#pragma once

// The event filter every shared behaviour is built from; for src/ui only.

#include <QObject>
#include <QString>
#include <functional>

class QEvent;

namespace varnel::detail {

// One small filter per behaviour, parented to the widget it watches so that it goes with it.
class FunctionFilter : public QObject {
public:
    FunctionFilter(QObject* owner, const char* name, std::function<bool(QObject*, QEvent*)> filter)
        : QObject(owner)
        , m_filter(std::move(filter))
    {
        setObjectName(QString::fromLatin1(name));
    }
    bool eventFilter(QObject* watched, QEvent* event) override { return m_filter(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> m_filter;
};

// Installs the behaviour once per widget: a screen that wires a box twice must not get the
// behaviour twice (a doubled Enter-submits would press the button twice).
inline void install(QObject* target, const char* name, std::function<bool(QObject*, QEvent*)> filter)
{
    if (target->findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
        return;
    target->installEventFilter(new FunctionFilter(target, name, std::move(filter)));
}

} // namespace varnel::detail
