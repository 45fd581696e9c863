/*
 * Drives the clean-up screen. Picking a part reads its movements and quantity on hand from
 * CleanupBook into the list and the balance-row boxes, and Adjust replaces those movements with
 * that one balance row. Sales removals check the typed range, ask, then run on BackgroundWork with
 * a database connection of their own while the action buttons stay disabled. The cash-record
 * removal runs at once on the session's book. m_partNo holds the part on show and is cleared by
 * cmdClear_Click, so Adjust refuses until a part is picked again.
 */
#include "maintenance/db_cleanup_screen.h"

#include "core/dates.h"
#include "core/failure.h"
#include "data/database.h"
#include "data/store.h"
#include "maintenance/maintenance_text.h"
#include "maintenance/store_maintenance.h"
#include "ui/behaviours.h"
#include "ui/session.h"
#include "ui_db_cleanup_screen.h"

#include <QEvent>
#include <QHeaderView>

namespace varnel {

namespace text = maintenanceText;

DBCleanupScreen::DBCleanupScreen(Session& session, QWidget* parent)
    : Screen(session, parent)
    , m_ui(std::make_unique<Ui::DBCleanup>())
    , m_book(session.db)
{
    m_ui->setupUi(this);
    // BackgroundWork is handed the progress bar and the Cancel button, which exist only once
    // setupUi has run, so it is made here and not in the initializer list.
    m_work = std::make_unique<BackgroundWork>(m_ui->prgWork, m_ui->cmdCancel);

    attachAutoCompletion(m_ui->combPartNum, m_caret, PickerAccept::OnEnter);
    m_ui->lstInvDetail->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The four date boxes of the two range removals behave alike, and on leaving each one
    // txtDate_LostFocus checks or rewrites what was typed.
    for (QLineEdit* box : { m_ui->txtSDate, m_ui->txtEDate, m_ui->txtSDatecash, m_ui->txtEDatecash }) {
        selectAllOnFocus(box);
        upperCaseOnType(box);
        enterMovesOn(box);
        onLeaving(box, [this, box] { txtDate_LostFocus(box); });
    }
    enterPressesButtons(this);
    windowLabels(this, m_ui->Label17, m_ui->Label32);

    connect(m_ui->combPartNum, &QComboBox::activated, this, &DBCleanupScreen::combPartNum_Click);
    connect(m_ui->cmdAdj, &QPushButton::clicked, this, &DBCleanupScreen::cmdAdj_Click);
    connect(m_ui->cmdClear, &QPushButton::clicked, this, &DBCleanupScreen::cmdClear_Click);
    connect(m_ui->cmdRemove, &QPushButton::clicked, this, &DBCleanupScreen::cmdRemove_Click);
    connect(m_ui->cmdRemoveDate, &QPushButton::clicked, this, &DBCleanupScreen::cmdRemoveDate_Click);
    connect(m_ui->cmdRemoveCash, &QPushButton::clicked, this, &DBCleanupScreen::cmdRemoveCash_Click);
}

DBCleanupScreen::~DBCleanupScreen() = default;

void DBCleanupScreen::load()
{
    // Taken once per load, so the date shown in txtRecDate and the day makeAdjustment writes are
    // the same even when the screen stays open past midnight.
    m_today = QDate::currentDate();
    fillParts();
    m_ui->SSTab1->setCurrentIndex(0);
    m_ui->combPartNum->setFocus();
}

void DBCleanupScreen::unload()
{
    m_work->stopAndWait();
}

void DBCleanupScreen::fillParts()
{
    // The lines are shown and the keys keep the stored part numbers in the same order, so
    // pickedKey gives the part # and not the displayed line.
    QStringList lines;
    QStringList keys;
    for (const PartChoice& part : m_book.parts()) {
        lines << part.line;
        keys << part.partNo;
    }
    setPickerLines(m_ui->combPartNum, lines, keys);
    fitDropDownWidth(this, m_ui->combPartNum);
}

// Empty or readable text is left as typed. Other text is replaced only when rewriteSixDigitDate
// changes it and the result reads as a date. Anything else only brings the message and stays in
// the box, where checkCleanupRange refuses it later.
void DBCleanupScreen::txtDate_LostFocus(QLineEdit* box)
{
    const QString typed = box->text();
    if (typed.isEmpty() || dateFromTyped(typed))
        return;
    const QString rewritten = rewriteSixDigitDate(typed);
    if (rewritten != typed && dateFromTyped(rewritten)) {
        box->setText(rewritten);
        return;
    }
    tell(text::notADate());
}

void DBCleanupScreen::combPartNum_Click()
{
    // An empty key means no part is picked, and the screen is left as it was.
    const QString partNo = pickedKey(m_ui->combPartNum);
    if (partNo.isEmpty())
        return;
    std::vector<CleanupMovement> movements;
    double onHand = 0;
    // Both reads finish before anything on screen changes, so a failed read leaves the previous
    // part, its list and m_partNo in place.
    try {
        movements = m_book.movements(partNo);
        onHand = m_book.onHand(partNo);
    } catch (const std::exception& e) {
        tell(text::notAdjusted(failureText(e)));
        return;
    }
    m_partNo = partNo;
    m_ui->lstInvDetail->clear();
    for (const CleanupMovement& m : movements)
        new QTreeWidgetItem(m_ui->lstInvDetail, movementLine(m).split(QLatin1Char('\t')));
    m_ui->txtPartNo->setText(partNo);
    // The boxes preview the balance row makeAdjustment writes: UPC 0, code 99, today and the
    // quantity on hand, e.g. 12 received and 5 sold shows 7.
    m_ui->txtUpcno->setText(QStringLiteral("0"));
    m_ui->txtTransCode->setText(QStringLiteral("99"));
    m_ui->txtRecDate->setText(typedDateText(m_today));
    m_ui->txtRecQty->setText(cleanupQuantityText(onHand));
}

void DBCleanupScreen::cmdAdj_Click()
{
    if (m_partNo.isEmpty()) {
        tell(text::noPartPicked());
        m_ui->combPartNum->setFocus();
        return;
    }
    if (ask(text::adjustQuestion()) != Messages::Answer::Yes) {
        tell(text::deletionCancelled());
        return;
    }
    try {
        // makeAdjustment computes the quantity on hand again inside its own transaction, so the
        // row it writes can differ from txtRecQty when a sale came in after the part was picked.
        m_book.makeAdjustment(m_partNo, m_today);
    } catch (const std::exception& e) {
        tell(text::notAdjusted(failureText(e)));
        return;
    }
    // The part is forgotten and the picker read again, so a second Adjust needs a new pick.
    cmdClear_Click();
}

void DBCleanupScreen::cmdClear_Click()
{
    m_partNo.clear();
    m_ui->lstInvDetail->clear();
    for (QLineEdit* box : { m_ui->txtPartNo, m_ui->txtUpcno, m_ui->txtTransCode, m_ui->txtRecDate, m_ui->txtRecQty })
        box->clear();
    try {
        fillParts();
    } catch (const std::exception& e) {
        // When the parts cannot be read the picker is left empty, so no part from before the
        // failure can still be picked.
        emptyPicker(m_ui->combPartNum);
        tell(text::partsNotRead(failureText(e)));
    }
    m_ui->combPartNum->setFocus();
}

std::optional<DateRange> DBCleanupScreen::rangeOf(QLineEdit* start, QLineEdit* end)
{
    const RangeCheck check = checkCleanupRange(start->text(), end->text());
    if (check.range)
        return check.range;
    tell(check.message);
    // The focus goes to the end box only for Box::End, and to the start box otherwise.
    QLineEdit* box = check.box == RangeCheck::Box::End ? end : start;
    box->setFocus();
    selectAllText(box);
    return std::nullopt;
}

void DBCleanupScreen::cmdRemove_Click()
{
    // A click while background work runs is ignored, so no second removal can start over the
    // first.
    if (m_work->isRunning())
        return;
    if (ask(text::removeAllQuestion()) != Messages::Answer::Yes) {
        tell(text::deletionCancelled());
        return;
    }
    removeSales(std::nullopt, text::allSalesRemoved());
}

void DBCleanupScreen::cmdRemoveDate_Click()
{
    if (m_work->isRunning())
        return;
    const auto range = rangeOf(m_ui->txtSDate, m_ui->txtEDate);
    if (!range)
        return;
    if (ask(text::removeAllQuestion()) != Messages::Answer::Yes) {
        tell(text::deletionCancelled());
        return;
    }
    removeSales(range, text::salesRemoved());
}

void DBCleanupScreen::removeSales(const std::optional<DateRange>& range, const QString& doneText)
{
    // The focus goes back where the removal was started once Cancel is gone.
    QWidget* started = range ? static_cast<QWidget*>(m_ui->cmdRemoveDate) : m_ui->cmdRemove;
    // The work gets copies of the store directory and the range, plus a shared SalesRemoval,
    // because it runs off this thread; the result filled there is read by the finishing callback.
    const StoreDir dir = session().store;
    auto removal = std::make_shared<SalesRemoval>();
    setActionsEnabled(false);
    m_work->start(
        [dir, range, removal](const WorkProgress& progress, const std::function<bool()>&) {
            // A connection of the removal's own; its one transaction stays off the screens' one.
            auto db = Database::open(dir.databasePath(), storeKey());
            db->setCacheSize(MaintenanceCacheKib);
            CleanupBook book(*db);
            *removal = range ? book.removeSales(*range, progress) : book.removeAllSales(progress);
        },
        [this, removal, doneText, started](const BackgroundWork::Outcome& outcome) {
            setActionsEnabled(true);
            started->setFocus();
            // A non-zero keptOpen, e.g. 3, adds the note about three tickets kept, after a blank
            // line.
            if (outcome.done)
                tell(removal->keptOpen > 0
                        ? doneText + QStringLiteral("\n\n") + text::keptOfOpenRegisters(removal->keptOpen)
                        : doneText);
            else if (outcome.stopped)
                tell(text::removalCancelled());
            else
                tell(text::notRemoved(outcome.failure));
        });
    // Cancel takes the focus while the removal runs.
    m_ui->cmdCancel->setFocus();
}

void DBCleanupScreen::cmdRemoveCash_Click()
{
    if (m_work->isRunning())
        return;
    const auto range = rangeOf(m_ui->txtSDatecash, m_ui->txtEDatecash);
    if (!range)
        return;
    if (ask(text::removeCashQuestion()) != Messages::Answer::Yes) {
        tell(text::deletionCancelled());
        return;
    }
    // This runs on the session's own book on this thread, without progress or Cancel, and it
    // removes only registers whose closing date falls within the range.
    try {
        m_book.removeCashRecords(*range);
    } catch (const std::exception& e) {
        tell(text::notRemoved(failureText(e)));
        return;
    }
    tell(text::cashRemoved());
}

void DBCleanupScreen::setActionsEnabled(bool enabled)
{
    // These are the buttons that start or change work; the finishing callback of a removal enables
    // them again.
    for (QWidget* w : std::initializer_list<QWidget*> {
             m_ui->cmdAdj, m_ui->cmdClear, m_ui->cmdRemove, m_ui->cmdRemoveDate, m_ui->cmdRemoveCash })
        w->setEnabled(enabled);
}

} // namespace varnel
