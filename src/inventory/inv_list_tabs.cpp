// "Inventory Detail List" and "Inventory Re-Order": a part's movements, and its re-order
// quantity.
#include "inventory/inv_maint_screen.h"

#include "data/db_error.h"
#include "inventory/inventory_book.h"
#include "inventory/inventory_text.h"
#include "inventory/movement_model.h"
#include "ui/behaviours.h"
#include "ui/messages.h"
#include "ui/session.h"
#include "ui/wait_cursor.h"
#include "ui_inv_maint_screen.h"

namespace varnel {

// ---------------------------------------------------------------- detail list

void InvMaintScreen::combPartList_Click(int index)
{
    const QString partNo = pickerKey(m_ui->combPartList, index);
    // The list and the on-hand box empty first, so a failed read leaves nothing of the earlier
    // part.
    m_movements->clear();
    fill(m_ui->txtQtyHand, QString());
    if (partNo.isEmpty())
        return;
    MovementList list;
    try {
        // The wait cursor lives only for the read and goes when the block is left, whether by
        // return or by throw.
        const WaitCursor wait;
        list = m_book.movements(partNo);
    } catch (const std::exception& e) {
        tell(inventoryText::movementsNotRead(failureText(e)));
        return;
    }
    // A part without movements has nothing on hand; the box must not go on showing the figure
    // of the part chosen before.
    fill(m_ui->txtQtyHand, quantityText(list.onHand));
    // The model shows one message row, and row 0 spans every column so the text is not cut to the
    // first column's width.
    if (list.rows.empty()) {
        m_movements->setMessage(inventoryText::noRecords());
        m_ui->lstPartNo->setFirstColumnSpanned(0, QModelIndex(), true);
        return;
    }
    // The rows move into the model; list is not used after this.
    m_movements->setRows(std::move(list.rows));
}

void InvMaintScreen::cmdClearLst_Click()
{
    emptyPicker(m_ui->combPartList);
    fill(m_ui->txtQtyHand, QString());
    m_movements->clear();
    m_ui->combPartList->setFocus();
}

// ---------------------------------------------------------------- re-order

void InvMaintScreen::showReorderMode(bool editing)
{
    // Save stands for a part without a stored re-order quantity, Edit for one with it; exactly one
    // of the two shows.
    m_ui->cmdSaveData->setVisible(!editing);
    m_ui->cmdEdit->setVisible(editing);
}

void InvMaintScreen::combPartNo_Click(int index)
{
    // The boxes empty and Save shows before the read, so a failed read leaves no figures or mode
    // from the earlier part.
    m_reorderPart = pickerKey(m_ui->combPartNo, index);
    for (QLineEdit* box : { m_ui->txtDescp, m_ui->txtQtyOnHand, m_ui->txtReOrder })
        fill(box, QString());
    showReorderMode(false);
    if (m_reorderPart.isEmpty())
        return;
    std::optional<ReorderView> view;
    try {
        view = m_book.reorderView(m_reorderPart);
    } catch (const std::exception& e) {
        tell(inventoryText::partNotRead(failureText(e)));
        return;
    }
    // Gone from the store: unlisted everywhere and the key cleared, as on the adjustment tab.
    if (!view) {
        tell(inventoryText::noSuchPart(m_reorderPart));
        unlistPart(m_reorderPart);
        m_reorderPart.clear();
        return;
    }
    fill(m_ui->txtDescp, view->descp);
    fill(m_ui->txtQtyOnHand, quantityText(view->onHand));
    // The stored quantity shows whether or not the part has movements yet, so that Save never
    // stands for a part that has its row.
    if (view->reorderQty) {
        fill(m_ui->txtReOrder, QString::number(*view->reorderQty));
        showReorderMode(true);
    }
}

// Shared by Save (zero refused) and Edit (zero accepted). Returns true only after setReorderQty
// returned, so callers clear the tab only then.
bool InvMaintScreen::saveReorder(bool zeroAllowed)
{
    const QString partNo = pickedKey(m_ui->combPartNo);
    if (partNo.isEmpty() || m_ui->txtDescp->text().isEmpty() || m_ui->txtReOrder->text().isEmpty()) {
        tell(inventoryText::reorderFillIn());
        return false;
    }
    // The picker shows a part other than the loaded one: it is loaded and nothing is written.
    if (partNo.compare(m_reorderPart, Qt::CaseInsensitive) != 0) {
        combPartNo_Click(m_ui->combPartNo->currentIndex());
        return false;
    }
    const auto quantity = reorderQuantity(m_ui->txtReOrder->text(), zeroAllowed);
    if (!quantity) {
        tell(inventoryText::reorderQtyInvalid(zeroAllowed));
        m_ui->txtReOrder->setFocus();
        return false;
    }
    try {
        m_book.setReorderQty(m_reorderPart, *quantity);
    } catch (const std::exception& e) {
        tell(inventoryText::reorderNotSaved(failureText(e)));
        return false;
    }
    return true;
}

void InvMaintScreen::cmdSaveData_Click()
{
    // With zero refused, a first re-order quantity must be above zero.
    if (saveReorder(false))
        cmdClear_Click();
}

void InvMaintScreen::cmdEdit_Click()
{
    // An existing quantity may be set to zero here.
    if (saveReorder(true))
        cmdClear_Click();
}

void InvMaintScreen::cmdClear_Click()
{
    showReorderMode(false);
    emptyPicker(m_ui->combPartNo);
    for (QLineEdit* box : { m_ui->txtDescp, m_ui->txtQtyOnHand, m_ui->txtReOrder })
        fill(box, QString());
    m_reorderPart.clear();
    m_ui->combPartNo->setFocus();
}

} // namespace varnel
