/*
 * Table-driven Qt tests for the core helpers: money parsing, formatting, rounding and end-clamped
 * arithmetic in units of 0.0001, typed amounts and their bounds, typed and stored dates, and text
 * helpers for keys, tokens and tab-separated fields. Each test pairs a _data slot that adds rows
 * with a slot of the same name that QFETCHes the columns and compares them; Qt runs the data slot
 * first and then the test once per row. Several checks also test one function against another,
 * such as parsing formatMoney2's text back to roundTo2's result.
 */
#include "core/dates.h"
#include "core/money.h"
#include "core/text.h"

#include <QTest>
#include <cmath>

using namespace varnel;

class TestCore : public QObject {
    Q_OBJECT

private slots:
    void moneyFromText_data();
    void moneyFromText();
    void moneyText_data();
    void moneyText();
    void formatMoney2_data();
    void formatMoney2();
    void wholeFromText_data();
    void wholeFromText();
    void lineTax_data();
    void lineTax();
    void arithmeticStopsAtTheEnds_data();
    void arithmeticStopsAtTheEnds();
    void typedAmount_data();
    void typedAmount();
    void typedAmountRule();
    void typedDates_data();
    void typedDates();
    void sixDigitRewrite_data();
    void sixDigitRewrite();
    void dateTexts();
    void upperCaseKey_data();
    void upperCaseKey();
    void cutToken();
    void splitText_data();
    void splitText();
    void pickKeys_data();
    void pickKeys();
};

// Each row gives the text, whether it parses, and the expected units at four decimal places, so
// "12" is 120000 and "12.50" is 125000.
void TestCore::moneyFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("units");
    QTest::newRow("whole") << "12" << true << qint64(120000);
    QTest::newRow("two places") << "12.50" << true << qint64(125000);
    QTest::newRow("blanks and sign") << "  -2.5 " << true << qint64(-25000);
    QTest::newRow("plus") << "+3" << true << qint64(30000);
    QTest::newRow("point only fraction") << ".25" << true << qint64(2500);
    QTest::newRow("trailing point") << "7." << true << qint64(70000);
    QTest::newRow("grouping") << "1,234.5" << true << qint64(12345000);
    QTest::newRow("dollar") << "$4.99" << true << qint64(49900);
    // Digits past four places round half to even: 0.00125 is 12.5 units and goes to 12, 0.00135 is
    // 13.5 and goes to 14, and -0.00015 is -1.5 and goes to -2.
    QTest::newRow("five places tie to even down") << "0.00125" << true << qint64(12);
    QTest::newRow("five places tie to even up") << "0.00135" << true << qint64(14);
    // Only exact ties go to even; anything past half rounds away.
    QTest::newRow("just above tie") << "0.001250001" << true << qint64(13);
    QTest::newRow("below tie") << "0.00124999" << true << qint64(12);
    QTest::newRow("negative tie") << "-0.00015" << true << qint64(-2);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("blank") << "   " << false << qint64(0);
    QTest::newRow("letters") << "12a" << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << false << qint64(0);
    QTest::newRow("sign alone") << "-" << false << qint64(0);
    QTest::newRow("comma at end") << "12," << false << qint64(0);
    // Commas count only as thousands separators: the first group has one to three digits, each
    // later group has exactly three, and none may follow the point.
    QTest::newRow("groups of three") << "1,234,567.5" << true << qint64(12345675000);
    QTest::newRow("group before a sign") << "-12,345" << true << qint64(-123450000);
    QTest::newRow("comma for a decimal point") << "1,5" << false << qint64(0);
    QTest::newRow("two digits after a comma") << "12,34" << false << qint64(0);
    QTest::newRow("four digits after a comma") << "1,2345" << false << qint64(0);
    QTest::newRow("four digits before a comma") << "1234,567" << false << qint64(0);
    QTest::newRow("short inner group") << "1,23,456" << false << qint64(0);
    QTest::newRow("two commas") << "1,,234" << false << qint64(0);
    QTest::newRow("leading comma") << ",234" << false << qint64(0);
    QTest::newRow("comma after the point") << "1.234,5" << false << qint64(0);
    // Twenty digits pass the digit rules but do not fit the units range, so parsing refuses them.
    QTest::newRow("too large") << "99999999999999999999" << false << qint64(0);
}

