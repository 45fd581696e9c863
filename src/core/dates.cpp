/*
 * Converts dates between QDate values and the text forms typed into the boxes, printed on receipts
 * and summaries, written into report selections and kept in the store. Typed text is matched by
 * pattern and then checked by QDate, so a wrong day or month gives no date rather than a shifted
 * one.
 */
#include "core/dates.h"

#include <QRegularExpression>

namespace varnel {

QString rewriteSixDigitDate(const QString& text)
{
    static const QRegularExpression six(QStringLiteral("^[0-9]{6}$"));
    if (!six.match(text).hasMatch())
        return text;
    return text.left(2) + QLatin1Char('/') + text.mid(2, 2) + QLatin1Char('/') + text.mid(4, 2);
}

std::optional<QDate> dateFromTyped(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*([0-9]{1,2})[/-]([0-9]{1,2})[/-]([0-9]{1,4})\\s*$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int month = m.captured(1).toInt();
    const int day = m.captured(2).toInt();
    const QString yearText = m.captured(3);
    int year = yearText.toInt();
    // A one- or two-digit year takes its century from the pivot (29 gives 2029, 30 gives 1930); a
    // three-digit year is refused; four digits stand as typed.
    if (yearText.size() <= 2)
        year += year < 30 ? 2000 : 1900;
    else if (yearText.size() == 3)
        return std::nullopt;
    // QDate refuses month 13 or day 31 of a thirty-day month, so such text gives no date.
    const QDate d(year, month, day);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString typedDateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yy"));
}

QString printedDate(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yy"));
}

QString printedTime(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString reportDateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy,MM,dd"));
}

QString isoDate(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QString isoDateTime(const QDateTime& dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QDate> dateFromIso(const QString& text)
{
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace varnel
