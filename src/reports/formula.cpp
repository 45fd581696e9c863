/*
 * Turns a report's selection formula into a SQL condition with "?" parameters, in three passes.
 * tokenize splits the text into tokens that each carry a 1-based position. Parser builds a tree by
 * recursive descent, with or binding loosest, then and, then not and parentheses, then single
 * comparisons. Translator walks the tree, looks each field up in the FieldMap, and writes
 * placeholders while pushing the literals into params in the same order. Every mistake ends as a
 * FormulaError that carries the position of the token at fault.
 */
#include "reports/formula.h"

#include "core/money.h"
#include "reports/reports_text.h"

#include <QDate>
#include <QRegularExpression>
#include <memory>

namespace varnel {

void FieldMap::add(const QString& name, const QString& sql, FieldType type)
{
    // The key is lower-cased but not trimmed, and a name added twice keeps only the last column.
    m_columns[name.toLower()] = Column { sql, type };
}

const FieldMap::Column* FieldMap::find(const QString& name) const
{
    // Trimming here lets "{ Sale.ReceiptDate }" find the column added as "Sale.ReceiptDate",
    // because the tokenizer keeps the blanks inside the braces.
    const auto it = m_columns.find(name.trimmed().toLower());
    return it == m_columns.end() ? nullptr : &it->second;
}

FormulaError::FormulaError(int position, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_position(position)
{
}

namespace {

// ---- Tokens ----------------------------------------------------------------------------

enum class Tok { Field, Number, Text, Word, LParen, RParen, Comma, Op, Minus, End };

struct Token {
    Tok kind;
    QString text; // field name, number digits, text value, word, operator
    int pos; // 1-based
};

// Every syntax error goes through here, so its message always carries the position through
// reportsText::formulaError.
[[noreturn]] void fail(int pos, const QString& what)
{
    throw FormulaError(pos, reportsText::formulaError(pos, what));
}

// Spaces only separate tokens. The End token closes the list at position n+1, so peek in the
// parser always has a token to look at, and "the formula ends too early" points just past the
// text.
std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        const int pos = int(i) + 1;
        if (c.isSpace()) {
            ++i;
        } else if (c == u'{') {
            // Everything up to the next "}" is the field name, taken as it stands, including any
            // blanks.
            const qsizetype close = s.indexOf(u'}', i + 1);
            if (close < 0)
                fail(pos, QStringLiteral("a field reference has no closing }"));
            out.push_back({ Tok::Field, s.mid(i + 1, close - i - 1), pos });
            i = close + 1;
        } else if (c == u'"' || c == u'\'') {
            QString value;
            qsizetype j = i + 1;
            // Only the quote that opened the text can close it, and the other kind is plain text.
            // When that quote is doubled it stands for one, so 'it''s' reads as it's.
            for (;;) {
                if (j >= n)
                    fail(pos, QStringLiteral("a quoted text has no closing quote"));
                if (s.at(j) == c) {
                    if (j + 1 < n && s.at(j + 1) == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                value += s.at(j++);
            }
            out.push_back({ Tok::Text, value, pos });
            i = j + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s.at(i + 1).isDigit())) {
            qsizetype j = i;
            bool point = false;
            while (j < n && (s.at(j).isDigit() || (s.at(j) == u'.' && !point))) {
                point = point || s.at(j) == u'.';
                ++j;
            }
            out.push_back({ Tok::Number, s.mid(i, j - i), pos });
            i = j;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == u'_'))
                ++j;
            out.push_back({ Tok::Word, s.mid(i, j - i).toLower(), pos });
            i = j;
        } else if (c == u'(') {
            out.push_back({ Tok::LParen, QStringLiteral("("), pos });
            ++i;
        } else if (c == u')') {
            out.push_back({ Tok::RParen, QStringLiteral(")"), pos });
            ++i;
        } else if (c == u',') {
            out.push_back({ Tok::Comma, QStringLiteral(","), pos });
            ++i;
        } else if (c == u'-') {
            out.push_back({ Tok::Minus, QStringLiteral("-"), pos });
            ++i;
        } else if (c == u'=' || c == u'<' || c == u'>') {
            QString op(c);
            if (i + 1 < n && c != u'=' && (s.at(i + 1) == u'=' || (c == u'<' && s.at(i + 1) == u'>')))
                op += s.at(i + 1);
            out.push_back({ Tok::Op, op, pos });
            i += op.size();
        } else {
            fail(pos, QStringLiteral("the character \"%1\" has no meaning here").arg(c));
        }
    }
    out.push_back({ Tok::End, QString(), int(n) + 1 });
    return out;
}