void TestCore::moneyFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, units);
    const auto m = varnel::moneyFromText(text);
    QCOMPARE(m.has_value(), ok);
    // isNumeric must agree with parsing on every row except the twenty-digit one, which it accepts
    // as numeric although it does not fit.
    QCOMPARE(varnel::isNumeric(text), ok || text == QLatin1String("99999999999999999999"));
    if (ok)
        QCOMPARE(qint64(m->units()), units);
}

// moneyText writes the shortest exact form, with no trailing zeros and no point for whole amounts,
// but keeps all four places when needed: 125 units gives 0.0125.
void TestCore::moneyText_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5") << qint64(125000) << "12.5";
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("-2.5") << qint64(-25000) << "-2.5";
    QTest::newRow("four places") << qint64(125) << "0.0125";
    QTest::newRow("negative fraction") << qint64(-5000) << "-0.5";
    QTest::newRow("whole") << qint64(1000000) << "100";
}

void TestCore::moneyText()
{
    QFETCH(qint64, units);
    QFETCH(QString, text);
    QCOMPARE(varnel::moneyText(Money::fromUnits(units)), text);
}

// formatMoney2 always shows two places, rounds half away from zero and adds no separators: 50
// units (0.005) gives 0.01, and -23450 gives -2.35.
void TestCore::formatMoney2_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0.00";
    QTest::newRow("0.2") << qint64(2000) << "0.20";
    QTest::newRow("half up") << qint64(50) << "0.01"; // 0.005
    QTest::newRow("below half") << qint64(49) << "0.00";
    QTest::newRow("0.012") << qint64(120) << "0.01";
    QTest::newRow("2.345 away from zero") << qint64(23450) << "2.35";
    QTest::newRow("-2.345 away from zero") << qint64(-23450) << "-2.35";
    QTest::newRow("175.5") << qint64(1755000) << "175.50";
    QTest::newRow("thousands, no grouping") << qint64(12345678) << "1234.57";
}

void TestCore::formatMoney2()
{
    QFETCH(qint64, units);
    QFETCH(QString, text);
    QCOMPARE(varnel::formatMoney2(Money::fromUnits(units)), text);
    // Parsing the two-place text back must equal roundTo2 of the same amount, so roundTo2 rounds
    // exactly as formatMoney2 does.
    QCOMPARE(varnel::moneyFromText(text)->units(), varnel::roundTo2(Money::fromUnits(units)).units());
}

// wholeFromText rounds to a whole number half to even, so 2.5 gives 2 and 3.5 gives 4, and it
// accepts a trailing blank.
void TestCore::wholeFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("value");
    QTest::newRow("1") << "1" << true << qint64(1);
    QTest::newRow("2.5 to even") << "2.5" << true << qint64(2);
    QTest::newRow("3.5 to even") << "3.5" << true << qint64(4);
    QTest::newRow("2.50001 up") << "2.50001" << true << qint64(3);
    QTest::newRow("2.49999 down") << "2.49999" << true << qint64(2);
    QTest::newRow("-2.5 to even") << "-2.5" << true << qint64(-2);
    QTest::newRow("-3.5 to even") << "-3.5" << true << qint64(-4);
    QTest::newRow("trailing blank") << "1 " << true << qint64(1);
    QTest::newRow("not a number") << "one" << false << qint64(0);
}

void TestCore::wholeFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, value);
    const auto n = varnel::wholeFromText(text);
    QCOMPARE(n.has_value(), ok);
    if (ok)
        QCOMPARE(qint64(*n), value);
}

