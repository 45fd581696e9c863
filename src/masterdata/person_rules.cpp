/*
 * Builds customer and employee IDs from names and counter numbers, checks card numbers, rewrites
 * typed social security numbers and reports text that is too long; problem texts come from
 * masterdataText, and an empty result means nothing is wrong.
 */
#include "masterdata/person_rules.h"

#include "masterdata/masterdata_text.h"

#include <QRegularExpression>

namespace varnel {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString initial(const QString& name)
{
    const QString t = name.trimmed();
    return t.isEmpty() ? QString() : t.left(1).toUpper();
}

} // namespace

QString composeCustomerId(const QString& name, std::int64_t number)
{
    // A name that starts with a blank has no first letter, as the ID always had.
    const QString first = name.left(1).trimmed().toUpper();
    // Nothing is trimmed before right(2), so a name ending in a blank, such as "John " with 42,
    // gives JN-42, because "n " trims to N.
    const QString last = name.right(2).trimmed().toUpper();
    return first + last + QLatin1Char('-') + QString::number(number);
}

QString composeEmployeeId(
    const QString& firstName, const QString& middleInitial, const QString& lastName, std::int64_t number)
{
    return initial(firstName) + initial(middleInitial) + initial(lastName) + QLatin1Char('-') + QString::number(number);
}

QString cardNumberProblem(const QString& upc)
{
    if (upc.isEmpty())
        return {};
    for (const QChar c : upc) {
        if (!isAsciiDigit(c))
            return masterdataText::upcNotNumeric();
    }
    // Digits are checked before length, so "12a" is reported as not numeric, and only an all-digit
    // value of the wrong length, such as nine digits, gets the ten-digit message.
    if (upc.size() != 10)
        return masterdataText::upcNotTenDigits();
    return {};
}

std::optional<QString> ssnFromTyped(const QString& text)
{
    // The \2 back-reference makes the second separator match the first: 123-45-6789 and 123456789
    // match, but 123-45 6789 does not.
    static const QRegularExpression Form(QStringLiteral("^([0-9]{3})([- ]?)([0-9]{2})\\2([0-9]{4})$"));
    const QRegularExpressionMatch m = Form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1) + QLatin1Char('-') + m.captured(3) + QLatin1Char('-') + m.captured(4);
}

QString tooLongText(const QString& caption, const QString& text, int most)
{
    if (text.size() <= most)
        return {};
    return masterdataText::tooLong(caption, most, int(text.size()));
}

} // namespace varnel
