/*
 * Builds every message the first-run, log-in, change-password and main-menu windows show, one
 * function per message, each returning a new QString. The functions that take arguments fill them
 * into %1 and %2 placeholders with QString::arg, so callers pass paths and failure texts that are
 * already readable.
 */
#include "app/app_text.h"

namespace varnel::appText {

QString noStoreYet(const QString& dir)
{
    return QStringLiteral("There is no store in %1 yet.\nMake a new, empty store there: choose the password of its "
                          "administrator, ADMIN.")
        .arg(dir);
}

QString enterPassword()
{
    return QStringLiteral("Please enter a password");
}

QString passwordsDiffer()
{
    return QStringLiteral("The two passwords are not the same. Please type the password twice again.");
}

QString storeAlreadyThere(const QString& databasePath)
{
    return QStringLiteral("%1 already holds a store; it was left as it is. Log in to it.").arg(databasePath);
}

// The two-argument arg fills both placeholders in one pass, so a % sign inside dir cannot be taken
// for the placeholder meant for why.
QString storeNotMade(const QString& dir, const QString& why)
{
    return QStringLiteral("No store was made in %1.\n%2").arg(dir, why);
}

// The list of unwritten files is added only when it is not empty, one path per line; with an empty
// list the text ends after the log-in instruction.
QString storeReady(const QString& dir, const QStringList& filesNotWritten)
{
    QString text
        = QStringLiteral("The new store is ready in %1.\nLog in as ADMIN with the password you chose.").arg(dir);
    if (!filesNotWritten.isEmpty())
        text += QStringLiteral("\nThese files could not be written into it:\n%1").arg(filesNotWritten.join(u'\n'));
    return text;
}

QString enterUserName()
{
    return QStringLiteral("Please enter a user name");
}

QString wrongLogin()
{
    return QStringLiteral("Incorrect User Name or Password!");
}

// databasePath and why go in together in one pass, as in storeNotMade.
QString loginNotChecked(const QString& databasePath, const QString& why)
{
    return QStringLiteral("The log-in could not be checked in the store's database %1.\n%2").arg(databasePath, why);
}

QString menuNotOpened(const QString& why)
{
    return QStringLiteral("The main menu could not be opened.\n%1").arg(why);
}

QString passwordEntriesMissing()
{
    return QStringLiteral("You must enter your user ID, old password and new password!");
}

QString oldPasswordNotInStore()
{
    return QStringLiteral("Old Password does not match database, please try again.");
}

QString currentPasswordNotMatching()
{
    return QStringLiteral("Current password does not match please try again");
}

QString passwordChanged()
{
    return QStringLiteral("Your password has been changed");
}

QString passwordNotChanged(const QString& why)
{
    return QStringLiteral("The password has not been changed: %1").arg(why);
}

QString noRight(const QString& caption)
{
    return QStringLiteral("You have no right to open %1. Someone with Employee Setup can give it to you on the "
                          "Employee Access tab; it takes effect at your next log-in.")
        .arg(caption);
}

QString helpNotWritten(const QString& index)
{
    return QStringLiteral("The help pages could not be written to %1.").arg(index);
}

// The text is wrapped in parentheses rather than written as a sentence of its own.
QString shippedFilesMissing()
{
    return QStringLiteral("(the program's own files, share/varnel beside its folder, were not found: install the "
                          "program again)");
}

QString helpNotShown(const QString& index)
{
    return QStringLiteral("The help pages could not be shown. Open %1 in a web browser.").arg(index);
}

} // namespace varnel::appText
