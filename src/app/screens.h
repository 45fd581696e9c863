#pragma once

#include <QString>
#include <functional>
#include <map>

class QWidget;

namespace varnel {

struct Session;

// Makes a screen for the run. The screen is a top-level widget without a parent; the screen
// manager deletes it when it closes. It may keep the Session& for its whole life. A DbError
// (or any std::exception) thrown here is told to the person and no screen opens.
using ScreenFactory = std::function<QWidget*(Session&)>;

// The screens this build has, by the name the program shows them by: the main menu's buttons
// ("CashRegister" for Store Front, "Customer", "InvMaint", "Company", "Reports", "Employee",
// "Barcode", "DBMain", "ChangePass") and Session::show ("StoreFront"). A menu button whose
// screen has no entry stays in the menu, enabled by the rights as usual, and says that the
// screen is not available in this version.
class ScreenRegistry {
public:
    void add(const QString& name, ScreenFactory make) { m_factories[name] = std::move(make); }
    // A screen made from the session alone, the usual case.
    template <typename T> void add(const QString& name)
    {
        add(name, [](Session& session) -> QWidget* { return new T(session); });
    }
    const ScreenFactory* find(const QString& name) const
    {
        const auto it = m_factories.find(name);
        return it == m_factories.end() ? nullptr : &it->second;
    }

private:
    std::map<QString, ScreenFactory> m_factories;
};

// Every screen of the program, wired for main(). Each subsystem's screen is added here.
ScreenRegistry programScreens();

} // namespace varnel
