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

// The screens this build has, by the name of the main menu button that opens them
// ("cmdStoreFront", "cmdCustomer", "cmdInventory", "cmdCompany", "cmdReports", "cmdEmployee",
// "cmdBarcode", "cmdDBMain", "cmdChgPwd"). A button without a screen stays in the menu, enabled
// by the rights as usual, and says that the screen is not available in this version.
class ScreenRegistry {
public:
    void add(const QString& buttonName, ScreenFactory make) { m_factories[buttonName] = std::move(make); }
    const ScreenFactory* find(const QString& buttonName) const
    {
        const auto it = m_factories.find(buttonName);
        return it == m_factories.end() ? nullptr : &it->second;
    }

private:
    std::map<QString, ScreenFactory> m_factories;
};

// Every screen of the program, wired for main(). Each subsystem's screen is added here.
ScreenRegistry programScreens();

} // namespace varnel