// Amount and rate are both parsed as money; the rate is a percent, and the tax keeps four places
// with ties to even.
void TestCore::lineTax_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("tax");
    QTest::newRow("2.50 at 8") << "2.5" << "8" << "0.2";
    QTest::newRow("0.04 at 10") << "0.04" << "10" << "0.004";
    // 4.99 at 8.25 % is 4116.75 units, which rounds up to 4117.
    QTest::newRow("4.99 at 8.25") << "4.99" << "8.25" << "0.4117"; // 0.411675
    // 0.02 at 0.25 % is exactly half a unit and goes to the even 0; 0.06 gives 1.5 units and goes
    // to 2.
    QTest::newRow("tie to even, down") << "0.02" << "0.25" << "0"; // 0.00005 -> 0.0000
    QTest::newRow("tie to even, up") << "0.06" << "0.25" << "0.0002"; // 0.00015 -> 0.0002
    QTest::newRow("above half") << "0.03" << "0.25" << "0.0001"; // 0.000075
    QTest::newRow("negative") << "-2.5" << "8" << "-0.2";
}

void TestCore::lineTax()
{
    QFETCH(QString, amount);
    QFETCH(QString, rate);
    QFETCH(QString, tax);
    const Money t = varnel::lineTax(*varnel::moneyFromText(amount), *varnel::moneyFromText(rate));
    QCOMPARE(varnel::moneyText(t), tax);
}

// Each row gives two operands in units, the operation and the expected units; any result past the
// range stops at Max or -Max.
void TestCore::arithmeticStopsAtTheEnds_data()
{
    constexpr qint64 Max = Money::MaxUnits;
    // A very negative total; adding two of them must stop at -Max.
    constexpr qint64 OldFaultTotal = -9223372036854662616; // -922337203685466.2616, stored by a wrapped sum
    QTest::addColumn<qint64>("a");
    QTest::addColumn<QString>("op");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("units");
    QTest::newRow("sum") << qint64(125000) << "+" << qint64(25000) << qint64(150000);
    QTest::newRow("sum past the top") << Max << "+" << qint64(1) << Max;
    QTest::newRow("two wrapped totals") << OldFaultTotal << "+" << OldFaultTotal << -Max;
    QTest::newRow("difference") << qint64(10000) << "-" << qint64(25000) << qint64(-15000);
    QTest::newRow("difference past the bottom") << -Max << "-" << qint64(10000) << -Max;
    // Max minus -Max would be twice the top, so it is held at Max.
    QTest::newRow("ends apart") << Max << "-" << -Max << Max;
    QTest::newRow("product") << qint64(25000) << "*" << qint64(3) << qint64(75000);
    QTest::newRow("product past the top") << (Max / 2 + 1) << "*" << qint64(2) << Max;
    // 10^18 units times -10 leaves the range and stops at the bottom.
    QTest::newRow("product past the bottom") << qint64(1000000000000000000) << "*" << qint64(-10) << -Max;
    // The qint64 minimum lies below -Max, and negating it must still give Max.
    QTest::newRow("below the bottom, negated") << std::numeric_limits<qint64>::min() << "neg" << qint64(0) << Max;
    // fromWhole scales by Money::Scale, so one whole more than Max / Scale lands past the top.
    QTest::newRow("whole past the top") << (Max / Money::Scale + 1) << "whole" << qint64(0) << Max;
    // A rate of 2000000 units is 200 %.
    QTest::newRow("tax at 200 % of the top") << Max << "tax" << qint64(2000000) << Max;
    // Rounding to cents gives a multiple of 100 units; at the top it lands on 9223372036854775800,
    // still inside the range.
    QTest::newRow("top rounded to cents") << Max << "round" << qint64(0) << qint64(9223372036854775800);
    QTest::newRow("bottom rounded to cents") << -Max << "round" << qint64(0) << qint64(-9223372036854775800);
    // For "double", a is a power of ten, so 300 hands fromDouble 10^300 and -300 hands it -10^300.
    QTest::newRow("double far above") << qint64(300) << "double" << qint64(0) << Max;
    QTest::newRow("double far below") << qint64(-300) << "double" << qint64(0) << -Max;
}

