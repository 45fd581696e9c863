/*
 * Declares the message builders for moving data in and out of the store, grouped by where each
 * problem is found: reading the file, the heading, one field, the outcome of an import, and
 * exports. A field reason is passed as the reason to problemLine, which adds the line and the
 * column. nothingStored takes its count from ImportResult::badLines.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Everything moving data in and out of the store tells a person, in one place.
namespace varnel::transferText {

// Reading a file.
QString fileNotRead(const QString& path, const QString& why);
QString badQuoting(const QString& why);
QString notUtf8();
QString emptyFile();

// The heading line.
QString unknownColumn(const QString& name, const QString& what, const QStringList& known);
QString unnamedColumn(qsizetype position);
QString missingColumn(const QString& name);
QString repeatedColumn(const QString& name);
// The has argument is the number of fields this line holds, and heading is the number of columns
// the first line names.
QString fieldCount(qsizetype has, qsizetype heading);

// A field of a line.
QString required();
QString tooLong(qsizetype has, int most);
QString notAmount(const QString& text);
QString notYesNo(const QString& text);
QString notDate(const QString& text);
QString notTaxRate(const QString& text);
QString notReceivedQuantity(const QString& text);
QString receiveDateWithoutQuantity();
QString alsoOnLine(const QString& what, const QString& value, std::int64_t line);
QString alreadyInStore(const QString& what, const QString& value);
QString idHoldsBlank(const QString& id);
QString idTakenMeanwhile(const QString& id);

// What an import did.
QString problemLine(std::int64_t line, const QString& column, const QString& reason);
// badLines counts distinct lines, not problems, so a line with three bad fields counts only once.
QString nothingStored(qsizetype badLines);
QString checkedClean(std::int64_t records, const QString& what);
QString stored(std::int64_t records, const QString& what, std::int64_t received);

// Exports.
QString exported(std::int64_t rows, const QString& what, const QString& path);
QString exportFailed(const QString& path, const QString& why);
QString exportKindNeedsCsv(const QString& what);
QString exportFileType(const QString& path);
QString spreadsheetFailed(const QString& why);
QString tooManyLines(std::int64_t lines, std::int64_t most);
QString fromAfterTo();
QString salesSheet();
QString dailyTotalsSheet();

} // namespace varnel::transferText
