/*
 * Fixed English wording for the company screen, each call returning a fresh string; the functions
 * taking a reason put it where %1 stands, so callers pass the failure text as it is.
 */
#include "masterdata/masterdata_text.h"

namespace varnel::masterdataText {

QString companyRequired()
{
    return QStringLiteral("Company Name, Address, City, State, Zip and Phone must be filled in!");
}

QString companyAdded()
{
    return QStringLiteral("Company information has been added to the Database.");
}

QString companyUpdated()
{
    return QStringLiteral("Company Information has been updated.");
}

QString companyNotSaved(const QString& why)
{
    // QString::arg puts why in as given, so an empty why leaves the sentence ending at its colon.
    return QStringLiteral("The company information has not been saved: %1").arg(why);
}

QString companyNotRead(const QString& why)
{
    return QStringLiteral("The company information could not be read, so it cannot be saved or changed now. "
                          "Close this screen and try again: %1")
        .arg(why);
}

} // namespace varnel::masterdataText