// Dispatches on op; b is a unit count for + and -, the rate for tax, a plain factor for *, and
// unused otherwise.
void TestCore::arithmeticStopsAtTheEnds()
{
    QFETCH(qint64, a);
    QFETCH(QString, op);
    QFETCH(qint64, b);
    QFETCH(qint64, units);
    const Money x = Money::fromUnits(a);
    const Money y = Money::fromUnits(b);
    Money result;
    if (op == QLatin1String("+"))
        result = x + y;
    else if (op == QLatin1String("-"))
        result = x - y;
    else if (op == QLatin1String("*"))
        result = x * b;
    else if (op == QLatin1String("neg"))
        result = -x;
    else if (op == QLatin1String("whole"))
        result = Money::fromWhole(a);
    else if (op == QLatin1String("tax"))
        result = varnel::lineTax(x, y);
    else if (op == QLatin1String("round"))
        result = varnel::roundTo2(x);
    else if (op == QLatin1String("double"))
        result = Money::fromDouble(a < 0 ? -std::pow(10.0, -a) : std::pow(10.0, a));
    // Compares raw units, so clamping must hit the exact end value.
    QCOMPARE(qint64(result.units()), units);
    // The compound forms agree with the plain ones.
    if (op == QLatin1String("+")) {
        Money sum = x;
        sum += y;
        QCOMPARE(sum, result);
    }
    // A figure at an end still reads as an amount of that sign.
    QCOMPARE(varnel::formatMoney2(result).startsWith(QLatin1Char('-')), units < 0);
}

// Typed amounts are capped at 99,999,999.99 (999999999900 units) either way; negatives are
// accepted only with AmountSign::Any, and commas follow the moneyFromText rules.
void TestCore::typedAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("anySign");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("units");
    QTest::newRow("amount") << "20.00" << false << true << qint64(200000);
    QTest::newRow("grouped") << "1,234.50" << false << true << qint64(12345000);
    QTest::newRow("zero") << "0" << false << true << qint64(0);
    QTest::newRow("largest") << "99,999,999.99" << false << true << qint64(999999999900);
    // One unit over the top is refused, even though it is valid money.
    QTest::newRow("just above the largest") << "99999999.9901" << false << false << qint64(0);
    QTest::newRow("a billion") << "1000000000" << false << false << qint64(0);
    // A value far below the smallest typed amount is refused even when any sign is allowed.
    QTest::newRow("wraps a ticket") << "-922337203685477" << true << false << qint64(0);
    QTest::newRow("negative where none is taken") << "-5" << false << false << qint64(0);
    QTest::newRow("negative where taken") << "-5" << true << true << qint64(-50000);
    QTest::newRow("smallest where taken") << "-99999999.99" << true << true << qint64(-999999999900);
    QTest::newRow("below the smallest") << "-100,000,000" << true << false << qint64(0);
    QTest::newRow("comma for a point") << "1,5" << false << false << qint64(0);
    QTest::newRow("four digits after a comma") << "12,3400" << false << false << qint64(0);
    QTest::newRow("empty") << "" << true << false << qint64(0);
}

void TestCore::typedAmount()
{
    QFETCH(QString, text);
    QFETCH(bool, anySign);
    QFETCH(bool, ok);
    QFETCH(qint64, units);
    const auto amount = varnel::typedAmount(text, anySign ? AmountSign::Any : AmountSign::NotNegative);
    QCOMPARE(amount.has_value(), ok);
    if (ok)
        QCOMPARE(qint64(amount->units()), units);
}

