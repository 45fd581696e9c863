#pragma once

#include "maintenance/background_work.h"
#include "maintenance/cleanup_book.h"
#include "ui/picker.h"
#include "ui/screen.h"

#include <QDate>
#include <memory>

class QLineEdit;

namespace Ui {
class DBCleanup;
}

namespace varnel {

// Removes transactions that have piled up: collapses a part's movements into one balance row,
// removes all sales tickets or those of a date range (with their lines), and removes cash
// register records of a date range. Removals of sales run off the screens' thread, with their
// progress and Cancel; each removal is all or nothing.
class DBCleanupScreen : public Screen {
    Q_OBJECT
public:
    explicit DBCleanupScreen(Session& session, QWidget* parent = nullptr);
    ~DBCleanupScreen() override;

    bool isWorking() const { return m_work && m_work->isRunning(); }

protected:
    void load() override;
    // A removal under way is stopped (it rolls back) before the screen goes.
    void unload() override;

private:
    void combPartNum_Click();
    void cmdAdj_Click();
    void cmdClear_Click();
    void cmdRemove_Click();
    void cmdRemoveDate_Click();
    void cmdRemoveCash_Click();
    void txtDate_LostFocus(QLineEdit* box);

    void fillParts();
    // The typed range, or nothing after telling the person what is wrong with it.
    std::optional<DateRange> rangeOf(QLineEdit* start, QLineEdit* end);
    // Removes sales (all when range is empty) off the screens' thread.
    void removeSales(const std::optional<DateRange>& range, const QString& doneText);
    void setActionsEnabled(bool enabled);

    std::unique_ptr<Ui::DBCleanup> m_ui;
    CleanupBook m_book;
    std::unique_ptr<BackgroundWork> m_work;
    PickerCaret m_caret;
    QString m_partNo; // the part chosen, as stored
    QDate m_today; // the clean-up date, taken when the screen loads
};

} // namespace varnel
