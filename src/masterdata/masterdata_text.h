#pragma once

#include <QString>

namespace varnel {
enum class KeeperChange;
}

namespace varnel::masterdataText {

// What the master data screens and their books tell the person, in one place.

// The company screen.
QString companyRequired(); // one of name, address, city, state, zip or phone is missing
QString companyAdded(); // after CompanyBook::add succeeded
QString companyUpdated(); // after CompanyBook::update succeeded
QString companyNotSaved(const QString& why); // add or update failed; nothing was written
QString companyNotRead(const QString& why); // the screen cannot tell a new record from an existing one

// Shared by the customer and employee screens.
QString upcNotNumeric(); // "The UPC# can only contain numbers"
QString upcNotTenDigits(); // "The UPC # must have 10 numbers."
QString removalCancelled(); // "Deletion has been cancelled"
QString tooLong(const QString& caption, int most, int has);
QString noNumber(const QString& why); // the counter could not give a number for a new ID

// The customer screen.
QString customerRequired();
QString customerBadCreditLimit();
QString customerTooLongComment(int has);
QString customerRemoveQuestion();
QString customerRemoved();
QString customerNoneChosen(const QString& action); // Edit or Remove with no customer picked
QString customerStoredUnder(const QString& shownId, const QString& storedId);
QString customerCardTaken(const QString& upc, const QString& custId);
QString customerNotThere(const QString& custId);
QString customerNotSaved(const QString& why);
QString customerNotChanged(const QString& why);
QString customerNotRemoved(const QString& why);
QString customerNotRead(const QString& why);

// The employee screen's set-up tab.
QString employeeRequired();
QString employeeSsnForm(); // "Please you the 000-00-0000 format"
QString employeeBadDate(); // "Please enter a valid date, mm/dd/yy format."
QString employeeRemoveQuestion();
QString employeeRemoved();
QString employeeNoneChosen(const QString& action);
QString employeeNotTheOneShown(const QString& shown, const QString& chosen);
QString employeeStoredUnder(const QString& shownId, const QString& storedId);
QString employeeCardTaken(const QString& upc, const QString& empId);
QString employeeNotThere(const QString& empId);
QString employeeLastKeeper(const QString& empId, KeeperChange change);
QString employeeNotOnYourself(const QString& empId, KeeperChange change);
QString employeePictureNotShown(const QString& path);
QString employeeNotSaved(const QString& why);
QString employeeNotChanged(const QString& why);
QString employeeNotRemoved(const QString& why);
QString employeeNotRead(const QString& why);

// The employee screen's access tab.
QString accessAdded(); // "Access rites have been added to database"
QString accessUpdated(const QString& empId);
QString accessPasswordForNewLogin();
QString accessNoneChosen();
QString accessNotSaved(const QString& why);

} // namespace varnel::masterdataText
