#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>

namespace varnel {

// An amount of money: a signed count of ten-thousandths, as the store has always kept its
// currency (four decimal places). Arithmetic is exact within the range; only conversions round.
// Beyond the range a result stops at its end instead of wrapping round to the other sign, so no
// sum of amounts, however wild, turns a debt into a credit or stops a register from closing.
class Money {
public:
    static constexpr std::int64_t Scale = 10000;
    // The largest count of ten-thousandths; the smallest is its negative, so negating is exact.
    static constexpr std::int64_t MaxUnits = std::numeric_limits<std::int64_t>::max();

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t tenThousandths) { return clamped(tenThousandths); }
    static constexpr Money fromWhole(std::int64_t whole) { return clamped(__int128(whole) * Scale); }
    // A count of ten-thousandths worked out wider than Money, brought to the nearest end.
    static constexpr Money clamped(__int128 units)
    {
        if (units > MaxUnits)
            return Money(MaxUnits);
        if (units < -MaxUnits)
            return Money(-MaxUnits);
        return Money(std::int64_t(units));
    }
    // Rounds to four places, ties to even.
    static Money fromDouble(double value);

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return double(m_units) / double(Scale); }
    constexpr bool isZero() const { return m_units == 0; }

    constexpr Money operator+(Money o) const { return clamped(__int128(m_units) + o.m_units); }
    constexpr Money operator-(Money o) const { return clamped(__int128(m_units) - o.m_units); }
    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money operator*(std::int64_t n) const { return clamped(__int128(m_units) * n); }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t units)
        : m_units(units)
    {
    }
    std::int64_t m_units = 0;
};

// Text typed or shown as money: optional blanks, an optional sign, digits with an optional
// decimal point. Commas may group the digits before the point in threes ("1,234.50"); a comma
// anywhere else ("1,5", "12,34") makes the text no amount. Extra places are rounded to four,
// ties to even. Empty or anything else is no amount.
std::optional<Money> moneyFromText(const QString& text);

// The largest amount a person may type into a money box, either way. A store's discounts, cash
// and counts stay well below it, and sums of many of them stay far from the ends of Money.
inline constexpr Money MaxTypedAmount = Money::fromUnits(999'999'999'900); // 99,999,999.99

// Whether a money box takes amounts below zero.
enum class AmountSign { NotNegative, Any };

// What a person typed into a money box, as every money box reads it: an amount as
// moneyFromText reads it (so a comma only between groups of three digits), from
// -MaxTypedAmount (0 for NotNegative) to MaxTypedAmount. Anything else, empty text included, is
// no amount; a box where empty text means something says so before asking.
std::optional<Money> typedAmount(const QString& text, AmountSign sign = AmountSign::NotNegative);

// What the money box with the caption boxName takes, for the message when typedAmount refused
// its text: "The Discount must be an amount from 0 to 99,999,999.99, such as 20.00 or 1,234.50."
QString typedAmountRule(const QString& boxName, AmountSign sign = AmountSign::NotNegative);

// Money as plain text, the way amounts read in the boxes: no forced decimals and no trailing
// zeros ("12.5", "0", "-2.5", "0.0125").
QString moneyText(Money amount);

// The display formats "#0.00" and "##0.00": at least one digit before the point, exactly two
// after, halves rounded away from zero ("0.20", "-2.50", "1234.57"). Both formats give the same
// text for every amount the program shows.
QString formatMoney2(Money amount);

// The amount a two-place display shows, as money again (halves away from zero).
Money roundTo2(Money amount);

// Line tax of an amount at a percentage rate: amount times rate, divided by 100, rounded to four
// places, ties to even.
Money lineTax(Money amount, Money ratePercent);

// A whole number from text: a number as for money, rounded to the nearest whole number with
// ties to even ("2.5" -> 2, "3.5" -> 4). Empty or anything else is no number.
std::optional<std::int64_t> wholeFromText(const QString& text);

// True when the text reads as a number (the same rules as moneyFromText, any magnitude).
bool isNumeric(const QString& text);

} // namespace varnel