// The rule text is built from the field name, and the range it states follows the sign rule.
void TestCore::typedAmountRule()
{
    QCOMPARE(varnel::typedAmountRule(QStringLiteral("Discount")),
        QStringLiteral("The Discount must be an amount from 0 to 99,999,999.99, such as 20.00 or 1,234.50."));
    QCOMPARE(varnel::typedAmountRule(QStringLiteral("Adjustment"), AmountSign::Any),
        QStringLiteral(
            "The Adjustment must be an amount from -99,999,999.99 to 99,999,999.99, such as 20.00 or 1,234.50."));
    // The amounts the rule names are the ones the boxes take.
    QCOMPARE(varnel::typedAmount(QStringLiteral("99,999,999.99")), MaxTypedAmount);
    // Both ends named in the text parse to exactly MaxTypedAmount and its negation.
    QCOMPARE(varnel::typedAmount(QStringLiteral("-99,999,999.99"), AmountSign::Any), -MaxTypedAmount);
}

// The month comes first, and slashes or dashes are accepted; two-digit years 00 to 29 are 2000 to
// 2029 and 30 to 99 are 1930 to 1999, four-digit years stand as typed, and impossible dates give
// no value.
void TestCore::typedDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("mm/dd/yy") << "01/02/26" << QDate(2026, 1, 2);
    QTest::newRow("29 is 2029") << "12/31/29" << QDate(2029, 12, 31);
    QTest::newRow("30 is 1930") << "01/01/30" << QDate(1930, 1, 1);
    QTest::newRow("99 is 1999") << "06/15/99" << QDate(1999, 6, 15);
    QTest::newRow("00 is 2000") << "02/29/00" << QDate(2000, 2, 29);
    QTest::newRow("single digits") << "1/2/26" << QDate(2026, 1, 2);
    QTest::newRow("four-digit year") << "07/04/1976" << QDate(1976, 7, 4);
    QTest::newRow("dashes") << "07-04-26" << QDate(2026, 7, 4);
    QTest::newRow("no such day") << "02/30/26" << QDate();
    QTest::newRow("month 13") << "13/01/26" << QDate();
    // Six bare digits are not a date until rewriteSixDigitDate adds the slashes.
    QTest::newRow("six digits unrewritten") << "010226" << QDate();
    QTest::newRow("words") << "today" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestCore::typedDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // A missing result is compared as a null QDate, which the refused rows expect.
    const auto d = varnel::dateFromTyped(text);
    QCOMPARE(d.value_or(QDate()), date);
}

// Only exactly six digits are rewritten, read as MMDDYY; any other text comes back unchanged.
void TestCore::sixDigitRewrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rewritten");
    QTest::newRow("six digits") << "010226" << "01/02/26";
    QTest::newRow("five digits") << "01022" << "01022";
    QTest::newRow("seven digits") << "0102261" << "0102261";
    QTest::newRow("already a date") << "01/02/26" << "01/02/26";
    QTest::newRow("letters") << "01a226" << "01a226";
}

void TestCore::sixDigitRewrite()
{
    QFETCH(QString, text);
    QFETCH(QString, rewritten);
    QCOMPARE(varnel::rewriteSixDigitDate(text), rewritten);
    // Any rewritten text must then parse as a date.
    if (rewritten != text)
        QVERIFY(varnel::dateFromTyped(rewritten).has_value());
}

// One date through each format: typed MM/DD/YY, report YYYY,MM,DD and ISO; dateFromIso ignores a
// time part, and typed text reads back to the same date.
void TestCore::dateTexts()
{
    const QDate d(2026, 3, 7);
    QCOMPARE(varnel::typedDateText(d), QStringLiteral("03/07/26"));
    QCOMPARE(varnel::reportDateText(d), QStringLiteral("2026,03,07"));
    QCOMPARE(varnel::isoDate(d), QStringLiteral("2026-03-07"));
    QCOMPARE(varnel::dateFromIso(QStringLiteral("2026-03-07 10:11:12")).value_or(QDate()), d);
    QCOMPARE(varnel::dateFromTyped(varnel::typedDateText(d)).value_or(QDate()), d);
}

// Key codes are ASCII values: only 97 to 122 (a to z) move down by 32, and codes next to that
// range and control keys stay as they are.
void TestCore::upperCaseKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("a") << 97 << 65;
    QTest::newRow("z") << 122 << 90;
    QTest::newRow("A") << 65 << 65;
    QTest::newRow("0") << 48 << 48;
    QTest::newRow("Enter") << 13 << 13;
    QTest::newRow("Backspace") << 8 << 8;
    QTest::newRow("{ after z") << 123 << 123;
    QTest::newRow("` before a") << 96 << 96;
}

