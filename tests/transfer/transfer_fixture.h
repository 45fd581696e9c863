#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace varnel {
class Database;
}

namespace varnel::test {

// Writes bytes into a file in dir and returns its path; empty when it could not be written.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// A few parts and customers whose texts a careless CSV writer or reader would get wrong:
// commas, quotes, line breaks, blanks at the ends, letters beyond ASCII, four-place amounts.
void addAwkwardParts(Database& db);
void addAwkwardCustomers(Database& db);

// Two days of sales: receipts 1 and 2 on 03/01/25 (2 and 1 lines), receipt 3 on 03/02/25 (1 line).
void addTwoDaysOfSales(Database& db);

} // namespace varnel::test
