/*
 * Drives a Ticket through short scripts of adds, removals and typed discount and cash, then checks
 * the text each money box would show and the stored amounts behind it. The play helper turns each
 * script step into the matching Ticket call, so each table row reads as a sequence of cashier
 * actions. moneyBoxes and typedAmounts replay a row's script on a fresh ticket before comparing.
 * The rows pin the display rules: tax is figured once on the sum of the taxed lines and rounded to
 * cents, with half a cent going up. Totals and cash due are not clamped below zero, and refused
 * typing leaves the box and the sums as they were.
 */
#include "sales/sales_text.h"
#include "sales/ticket.h"

#include <QTest>

using namespace varnel;

namespace {

Money money(const QString& text)
{
    return *moneyFromText(text);
}

// An empty rate makes the part untaxed, with an empty Money as its rate; any other rate text marks
// it taxable, so part("2.50", "8") is a 2.50 Widget taxed at 8. Code and name are always P1 and
// Widget, which lineText expects in its texts.
SalePart part(const QString& price, const QString& rate = {})
{
    return SalePart { QStringLiteral("P1"), QStringLiteral("Widget"), money(price), !rate.isEmpty(),
        rate.isEmpty() ? Money() : money(rate) };
}

// Plays a short script against a ticket, the way the screen would drive it:
//   "+2.50@8" adds a part at 2.50 taxable at 8 %, "+12.5" an untaxed one, "+2.50x3" three of it;
//   "-1" takes off line 1; "d1" types 1 as the discount ("d" empties the box);
//   "c20" types 20 as the cash ("c" empties it); "card" chooses a card, which drops the cash.
void play(Ticket& t, const QStringList& script)
{
    // Steps run in order on the same ticket, so later steps see the lines, discount and cash left
    // by earlier ones.
    for (const QString& step : script) {
        if (step.startsWith(QLatin1Char('+'))) {
            QString rest = step.mid(1);
            std::int64_t qty = 1;
            // The quantity suffix is split off before the rate, so "+2.50@8x3" gives price 2.50,
            // rate 8 and quantity 3; without an x the quantity stays 1.
            if (const auto x = rest.indexOf(QLatin1Char('x')); x >= 0) {
                qty = rest.mid(x + 1).toLongLong();
                rest = rest.left(x);
            }
            const QStringList priceRate = rest.split(QLatin1Char('@'));
            // priceRate.value(1) is empty when there is no '@', which part() turns into an untaxed
            // line.
            t.add(part(priceRate.value(0), priceRate.value(1)), qty);
        } else if (step.startsWith(QLatin1Char('-'))) {
            // The number is a zero-based line index: "-1" then "-0" take off the second line and
            // then the first, and remove refuses an index with no line. A failed QVERIFY here
            // returns from play only; the caller's comparisons still run, with the test already
            // marked failed.
            QVERIFY(t.remove(step.mid(1).toInt()));
        } else if (step == QLatin1String("card")) {
            // Checked before the 'c' prefix, since "card" also starts with c and would otherwise
            // be typed into the cash box as "ard".
            t.clearCash();
        } else if (step.startsWith(QLatin1Char('d'))) {
            // The rest of the step is passed as typed; "d" alone passes an empty text, which the
            // ticket takes, and the discount then reads 0.
            QVERIFY(t.setDiscountText(step.mid(1)));
        } else if (step.startsWith(QLatin1Char('c'))) {
            // "c" alone empties the cash, after which cash due reads 0.00, as if no cash had been
            // typed.
            QVERIFY(t.setCashText(step.mid(1)));
        } else {
            // An unrecognised step fails the test rather than being skipped, so a typo in a table
            // cannot pass silently.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

} // namespace

class TestTicket : public QObject {
    Q_OBJECT

private slots:
    // The columns are the texts of the five money boxes after the script. A ticket never touched
    // reads 0.00 everywhere. One emptied by removing its lines reads 0 in subtotal, discount and
    // total. Tax and cash due keep two places in every row.
    void moneyBoxes_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("subTotal");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("cashDue");

        QTest::newRow("untouched") << QStringList {} << "0.00"
                                   << "0.00"
                                   << "0.00"
                                   << "0.00"
                                   << "0.00";
        // 2.50 at 8 % is 0.20 of tax. Subtotal and total drop trailing zeros (2.5, 2.7), while tax
        // shows two places.
        QTest::newRow("2.50 at 8") << QStringList { "+2.50@8" } << "2.5"
                                   << "0.20"
                                   << "0.00"
                                   << "2.7"
                                   << "0.00";
        // Rounding each line's tax of 0.004 would give 0.00. The ticket sums the taxed lines
        // first: 0.12 at 10 % is 0.012, rounded once to 0.01.
        QTest::newRow("three 0.04 at 10 round once") << QStringList { "+0.04@10", "+0.04@10", "+0.04@10" } << "0.12"
                                                     << "0.01"
                                                     << "0.00"
                                                     << "0.13"
                                                     << "0.00";
        // The tax follows the lines that are left: 0.008 shows as 0.01.
        QTest::newRow("one of three 0.04 removed") << QStringList { "+0.04@10", "+0.04@10", "+0.04@10", "-1" } << "0.08"
                                                   << "0.01"
                                                   << "0.00"
                                                   << "0.09"
                                                   << "0.00";
        // 0.04 at 10 % is 0.004, which rounds down to 0.00. Both removals use index 0 because the
        // lines move up after each one.
        QTest::newRow("two of three 0.04 removed leave no tax")
            << QStringList { "+0.04@10", "+0.04@10", "+0.04@10", "-0", "-0" } << "0.04"
            << "0.00"
            << "0.00"
            << "0.04"
            << "0.00";
        // The removals run from the highest index down, so each index still names a line when it
        // is used.
        QTest::newRow("all removed") << QStringList { "+2.50@8", "+0.04@10", "-1", "-0" } << "0"
                                     << "0.00"
                                     << "0"
                                     << "0"
                                     << "0.00";
        // The discount comes off the taxed total: 2.50 plus 0.20 tax minus 1 is 1.7. The tax box
        // is unchanged by the discount.
        QTest::newRow("discount 1 on 2.7") << QStringList { "+2.50@8", "d1" } << "2.5"
                                           << "0.20"
                                           << "1"
                                           << "1.7"
                                           << "0.00";
        QTest::newRow("discount emptied") << QStringList { "+2.50@8", "d1", "d" } << "2.5"
                                          << "0.20"
                                          << "0"
                                          << "2.7"
                                          << "0.00";
        // Taking a line off keeps the discount in the total.
        QTest::newRow("removal keeps discount") << QStringList { "+2.50@8", "+12.5", "d1", "-1" } << "2.5"
                                                << "0.20"
                                                << "1"
                                                << "1.7"
                                                << "0.00";
        // Taking off the only line also sets the discount back to 0, unlike a removal that leaves
        // lines.
        QTest::newRow("last line removed drops discount") << QStringList { "+2.50@8", "d1", "-0" } << "0"
                                                          << "0.00"
                                                          << "0"
                                                          << "0"
                                                          << "0.00";
        // The discount is not capped at the total: 1 minus 5 gives -4.
        QTest::newRow("discount above total") << QStringList { "+1", "d5" } << "1"
                                              << "0.00"
                                              << "5"
                                              << "-4"
                                              << "0.00";
        // Only the taxed line carries tax: 2.50 at 8.25 % is 0.20625, shown as 0.21, so the total
        // is 10 + 2.50 + 0.21 = 12.71.
        QTest::newRow("untaxed and taxed") << QStringList { "+10", "+2.50@8.25" } << "12.5"
                                           << "0.21"
                                           << "0.00"
                                           << "12.71"
                                           << "0.00";
        // 12.5 at 1 % is exactly 0.125, and the half cent goes up to 0.13.
        QTest::newRow("half a cent rounds away from zero") << QStringList { "+12.5@1" } << "12.5"
                                                           << "0.13"
                                                           << "0.00"
                                                           << "12.63"
                                                           << "0.00";
        // With no rate there is no tax; the quantity multiplies the price into the subtotal, 2.50
        // x 3 = 7.5.
        QTest::newRow("quantity three") << QStringList { "+2.50x3" } << "7.5"
                                        << "0.00"
                                        << "0.00"
                                        << "7.5"
                                        << "0.00";
        // Cash due is cash minus total, 20 - 12.5 = 7.5; with no cash typed it reads 0.00.
        QTest::newRow("cash 20 on 12.5") << QStringList { "+12.5", "c20" } << "12.5"
                                         << "0.00"
                                         << "0.00"
                                         << "12.5"
                                         << "7.5";
        // Short cash is not clamped: 10 - 12.5 gives -2.5.
        QTest::newRow("cash 10 on 12.5") << QStringList { "+12.5", "c10" } << "12.5"
                                         << "0.00"
                                         << "0.00"
                                         << "12.5"
                                         << "-2.5";
        // Cash due is figured from the current total, not fixed when the cash was typed: 20 - 15.2
        // = 4.8.
        QTest::newRow("cash due follows a later line") << QStringList { "+12.5", "c20", "+2.50@8" } << "15"
                                                       << "0.20"
                                                       << "0.00"
                                                       << "15.2"
                                                       << "4.8";
        QTest::newRow("cash due follows a later discount") << QStringList { "+12.5", "c20", "d2.5" } << "12.5"
                                                           << "0.00"
                                                           << "2.5"
                                                           << "10"
                                                           << "10";
        // An emptied cash box counts as no cash, so cash due goes back to 0.00 rather than to
        // minus the total.
        QTest::newRow("cash emptied") << QStringList { "+12.5", "c20", "c" } << "12.5"
                                      << "0.00"
                                      << "0.00"
                                      << "12.5"
                                      << "0.00";
        // Prices no money box would take, stored before amounts had a range: the sums stop at
        // the largest amount rather than wrap round below zero.
        QTest::newRow("lines beyond any typed amount")
            << QStringList { "+922337203685477@10", "+922337203685477@10", "c20" } << "922337203685477.5807"
            << "184467440737095.40"
            << "0.00"
            << "922337203685477.5807"
            << "-922337203685457.5807";
        // Choosing a card drops the typed cash, so cash due reads 0.00, as with no cash.
        QTest::newRow("card drops cash") << QStringList { "+12.5", "c20", "card" } << "12.5"
                                         << "0.00"
                                         << "0.00"
                                         << "12.5"
                                         << "0.00";
    }

    // Each row gets a fresh ticket, so no state carries between rows.
    void moneyBoxes()
    {
        QFETCH(QStringList, script);
        QFETCH(QString, subTotal);
        QFETCH(QString, tax);
        QFETCH(QString, discount);
        QFETCH(QString, total);
        QFETCH(QString, cashDue);
        Ticket t;
        play(t, script);
        QCOMPARE(t.subTotalText(), subTotal);
        QCOMPARE(t.taxText(), tax);
        QCOMPARE(t.discountText(), discount);
        QCOMPARE(t.totalText(), total);
        QCOMPARE(t.cashDueText(), cashDue);
        // The amounts stored with the sale are the ones shown.
        QCOMPARE(t.total(), t.subTotal() + t.tax() - t.discount());
        // The stored tax already holds whole cents, so formatting it to two places reproduces the
        // tax box exactly.
        QCOMPARE(formatMoney2(t.tax()), t.taxText());
    }

    // After clear the ticket reads like an untouched one, with all five boxes at 0.00 and no cash.
    // Emptying it by removals instead leaves some boxes at 0.
    void clearedTicketReadsZero()
    {
        Ticket t;
        play(t, { "+2.50@8", "d1", "c20" });
        t.clear();
        QVERIFY(t.isEmpty());
        QCOMPARE(t.cash(), std::nullopt);
        for (const QString& text : { t.subTotalText(), t.taxText(), t.discountText(), t.totalText(), t.cashDueText() })
            QCOMPARE(text, QStringLiteral("0.00"));
    }

    // Each text is tab-separated: code, quantity followed by a space, name, unit price and line
    // total, with prices shown without trailing zeros.
    void lineText_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<qint64>("qty");
        QTest::addColumn<QString>("text");
        QTest::newRow("one at 2.50") << "2.50" << qint64(1) << "P1\t1 \tWidget\t2.5\t2.5";
        QTest::newRow("three at 2.50") << "2.50" << qint64(3) << "P1\t3 \tWidget\t2.5\t7.5";
        QTest::newRow("whole price") << "12" << qint64(1) << "P1\t1 \tWidget\t12\t12";
    }

    void lineText()
    {
        QFETCH(QString, price);
        QFETCH(qint64, qty);
        QFETCH(QString, text);
        Ticket t;
        // A second line follows, and the first of the two texts belongs to the line added first,
        // so the texts follow the order of adds.
        t.add(part(price), qty);
        t.add(part(QStringLiteral("1")));
        QCOMPARE(t.lineTexts().size(), 2);
        QCOMPARE(t.lineTexts().first(), text);
    }

    // remove refuses both a negative index and one past the last line. The refused calls leave the
    // line count and the discounted total (2.5 + 0.20 - 1 = 1.7) as they were.
    void removingNoLineChangesNothing()
    {
        Ticket t;
        play(t, { "+2.50@8", "d1" });
        QVERIFY(!t.remove(-1));
        QVERIFY(!t.remove(1));
        QCOMPARE(t.count(), 1);
        QCOMPARE(t.totalText(), QStringLiteral("1.7"));
    }

    // Rejected texts leave the last taken amount in place: the discount stays 1.5 and the cash
    // stays 20, so cash due stays 20 - (12.5 - 1.5) = 9.
    void textThatIsNotAnAmountIsRefused()
    {
        Ticket t;
        play(t, { "+12.5", "d1.5", "c20" });
        QVERIFY(!t.setDiscountText(QStringLiteral("1,5x")));
        QVERIFY(!t.setDiscountText(QStringLiteral(".")));
        QCOMPARE(t.discount(), money(QStringLiteral("1.5")));
        // The refusal message is built from the discount text still shown, so it names 1.5.
        QVERIFY(salesText::discountRefused(t.discountText()).contains(QStringLiteral("stays at 1.5")));
        QVERIFY(!t.setCashText(QStringLiteral("twenty")));
        QCOMPARE(t.cash(), std::optional(money(QStringLiteral("20"))));
        QCOMPARE(t.cashDueText(), QStringLiteral("9"));
    }

    // Before each row's step, the total is 11.5 and cash due is 8.5. A taken text is shown back
    // exactly as typed, with group commas and trailing zeros kept. A refused text leaves the box,
    // the total and cash due at those starting values.
    void typedAmounts_data()
    {
        QTest::addColumn<QString>("step"); // "d" for the discount box, "c" for the cash box, and the text
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("cashDue");
        // The ticket: 12.5 with a discount of 1 and cash 20 typed before.
        QTest::newRow("discount as typed") << "d1.50" << true << "1.50"
                                           << "11"
                                           << "9";
        // Commas are taken as thousands groups: 12.5 - 1234.50 = -1222, and cash due is 20 -
        // (-1222) = 1242.
        QTest::newRow("grouped discount") << "d1,234.50" << true << "1,234.50"
                                          << "-1222"
                                          << "1242";
        // 99,999,999.99 is taken here, while 100,000,000 below is refused.
        QTest::newRow("largest discount") << "d99,999,999.99" << true << "99,999,999.99"
                                          << "-99999987.49"
                                          << "100000007.49";
        QTest::newRow("negative discount") << "d-5" << false << "1"
                                           << "11.5"
                                           << "8.5";
        QTest::newRow("discount that wrapped the total") << "d-922337203685477" << false << "1"
                                                         << "11.5"
                                                         << "8.5";
        QTest::newRow("discount beyond the range") << "d100,000,000" << false << "1"
                                                   << "11.5"
                                                   << "8.5";
        // Refused rather than read as 1.5, while 1,234.50 above is taken.
        QTest::newRow("discount with a comma for a point") << "d1,5" << false << "1"
                                                           << "11.5"
                                                           << "8.5";
        QTest::newRow("cash as typed") << "c2000.00" << true << "2000.00"
                                       << "11.5"
                                       << "1988.5";
        QTest::newRow("negative cash") << "c-50" << false << "20"
                                       << "11.5"
                                       << "8.5";
        QTest::newRow("cash with a comma for a point") << "c12,34" << false << "20"
                                                       << "11.5"
                                                       << "8.5";
        QTest::newRow("cash beyond the range") << "c922337203685477" << false << "20"
                                               << "11.5"
                                               << "8.5";
    }

    // The step's first letter picks the box, and the rest is the typed text; QTEST reads the
    // boxText, total and cashDue columns straight from the row.
    void typedAmounts()
    {
        QFETCH(QString, step);
        QFETCH(bool, taken);
        Ticket t;
        play(t, { "+12.5", "d1", "c20" });
        const QString text = step.mid(1);
        const bool discount = step.startsWith(QLatin1Char('d'));
        QCOMPARE(discount ? t.setDiscountText(text) : t.setCashText(text), taken);
        QTEST(discount ? t.discountText() : t.cashText(), "boxText");
        QTEST(t.totalText(), "total");
        QTEST(t.cashDueText(), "cashDue");
    }

    // payTypeText gives the title-case label and payTypeWord the sentence-case word; PayType::None
    // gives an empty text.
    void payTypeWords()
    {
        QCOMPARE(payTypeText(PayType::CreditCard), QStringLiteral("Credit Card"));
        QCOMPARE(payTypeWord(PayType::CreditCard), QStringLiteral("Credit card"));
        QCOMPARE(payTypeText(PayType::StoreCredit), QStringLiteral("Store Credit"));
        QCOMPARE(payTypeWord(PayType::Cash), QStringLiteral("Cash"));
        QCOMPARE(payTypeText(PayType::None), QString());
    }
};

QTEST_GUILESS_MAIN(TestTicket)
#include "test_ticket.moc"
