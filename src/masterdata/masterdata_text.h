#pragma once

#include <QString>

// What the customer and employee screens tell the person, in one place.
namespace varnel {

enum class KeeperChange;

// Shared by the customer and employee screens.
namespace personText {
QString upcNotNumeric(); // "The UPC# can only contain numbers"
QString upcNotTenDigits(); // "The UPC # must have 10 numbers."
QString removalCancelled(); // "Deletion has been cancelled"
QString tooLong(const QString& caption, int most, int has);
QString noNumber(const QString& why); // the counter could not give a number for a new ID
} // namespace personText

namespace customerText {
QString requiredEntries();
QString badCreditLimit();
QString tooLongComment(int has);
QString removeQuestion();
QString removed();
QString noneChosen(const QString& action); // Edit or Remove with no customer picked
QString storedUnder(const QString& shownId, const QString& storedId);
QString cardTaken(const QString& upc, const QString& custId);
QString notThere(const QString& custId);
QString notSaved(const QString& why);
QString notChanged(const QString& why);
QString notRemoved(const QString& why);
QString notRead(const QString& why);
} // namespace customerText

namespace employeeText {
QString requiredEntries();
QString ssnForm(); // "Please you the 000-00-0000 format"
QString badDate(); // "Please enter a valid date, mm/dd/yy format."
QString removeQuestion();
QString removed();
QString noneChosen(const QString& action);
QString notTheOneShown(const QString& shown, const QString& chosen);
QString storedUnder(const QString& shownId, const QString& storedId);
QString cardTaken(const QString& upc, const QString& empId);
QString notThere(const QString& empId);
QString lastKeeper(const QString& empId, KeeperChange change);
QString notOnYourself(const QString& empId, KeeperChange change);
QString pictureNotShown(const QString& path);
QString notSaved(const QString& why);
QString notChanged(const QString& why);
QString notRemoved(const QString& why);
QString notRead(const QString& why);
} // namespace employeeText

namespace accessText {
QString added(); // "Access rites have been added to database"
QString updated(const QString& empId);
QString passwordForNewLogin();
QString noneChosen();
QString notSaved(const QString& why);
} // namespace accessText

} // namespace varnel
