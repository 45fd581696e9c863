#pragma once

#include "maintenance/background_work.h"
#include "ui/screen.h"

#include <memory>

namespace Ui {
class Backup;
}

namespace varnel {

// Copies the store to a file typed or picked, while the store stays in use. The screen closes
// after every attempt that got past an empty path, telling what became of it.
class BackupScreen : public Screen {
    Q_OBJECT
public:
    explicit BackupScreen(Session& session, QWidget* parent = nullptr);
    ~BackupScreen() override;

    bool isWorking() const { return m_work && m_work->isRunning(); }

protected:
    void load() override;
    // A backup under way is stopped before the screen goes; it leaves no file behind.
    void unload() override;

private:
    void cmdBackup_Click();
    void cmdBrowes_Click();
    void finish(const BackgroundWork::Outcome& outcome, const QString& target);

    std::unique_ptr<Ui::Backup> m_ui;
    std::unique_ptr<BackgroundWork> m_work;
};

} // namespace varnel
