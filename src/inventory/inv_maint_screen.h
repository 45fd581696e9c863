#pragma once

#include "inventory/inventory_book.h"
#include "ui/picker.h"
#include "ui/screen.h"

#include <QDate>
#include <QPixmap>
#include <array>
#include <memory>

class QComboBox;

namespace Ui {
class InvMaint;
}

namespace varnel {

class MovementModel;

// "Inventory Maintenance": part records, count adjustment, the movement list, re-order
// quantities and receiving, one tab each. Every tab acts on the part its own picker shows (the
// first tab on the part it has loaded), never on a part chosen on another tab.
//
// The window and the part pickers are here; each tab's handlers are in their own file
// (inv_part_tab.cpp, inv_count_tabs.cpp, inv_list_tabs.cpp).
class InvMaintScreen : public Screen {
    Q_OBJECT
public:
    explicit InvMaintScreen(Session& session, QWidget* parent = nullptr);
    ~InvMaintScreen() override;

protected:
    // Today's date, the inventory types and the five part pickers; throws DbError when the store
    // cannot be read, so that no half-filled screen stays open.
    void load() override;

private:
    // Window (inv_maint_screen.cpp)
    void wireControls();
    void FillInvTypeList();
    void FillPartLists();
    std::array<QComboBox*, 5> partPickers() const;
    // Keeps the pickers in step with one part, without filling them again: its line goes in (in
    // part-number order), changes, or goes out.
    void listPart(const QString& partNo, const QString& descp);
    void unlistPart(const QString& partNo);
    void showDefaultPicture();
    bool showPicture(const QString& path); // false (and the default shown) when it does not load

    // Add Inventory Item (inv_part_tab.cpp)
    void combEditPart_Click(int index);
    void cmdAddPart_Click();
    void cmdEditPart_Click();
    void cmdClearPart_Click();
    void chkRemove_Click(bool ticked);
    void cadSaveUrl_Click();
    void txtUPC_LostFocus();
    PartEntry partEntry() const;
    // The record the boxes make, or nothing after telling what is wrong and putting the focus
    // on the box.
    std::optional<PartRecord> checkedPart();
    void clearPartBoxes();
    void showPartMode(bool editing);

    // Adjustment Inventory Item and Receive Inventory (inv_count_tabs.cpp)
    void combAdjPart_Click(int index);
    void txtAftCount_LostFocus();
    void cmdSaveAdj_Click();
    void cmdClearAdj_Click();
    void showBeforeCount(double onHand);
    void cmdRecPart_Click();
    void cmdRecClear_Click();

    // Inventory Detail List and Inventory Re-Order (inv_list_tabs.cpp)
    void combPartList_Click(int index);
    void cmdClearLst_Click();
    void combPartNo_Click(int index);
    void cmdSaveData_Click();
    void cmdEdit_Click();
    void cmdClear_Click();
    bool saveReorder(bool zeroAllowed);
    void showReorderMode(bool editing);

    std::unique_ptr<Ui::InvMaint> m_ui;
    InventoryBook m_book;
    MovementModel* m_movements = nullptr;
    PickerCaret m_caret;
    QDate m_today; // taken once when the screen loads
    QPixmap m_defaultPicture;

    QString m_editPart; // the part the first tab has loaded; empty while adding a new part
    QString m_adjPart; // the part chosen on the adjustment tab
    double m_adjShownOnHand = 0; // the quantity on hand the adjustment tab shows for it
    QString m_reorderPart; // the part chosen on the re-order tab
};

} // namespace varnel