void TestCore::upperCaseKey()
{
    QFETCH(int, key);
    QFETCH(int, result);
    QCOMPARE(varnel::upperCaseKey(key), result);
}

// cutToken returns the text before the first delimiter and removes both from rest; with no
// delimiter it returns a null string and leaves rest alone.
void TestCore::cutToken()
{
    QString rest = QStringLiteral("ab,cd,ef");
    QCOMPARE(varnel::cutToken(rest, QStringLiteral(",")), QStringLiteral("ab"));
    QCOMPARE(rest, QStringLiteral("cd,ef"));

    rest = QStringLiteral("no delimiter");
    QCOMPARE(varnel::cutToken(rest, QStringLiteral(",")), QString());
    QCOMPARE(rest, QStringLiteral("no delimiter"));

    rest = QStringLiteral("aXXbxxc");
    QCOMPARE(varnel::cutToken(rest, QStringLiteral("xx"), Qt::CaseInsensitive), QStringLiteral("a"));
    QCOMPARE(rest, QStringLiteral("bxxc"));
    // After the case-insensitive cut, a case-sensitive search for XX finds nothing in bxxc.
    QCOMPARE(varnel::cutToken(rest, QStringLiteral("XX"), Qt::CaseSensitive), QString());
    QCOMPARE(rest, QStringLiteral("bxxc"));
}

// splitText cuts at each tab; limit caps the number of cuts, -1 meaning none, and the remainder
// becomes the last part.
void TestCore::splitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("three fields") << "a\tb\tc" << -1 << QStringList { "a", "b", "c" };
    QTest::newRow("ticket line")
        << "BAT-AA4\t1 \tAA Batteries 4 pack\t4.99\t4.99" << -1
        << QStringList { "BAT-AA4", "1 ", "AA Batteries 4 pack", "4.99", "4.99" };
    // With no delimiter the first part is empty and the whole text follows, matching cutToken's
    // miss.
    QTest::newRow("no delimiter") << "abc" << -1 << QStringList { "", "abc" };
    // An empty field ends the splitting, so the rest is kept whole from the second tab.
    QTest::newRow("empty field stops") << "a\t\tb" << -1 << QStringList { "a", "\tb" };
    // One cut yields a, followed by the untouched rest b\tc.
    QTest::newRow("limit 1") << "a\tb\tc" << 1 << QStringList { "a", "b\tc" };
    QTest::newRow("limit 2") << "a\tb\tc" << 2 << QStringList { "a", "b", "c" };
}

void TestCore::splitText()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QStringList, parts);
    QCOMPARE(varnel::splitText(text, QStringLiteral("\t"), limit), parts);
}

// pickKey takes the text before the first blank, and pickKeyDoubleBlank takes it before the first
// two blanks, so a key may hold single blanks; with no blank both give an empty key.
void TestCore::pickKeys_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("doubleBlankKey");
    QTest::newRow("customer line") << "JTH-42  Smith, John" << "JTH-42" << "JTH-42";
    QTest::newRow("part with a blank") << "AB 12  Widget" << "AB" << "AB 12";
    QTest::newRow("no blank") << "ALONE" << "" << "";
    QTest::newRow("empty") << "" << "" << "";
}

void TestCore::pickKeys()
{
    QFETCH(QString, line);
    QFETCH(QString, key);
    QFETCH(QString, doubleBlankKey);
    QCOMPARE(varnel::pickKey(line), key);
    QCOMPARE(varnel::pickKeyDoubleBlank(line), doubleBlankKey);
    // storedKey drops trailing blanks, so a picked key padded with two blanks comes back
    // unchanged.
    QCOMPARE(varnel::storedKey(key + QStringLiteral("  ")), key);
}

// QTEST_APPLESS_MAIN runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TestCore)
#include "test_core.moc"
