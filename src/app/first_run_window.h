#pragma once

#include "data/store.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class FirstRun;
}

namespace varnel {

class Messages;

// Shown when the store directory holds no store yet: makes a new, empty one with the
// administrator's password, instead of failing at the log-in.
class FirstRunWindow : public QWidget {
    Q_OBJECT
public:
    // onCreated runs once the store is there (the log-in screen comes next).
    FirstRunWindow(StoreDir dir, Messages& messages, std::function<void()> onCreated, QWidget* parent = nullptr);
    ~FirstRunWindow() override;

private:
    void cmdCreate_Click();
    void cmdCancel_Click();

    std::unique_ptr<Ui::FirstRun> m_ui;
    StoreDir m_dir;
    Messages& m_messages;
    std::function<void()> m_onCreated;
};

} // namespace varnel