// ---- Syntax tree -----------------------------------------------------------------------

struct Operand {
    // Which fields matter depends on kind: text for Field, Number and Text, flag for Flag, and
    // date for Date. pos is where the operand began, for messages.
    enum Kind { Field, Number, Text, Flag, Date } kind;
    QString text; // field name, number digits (with sign), text
    bool flag = false;
    QDate date;
    int pos = 0;
};

// The tree owns its subtrees. A Compare or Range node leaves left and right empty, and a Truth
// node uses only a.
struct Node {
    enum Kind { Or, And, Not, Compare, Range, Truth } kind;
    std::unique_ptr<Node> left, right; // Or, And; Not uses left
    QString op; // Compare
    Operand a, b, c; // Compare: a op b; Range: a in b to c; Truth: a
};

// Nesting deeper than this is no formula anyone writes, and would only exhaust the stack.
constexpr int MaxDepth = 200;
// Selections of any report fit many times over; a longer text is a mistake, not a formula.
constexpr int MaxLength = 4000;

// Consumes the token list front to back; m_i never passes the End token because no rule takes End.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens)
        : m_t(std::move(tokens))
    {
    }

    std::unique_ptr<Node> parseAll()
    {
        // After a complete expression only End may follow, so "{A}=1 {B}=2" fails at the second
        // field.
        auto node = parseOr();
        if (peek().kind != Tok::End)
            fail(peek().pos, QStringLiteral("\"%1\" was not expected here").arg(peek().text));
        return node;
    }

