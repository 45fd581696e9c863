/*
 * Builds every message the inventory screens show, as plain functions that return a QString, some
 * with values filled into %1-style places. InventoryBook passes several of them to Refusal, so
 * their text is what the person sees when a write is refused. The ranges named in the quantity
 * messages come from MaxQuantity, the same constant refuseQuantity checks against.
 */
#include "inventory/inventory_text.h"

#include "inventory/part_entry.h"

namespace varnel {

namespace inventoryText {

QString needPartNo()
{
    return QStringLiteral("Please enter a part number");
}
QString needDescp()
{
    return QStringLiteral("Please enter a part description");
}
QString needPrice()
{
    return QStringLiteral("Please enter the retail price");
}
// The store has always shown this text with its slip; staff know it by sight.
QString needCost()
{
    return QStringLiteral("Please enter the unti cost");
}
QString needTaxRate()
{
    return QStringLiteral("Please enter a tax rate");
}
QString upcNotNumeric()
{
    return QStringLiteral("The UPC # can only contain numbers.");
}
QString upcNot13()
{
    return QStringLiteral("The UPC # must have 13 numbers");
}

QString taxRateRange()
{
    return QStringLiteral("The Tax Rate must be a percentage from 0 to 100, such as 8.25 for 8.25 per cent.");
}

// The two chained arg calls fill %1 with the box name and %2 with the limit, for example "The Part
// # can hold at most 20 characters".
QString tooLong(const QString& box, int most)
{
    return QStringLiteral("The %1 can hold at most %2 characters. Nothing was saved.").arg(box).arg(most);
}

QString partNoTaken(const QString& partNo)
{
    return QStringLiteral("The part number %1 is already in the store. Choose it from the Edit Part # list to "
                          "change it. Nothing was saved.")
        .arg(partNo);
}

QString upcTaken(const QString& upc, const QString& holder)
{
    // The two-argument arg fills %1 and %2 in one pass.
    return QStringLiteral("The UPC # %1 already belongs to part %2. A UPC # belongs to one part only, so that a "
                          "scan at the counter finds one part. Nothing was saved.")
        .arg(upc, holder);
}

QString partGone(const QString& partNo)
{
    return QStringLiteral("The part %1 is no longer in the store. Nothing was changed.").arg(partNo);
}

// why follows after a blank line, so the cause stays apart from the sentence above it.
QString partNotSaved(const QString& why)
{
    return QStringLiteral("The part was not saved; the boxes keep what you typed.\n\n%1").arg(why);
}

QString partNotRead(const QString& why)
{
    return QStringLiteral("The part could not be read from the store: %1").arg(why);
}

QString partsNotListed(const QString& why)
{
    return QStringLiteral("The parts could not be read from the store, so the screen cannot open: %1").arg(why);
}

QString pictureNotLoaded(const QString& path)
{
    return QStringLiteral("The picture %1 could not be loaded, so the default picture is shown. Choose a BMP, JPEG "
                          "or PNG file.")
        .arg(path);
}

QString removeNoPart()
{
    return QStringLiteral("Please choose the part to remove from the Edit Part # list first. Nothing was removed.");
}

// Used by removePart when the quantity on hand is above 0. negativeOnHand covers the case below 0.
QString stockOnHand()
{
    return QStringLiteral("This part can not be removed, there are Items still in stock.\n"
                          "If you want to remove this part you will have to do an inventory\n"
                          "adjustment so the quantity on hand will be zero(0).");
}

QString negativeOnHand()
{
    return QStringLiteral("This part can not be removed, there is a negative quantity on hand.\n"
                          "If you want to remove this part you will have to do an inventory\n"
                          "adjustment so the quantity on hand will be zero(0).");
}

QString removeQuestion(const QString& partNo)
{
    return QStringLiteral("Remove the part %1 from the store? Its movements stay for the reports.").arg(partNo);
}

QString deletionCancelled()
{
    return QStringLiteral("Deletion has been cancelled");
}
QString deleted()
{
    return QStringLiteral("Inventory items has been deleted from the database.");
}

QString notRemoved(const QString& why)
{
    return QStringLiteral("The part was not removed.\n\n%1").arg(why);
}

QString adjustFillIn()
{
    return QStringLiteral("Please make sure all the text boxes are filled in!");
}

QString afterCountInvalid()
{
    // The range starts at 0, matching the refuseQuantity(counted, 0, ...) call in adjust.
    return QStringLiteral("The After Count must be the number counted on the shelf, from 0 to %1. Nothing was saved.")
        .arg(MaxQuantity);
}

QString quantityMoved(const QString& partNo, const QString& shown, const QString& now, const QString& after)
{
    // %1 appears twice, and both places get partNo.
    return QStringLiteral("The quantity on hand of %1 has changed from %2 to %3 since it was shown (sales or "
                          "receipts came in meanwhile). Save the adjustment so that %1 ends at the counted %4?")
        .arg(partNo, shown, now, after);
}

QString adjustmentNotSaved(const QString& why)
{
    return QStringLiteral("The adjustment was not saved; the boxes keep what you typed.\n\n%1").arg(why);
}

QString noRecords()
{
    return QStringLiteral("No records for that part number");
}

QString movementsNotRead(const QString& why)
{
    return QStringLiteral("The movements of the part could not be read from the store: %1").arg(why);
}

QString reorderFillIn()
{
    return QStringLiteral("Make sure that all the text boxes are filled in!");
}

QString reorderQtyInvalid(bool zeroAllowed)
{
    // zeroAllowed picks the lower bound. setReorderQty passes true, matching its refuseQuantity
    // lower bound of 0, which gives "from 0 to" MaxQuantity.
    return QStringLiteral("The Re-order Qty must be a whole number from %1 to %2. Nothing was saved.")
        .arg(zeroAllowed ? 0 : 1)
        .arg(MaxQuantity);
}

QString reorderNotSaved(const QString& why)
{
    return QStringLiteral("The re-order quantity was not saved; the boxes keep what you typed.\n\n%1").arg(why);
}

QString receiveNoPart()
{
    return QStringLiteral("Please choose a part from the Part # list or type its UPC #. Nothing was received.");
}

QString unknownUpc(const QString& upc)
{
    return QStringLiteral("No part has the UPC # %1. Nothing was received.").arg(upc);
}

QString upcOfOtherPart(const QString& upc, const QString& holder, const QString& chosen)
{
    return QStringLiteral("The UPC # %1 belongs to part %2, but the Part # box shows %3. Empty one of the two "
                          "boxes. Nothing was received.")
        .arg(upc, holder, chosen);
}

QString receiveQtyInvalid()
{
    // Starts at 1, matching the lower bound receive and addParts pass to refuseQuantity.
    return QStringLiteral("The Receive Qty must be a whole number from 1 to %1. Nothing was received.")
        .arg(MaxQuantity);
}

QString receiveDateInvalid()
{
    return QStringLiteral("The Receive Date must be a date in mm/dd/yy format. Nothing was received.");
}

QString notReceived(const QString& why)
{
    return QStringLiteral("The stock was not received; the boxes keep what you typed.\n\n%1").arg(why);
}

QString noSuchPart(const QString& partNo)
{
    return QStringLiteral("There is no part %1 in the store. Please choose the part from the list.").arg(partNo);
}

QString labelHint()
{
    // Part UPCs have 13 digits, matching upcNot13.
    return QStringLiteral("UPC # for parts must have 13 digits. UPC# for Customers and Employees must have 10 digits");
}
QString labelOnlyNumbers()
{
    return QStringLiteral("Only number can be entered in this box");
}
QString labelDateFormat()
{
    return QStringLiteral("Please enter a valid date in mm/dd/yy format!");
}
QString labelNeedUpcAndDescp()
{
    return QStringLiteral("You must enter a UPC number and description.");
}
QString labelUpcLength()
{
    // This range is for labels, which may also carry the 10-digit customer and employee numbers.
    return QStringLiteral("You must enter between 10-13 numbers");
}

QString labelTooLong(const QString& box, int most)
{
    // Same as tooLong except for the ending, which speaks of the label queue rather than a save.
    return QStringLiteral("The %1 can hold at most %2 characters. The label was not queued.").arg(box).arg(most);
}

QString labelNotQueued(const QString& why)
{
    return QStringLiteral("The label was not queued; the boxes keep what you typed.\n\n%1").arg(why);
}

} // namespace inventoryText

} // namespace varnel
