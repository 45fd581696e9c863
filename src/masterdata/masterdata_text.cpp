#include "masterdata/masterdata_text.h"

#include "core/money.h"

#include "masterdata/employee_book.h"

namespace varnel::masterdataText {

QString companyRequired()
{
    return QStringLiteral("Company Name, Address, City, State, Zip and Phone must be filled in!");
}

QString companyAdded()
{
    return QStringLiteral("Company information has been added to the Database.");
}

QString companyUpdated()
{
    return QStringLiteral("Company Information has been updated.");
}

QString companyNotSaved(const QString& why)
{
    return QStringLiteral("The company information has not been saved: %1").arg(why);
}

QString companyNotRead(const QString& why)
{
    return QStringLiteral("The company information could not be read, so it cannot be saved or changed now. "
                          "Close this screen and try again: %1")
        .arg(why);
}

QString upcNotNumeric()
{
    return QStringLiteral("The UPC# can only contain numbers");
}
QString upcNotTenDigits()
{
    return QStringLiteral("The UPC # must have 10 numbers.");
}
QString removalCancelled()
{
    return QStringLiteral("Deletion has been cancelled");
}
QString tooLong(const QString& caption, int most, int has)
{
    return QStringLiteral("%1 can hold at most %2 characters; it has %3.").arg(caption).arg(most).arg(has);
}
QString noNumber(const QString& why)
{
    return QStringLiteral("No number could be taken for the new ID, so none is shown yet: %1").arg(why);
}

QString customerRequired()
{
    return QStringLiteral("The Customer Name, Address, City, State, Zip and Phone must be filled in!");
}
QString customerBadCreditLimit()
{
    return typedAmountRule(QStringLiteral("Credit Limit"));
}
QString customerTooLongComment(int has)
{
    return masterdataText::tooLong(QStringLiteral("The comment"), 250, has);
}
QString customerRemoveQuestion()
{
    return QStringLiteral("Are you sure you want to remove this customer from the Database?");
}
QString customerRemoved()
{
    return QStringLiteral("Customer has been deleted from the database.");
}
QString customerNoneChosen(const QString& action)
{
    return QStringLiteral("No customer is chosen, so there is nothing to %1. Pick a customer from the Customer ID "
                          "list first.")
        .arg(action);
}
QString customerStoredUnder(const QString& shownId, const QString& storedId)
{
    return QStringLiteral("The customer ID %1 was taken meanwhile, so the customer has been saved as %2.")
        .arg(shownId, storedId);
}
QString customerCardTaken(const QString& upc, const QString& custId)
{
    return QStringLiteral("The UPC # %1 is already the card of the active customer %2. A card can belong to one "
                          "active customer only.")
        .arg(upc, custId);
}
QString customerNotThere(const QString& custId)
{
    return QStringLiteral("The customer %1 is no longer in the store; it may have been removed from another "
                          "place.")
        .arg(custId);
}
QString customerNotSaved(const QString& why)
{
    return QStringLiteral("The customer has not been saved: %1").arg(why);
}
QString customerNotChanged(const QString& why)
{
    return QStringLiteral("The customer has not been changed: %1").arg(why);
}
QString customerNotRemoved(const QString& why)
{
    return QStringLiteral("The customer has not been removed: %1").arg(why);
}
QString customerNotRead(const QString& why)
{
    return QStringLiteral("The customers could not be read: %1").arg(why);
}

QString employeeRequired()
{
    return QStringLiteral("The Employees name, address, city, state, zip, phone, SS#, Date of Birth and Hire date "
                          "must be filled in!");
}
QString employeeSsnForm()
{
    return QStringLiteral("Please you the 000-00-0000 format");
}
QString employeeBadDate()
{
    return QStringLiteral("Please enter a valid date, mm/dd/yy format.");
}
QString employeeRemoveQuestion()
{
    return QStringLiteral("Are you sure you want to remove this employee from the Database? Its access rights and "
                          "log-in are removed with it.");
}
QString employeeRemoved()
{
    return QStringLiteral("Employee has been deleted from the database.");
}
QString employeeNoneChosen(const QString& action)
{
    return QStringLiteral("No employee is chosen, so there is nothing to %1. Pick an employee from the EmployeeID "
                          "list first.")
        .arg(action);
}
QString employeeNotTheOneShown(const QString& shown, const QString& chosen)
{
    return QStringLiteral("The employee shown (%1) is not the one last picked (%2). Pick the employee again on this "
                          "tab; nothing has been changed.")
        .arg(shown, chosen);
}
QString employeeStoredUnder(const QString& shownId, const QString& storedId)
{
    return QStringLiteral("The employee ID %1 was taken meanwhile, so the employee has been saved as %2.")
        .arg(shownId, storedId);
}
QString employeeCardTaken(const QString& upc, const QString& empId)
{
    return QStringLiteral("The UPC # %1 is already the card of the employee %2. A card can belong to one employee "
                          "only.")
        .arg(upc, empId);
}
QString employeeNotThere(const QString& empId)
{
    return QStringLiteral("The employee %1 is no longer in the store; it may have been removed from another place.")
        .arg(empId);
}

namespace {
QString doing(KeeperChange change)
{
    switch (change) {
    case KeeperChange::Remove:
        return QStringLiteral("removing the employee");
    case KeeperChange::MakeInactive:
        return QStringLiteral("making the employee inactive");
    case KeeperChange::TakeEmployeeSetup:
        return QStringLiteral("taking Employee Setup away");
    }
    return {};
}
} // namespace

QString employeeLastKeeper(const QString& empId, KeeperChange change)
{
    return QStringLiteral("%1 is the last active employee with a log-in who can open Employee Setup: %2 would lock "
                          "everyone out of this screen. Give another employee Employee Setup and a log-in first.")
        .arg(empId, doing(change));
}
QString employeeNotOnYourself(const QString& empId, KeeperChange change)
{
    return QStringLiteral("You are logged in as %1 yourself: %2 is refused, so that you cannot lock yourself out. "
                          "Ask another employee with Employee Setup to do it.")
        .arg(empId, doing(change));
}
QString employeePictureNotShown(const QString& path)
{
    return QStringLiteral("The picture %1 could not be shown; the path is kept, but check that the file is there and "
                          "is a picture.")
        .arg(path);
}
QString employeeNotSaved(const QString& why)
{
    return QStringLiteral("The employee has not been saved: %1").arg(why);
}
QString employeeNotChanged(const QString& why)
{
    return QStringLiteral("The employee has not been changed: %1").arg(why);
}
QString employeeNotRemoved(const QString& why)
{
    return QStringLiteral("The employee has not been removed: %1").arg(why);
}
QString employeeNotRead(const QString& why)
{
    return QStringLiteral("The employees could not be read: %1").arg(why);
}

QString accessAdded()
{
    return QStringLiteral("Access rites have been added to database");
}
QString accessUpdated(const QString& empId)
{
    return QStringLiteral("The access rites of %1 have been updated.").arg(empId);
}
QString accessPasswordForNewLogin()
{
    return QStringLiteral("This employee has no log-in yet: type a password for it in the Password box.");
}
QString accessNoneChosen()
{
    return QStringLiteral("No employee is chosen, so no access rites can be saved. Pick an employee from the EmpID "
                          "list first.");
}
QString accessNotSaved(const QString& why)
{
    return QStringLiteral("The access rites have not been saved: %1").arg(why);
}

} // namespace varnel::masterdataText
