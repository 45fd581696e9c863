#pragma once

#include "data/store.h"

#include <QString>
#include <functional>
#include <utility>

namespace varnel {

class Database;
class Devices;
class FilePicker;
class Messages;
class ScreenManager;

// What one logged-in run hands to every screen: the store, its one open connection, the
// services, and the two values the run carries between screens. The main menu owns the
// objects behind the pointers and outlives every screen, so a screen may keep a Session& for
// its whole life. Plain data, no widgets: the subsystems take it without depending on the app.
struct Session {
    explicit Session(StoreDir dir)
        : store(std::move(dir))
    {
    }

    StoreDir store;
    Database* db = nullptr; // the store's connection, open for the whole run
    Messages* messages = nullptr; // every message box
    FilePicker* files = nullptr; // every file dialog
    Devices* devices = nullptr; // the store's ports and printer
    ScreenManager* screens = nullptr; // one instance per screen ("CashRegister", "StoreFront", ...)
    // Shows the screen called name ("CashRegister", "StoreFront", "Company"), making it when it
    // is not open, raising it when it is. Wired by the program; the register and sales screens
    // hand over to each other through it without depending on each other.
    std::function<void(const QString& name)> show;

    // The logged-in user name as the Login table keeps it; set once at log-in, never cleared.
    QString cashier;
    // The open register's transaction number ("ADMIN-12"); empty while no register is open.
    QString transNo;
};

} // namespace varnel
