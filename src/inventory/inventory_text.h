#pragma once

// Everything the inventory and barcode screens tell a person, in one place, so that a screen and
// its tests read the same words.

#include <QString>

namespace varnel {

namespace inventoryText {

// Part records
QString needPartNo(); // "Please enter a part number"
QString needDescp();
QString needPrice();
QString needCost();
QString needTaxRate();
QString upcNotNumeric(); // a warning on leaving the UPC box
QString upcNot13();
QString taxRateRange(); // the amounts take the money boxes' rule, typedAmountRule
QString tooLong(const QString& box, int most);
QString partNoTaken(const QString& partNo);
QString upcTaken(const QString& upc, const QString& holder);
QString partGone(const QString& partNo);
QString partNotSaved(const QString& why);
QString partNotRead(const QString& why);
QString partsNotListed(const QString& why);
QString pictureNotLoaded(const QString& path);

// Removal
QString removeNoPart();
QString stockOnHand(); // three lines
QString negativeOnHand(); // three lines
QString removeQuestion(const QString& partNo);
QString deletionCancelled();
QString deleted();
QString notRemoved(const QString& why);

// Count adjustment
QString adjustFillIn();
QString afterCountInvalid();
QString quantityMoved(const QString& partNo, const QString& shown, const QString& now, const QString& after);
QString adjustmentNotSaved(const QString& why);

// Detail list and re-order
QString noRecords(); // the single line of the list for a part without movements
QString movementsNotRead(const QString& why);
QString reorderFillIn();
QString reorderQtyInvalid(bool zeroAllowed);
QString reorderNotSaved(const QString& why);

// Receiving
QString receiveNoPart();
QString unknownUpc(const QString& upc);
QString upcOfOtherPart(const QString& upc, const QString& holder, const QString& chosen);
QString receiveQtyInvalid();
QString receiveDateInvalid();
QString notReceived(const QString& why);

// Any part number that names no part
QString noSuchPart(const QString& partNo);

// The barcode label queue
QString labelHint(); // the line that says how long the numbers are
QString labelOnlyNumbers(); // "Only number can be entered in this box"
QString labelDateFormat(); // "Please enter a valid date in mm/dd/yy format!"
QString labelNeedUpcAndDescp();
QString labelUpcLength();
QString labelTooLong(const QString& box, int most);
QString labelNotQueued(const QString& why);

} // namespace inventoryText

} // namespace varnel
