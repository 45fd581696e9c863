/*
 * Builds the fixed wording shown when a screen is missing or fails to open.
 */
#include "ui/kit_text.h"

namespace varnel::kitText {

QString screenNotAvailable()
{
    return QStringLiteral("This screen is not available in this version.");
}

QString screenNotOpened(const QString& caption, const QString& why)
{
    // The caption fills %1 and the reason follows on its own line.
    return QStringLiteral("%1 could not be opened.\n%2").arg(caption, why);
}

} // namespace varnel::kitText
