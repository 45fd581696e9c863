#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace varnel {

// A new customer's ID: the first character of the name and its last two characters (blanks
// around each part dropped), upper-cased, then "-" and the number drawn from the counter.
// John Smith and 42 give JTH-42; Al and 7 give AAL-7.
QString composeCustomerId(const QString& name, std::int64_t number);

// A new employee's ID: the initials of first name, middle initial and last name, upper-cased
// (nothing for an empty one), then "-" and the number drawn from the counter. John Q Smith and 5
// give JQS-5; without a middle initial the ID has two letters. Blanks before a name are not
// taken for its initial: an ID must not hold a blank, since a picker line's key ends at its
// first blank.
QString composeEmployeeId(
    const QString& firstName, const QString& middleInitial, const QString& lastName, std::int64_t number);

// What is wrong with a customer or employee card number, or empty when it is one: empty (no
// card), or exactly ten digits 0 to 9 and nothing else. Signs, points, blanks and letters are
// not digits.
QString cardNumberProblem(const QString& upc);

// A social security number typed as nine digits, ddd-dd-dddd or ddd dd dddd, written as
// ddd-dd-dddd; nothing for any other text.
std::optional<QString> ssnFromTyped(const QString& text);

// "Name can hold at most 30 characters; it has 31." when text is longer than most characters.
QString tooLongText(const QString& caption, const QString& text, int most);

} // namespace varnel
