#include "masterdata/masterdata_text.h"

#include "masterdata/employee_book.h"

namespace varnel {

namespace personText {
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
} // namespace personText

namespace customerText {
QString requiredEntries()
{
    return QStringLiteral("The Customer Name, Address, City, State, Zip and Phone must be filled in!");
}
QString badCreditLimit()
{
    return QStringLiteral("The credit limit must be an amount of 0 or more, such as 150 or 150.00.");
}
QString tooLongComment(int has)
{
    return personText::tooLong(QStringLiteral("The comment"), 250, has);
}
QString removeQuestion()
{
    return QStringLiteral("Are you sure you want to remove this customer from the Database?");
}
QString removed()
{
    return QStringLiteral("Customer has been deleted from the database.");
}
QString noneChosen(const QString& action)
{
    return QStringLiteral("No customer is chosen, so there is nothing to %1. Pick a customer from the Customer ID "
                          "list first.")
        .arg(action);
}
QString storedUnder(const QString& shownId, const QString& storedId)
{
    return QStringLiteral("The customer ID %1 was taken meanwhile, so the customer has been saved as %2.")
        .arg(shownId, storedId);
}
QString cardTaken(const QString& upc, const QString& custId)
{
    return QStringLiteral("The UPC # %1 is already the card of the active customer %2. A card can belong to one "
                          "active customer only.")
        .arg(upc, custId);
}
QString notThere(const QString& custId)
{
    return QStringLiteral("The customer %1 is no longer in the store; it may have been removed from another "
                          "place.")
        .arg(custId);
}
QString notSaved(const QString& why)
{
    return QStringLiteral("The customer has not been saved: %1").arg(why);
}
QString notChanged(const QString& why)
{
    return QStringLiteral("The customer has not been changed: %1").arg(why);
}
QString notRemoved(const QString& why)
{
    return QStringLiteral("The customer has not been removed: %1").arg(why);
}
QString notRead(const QString& why)
{
    return QStringLiteral("The customers could not be read: %1").arg(why);
}
} // namespace customerText

namespace employeeText {
QString requiredEntries()
{
    return QStringLiteral("The Employees name, address, city, state, zip, phone, SS#, Date of Birth and Hire date "
                          "must be filled in!");
}
QString ssnForm()
{
    return QStringLiteral("Please you the 000-00-0000 format");
}
QString badDate()
{
    return QStringLiteral("Please enter a valid date, mm/dd/yy format.");
}
QString removeQuestion()
{
    return QStringLiteral("Are you sure you want to remove this employee from the Database? Its access rights and "
                          "log-in are removed with it.");
}
QString removed()
{
    return QStringLiteral("Employee has been deleted from the database.");
}
QString noneChosen(const QString& action)
{
    return QStringLiteral("No employee is chosen, so there is nothing to %1. Pick an employee from the EmployeeID "
                          "list first.")
        .arg(action);
}
QString notTheOneShown(const QString& shown, const QString& chosen)
{
    return QStringLiteral("The employee shown (%1) is not the one last picked (%2). Pick the employee again on this "
                          "tab; nothing has been changed.")
        .arg(shown, chosen);
}
QString storedUnder(const QString& shownId, const QString& storedId)
{
    return QStringLiteral("The employee ID %1 was taken meanwhile, so the employee has been saved as %2.")
        .arg(shownId, storedId);
}
QString cardTaken(const QString& upc, const QString& empId)
{
    return QStringLiteral("The UPC # %1 is already the card of the employee %2. A card can belong to one employee "
                          "only.")
        .arg(upc, empId);
}
QString notThere(const QString& empId)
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

QString lastKeeper(const QString& empId, KeeperChange change)
{
    return QStringLiteral("%1 is the last active employee with a log-in who can open Employee Setup: %2 would lock "
                          "everyone out of this screen. Give another employee Employee Setup and a log-in first.")
        .arg(empId, doing(change));
}
QString notOnYourself(const QString& empId, KeeperChange change)
{
    return QStringLiteral("You are logged in as %1 yourself: %2 is refused, so that you cannot lock yourself out. "
                          "Ask another employee with Employee Setup to do it.")
        .arg(empId, doing(change));
}
QString pictureNotShown(const QString& path)
{
    return QStringLiteral("The picture %1 could not be shown; the path is kept, but check that the file is there and "
                          "is a picture.")
        .arg(path);
}
QString notSaved(const QString& why)
{
    return QStringLiteral("The employee has not been saved: %1").arg(why);
}
QString notChanged(const QString& why)
{
    return QStringLiteral("The employee has not been changed: %1").arg(why);
}
QString notRemoved(const QString& why)
{
    return QStringLiteral("The employee has not been removed: %1").arg(why);
}
QString notRead(const QString& why)
{
    return QStringLiteral("The employees could not be read: %1").arg(why);
}
} // namespace employeeText

namespace accessText {
QString added()
{
    return QStringLiteral("Access rites have been added to database");
}
QString updated(const QString& empId)
{
    return QStringLiteral("The access rites of %1 have been updated.").arg(empId);
}
QString passwordForNewLogin()
{
    return QStringLiteral("This employee has no log-in yet: type a password for it in the Password box.");
}
QString noneChosen()
{
    return QStringLiteral("No employee is chosen, so no access rites can be saved. Pick an employee from the EmpID "
                          "list first.");
}
QString notSaved(const QString& why)
{
    return QStringLiteral("The access rites have not been saved: %1").arg(why);
}
} // namespace accessText

} // namespace varnel
