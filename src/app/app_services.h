#pragma once

#include "app/login_throttle.h"
#include "app/screens.h"

#include <QUrl>
#include <functional>
#include <memory>

namespace varnel {

class Devices;
class FilePicker;
class Messages;
class StoreDir;

// What the running program hands to its windows. main() fills it with the real dialogs,
// devices, screens and desktop; tests fill it with scripted ones.
struct AppServices {
    Messages* messages = nullptr;
    FilePicker* files = nullptr;
    // The ports and printer of a store (makeStoreDevices in the program).
    std::function<std::unique_ptr<Devices>(const StoreDir&)> makeDevices;
    ScreenRegistry screens;
    // Shows a help page (QDesktopServices::openUrl in the program); false when nothing could.
    std::function<bool(const QUrl&)> openUrl;
    // Wrong passwords of the run, shared by the log-in and change-password screens.
    LoginThrottle logins;
};

} // namespace varnel
