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

// Main menu.
QString helpNotWritten(const QString& index);
QString helpNotShown(const QString& index);

} // namespace varnel::appText
