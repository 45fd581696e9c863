#include "core/money.h"

#include <cmath>
#include <limits>

namespace varnel {

namespace {

    // A number read from text: sign, whole part and up to four places, with what lay beyond
    // the fourth place kept as "exactly half", "more than half" or "less than half".
    struct Parsed {
        bool negative = false;
        __int128 units = 0; // ten-thousandths, before rounding the places beyond the fourth
        int beyond = 0; // -1 below half, 0 none or all zero, 1 exactly half, 2 above half
        bool overflow = false;
    };

    std::optional<Parsed> parse(const QString& input)
    {
        const QString t = input.trimmed();
        int i = 0;
        const int n = int(t.size());
        Parsed p;
        if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
            p.negative = t[i] == QLatin1Char('-');
            ++i;
        }
        if (i < n && t[i] == QLatin1Char('$'))
            ++i;
        bool anyDigit = false;
        // A comma only ever separates thousands: one to three digits before the first, exactly
        // three after each. "1,5" is a typing slip for 1.5, never fifteen.
        bool grouped = false;
        int groupDigits = 0;
        __int128 whole = 0;
        const __int128 limit = __int128(std::numeric_limits<std::int64_t>::max()) * 10;
        for (; i < n; ++i) {
            const QChar c = t[i];
            if (c.isDigit() && c.unicode() < 128) {
                if (whole <= limit)
                    whole = whole * 10 + (c.unicode() - '0');
                else
                    p.overflow = true; // still a number, too large for an amount
                anyDigit = true;
                ++groupDigits;
            } else if (c == QLatin1Char(',')) {
                if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3))
                    return std::nullopt;
                grouped = true;
                groupDigits = 0;
            } else {
                break;
            }
        }
        if (grouped && groupDigits != 3)
            return std::nullopt;
        __int128 frac = 0;
        int places = 0;
        if (i < n && t[i] == QLatin1Char('.')) {
            ++i;
            int firstBeyond = -1;
            bool restNonZero = false;
            for (; i < n && t[i].isDigit() && t[i].unicode() < 128; ++i) {
                const int d = t[i].unicode() - '0';
                anyDigit = true;
                if (places < 4) {
                    frac = frac * 10 + d;
                    ++places;
                } else if (firstBeyond < 0) {
                    firstBeyond = d;
                } else if (d != 0) {
                    restNonZero = true;
                }
            }
            if (firstBeyond > 5 || (firstBeyond == 5 && restNonZero))
                p.beyond = 2;
            else if (firstBeyond == 5)
                p.beyond = 1;
            else if (firstBeyond > 0 || restNonZero)
                p.beyond = -1;
        }
        if (i != n || !anyDigit)
            return std::nullopt;
        while (places < 4) {
            frac *= 10;
            ++places;
        }
        p.units = whole * Money::Scale + frac;
        return p;
    }

    // Rounds a parsed number to a multiple of `step` ten-thousandths, ties to even.
    std::optional<std::int64_t> roundEven(const Parsed& p, std::int64_t step)
    {
        if (p.overflow)
            return std::nullopt;
        __int128 q = p.units / step;
        bool up;
        if (step == 1) {
            // Only the digits beyond the fourth place decide.
            up = p.beyond == 2 || (p.beyond == 1 && q % 2 != 0);
        } else {
            // Digits beyond the fourth place only matter when the rest is exactly half a step.
            const __int128 twice = (p.units % step) * 2;
            up = twice > step || (twice == step && (p.beyond != 0 || q % 2 != 0));
        }
        if (up)
            ++q;
        if (q > std::numeric_limits<std::int64_t>::max())
            return std::nullopt;
        const std::int64_t v = std::int64_t(q);
        return p.negative ? -v : v;
    }

    __int128 divRoundEven(__int128 num, __int128 den)
    {
        const bool neg = (num < 0) != (den < 0);
        if (num < 0)
            num = -num;
        if (den < 0)
            den = -den;
        __int128 q = num / den;
        const __int128 r = num % den;
        if (r * 2 > den || (r * 2 == den && q % 2 != 0))
            ++q;
        return neg ? -q : q;
    }

} // namespace

Money Money::fromDouble(double value)
{
    const double units = std::nearbyint(value * double(Scale));
    if (std::isnan(units))
        return Money();
    // Compared in double, where the ends of the range are exact powers of two.
    constexpr double End = 9223372036854775808.0;
    if (units >= End)
        return fromUnits(MaxUnits);
    if (units <= -End)
        return fromUnits(-MaxUnits);
    return fromUnits(std::int64_t(units));
}

std::optional<Money> moneyFromText(const QString& text)
{
    const auto p = parse(text);
    if (!p)
        return std::nullopt;
    const auto units = roundEven(*p, 1);
    if (!units)
        return std::nullopt;
    return Money::fromUnits(*units);
}

std::optional<std::int64_t> wholeFromText(const QString& text)
{
    const auto p = parse(text);
    if (!p)
        return std::nullopt;
    const auto units = roundEven(*p, Money::Scale); // a count of whole steps
    if (!units)
        return std::nullopt;
    return *units;
}

bool isNumeric(const QString& text) { return parse(text).has_value(); }

std::optional<Money> typedAmount(const QString& text, AmountSign sign)
{
    const std::optional<Money> amount = moneyFromText(text);
    if (!amount || *amount > MaxTypedAmount || *amount < -MaxTypedAmount)
        return std::nullopt;
    if (sign == AmountSign::NotNegative && *amount < Money())
        return std::nullopt;
    return amount;
}

QString typedAmountRule(const QString& boxName, AmountSign sign)
{
    // The whole part grouped in threes, as the box itself takes it.
    QString largest = formatMoney2(MaxTypedAmount);
    for (qsizetype at = largest.indexOf(QLatin1Char('.')) - 3; at > 0; at -= 3)
        largest.insert(at, QLatin1Char(','));
    const QString smallest = sign == AmountSign::Any ? QLatin1Char('-') + largest : QStringLiteral("0");
    return QStringLiteral("The %1 must be an amount from %2 to %3, such as 20.00 or 1,234.50.")
        .arg(boxName, smallest, largest);
}

QString moneyText(Money amount)
{
    const std::int64_t u = amount.units();
    const bool neg = u < 0;
    const unsigned long long a = neg ? 0ULL - static_cast<unsigned long long>(u) : static_cast<unsigned long long>(u);
    QString s = QString::number(a / Money::Scale);
    unsigned long long frac = a % Money::Scale;
    if (frac != 0) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return neg ? QLatin1Char('-') + s : s;
}

Money roundTo2(Money amount)
{
    const std::int64_t u = amount.units();
    const __int128 a = u < 0 ? -__int128(u) : __int128(u);
    const __int128 r = (a + 50) / 100 * 100; // halves away from zero
    return Money::clamped(u < 0 ? -r : r);
}

QString formatMoney2(Money amount)
{
    const std::int64_t u = roundTo2(amount).units();
    const bool neg = u < 0;
    const std::int64_t cents = (neg ? -u : u) / 100;
    const QString s = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    return neg ? QLatin1Char('-') + s : s;
}

Money lineTax(Money amount, Money ratePercent)
{
    // The currency product (rounded to four places), then divided by 100 and rounded again.
    const __int128 product = divRoundEven(__int128(amount.units()) * ratePercent.units(), Money::Scale);
    return Money::clamped(divRoundEven(product, 100));
}

} // namespace varnel
