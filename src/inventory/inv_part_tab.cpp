// "Add Inventory Item": new parts, changes to a part, making it inactive, removing it, and its
// picture.
#include "inventory/inv_maint_screen.h"

#include "core/text.h"
#include "data/db_error.h"
#include "inventory/inventory_book.h"
#include "inventory/inventory_text.h"
#include "ui/behaviours.h"
#include "ui/messages.h"
#include "ui/session.h"
#include "ui_inv_maint_screen.h"

#include <QSignalBlocker>

namespace varnel {

namespace {

// Upper and lower case, and the forms the program reads besides those of old.
const char* const PictureFilter = "All image files (*.bmp *.jpg *.jpeg *.png *.pcx *.BMP *.JPG *.JPEG *.PNG *.PCX);;"
                                  "BMP files (*.bmp *.BMP);;"
                                  "JPEG files (*.jpg *.jpeg *.JPG *.JPEG);;"
                                  "PCX files (*.pcx *.PCX);;"
                                  "PNG files (*.png *.PNG)";

void untick(QCheckBox* box)
{
    // Signals are blocked, so unticking does not run chkRemove_Click through toggled.
    const QSignalBlocker quiet(box);
    box->setChecked(false);
}

} // namespace

void InvMaintScreen::showPartMode(bool editing)
{
    m_ui->cmdAddPart->setVisible(!editing);
    m_ui->cmdEditPart->setVisible(editing);
    // The part number of a stored part never changes: what the box shows is the part Edit writes.
    m_ui->txtPartNum->setReadOnly(editing);
    // The parent's palette gives the normal base when adding; when editing, the base takes the
    // window colour, like the other read-only boxes.
    QPalette look = m_ui->txtPartNum->parentWidget()->palette();
    if (editing)
        look.setColor(QPalette::Base, look.color(QPalette::Window));
    m_ui->txtPartNum->setPalette(look);
}

void InvMaintScreen::combEditPart_Click(int index)
{
    // readPicked tells a failed read or a missing part and unlists a missing one; in those cases
    // it gives nothing back and the boxes are left alone.
    const auto part = readPicked(
        m_ui->combEditPart, index, [this](const QString& partNo) { return m_book.part(partNo); },
        { &inventoryText::partNotRead, &inventoryText::noSuchPart },
        [this](const QString& partNo) { unlistPart(partNo); });
    if (!part)
        return;
    // Set before the boxes fill, because partEntry takes the part number from here while editing.
    m_editPart = part->partNo;
    showPartMode(true);
    fill(m_ui->txtPartNum, part->partNo);
    fill(m_ui->txtUPC, part->upcNo);
    fill(m_ui->txtPartDescp, part->descp);
    fill(m_ui->txtRetailPrice, moneyText(part->price));
    fill(m_ui->txtCost, moneyText(part->cost));
    m_ui->chkTax->setChecked(part->taxable);
    fill(m_ui->txtTaxRate, moneyText(part->taxRate));
    // Set as edit text, so a type not in the list still shows.
    m_ui->combInvType->setEditText(part->invType);
    m_ui->chkInactive->setChecked(part->inactive);
    // A stored path stays in the box even when its file does not load now (a drive not there
    // today), so that Edit does not throw it away; the person is told.
    fill(m_ui->txtPicUrl, part->invPic);
    if (part->invPic.isEmpty())
        showDefaultPicture();
    else if (!showPicture(part->invPic))
        tell(inventoryText::pictureNotLoaded(part->invPic));
}

PartEntry InvMaintScreen::partEntry() const
{
    PartEntry e;
    // While editing, the loaded part's number is used, never the text of the read-only box.
    e.partNo = m_editPart.isEmpty() ? m_ui->txtPartNum->text() : m_editPart;
    e.upc = m_ui->txtUPC->text();
    e.descp = m_ui->txtPartDescp->text();
    e.price = m_ui->txtRetailPrice->text();
    e.cost = m_ui->txtCost->text();
    e.taxable = m_ui->chkTax->isChecked();
    e.taxRate = m_ui->txtTaxRate->text();
    e.invType = m_ui->combInvType->currentText();
    e.picture = m_ui->txtPicUrl->text();
    e.inactive = m_ui->chkInactive->isChecked();
    return e;
}

std::optional<PartRecord> InvMaintScreen::checkedPart()
{
    const PartCheck check = checkPartEntry(partEntry(), m_today);
    if (check.record)
        return check.record;
    tell(check.problem);
    QWidget* box = nullptr;
    // Picture sends the focus to the browse button, since the path box is filled only through it.
    // None moves the focus nowhere.
    switch (check.box) {
    case PartBox::PartNo:
        box = m_ui->txtPartNum;
        break;
    case PartBox::Upc:
        box = m_ui->txtUPC;
        break;
    case PartBox::Descp:
        box = m_ui->txtPartDescp;
        break;
    case PartBox::Price:
        box = m_ui->txtRetailPrice;
        break;
    case PartBox::Cost:
        box = m_ui->txtCost;
        break;
    case PartBox::TaxRate:
        box = m_ui->txtTaxRate;
        break;
    case PartBox::InvType:
        box = m_ui->combInvType;
        break;
    case PartBox::Picture:
        box = m_ui->cadSaveUrl;
        break;
    case PartBox::None:
        break;
    }
    if (box)
        box->setFocus();
    return std::nullopt;
}

void InvMaintScreen::cmdAddPart_Click()
{
    const std::optional<PartRecord> record = checkedPart();
    if (!record)
        return;
    try {
        m_book.addPart(*record);
    } catch (const std::exception& e) {
        tell(inventoryText::partNotSaved(failureText(e)));
        // On Add, any Refusal moves the focus: to the UPC box for the Key subject, otherwise to
        // the part number box.
        if (const auto* refusal = dynamic_cast<const Refusal*>(&e))
            (refusal->subject() == Refusal::Subject::Key ? m_ui->txtUPC : m_ui->txtPartNum)->setFocus();
        return;
    }
    clearPartBoxes();
    // A new inactive part is saved but never listed in the pickers.
    if (!record->inactive)
        listPart(record->partNo, record->descp);
    m_ui->txtPartNum->setFocus();
}

void InvMaintScreen::cmdEditPart_Click()
{
    // Edit does nothing unless a part has been loaded.
    if (m_editPart.isEmpty())
        return;
    const std::optional<PartRecord> record = checkedPart();
    if (!record)
        return;
    try {
        m_book.updatePart(*record);
    } catch (const std::exception& e) {
        tell(inventoryText::partNotSaved(failureText(e)));
        // On Edit, only a Key refusal moves the focus, because the part number box cannot be
        // changed.
        if (const auto* refusal = dynamic_cast<const Refusal*>(&e);
            refusal && refusal->subject() == Refusal::Subject::Key)
            m_ui->txtUPC->setFocus();
        return;
    }
    // An inactive part leaves the pickers at once, as it leaves the sales screen.
    if (record->inactive)
        unlistPart(record->partNo);
    else
        listPart(record->partNo, record->descp);
    // Clears m_editPart and switches back to Add mode.
    cmdClearPart_Click();
    m_ui->combEditPart->setFocus();
}

void InvMaintScreen::clearPartBoxes()
{
    for (QLineEdit* box : { m_ui->txtPartNum, m_ui->txtUPC, m_ui->txtPartDescp, m_ui->txtPicUrl })
        fill(box, QString());
    // The amount boxes return to 0, not to blank, as at load.
    for (QLineEdit* box : { m_ui->txtRetailPrice, m_ui->txtCost, m_ui->txtTaxRate })
        fill(box, QStringLiteral("0"));
    m_ui->chkTax->setChecked(false);
    m_ui->combInvType->setEditText(QString());
    m_ui->chkInactive->setChecked(false);
    showDefaultPicture();
}

void InvMaintScreen::cmdClearPart_Click()
{
    emptyPicker(m_ui->combEditPart);
    clearPartBoxes();
    untick(m_ui->chkRemove);
    m_editPart.clear();
    showPartMode(false);
}

void InvMaintScreen::chkRemove_Click(bool ticked)
{
    // Only ticking acts; the code's own unticks are blocked and never get here.
    if (!ticked)
        return;
    // Copied because cmdClearPart_Click empties m_editPart before unlistPart needs the number.
    const QString partNo = m_editPart;
    if (partNo.isEmpty()) {
        tell(inventoryText::removeNoPart());
        untick(m_ui->chkRemove);
        return;
    }
    double onHand = 0;
    try {
        onHand = m_book.quantityOnHand(partNo);
    } catch (const std::exception& e) {
        tell(inventoryText::notRemoved(failureText(e)));
        untick(m_ui->chkRemove);
        return;
    }
    // An exact comparison: any figure other than zero, above or below, refuses the removal. Each
    // path that refuses unticks the box.
    if (onHand != 0) {
        tell(onHand > 0 ? inventoryText::stockOnHand() : inventoryText::negativeOnHand());
        untick(m_ui->chkRemove);
        return;
    }
    if (ask(inventoryText::removeQuestion(partNo)) != Messages::Answer::Yes) {
        tell(inventoryText::deletionCancelled());
        untick(m_ui->chkRemove);
        return;
    }
    try {
        m_book.removePart(partNo);
    } catch (const std::exception& e) {
        tell(inventoryText::notRemoved(failureText(e)));
        untick(m_ui->chkRemove);
        return;
    }
    tell(inventoryText::deleted());
    cmdClearPart_Click();
    // Uses the copy taken before clearing, since m_editPart is empty by now.
    unlistPart(partNo);
    m_ui->combEditPart->setFocus();
}

void InvMaintScreen::cadSaveUrl_Click()
{
    const QString path = session().files.openFile(QStringLiteral("Add Picture"), QString::fromLatin1(PictureFilter));
    // An empty path means the dialog was cancelled, so the picture and the box stay as they were.
    if (path.isEmpty())
        return;
    if (showPicture(path)) {
        fill(m_ui->txtPicUrl, path);
        return;
    }
    // What the box holds is what is stored: no path of a picture that does not show.
    fill(m_ui->txtPicUrl, QString());
    tell(inventoryText::pictureNotLoaded(path));
}

void InvMaintScreen::txtUPC_LostFocus()
{
    // Each warning is told on its own, and the box text is never changed.
    for (const QString& warning : upcWarnings(m_ui->txtUPC->text()))
        tell(warning);
}

} // namespace varnel