private:
    const Token& peek() const { return m_t[m_i]; }
    const Token& take() { return m_t[m_i++]; }
    bool isWord(const char* w) const { return peek().kind == Tok::Word && peek().text == QLatin1String(w); }
    void expect(Tok kind, const char* what)
    {
        if (peek().kind != kind)
            fail(peek().pos, QStringLiteral("%1 was expected").arg(QLatin1String(what)));
        take();
    }

    // Counts nesting while a parseNot call is open. That covers every "not" and every parenthesis,
    // so the stack depth stays bounded by MaxDepth.
    struct Deeper {
        explicit Deeper(Parser& p, int pos)
            : m_p(p)
        {
            if (++m_p.m_depth > MaxDepth)
                fail(pos, QStringLiteral("the formula is nested too deeply"));
        }
        ~Deeper() { --m_p.m_depth; }
        Parser& m_p;
    };

    // Loops rather than recursing, so a chain of ors builds a left-leaning tree: a or b or c
    // becomes (a or b) or c.
    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        while (isWord("or")) {
            take();
            auto node = std::make_unique<Node>();
            node->kind = Node::Or;
            node->left = std::move(left);
            node->right = parseAnd();
            left = std::move(node);
        }
        return left;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        while (isWord("and")) {
            take();
            auto node = std::make_unique<Node>();
            node->kind = Node::And;
            node->left = std::move(left);
            node->right = parseNot();
            left = std::move(node);
        }
        return left;
    }

    // Because not takes only the next not, parenthesis or comparison, "not {A}=1 and {B}=2" means
    // (not {A}=1) and {B}=2.
    std::unique_ptr<Node> parseNot()
    {
        const Deeper guard(*this, peek().pos);
        if (isWord("not")) {
            take();
            auto node = std::make_unique<Node>();
            node->kind = Node::Not;
            node->left = parseNot();
            return node;
        }
        if (peek().kind == Tok::LParen) {
            take();
            // Parentheses restart at the loosest level, so anything can be grouped inside them.
            auto inner = parseOr();
            expect(Tok::RParen, "\")\"");
            return inner;
        }
        return parseComparison();
    }

    // After the first operand, an operator makes a comparison and "in" makes a range. Anything
    // else leaves a Truth node with the operand alone, which Translator accepts only for a yes/no
    // field.
    std::unique_ptr<Node> parseComparison()
    {
        auto node = std::make_unique<Node>();
        node->a = parseOperand();
        if (peek().kind == Tok::Op) {
            node->kind = Node::Compare;
            node->op = take().text;
            node->b = parseOperand();
        } else if (isWord("in")) {
            take();
            node->kind = Node::Range;
            node->b = parseOperand();
            if (!isWord("to"))
                fail(peek().pos, QStringLiteral("\"to\" was expected after the start of the range"));
            take();
            node->c = parseOperand();
        } else {
            node->kind = Node::Truth;
        }
        return node;
    }

    Operand parseOperand()
    {
        const Token& t = peek();
        Operand o;
        o.pos = t.pos;
        switch (t.kind) {
        case Tok::Field:
            o.kind = Operand::Field;
            o.text = take().text;
            return o;
        case Tok::Text:
            o.kind = Operand::Text;
            o.text = take().text;
            return o;
        case Tok::Number:
            o.kind = Operand::Number;
            o.text = take().text;
            return o;
        case Tok::Minus:
            take();
            if (peek().kind != Tok::Number)
                fail(peek().pos, QStringLiteral("a number was expected after \"-\""));
            o.kind = Operand::Number;
            o.text = QLatin1Char('-') + take().text;
            return o;
        // Yes and True give true, No and False give false, and any case is accepted since words
        // arrive lower-cased.
        case Tok::Word:
            if (t.text == QLatin1String("yes") || t.text == QLatin1String("true") || t.text == QLatin1String("no")
                || t.text == QLatin1String("false")) {
                o.kind = Operand::Flag;
                o.flag = t.text == QLatin1String("yes") || t.text == QLatin1String("true");
                take();
                return o;
            }
            // Spaces are dropped by the tokenizer, so "Date (" and "Date(" read alike.
            if (t.text == QLatin1String("date")) {
                take();
                o.kind = Operand::Date;
                o.date = parseDateArguments(o.pos);
                return o;
            }
            // fail never returns, so no case falls through to the next.
            fail(t.pos, QStringLiteral("the word \"%1\" has no meaning here").arg(t.text));
        case Tok::End:
            fail(t.pos, QStringLiteral("the formula ends too early"));
        default:
            fail(t.pos, QStringLiteral("\"%1\" was not expected here").arg(t.text));
        }
    }

    // Each part must be a Number token with no point and at most four digits, which keeps toInt in
    // range. A negative part is refused because "-" is a separate token. QDate rejects a month or
    // day out of range, such as a 30 February, and a year below 100 is refused as well.
    QDate parseDateArguments(int datePos)
    {
        expect(Tok::LParen, "\"(\" after Date");
        int parts[3] = {};
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                expect(Tok::Comma, "\",\" between the year, month and day");
            const Token& t = peek();
            if (t.kind != Tok::Number || t.text.contains(u'.') || t.text.size() > 4)
                fail(t.pos, QStringLiteral("a whole number was expected in Date(year, month, day)"));
            parts[i] = take().text.toInt();
        }
        expect(Tok::RParen, "\")\" after the day");
        const QDate d(parts[0], parts[1], parts[2]);
        if (!d.isValid() || parts[0] < 100)
            fail(datePos, QStringLiteral("Date(%1,%2,%3) is no date").arg(parts[0]).arg(parts[1]).arg(parts[2]));
        return d;
    }

    std::vector<Token> m_t;
    size_t m_i = 0;
    int m_depth = 0;
};

// ---- Translation -----------------------------------------------------------------------

class Translator {
public:
    explicit Translator(const FieldMap& fields)
        : m_fields(fields)
    {
    }

    // Returns SQL for the subtree, with every and, or and not in parentheses so that precedence
    // survives in the SQL.
    QString node(const Node& n)
    {
        switch (n.kind) {
        case Node::Or:
        case Node::And: {
            // Left before right: the parameters are bound in the order the text names them,
            // and the order in which function arguments are worked out is not fixed.
            const QString left = node(*n.left);
            const QString right = node(*n.right);
            return (n.kind == Node::Or ? QStringLiteral("(%1 OR %2)") : QStringLiteral("(%1 AND %2)")).arg(left, right);
        }
        case Node::Not:
            return QStringLiteral("(NOT %1)").arg(node(*n.left));
        case Node::Truth:
            return truth(n.a);
        case Node::Compare:
            return compare(n);
        case Node::Range:
            return range(n);
        }
        return QString();
    }

