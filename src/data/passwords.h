#pragma once

#include <QString>

namespace varnel {

// Argon2id hashes in libsodium's self-describing text form. Comparison is exact: case counts.
QString hashPassword(const QString& password);
bool verifyPassword(const QString& password, const QString& hash);

} // namespace varnel
