/*
 * Turns a caught exception into the text a screen shows for it.
 */
#include "core/failure.h"

namespace varnel {

QString failureText(const std::exception& error)
{
    if (const auto* shown = dynamic_cast<const ShownFailure*>(&error))
        return shown->shownText();
    return QString::fromUtf8(error.what());
}

} // namespace varnel