    // One value for each "?" in the returned SQL, in the order the placeholders appear.
    std::vector<SqlValue> params;

private:
    // An unknown name throws its own message through formulaUnknownField, not through fail.
    const FieldMap::Column& field(const Operand& o)
    {
        const FieldMap::Column* column = m_fields.find(o.text);
        if (!column)
            throw FormulaError(o.pos, reportsText::formulaUnknownField(o.pos, o.text));
        return *column;
    }

    // A yes/no field standing alone becomes "(col <> 0)", to match the 1 and 0 that bindLiteral
    // binds.
    QString truth(const Operand& o)
    {
        if (o.kind != Operand::Field)
            fail(o.pos, QStringLiteral("a comparison was expected"));
        const auto& column = field(o);
        if (column.type != FieldType::YesNo)
            fail(o.pos, QStringLiteral("{%1} is not a yes/no field and needs a comparison").arg(o.text));
        return QStringLiteral("(%1 <> 0)").arg(column.sql);
    }

    static QString typeName(FieldType type)
    {
        switch (type) {
        case FieldType::Text:
            return QStringLiteral("text in quotes");
        case FieldType::Number:
        case FieldType::Money:
            return QStringLiteral("a number");
        case FieldType::Date:
            return QStringLiteral("Date(year, month, day)");
        case FieldType::YesNo:
            return QStringLiteral("Yes or No");
        }
        return QString();
    }

    // Binds a literal as the type of the field it is compared with.
    void bindLiteral(const Operand& o, FieldType type, const QString& fieldName)
    {
        const auto wrong
            = [&] { fail(o.pos, QStringLiteral("{%1} is compared with %2").arg(fieldName, typeName(type))); };
        switch (type) {
        case FieldType::Text:
            if (o.kind != Operand::Text)
                wrong();
            // Keys are stored without trailing blanks; a key typed with one still matches.
            params.emplace_back(o.text.endsWith(u' ') ? QString(o.text).remove(QRegularExpression(" +$")) : o.text);
            return;
        case FieldType::Money: {
            if (o.kind != Operand::Number)
                wrong();
            // moneyFromText decides what counts as an amount, and the value is bound as its
            // integer units.
            const auto m = moneyFromText(o.text);
            if (!m)
                fail(o.pos, QStringLiteral("%1 is no amount").arg(o.text));
            params.emplace_back(m->units());
            return;
        }
        case FieldType::Number: {
            if (o.kind != Operand::Number)
                wrong();
            bool ok = false;
            // A number without a point binds as a 64-bit integer. One that has a point, or is too
            // large for 64 bits, falls back to a double.
            if (!o.text.contains(u'.')) {
                const qint64 whole = o.text.toLongLong(&ok);
                if (ok) {
                    params.emplace_back(std::int64_t(whole));
                    return;
                }
            }
            const double value = o.text.toDouble(&ok);
            if (!ok)
                fail(o.pos, QStringLiteral("%1 is no number").arg(o.text));
            params.emplace_back(value);
            return;
        }
        case FieldType::YesNo:
            if (o.kind != Operand::Flag)
                wrong();
            params.emplace_back(std::int64_t(o.flag ? 1 : 0));
            return;
        case FieldType::Date:
            if (o.kind != Operand::Date)
                wrong();
            params.emplace_back(o.date.toString(Qt::ISODate));
            return;
        }
    }

    // A date column may keep a time after the day, so a day is the span from its start to
    // the start of the next one.
    QString dateCompare(const QString& sql, const QString& op, const QDate& day)
    {
        const auto bindDay = [&](const QDate& d) { params.emplace_back(d.toString(Qt::ISODate)); };
        if (op == QLatin1String("=") || op == QLatin1String("<>")) {
            bindDay(day);
            bindDay(day.addDays(1));
            const QString within = QStringLiteral("(%1 >= ? AND %1 < ?)").arg(sql);
            return op == QLatin1String("=") ? within : QStringLiteral("(NOT %1)").arg(within);
        }
        if (op == QLatin1String("<") || op == QLatin1String(">=")) {
            bindDay(day);
            return QStringLiteral("(%1 %2 ?)").arg(sql, op);
        }
        // <= d is < d+1, and > d is >= d+1
        bindDay(day.addDays(1));
        return QStringLiteral("(%1 %2 ?)")
            .arg(sql, op == QLatin1String("<=") ? QStringLiteral("<") : QStringLiteral(">="));
    }

