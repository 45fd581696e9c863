#pragma once

#include "maintenance/background_work.h"
#include "ui/screen.h"

#include <memory>

namespace Ui {
class DBMain;
}

namespace varnel {

// The database maintenance menu: compacts the store in place, and opens the backup and the
// clean-up screens.
class DBMainScreen : public Screen {
    Q_OBJECT
public:
    explicit DBMainScreen(Session& session, QWidget* parent = nullptr);
    ~DBMainScreen() override;

    bool isWorking() const { return m_work && m_work->isRunning(); }

protected:
    void load() override;
    // A compaction under way is stopped (it rolls back) before the screen goes.
    void unload() override;

private:
    void cmdCompact_Click();
    void cmdBackup_Click();
    void cmdCleanUp_Click();
    void setButtonsEnabled(bool enabled);

    std::unique_ptr<Ui::DBMain> m_ui;
    std::unique_ptr<BackgroundWork> m_work; // made once the bar and Cancel are there
};

} // namespace varnel
