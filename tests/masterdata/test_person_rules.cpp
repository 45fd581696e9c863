/*
 * Table-driven checks of the person rules: customer and employee ID composition, card-number
 * validation, social security number normalisation, and credit-limit parsing and display. Each
 * *_data slot declares columns and adds one row per case. QTest then runs the paired slot once per
 * row, and that slot fetches the row and compares the result of a single rule call with the
 * expected column. Expected messages for bad card numbers come from masterdataText rather than
 * literal text.
 */
#include "masterdata/customer_book.h"
#include "masterdata/masterdata_text.h"
#include "masterdata/person_rules.h"

#include <QTest>

using namespace varnel;

class TestPersonRules : public QObject {
    Q_OBJECT

private slots:
    void customerId_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("id");
        // A customer ID is the upper-cased first letter, then the last two letters, then a dash
        // and the number. "John Smith" gives J + TH, so JTH-42; "Al" gives A + AL, so AAL-7.
        QTest::newRow("John Smith") << "John Smith" << qint64(42) << "JTH-42";
        QTest::newRow("Al") << "Al" << qint64(7) << "AAL-7";
        // With one letter, the last two letters are just "q", so the ID is QQ-3.
        QTest::newRow("one letter") << "q" << qint64(3) << "QQ-3";
        QTest::newRow("lower case") << "maria alvarez" << qint64(11) << "MEZ-11";
        // A leading blank gives no first letter and only "OB" remains, while a trailing blank
        // (next row) is dropped from the last two, leaving only "O".
        QTest::newRow("leading blank has no first letter") << " Bob" << qint64(1) << "OB-1";
        QTest::newRow("trailing blank is dropped from the last two") << "Mary Jo " << qint64(5) << "MO-5";
        QTest::newRow("apostrophe") << "Pat O'Neil" << qint64(9) << "PIL-9";
        // 32768 is one past the largest signed 16-bit value, and the number must pass through
        // unchanged.
        QTest::newRow("past a 16-bit counter") << "John Smith" << qint64(32768) << "JTH-32768";
    }
    void customerId()
    {
        QFETCH(QString, name);
        QFETCH(qint64, number);
        QFETCH(QString, id);
        QCOMPARE(composeCustomerId(name, number), id);
    }

    void employeeId_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("last");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("id");
        // An employee ID is the initials of first, middle and last name, then the number. An empty
        // middle name gives two letters (JS-5).
        QTest::newRow("John Q Smith") << "John"
                                      << "Q"
                                      << "Smith" << qint64(5) << "JQS-5";
        QTest::newRow("no middle initial") << "John"
                                           << ""
                                           << "Smith" << qint64(5) << "JS-5";
        QTest::newRow("lower case") << "john"
                                    << "q"
                                    << "smith" << qint64(12) << "JQS-12";
        // Leading blanks are skipped when taking initials, and an all-blank middle name adds
        // nothing, so the result is JS-6.
        QTest::newRow("blanks before the names give no blank in the ID") << " John"
                                                                         << " "
                                                                         << "  Smith" << qint64(6) << "JS-6";
        QTest::newRow("past a 16-bit counter") << "Ann"
                                               << "B"
                                               << "Cole" << qint64(40000) << "ABC-40000";
    }
    void employeeId()
    {
        QFETCH(QString, first);
        QFETCH(QString, middle);
        QFETCH(QString, last);
        QFETCH(qint64, number);
        QFETCH(QString, id);
        QCOMPARE(composeEmployeeId(first, middle, last, number), id);
    }

    void cardNumber_data()
    {
        QTest::addColumn<QString>("upc");
        QTest::addColumn<QString>("problem");
        const QString notNumeric = masterdataText::upcNotNumeric();
        const QString notTen = masterdataText::upcNotTenDigits();
        // An empty card number means no card, so the result is a null QString (no problem).
        QTest::newRow("no card") << "" << QString();
        QTest::newRow("ten digits") << "4000000011" << QString();
        // The length check wants exactly ten digits: 5 and 11 digits both give the not-ten
        // message.
        QTest::newRow("five digits") << "12345" << notTen;
        QTest::newRow("eleven digits") << "12345678901" << notTen;
        // The numeric check wins over the length check: "12a45" is only five long but reports not
        // numeric.
        QTest::newRow("a letter") << "12a45" << notNumeric;
        // A sign, a minus, a point or a blank makes the text ten characters long but not all
        // digits, so it reports not numeric.
        QTest::newRow("a sign") << "+123456789" << notNumeric;
        QTest::newRow("a minus") << "-123456789" << notNumeric;
        QTest::newRow("a decimal point") << "12345.6789" << notNumeric;
        QTest::newRow("a blank") << " 123456789" << notNumeric;
        // These ten characters are digits in another script and still count as not numeric, so
        // only ASCII digits pass.
        QTest::newRow("digits of another script") << QString::fromUtf8("١٢٣٤٥٦٧٨٩٠") << notNumeric;
    }
    void cardNumber()
    {
        QFETCH(QString, upc);
        QFETCH(QString, problem);
        QCOMPARE(cardNumberProblem(upc), problem);
    }

    void ssn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // empty: not a social security number
        // Accepted forms are nine bare digits, or 3-2-4 groups separated by dashes only or by
        // blanks only. All three forms come out as 123-45-6789.
        QTest::newRow("nine digits") << "123456789"
                                     << "123-45-6789";
        QTest::newRow("dashes") << "123-45-6789"
                                << "123-45-6789";
        QTest::newRow("blanks") << "123 45 6789"
                                << "123-45-6789";
        QTest::newRow("five digits") << "12345"
                                     << "";
        QTest::newRow("dash and blank mixed") << "123-45 6789"
                                              << "";
        QTest::newRow("wrong grouping") << "1234-5-6789"
                                        << "";
        QTest::newRow("a letter") << "12345678x"
                                  << "";
        QTest::newRow("ten digits") << "1234567890"
                                    << "";
    }
    void ssn()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // value_or(QString()) maps a rejected entry to an empty string, which matches the empty
        // "shown" column.
        QCOMPARE(ssnFromTyped(typed).value_or(QString()), shown);
    }

    void creditLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("isAmount");
        QTest::addColumn<QString>("shownWhenPicked");
        // Display drops zero cents (150.00 shows as 150) and shows a zero amount as empty text.
        QTest::newRow("150.00 shows as 150") << "150.00" << true << "150";
        QTest::newRow("0 shows empty") << "0" << true << "";
        QTest::newRow("0.00 shows empty") << "0.00" << true << "";
        // Empty text is read as an amount of zero, not as a rejection.
        QTest::newRow("empty is 0") << "" << true << "";
        QTest::newRow("cents kept") << "99.5" << true << "99.5";
        // A comma is accepted only as a thousands separator: "1,500.25" parses, "1,5" does not.
        QTest::newRow("grouped") << "1,500.25" << true << "1500.25";
        QTest::newRow("letters") << "lots" << false << "";
        QTest::newRow("below zero") << "-20" << false << "";
        QTest::newRow("an apostrophe") << "1'000" << false << "";
        QTest::newRow("a comma that groups nothing") << "1,5" << false << "";
        // 99,999,999.99 is the largest amount accepted, and 100000000 is rejected.
        QTest::newRow("the largest amount a box takes") << "99,999,999.99" << true << "99999999.99";
        QTest::newRow("beyond it") << "100000000" << false << "";
    }
    void creditLimit()
    {
        QFETCH(QString, typed);
        QFETCH(bool, isAmount);
        QFETCH(QString, shownWhenPicked);
        const std::optional<Money> limit = creditLimitFromText(typed);
        QCOMPARE(limit.has_value(), isAmount);
        // The display text is checked only for rows that parsed, so the third column of rejected
        // rows is unused.
        if (limit)
            QCOMPARE(creditLimitText(*limit), shownWhenPicked);
    }
};

QTEST_GUILESS_MAIN(TestPersonRules)
#include "test_person_rules.moc"
