/*
 * Runs a backup of the store from a path box. A click checks the path, disables the boxes and
 * buttons, and hands the copy to a BackgroundWork that opens its own database connection and calls
 * backupStore. The worker writes the path backupStore returns into a shared string, which the
 * finished callback reads on the screens' thread to report; finish then closes the screen.
 */
#include "maintenance/backup_screen.h"

#include "data/store.h"
#include "maintenance/maintenance_text.h"
#include "maintenance/store_maintenance.h"
#include "ui/behaviours.h"
#include "ui/session.h"
#include "ui_backup_screen.h"

#include <QDir>

namespace varnel {

BackupScreen::BackupScreen(Session& session, QWidget* parent)
    : Screen(session, parent)
    , m_ui(std::make_unique<Ui::Backup>())
{
    m_ui->setupUi(this);
    m_work = std::make_unique<BackgroundWork>(m_ui->prgWork, m_ui->cmdCancel);
    selectAllOnFocus(m_ui->txtDrivePath);
    // Enter in the path moves on and presses Backup, as a click would.
    enterSubmits(m_ui->txtDrivePath, m_ui->cmdBackup);
    enterPressesButtons(this);
    windowLabels(this, m_ui->Label3, m_ui->Label4);

    connect(m_ui->cmdBackup, &QPushButton::clicked, this, &BackupScreen::cmdBackup_Click);
    connect(m_ui->cmdBrowes, &QPushButton::clicked, this, &BackupScreen::cmdBrowes_Click);
}

BackupScreen::~BackupScreen() = default;

void BackupScreen::load()
{
    m_ui->txtDrivePath->setFocus();
}

void BackupScreen::unload()
{
    // stopAndWait also drops the finished callback, so finish is never called on a screen that is
    // going away.
    m_work->stopAndWait();
}

void BackupScreen::cmdBrowes_Click()
{
    const QString chosen
        = session().files.saveFile(QStringLiteral("Backup Database"), QStringLiteral("db Files (*.mdb)"));
    if (chosen.isEmpty())
        return;
    m_ui->txtDrivePath->setText(chosen);
    m_ui->cmdBackup->setFocus();
}

void BackupScreen::cmdBackup_Click()
{
    // A second click during a backup is ignored.
    if (m_work->isRunning())
        return;
    const QString typed = m_ui->txtDrivePath->text();
    if (typed.trimmed().isEmpty()) {
        tell(maintenanceText::noBackupPath());
        m_ui->txtDrivePath->setFocus();
        return;
    }
    // A path that does not start at the root would land wherever the program was started from.
    if (!QDir::isAbsolutePath(typed)) {
        tell(maintenanceText::notAValidPath());
        // An invalid path closes the screen, whereas an empty one keeps it open with the focus in
        // the box.
        close();
        return;
    }

    // Copied by value for the worker thread, so it does not reach back into the session.
    const StoreDir dir = session().store;
    // They are never enabled again: every outcome ends in close().
    m_ui->txtDrivePath->setEnabled(false);
    m_ui->cmdBrowes->setEnabled(false);
    m_ui->cmdBackup->setEnabled(false);
    // Starts as the typed path; the worker overwrites it with what backupStore returns, and the
    // finished callback reads it.
    auto written = std::make_shared<QString>(typed);
    m_work->start(
        [dir, typed, written](const WorkProgress& progress, const std::function<bool()>&) {
            // A connection of the backup's own: the copy reads one snapshot of the store while the
            // screens go on with theirs.
            auto source = Database::open(dir.databasePath(), storeKey());
            source->setCacheSize(MaintenanceCacheKib);
            *written = backupStore(*source, dir, typed, progress);
        },
        [this, written](const BackgroundWork::Outcome& outcome) { finish(outcome, *written); });
    m_ui->cmdCancel->setFocus();
}

void BackupScreen::finish(const BackgroundWork::Outcome& outcome, const QString& target)
{
    // done is checked first: work that finished after Cancel was pressed still reports the backup
    // as written.
    if (outcome.done)
        tell(maintenanceText::backedUpTo(target));
    else if (outcome.stopped)
        tell(maintenanceText::backupCancelled());
    else
        tell(outcome.failure);
    close();
}

} // namespace varnel
