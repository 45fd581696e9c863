#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>

namespace varnel {

// Keeps one instance of each screen. Opening a screen that is open brings it to the front;
// closing the main menu closes every screen without asking.
class ScreenManager : public QObject {
    Q_OBJECT
public:
    explicit ScreenManager(QObject* parent = nullptr);
    ~ScreenManager() override;

    // Shows the screen called name, making it with make() when it is not open. The screen is
    // deleted when it closes.
    QWidget* open(const QString& name, const std::function<QWidget*()>& make);
    // The open screen called name, or null.
    QWidget* find(const QString& name) const;
    template <typename T> T* find(const QString& name) const { return qobject_cast<T*>(find(name)); }
    // Closes (and deletes) one screen, or every screen.
    void close(const QString& name);
    void closeAll();
    int openCount() const;

private:
    std::map<QString, QPointer<QWidget>> m_screens;
};

} // namespace varnel
