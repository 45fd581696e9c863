#pragma once

#include <QString>

namespace varnel::kitText {

// What the screen kit and the main menu tell the person about opening screens.
QString screenNotAvailable(); // no screen of that name in this build
QString screenNotOpened(const QString& caption, const QString& why); // making or loading it failed

} // namespace varnel::kitText
