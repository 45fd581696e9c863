#pragma once

#include "core/text.h"
#include "data/store.h"

#include <QString>

namespace varnel {

class CashRegisterScreen;
class Database;
class Devices;
class FilePicker;
class Messages;

// The till of a run: who is at the counter, and the transaction number of the register open on
// it. Every screen reads it; the cash register screen, which opens registers and lets go of them,
// is the only one that writes it.
class Till {
public:
    explicit Till(QString cashier, QString transNo = QString())
        : m_cashier(std::move(cashier))
        , m_transNo(std::move(transNo))
    {
    }
    Till(const Till&) = delete;
    Till& operator=(const Till&) = delete;

    // The logged-in user name as the Login table keeps it; set at log-in, never changed.
    const QString& cashier() const { return m_cashier; }
    // The open register's transaction number ("ADMIN-12"); empty while no register is open.
    const QString& transNo() const { return m_transNo; }
    bool isOpen() const { return !storedKey(m_transNo).isEmpty(); }

private:
    friend class CashRegisterScreen;
    void open(const QString& transNo) { m_transNo = transNo; }
    void letGo() { m_transNo.clear(); }

    QString m_cashier;
    QString m_transNo;
};

// Brings up a screen by its name ("CashRegister", "StoreFront", "Company"): made when it is not
// open, raised when it is. The register and sales screens hand over to each other through it
// without depending on each other.
class ScreenOpener {
public:
    virtual ~ScreenOpener() = default;
    virtual void showScreen(const QString& name) = 0;
};

// What one logged-in run hands every screen. The main menu owns everything behind these
// references and outlives every screen, so a screen may keep its Session& for its whole life.
// Plain references, no widgets: the subsystems take it without depending on the app.
struct Session {
    StoreDir store;
    Database& db; // the store's connection, open for the whole run
    Messages& messages; // every message box
    FilePicker& files; // every file dialog
    Devices& devices; // the store's ports and printer
    Till& till;
    ScreenOpener& screens;

    void show(const QString& name) const { screens.showScreen(name); }
};

} // namespace varnel
