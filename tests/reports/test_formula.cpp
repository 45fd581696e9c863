/*
 * Checks translateFormula, which turns a report's record-selection formula into a parameterised
 * SQL condition over a FieldMap, and the FormulaError it throws. Table-driven cases pin the exact
 * SQL and parameter list, or the error's position and wording. One test runs a translated date
 * range against a real store. Another feeds thousands of random formulas to show that the
 * translator either succeeds with one parameter per placeholder or refuses with a position inside
 * the text.
 */
#include "data/database.h"
#include "reports/formula.h"
#include "support/temp_store.h"

#include <QRandomGenerator>
#include <QTest>

using namespace varnel;
using varnel::test::TempStore;

namespace {

FieldMap fields()
{
    FieldMap f;
    f.add(QStringLiteral("Sale.ReceiptDate"), QStringLiteral("s.ReceiptDate"), FieldType::Date);
    f.add(QStringLiteral("Sale.ReceiptTotal"), QStringLiteral("s.ReceiptTotal"), FieldType::Money);
    f.add(QStringLiteral("Sale.CustID"), QStringLiteral("s.CustID"), FieldType::Text);
    f.add(QStringLiteral("Sale.ReceiptNo"), QStringLiteral("s.ReceiptNo"), FieldType::Number);
    f.add(QStringLiteral("Sale.Paid"), QStringLiteral("s.Paid"), FieldType::YesNo);
    f.add(QStringLiteral("Sale.Tax"), QStringLiteral("s.Tax"), FieldType::Money);
    f.add(QStringLiteral("Barcode.Printed"), QStringLiteral("b.Printed"), FieldType::YesNo);
    f.add(QStringLiteral("CashRegister.PostDate"), QStringLiteral("c.PostDate"), FieldType::Date);
    return f;
}

// Renders the parameters as one comparable string: text in single quotes, integers plain, anything
// else read as a double, joined by commas.
QString paramsText(const std::vector<SqlValue>& params)
{
    QStringList out;
    for (const SqlValue& v : params) {
        if (const auto* s = std::get_if<QString>(&v))
            out << QLatin1Char('\'') + *s + QLatin1Char('\'');
        else if (const auto* i = std::get_if<std::int64_t>(&v))
            out << QString::number(*i);
        else
            out << QString::number(std::get<double>(v));
    }
    return out.join(QLatin1Char(','));
}

void bindAll(Statement& st, const std::vector<SqlValue>& params)
{
    // Placeholders are numbered from 1; visit calls the bind overload that matches the type the
    // parameter holds.
    int i = 1;
    for (const SqlValue& v : params)
        std::visit([&](const auto& value) { st.bind(i++, value); }, v);
}

} // namespace

class TestFormula : public QObject {
    Q_OBJECT

private slots:
    void translates_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("params");