    // Mirrors an operator for swapped sides, so 5 < {X} is read as {X} > 5. "=" and "<>" stay as
    // they are.
    static QString flipped(const QString& op)
    {
        if (op == QLatin1String("<"))
            return QStringLiteral(">");
        if (op == QLatin1String(">"))
            return QStringLiteral("<");
        if (op == QLatin1String("<="))
            return QStringLiteral(">=");
        if (op == QLatin1String(">="))
            return QStringLiteral("<=");
        return op;
    }

    QString compare(const Node& n)
    {
        Operand a = n.a;
        Operand b = n.b;
        QString op = n.op;
        if (op != QLatin1String("=") && op != QLatin1String("<>") && op != QLatin1String("<")
            && op != QLatin1String("<=") && op != QLatin1String(">") && op != QLatin1String(">="))
            fail(a.pos, QStringLiteral("\"%1\" is no comparison").arg(op));
        // A literal on the left is moved to the right, so every later step can treat a as the
        // field.
        if (a.kind != Operand::Field && b.kind == Operand::Field) {
            std::swap(a, b);
            op = flipped(op);
        }
        if (a.kind != Operand::Field)
            fail(a.pos, QStringLiteral("a comparison needs a field on one side"));
        const auto& left = field(a);
        // Two fields are compared directly in SQL with no parameter. Their types must match,
        // except that Number and Money mix, and two dates compare as stored, without the day
        // spans.
        if (b.kind == Operand::Field) {
            const auto& right = field(b);
            const bool numeric = (left.type == FieldType::Number || left.type == FieldType::Money)
                && (right.type == FieldType::Number || right.type == FieldType::Money);
            if (left.type != right.type && !numeric)
                fail(b.pos, QStringLiteral("{%1} and {%2} hold different kinds of values").arg(a.text, b.text));
            return QStringLiteral("(%1 %2 %3)").arg(left.sql, op, right.sql);
        }
        if (left.type == FieldType::YesNo && op != QLatin1String("=") && op != QLatin1String("<>"))
            fail(b.pos, QStringLiteral("a yes/no field is only compared with = or <>"));
        // bindLiteral is called only to check that the literal really is a Date. Its value is
        // popped at once because dateCompare binds its own one or two days.
        if (left.type == FieldType::Date) {
            bindLiteral(b, FieldType::Date, a.text);
            params.pop_back();
            return dateCompare(left.sql, op, b.date);
        }
        bindLiteral(b, left.type, a.text);
        return QStringLiteral("(%1 %2 ?)").arg(left.sql, op);
    }

    // The field comes first and both ends are bound in text order, start then end. Outside dates,
    // both ends are included with >= and <=.
    QString range(const Node& n)
    {
        if (n.a.kind != Operand::Field)
            fail(n.a.pos, QStringLiteral("\"in ... to ...\" needs a field before it"));
        const auto& column = field(n.a);
        if (column.type == FieldType::YesNo)
            fail(n.a.pos, QStringLiteral("a yes/no field has no range"));
        // For dates the end value is replaced with the following day under "<". A range ending on
        // some day therefore still takes rows with a time later on that day.
        if (column.type == FieldType::Date) {
            bindLiteral(n.b, FieldType::Date, n.a.text);
            bindLiteral(n.c, FieldType::Date, n.a.text);
            // Both days are included, the last one to its end.
            params.back() = n.c.date.addDays(1).toString(Qt::ISODate);
            return QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column.sql);
        }
        bindLiteral(n.b, column.type, n.a.text);
        bindLiteral(n.c, column.type, n.a.text);
        return QStringLiteral("(%1 >= ? AND %1 <= ?)").arg(column.sql);
    }

    const FieldMap& m_fields;
};

} // namespace

// A blank formula gives an empty condition that selects every row. The length is checked before
// tokenizing, and its error points one past the limit.
SqlCondition translateFormula(const QString& formula, const FieldMap& fields)
{
    SqlCondition out;
    if (formula.trimmed().isEmpty())
        return out;
    if (formula.size() > MaxLength)
        throw FormulaError(MaxLength + 1,
            reportsText::formulaError(
                MaxLength + 1, QStringLiteral("the formula is longer than %1 characters").arg(MaxLength)));
    // The whole text is parsed before anything is translated, so a syntax error is reported before
    // an unknown field.
    Parser parser(tokenize(formula));
    const auto tree = parser.parseAll();
    Translator translator(fields);
    out.sql = translator.node(*tree);
    out.params = std::move(translator.params);
    return out;
}

} // namespace varnel
