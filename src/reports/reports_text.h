#pragma once

#include <QString>

// Everything the reports tell a person, in one place.
namespace varnel::reportsText {

inline QString startDateMissing()
{
    return QStringLiteral("Please enter a start date in the mm/dd/yy format");
}
inline QString endDateMissing()
{
    return QStringLiteral("Please enter a end date in the mm/dd/yy format");
}
inline QString notADate()
{
    return QStringLiteral("Please enter a valid date in mm/dd/yy format!");
}
inline QString startAfterEnd()
{
    return QStringLiteral("The start date is after the end date. Please enter a start date on or before the end date.");
}

inline QString formulaError(int position, const QString& what)
{
    return QStringLiteral("The selection formula has an error at position %1: %2.").arg(position).arg(what);
}
inline QString formulaUnknownField(int position, const QString& name)
{
    return QStringLiteral("The selection formula names {%1} at position %2, a field this report does not have.")
        .arg(name)
        .arg(position);
}

// A report definition file that is missing, unreadable or not a definition.
inline QString definitionProblem(const QString& path, const QString& why)
{
    return QStringLiteral("The report file %1 cannot be used: %2").arg(path, why);
}
inline QString definitionLine(int line, const QString& what)
{
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

// The report could not be made; nothing was printed or marked.
inline QString reportFailed(const QString& title, const QString& why)
{
    return QStringLiteral("The report \"%1\" was not made. %2").arg(title, why);
}

inline QString noLabelsWaiting()
{
    return QStringLiteral("There are no barcode labels waiting to be printed.");
}
inline QString labelsNotMarked(const QString& why)
{
    return QStringLiteral("The labels were printed, but they could not be marked as printed, so they will print "
                          "again with the next \"Barcodes\". %1")
        .arg(why);
}

// The pages drawn for the preview could not be opened again.
inline QString pagesUnreadable(const QString& path)
{
    return QStringLiteral("The drawn pages in %1 cannot be read back.").arg(path);
}

inline QString printFailed(const QString& why)
{
    return QStringLiteral("The report was not printed. %1").arg(why);
}
inline QString saveFailed(const QString& path, const QString& why)
{
    return QStringLiteral("The report could not be saved as %1. %2").arg(path, why);
}

} // namespace varnel::reportsText
