/*
 * Builds every message that importing and exporting show a person, each as a QString filled in
 * with QString::arg. Messages about the whole file or its heading are full clauses. The field
 * messages begin after the column name, because problemLine puts "Line n, column:" in front of
 * them. The summaries at the end turn an import's counts into one sentence, choosing singular or
 * plural where the count can be one. Each function depends only on its arguments, apart from
 * MaxQuantity, which comes from the part entry header.
 */
#include "transfer/transfer_text.h"

#include "inventory/part_entry.h"

namespace varnel::transferText {

QString fileNotRead(const QString& path, const QString& why)
{
    // Both QString arguments go through one arg call, so a path that itself holds %1 or %2 is not
    // expanded a second time.
    return QStringLiteral("The file %1 could not be read: %2").arg(path, why);
}
QString badQuoting(const QString& why)
{
    // The cause given by the CSV reader goes in the parentheses, after the rule the person can
    // follow to fix the line.
    return QStringLiteral("the line is not CSV as written by a spreadsheet (%1); a field holding commas, quotes or "
                          "line breaks must be in double quotes, with each quote inside doubled")
        .arg(why);
}
QString notUtf8()
{
    return QStringLiteral("the line is not UTF-8 text; save the file as \"CSV UTF-8\"");
}
QString emptyFile()
{
    return QStringLiteral("the file is empty; its first line must name the columns");
}

QString unknownColumn(const QString& name, const QString& what, const QStringList& known)
{
    // The known columns are joined with a comma and a blank, so the whole list fits in one
    // sentence after the name that did not match.
    return QStringLiteral("\"%1\" is not a column of %2; the columns are %3")
        .arg(name, what, known.join(QStringLiteral(", ")));
}
QString unnamedColumn(qsizetype position)
{
    return QStringLiteral("column %1 of the heading has no name; name it or delete the column").arg(position);
}
QString missingColumn(const QString& name)
{
    return QStringLiteral("the heading has no column %1, which every line needs").arg(name);
}
QString repeatedColumn(const QString& name)
{
    return QStringLiteral("the column %1 is named more than once").arg(name);
}
QString fieldCount(qsizetype has, qsizetype heading)
{
    // The counts are inserted in order, has first: fieldCount(4, 6) reads "the line has 4 fields
    // but the heading names 6 columns".
    return QStringLiteral("the line has %1 fields but the heading names %2 columns").arg(has).arg(heading);
}

QString required()
{
    return QStringLiteral("is empty; every line needs it");
}
QString tooLong(qsizetype has, int most)
{
    return QStringLiteral("has %1 characters; it can hold at most %2").arg(has).arg(most);
}
QString notAmount(const QString& text)
{
    return QStringLiteral("\"%1\" is not an amount from 0 to 99,999,999.99, such as 20.00 or 1,234.50").arg(text);
}
QString notYesNo(const QString& text)
{
    return QStringLiteral("\"%1\" is not Yes or No").arg(text);
}
QString notDate(const QString& text)
{
    return QStringLiteral("\"%1\" is not a date; write it as mm/dd/yy or mm/dd/yyyy").arg(text);
}
QString notTaxRate(const QString& text)
{
    return QStringLiteral("\"%1\" is not a percentage from 0 to 100, such as 8.25").arg(text);
}
QString notReceivedQuantity(const QString& text)
{
    // The upper bound is MaxQuantity, so this message follows the part entry's limit whenever that
    // limit changes.
    return QStringLiteral("\"%1\" is not a whole quantity from 1 to %2").arg(text).arg(MaxQuantity);
}
QString receiveDateWithoutQuantity()
{
    return QStringLiteral("gives a date but ReceiveQty is empty");
}
QString alsoOnLine(const QString& what, const QString& value, std::int64_t line)
{
    return QStringLiteral("the %1 %2 is also on line %3").arg(what, value).arg(line);
}
QString alreadyInStore(const QString& what, const QString& value)
{
    return QStringLiteral("the %1 %2 is already in the store").arg(what, value);
}
QString idHoldsBlank(const QString& id)
{
    return QStringLiteral("the customer ID \"%1\" holds a blank; an ID is one word").arg(id);
}
QString idTakenMeanwhile(const QString& id)
{
    return QStringLiteral("the customer ID %1 was stored by another program meanwhile").arg(id);
}

QString problemLine(std::int64_t line, const QString& column, const QString& reason)
{
    // A line of 0 or below stands for the file as a whole, so only the reason is shown, with no
    // line prefix.
    if (line <= 0)
        return reason;
    if (column.isEmpty())
        return QStringLiteral("Line %1: %2").arg(line).arg(reason);
    return QStringLiteral("Line %1, %2: %3").arg(line).arg(column, reason);
}
QString nothingStored(qsizetype badLines)
{
    // The one count picks both endings: 1 gives "1 line of the file is wrong", and 3 gives "3
    // lines of the file are wrong".
    return QStringLiteral("%1 line%2 of the file %3 wrong, so nothing was stored.")
        .arg(badLines)
        .arg(badLines == 1 ? "" : "s")
        .arg(badLines == 1 ? "is" : "are");
}
QString checkedClean(std::int64_t records, const QString& what)
{
    return QStringLiteral("Checked %1 %2: no line is wrong. Nothing was stored (--dry-run).").arg(records).arg(what);
}
QString stored(std::int64_t records, const QString& what, std::int64_t received)
{
    QString text = QStringLiteral("Stored %1 %2").arg(records).arg(what);
    // The clause about stock appears only for a positive count: stored(12, "parts", 3) gives
    // "Stored 12 parts, 3 of them with stock received.", while a count of 0 gives just "Stored 12
    // parts.".
    if (received > 0)
        text += QStringLiteral(", %1 of them with stock received").arg(received);
    return text + QLatin1Char('.');
}

QString exported(std::int64_t rows, const QString& what, const QString& path)
{
    return QStringLiteral("Wrote %1 %2 to %3.").arg(rows).arg(what, path);
}
QString exportFailed(const QString& path, const QString& why)
{
    return QStringLiteral("%1 was not written: %2").arg(path, why);
}
QString exportKindNeedsCsv(const QString& what)
{
    return QStringLiteral("%1 are written as CSV; name a file ending in .csv.").arg(what);
}
QString exportFileType(const QString& path)
{
    return QStringLiteral("%1 ends in neither .csv nor .xlsx; the ending says which kind of file to write.").arg(path);
}
QString spreadsheetFailed(const QString& why)
{
    return QStringLiteral("the spreadsheet could not be written (%1)").arg(why);
}
QString tooManyLines(std::int64_t lines, std::int64_t most)
{
    // Both numbers come from the caller, and the text offers the two ways out: a shorter range of
    // days or a CSV file.
    return QStringLiteral("the sales hold %1 detail lines, more than the %2 a sheet takes; export fewer days with "
                          "--from and --to, or write a .csv file")
        .arg(lines)
        .arg(most);
}
QString fromAfterTo()
{
    return QStringLiteral("--from is after --to; give the first day first.");
}
QString salesSheet()
{
    // Sheet names are kept here with the other texts a person reads, so all the wording stays in
    // one place.
    return QStringLiteral("Sales");
}
QString dailyTotalsSheet()
{
    return QStringLiteral("Daily totals");
}

} // namespace varnel::transferText
