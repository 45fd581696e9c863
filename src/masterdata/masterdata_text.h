#pragma once

#include <QString>

namespace varnel::masterdataText {

// What the master data screens and their books tell the person, in one place.

// The company screen.
QString companyRequired(); // one of name, address, city, state, zip or phone is missing
QString companyAdded(); // after CompanyBook::add succeeded
QString companyUpdated(); // after CompanyBook::update succeeded
QString companyNotSaved(const QString& why); // add or update failed; nothing was written
QString companyNotRead(const QString& why); // the screen cannot tell a new record from an existing one

} // namespace varnel::masterdataText
