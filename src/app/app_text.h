#pragma once

#include <QString>
#include <QStringList>

namespace varnel::appText {

// What the program's own windows (first run, log-in, main menu) tell the person, in one place.

// First run.
QString noStoreYet(const QString& dir); // the window's own explanation
QString enterPassword(); // also the log-in's
QString passwordsDiffer();
QString storeAlreadyThere(const QString& databasePath);
QString storeNotMade(const QString& dir, const QString& why);
QString storeReady(const QString& dir, const QStringList& filesNotWritten);

// Log-in.
QString enterUserName();
QString wrongLogin();
QString loginNotChecked(const QString& databasePath, const QString& why);
QString menuNotOpened(const QString& why);

// Change password.
QString passwordEntriesMissing(); // "You must enter your user ID, old password and new password!"
QString oldPasswordNotInStore(); // no account has the user name
QString currentPasswordNotMatching(); // the name or password differs, case counting
QString passwordChanged();
QString passwordNotChanged(const QString& why);

// Main menu.
QString noRight(const QString& caption); // a screen the user has no right to
QString helpNotWritten(const QString& index);
// The program's shipped files (help pages, report definitions) are neither beside the program
// nor in its build tree: the installation is broken.
QString shippedFilesMissing();
QString helpNotShown(const QString& index);

} // namespace varnel::appText