        // A formula of blanks yields an empty condition with no parameters.
        QTest::newRow("empty") << "  "
                               << ""
                               << "";
        // What the catalogue's "Barcodes" sends.
        QTest::newRow("not printed") << "{Barcode.Printed}=No"
                                     << "(b.Printed = ?)"
                                     << "0";
        // What the date screens send: both ends included, the last to its end.
        QTest::newRow("sale range") << "{Sale.ReceiptDate} in Date(2026,03,01) to Date (2026,03,31)"
                                    << "(s.ReceiptDate >= ? AND s.ReceiptDate < ?)"
                                    << "'2026-03-01','2026-04-01'";
        // A date range becomes a half-open interval that ends the day after its last day, here
        // crossing into the next year.
        QTest::newRow("cash range") << "{CashRegister.PostDate} in Date(2025,12,31) to Date (2026,01,01)"
                                    << "(c.PostDate >= ? AND c.PostDate < ?)"
                                    << "'2025-12-31','2026-01-02'";
        QTest::newRow("one day") << "{Sale.ReceiptDate} = Date(2026,2,28)"
                                 << "(s.ReceiptDate >= ? AND s.ReceiptDate < ?)"
                                 << "'2026-02-28','2026-03-01'";
        // A date compared with <= turns into < on the next day; in a leap year the day after the
        // 28th of February is the 29th.
        QTest::newRow("up to a day") << "{Sale.ReceiptDate} <= Date(2024,2,28)"
                                     << "(s.ReceiptDate < ?)"
                                     << "'2024-02-29'";
        QTest::newRow("after a day") << "{Sale.ReceiptDate} > Date(2024,12,31)"
                                     << "(s.ReceiptDate >= ?)"
                                     << "'2025-01-01'";
        // Money is scaled to ten-thousandths: 12.50 × 10000 = 125000, and the -1 below gives
        // -10000.
        QTest::newRow("money") << "{Sale.ReceiptTotal} >= 12.50"
                               << "(s.ReceiptTotal >= ?)"
                               << "125000";
        // With the literal on the left the comparison is turned round so the field comes first:
        // 100 < field becomes field > 100.
        QTest::newRow("literal first") << "100 < {Sale.ReceiptNo}"
                                       << "(s.ReceiptNo > ?)"
                                       << "100";
        QTest::newRow("negative") << "{Sale.ReceiptTotal} < -1"
                                  << "(s.ReceiptTotal < ?)"
                                  << "-10000";
        // Number ranges keep both ends with <=, as there is no day to extend.
        QTest::newRow("number range") << "{Sale.ReceiptNo} in 5 to 9"
                                      << "(s.ReceiptNo >= ? AND s.ReceiptNo <= ?)"
                                      << "5,9";
        // Field names match regardless of case, '' inside text stands for one quote, and the
        // trailing blank is dropped before binding.
        QTest::newRow("text, quotes doubled, trailing blank") << "{sale.custid} = 'O''Neil '"
                                                              << "(s.CustID = ?)"
                                                              << "'O'Neil'";
        // A yes/no field standing alone tests for non-zero, so it needs no parameter.
        QTest::newRow("yes/no alone") << "not {Sale.Paid}"
                                      << "(NOT (s.Paid <> 0))"
                                      << "";
        // and binds tighter than or, and Yes becomes the parameter 1.
        QTest::newRow("precedence") << "{Sale.Paid} = yes or {Sale.ReceiptNo} = 1 and {Sale.Tax} <> 0"
                                    << "((s.Paid = ?) OR ((s.ReceiptNo = ?) AND (s.Tax <> ?)))"
                                    << "1,1,0";
        QTest::newRow("parentheses") << "({Sale.Paid}=TRUE or {Sale.ReceiptNo}=1) AND NOT {Barcode.Printed}"
                                     << "(((s.Paid = ?) OR (s.ReceiptNo = ?)) AND (NOT (b.Printed <> 0)))"
                                     << "1,1";
        QTest::newRow("two fields") << "{Sale.Tax} < {Sale.ReceiptTotal}"
                                    << "(s.Tax < s.ReceiptTotal)"
                                    << "";
    }

    void translates()
    {
        QFETCH(QString, formula);
        QFETCH(QString, sql);
        QFETCH(QString, params);
        const SqlCondition c = translateFormula(formula, fields());
        QCOMPARE(c.sql, sql);
        QCOMPARE(paramsText(c.params), params);
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("words");

        // Positions count from 1 and point at the offending piece: 59 characters come before the
        // second field's opening brace (18, 4, 14, 4, 14 and 5), so it sits at 60.
        QTest::newRow("unknown field") << "{Sale.ReceiptDate} in Date(2026,1,1) to Date(2026,1,2) and {Sale.Till}=1"
                                       << 60 << "names {Sale.Till} at position 60, a field this report does not have";
        QTest::newRow("no closing brace") << "{Sale.Paid=Yes" << 1 << "no closing }";
        QTest::newRow("no date") << "{Sale.ReceiptDate} = Date(2026,2,30)" << 22 << "Date(2026,2,30) is no date";
        QTest::newRow("missing to") << "{Sale.ReceiptDate} in Date(2026,1,1) Date(2026,1,2)" << 38 << "\"to\"";
        QTest::newRow("text for a date") << "{Sale.ReceiptDate} = '03/01/26'" << 22 << "Date(year, month, day)";
        QTest::newRow("unclosed paren") << "({Sale.Paid}=Yes" << 17 << "\")\" was expected";
        // When the text runs out, the position is one past its end: 14 characters, so 15.
        QTest::newRow("ends early") << "{Sale.Paid} = " << 15 << "ends too early";
        QTest::newRow("stray word") << "{Sale.Paid} = maybe" << 15 << "\"maybe\"";
        QTest::newRow("money is no text") << "{Sale.Tax} = 'a'" << 14 << "a number";
        QTest::newRow("order of yes/no") << "{Sale.Paid} < Yes" << 15 << "only compared with = or <>";
        QTest::newRow("no field") << "1 = 1" << 1 << "needs a field";
        QTest::newRow("bad character") << "{Sale.Paid} = Yes;" << 18 << "\";\"";
        QTest::newRow("not yes/no alone") << "{Sale.Tax}" << 1 << "needs a comparison";
        // 300 opening parentheses are refused at the 201st, so 200 levels pass.
        QTest::newRow("too deep") << QString(300, QLatin1Char('(')) << 201 << "nested too deeply";
    }

    void refuses()
    {
        QFETCH(QString, formula);
        QFETCH(int, position);
        QFETCH(QString, words);
        try {
            translateFormula(formula, fields());
            QFAIL("the formula was taken");
        } catch (const FormulaError& e) {
            QCOMPARE(e.position(), position);
            // The message must name the position in its text as well, not only carry it in
            // position().
            QVERIFY2(e.message().contains(words), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QString::number(position)), qPrintable(e.message()));
        }
    }

    // The engine itself says which rows a range takes: both end days, also a row whose date
    // carries a time, and nothing outside.
    void rangeTakesBothEndDays()
    {
        // A fresh store, so only these six sales exist; their receipt numbers follow the list, 1
        // to 6.
        TempStore store;
        Database& db = store.db();
        const QStringList days { "2026-02-28", "2026-03-01", "2026-03-15", "2026-03-31", "2026-03-31 18:30:00",
            "2026-04-01" };
        int receipt = 0;
        for (const QString& day : days)
            db.prepare("INSERT INTO Sale (ReceiptNo, ReceiptDate) VALUES (?, ?)").with(++receipt, day).run();

        const SqlCondition c
            = translateFormula(QStringLiteral("{Sale.ReceiptDate} in Date(2026,03,01) to Date (2026,03,31)"), fields());
        // group_concat joins the numbers of the rows taken; the expected 2,3,4,5 includes the row
        // with a time on the last day and leaves out the day on either side.
        const QByteArray sql = "SELECT group_concat(s.ReceiptNo) FROM Sale s WHERE " + c.sql.toUtf8();
        Statement st = db.prepare(sql.constData());
        bindAll(st, c.params);
        const auto row = st.one();
        QVERIFY(row);
        QCOMPARE(row->text(0), QStringLiteral("2,3,4,5"));
    }

    // Random text built from the language's own pieces: every input either translates or is
    // refused with a position inside it, never anything else.
    void randomFormulasNeverBreakTheParser()
    {
        static const QStringList pieces { "{Sale.ReceiptDate}", "{Sale.Paid}", "{Sale.ReceiptTotal}", "{Sale.CustID}",
            "{Nope.Field}", "{", "}", "(", ")", " in ", " to ", " and ", " or ", " not ", "=", "<>", "<", "<=", ">",
            ">=", "Date(2026,1,31)", "Date (", ",", "Yes", "No", "12.5", "-", "'x'", "\"y", "''", "7", " ", "Date", "é",
            "\t" };
        // A fixed seed makes the 20000 formulas the same on every run, so a failure can be
        // repeated.
        QRandomGenerator rng(20260301);
        const FieldMap f = fields();
        int taken = 0;
        for (int round = 0; round < 20000; ++round) {
            QString formula;
            // bounded excludes its upper bound, so each formula has 1 to 13 pieces.
            const int n = int(rng.bounded(1, 14));
            for (int i = 0; i < n; ++i)
                formula += pieces.at(int(rng.bounded(int(pieces.size()))));
            try {
                const SqlCondition c = translateFormula(formula, f);
                // A taken formula must carry one parameter per ? placeholder, or binding by
                // position would go wrong.
                QCOMPARE(qsizetype(c.sql.count(QLatin1Char('?'))), qsizetype(c.params.size()));
                ++taken;
            } catch (const FormulaError& e) {
                // A refusal may point one past the end, as when the formula stops early.
                QVERIFY2(e.position() >= 1 && e.position() <= formula.size() + 1, qPrintable(formula));
            }
        }
        // The pieces do make formulas now and then, so both roads were walked.
        QVERIFY(taken > 0);
    }
};

QTEST_GUILESS_MAIN(TestFormula)
#include "test_formula.moc"
