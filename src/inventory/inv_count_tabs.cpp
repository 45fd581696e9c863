// "Adjustment Inventory Item" and "Receive Inventory": the two tabs that write stock movements.
#include "inventory/inv_maint_screen.h"

#include "core/dates.h"
#include "core/text.h"
#include "data/db_error.h"
#include "inventory/inventory_book.h"
#include "inventory/inventory_text.h"
#include "ui/behaviours.h"
#include "ui/messages.h"
#include "ui/session.h"
#include "ui_inv_maint_screen.h"

namespace varnel {

// ---------------------------------------------------------------- count adjustment

void InvMaintScreen::showBeforeCount(double onHand)
{
    // The number is kept as well as its text, because adjust compares against this figure, not
    // against whatever the box reads.
    m_adjShownOnHand = onHand;
    fill(m_ui->txtBeforeCount, quantityText(onHand));
}

void InvMaintScreen::combAdjPart_Click(int index)
{
    // The boxes empty before the read, so a failed read shows nothing of the part chosen earlier.
    m_adjPart = pickerKey(m_ui->combAdjPart, index);
    for (QLineEdit* box : { m_ui->txtAdjDescp, m_ui->txtBeforeCount, m_ui->txtAftCount, m_ui->txtAdjCount })
        fill(box, QString());
    if (m_adjPart.isEmpty())
        return;
    std::optional<ReorderView> part;
    try {
        part = m_book.reorderView(m_adjPart);
    } catch (const std::exception& e) {
        tell(inventoryText::partNotRead(failureText(e)));
        return;
    }
    // The part is no longer in the store: it leaves every picker, and the key is cleared so Save
    // asks for the boxes to be filled in.
    if (!part) {
        tell(inventoryText::noSuchPart(m_adjPart));
        unlistPart(m_adjPart);
        m_adjPart.clear();
        return;
    }
    showBeforeCount(part->onHand);
    fill(m_ui->txtAdjDescp, part->descp);
}

void InvMaintScreen::txtAftCount_LostFocus()
{
    // The difference box changes only when adjustmentCount can work out a value from the two
    // texts; otherwise it keeps what it showed.
    if (const auto count = adjustmentCount(m_ui->txtBeforeCount->text(), m_ui->txtAftCount->text()))
        fill(m_ui->txtAdjCount, QString::number(*count));
}

void InvMaintScreen::cmdSaveAdj_Click()
{
    const QString partNo = pickedKey(m_ui->combAdjPart);
    // An empty description means no part has been loaded on this tab.
    if (partNo.isEmpty() || m_ui->txtAdjDescp->text().isEmpty() || m_ui->txtAftCount->text().isEmpty()) {
        tell(inventoryText::adjustFillIn());
        return;
    }
    // Case is ignored when comparing against the loaded part. This press saves nothing; it only
    // loads the picker's part.
    if (partNo.compare(m_adjPart, Qt::CaseInsensitive) != 0) {
        // The figures shown are another part's: show this one's, and let the person look first.
        combAdjPart_Click(m_ui->combAdjPart->currentIndex());
        return;
    }
    const auto counted = countedQuantity(m_ui->txtAftCount->text());
    if (!counted) {
        tell(inventoryText::afterCountInvalid());
        m_ui->txtAftCount->setFocus();
        return;
    }
    // The difference box is brought in line with the typed count before anything is written.
    txtAftCount_LostFocus();
    if (*counted == 0 && adjustmentCount(m_ui->txtBeforeCount->text(), m_ui->txtAftCount->text()) == 0)
        return; // nothing on hand and nothing counted
    // Each pass sends the on-hand figure the person saw together with the count. On Moved, the
    // store's new figure becomes the shown one, so the next pass is compared against it. The loop
    // ends when the adjustment is written or unchanged, when the person declines, or when the
    // write throws.
    for (;;) {
        AdjustmentResult result;
        try {
            result = m_book.adjust(m_adjPart, m_adjShownOnHand, *counted, m_today);
        } catch (const std::exception& e) {
            tell(inventoryText::adjustmentNotSaved(failureText(e)));
            return;
        }
        switch (result.outcome) {
        case AdjustmentResult::Outcome::Written:
            // Written: the tab clears for the next part.
            cmdClearAdj_Click();
            return;
        case AdjustmentResult::Outcome::Unchanged:
            // Unchanged: the boxes stay as they are.
            return;
        case AdjustmentResult::Outcome::Moved:
            break;
        }
        // Sales or receipts moved the figure since it was shown: show the new one and ask again.
        const QString shown = m_ui->txtBeforeCount->text();
        showBeforeCount(result.onHand);
        txtAftCount_LostFocus();
        const QString question
            = inventoryText::quantityMoved(m_adjPart, shown, m_ui->txtBeforeCount->text(), QString::number(*counted));
        if (ask(question) != Messages::Answer::Yes)
            return;
    }
}

void InvMaintScreen::cmdClearAdj_Click()
{
    emptyPicker(m_ui->combAdjPart);
    for (QLineEdit* box : { m_ui->txtAdjDescp, m_ui->txtBeforeCount, m_ui->txtAftCount, m_ui->txtAdjCount })
        fill(box, QString());
    m_adjPart.clear();
    // Reset with the key, so no figure from the last part is left for a later adjust.
    m_adjShownOnHand = 0;
    m_ui->combAdjPart->setFocus();
}

// ---------------------------------------------------------------- receiving

void InvMaintScreen::cmdRecPart_Click()
{
    // Either a UPC or a picked part is enough, and both go to receive as given.
    const QString upc = storedKey(m_ui->txtRecUPC->text());
    const QString partNo = pickedKey(m_ui->combRecPart);
    if (upc.isEmpty() && partNo.isEmpty()) {
        tell(inventoryText::receiveNoPart());
        m_ui->combRecPart->setFocus();
        return;
    }
    // Quantity, then date: the first one that fails is told and gets the focus.
    const auto quantity = receivedQuantity(m_ui->txtRecQty->text());
    if (!quantity) {
        tell(inventoryText::receiveQtyInvalid());
        m_ui->txtRecQty->setFocus();
        return;
    }
    const auto date = typedBoxDate(m_ui->txtRecDate->text());
    if (!date) {
        tell(inventoryText::receiveDateInvalid());
        m_ui->txtRecDate->setFocus();
        return;
    }
    try {
        m_book.receive(ReceiptEntry { upc, partNo, *date, *quantity });
    } catch (const std::exception& e) {
        tell(inventoryText::notReceived(failureText(e)));
        // Only a Refusal moves the focus: to the UPC box when a UPC was given, otherwise to the
        // picker. Other failures leave the focus where it is.
        if (dynamic_cast<const Refusal*>(&e))
            (upc.isEmpty() ? static_cast<QWidget*>(m_ui->combRecPart) : m_ui->txtRecUPC)->setFocus();
        return;
    }
    // The date box goes back to the load date, not to the date just used.
    cmdRecClear_Click();
}

void InvMaintScreen::cmdRecClear_Click()
{
    fill(m_ui->txtRecUPC, QString());
    emptyPicker(m_ui->combRecPart);
    fill(m_ui->txtRecQty, QString());
    fill(m_ui->txtRecDate, typedDateText(m_today));
    m_ui->txtRecUPC->setFocus();
}

} // namespace varnel
