#include "app/screens.h"

namespace varnel {

ScreenRegistry programScreens()
{
    ScreenRegistry screens;
    // Each subsystem adds the screen its main menu button opens, for example
    //   screens.add(QStringLiteral("cmdStoreFront"), [](Session& s) { return new CashRegisterScreen(s); });
    // A button without an entry tells the person that its screen is not in this version.
    return screens;
}

} // namespace varnel
