/*
 * Runs the database maintenance menu. Compaction runs on BackgroundWork with the three buttons
 * disabled until its outcome comes back. Backup opens another screen beside this one, and Clean Up
 * replaces this screen with the clean-up screen. unload stops a compaction under way before the
 * screen goes.
 */
#include "maintenance/db_main_screen.h"

#include "data/database.h"
#include "maintenance/maintenance_text.h"
#include "maintenance/store_maintenance.h"
#include "ui/behaviours.h"
#include "ui/session.h"
#include "ui_db_main_screen.h"

#include <QPointer>

namespace varnel {

DBMainScreen::DBMainScreen(Session& session, QWidget* parent)
    : Screen(session, parent)
    , m_ui(std::make_unique<Ui::DBMain>())
{
    m_ui->setupUi(this);
    m_work = std::make_unique<BackgroundWork>(m_ui->prgWork, m_ui->cmdCancel);
    enterPressesButtons(this);
    windowLabels(this, m_ui->Label1, m_ui->Label12);

    connect(m_ui->cmdCompact, &QPushButton::clicked, this, &DBMainScreen::cmdCompact_Click);
    connect(m_ui->cmdBackup, &QPushButton::clicked, this, &DBMainScreen::cmdBackup_Click);
    connect(m_ui->cmdCleanUp, &QPushButton::clicked, this, &DBMainScreen::cmdCleanUp_Click);
}

DBMainScreen::~DBMainScreen() = default;

void DBMainScreen::load()
{
    m_ui->cmdCompact->setFocus();
}

void DBMainScreen::unload()
{
    m_work->stopAndWait();
}

void DBMainScreen::setButtonsEnabled(bool enabled)
{
    m_ui->cmdCompact->setEnabled(enabled);
    m_ui->cmdBackup->setEnabled(enabled);
    m_ui->cmdCleanUp->setEnabled(enabled);
}

void DBMainScreen::cmdCompact_Click()
{
    if (m_work->isRunning())
        return;
    // The program's own hold on the store is raised for the compaction; the compaction works on a
    // connection of its own, and the program's connection goes on working afterwards.
    const StoreDir dir = session().store;
    // The session's lock is read here on the screen's thread and passed to compactStore as a
    // pointer, so the background work holds the same lock the session's connection uses.
    StoreLock* own = session().db.storeLock();
    setButtonsEnabled(false);
    m_work->start(
        [dir, own](const WorkProgress&, const std::function<bool()>& keepGoing) { compactStore(dir, own, keepGoing); },
        [this](const BackgroundWork::Outcome& outcome) {
            setButtonsEnabled(true);
            m_ui->cmdCompact->setFocus();
            if (outcome.done)
                tell(maintenanceText::compacted());
            else if (outcome.stopped)
                tell(maintenanceText::compactionCancelled());
            else
                tell(outcome.failure);
        });
    m_ui->cmdCancel->setFocus();
}

void DBMainScreen::cmdBackup_Click()
{
    session().show(QStringLiteral("Backup"));
}

void DBMainScreen::cmdCleanUp_Click()
{
    // The clean-up takes this menu's place.
    QPointer<DBMainScreen> self(this);
    hide();
    session().show(QStringLiteral("DBCleanup"));
    if (self)
        close();
}

} // namespace varnel
