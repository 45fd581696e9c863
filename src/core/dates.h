#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace varnel {

// A date box left holding exactly six digits and nothing else ("010226") is rewritten with the
// pattern "00/00/00" ("01/02/26"); any other text comes back unchanged.
QString rewriteSixDigitDate(const QString& text);

// A date typed as mm/dd/yy (also m/d/yy, mm/dd/yyyy, with "/" or "-"). A two-digit year 00-29
// means 2000-2029 and 30-99 means 1930-1999. Anything that is not a real date is no date.
std::optional<QDate> dateFromTyped(const QString& text);

// The date as the boxes show it: "mm/dd/yy".
QString typedDateText(const QDate& date);

// The date and the time of day as the printouts (receipt, cash receipts summary) print them: a
// fixed short form, so every counter prints the same whatever the workstation's locale:
// "MM/dd/yy" and "HH:mm:ss".
QString printedDate(const QDate& date);
QString printedTime(const QTime& time);

// A date as report selections write it: "yyyy,mm,dd".
QString reportDateText(const QDate& date);

// A date and a date-time as the store keeps them: "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS".
QString isoDate(const QDate& date);
QString isoDateTime(const QDateTime& dateTime);
std::optional<QDate> dateFromIso(const QString& text);

} // namespace varnel
