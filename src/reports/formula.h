#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <variant>
#include <vector>

namespace varnel {

// What a field of a report's data holds, which decides what it may be compared with and how a
// value is bound: money as ten-thousandths, dates as ISO text, yes/no as 0 and 1.
enum class FieldType { Text, Number, Money, Date, YesNo };

// The fields a selection formula may name, "{Table.Field}", each with the SQL expression that
// reads it in the report's query.
class FieldMap {
public:
    struct Column {
        QString sql;
        FieldType type;
    };
    void add(const QString& name, const QString& sql, FieldType type);
    // Looks a "Table.Field" name up without regard to case; null when the report has no such field.
    const Column* find(const QString& name) const;

private:
    std::map<QString, Column> m_columns; // by lower-case name
};

// A value bound to one parameter of a condition.
using SqlValue = std::variant<QString, std::int64_t, double>;

// A condition for a WHERE clause with "?" parameters, and the values in order. Empty when the
// formula was empty: every row is selected.
struct SqlCondition {
    QString sql;
    std::vector<SqlValue> params;
    bool isEmpty() const { return sql.isEmpty(); }
};

// A formula that does not read, or names a field the report does not have. position counts
// characters from 1; message() is the whole sentence a person is shown.
class FormulaError : public std::runtime_error {
public:
    FormulaError(int position, const QString& message);
    int position() const { return m_position; }
    QString message() const { return QString::fromStdString(what()); }

private:
    int m_position;
};

// Reads a selection formula and turns it into a parameterised SQL condition over the fields of
// the map. The language: field references {Table.Field}; numbers; quoted text ("..." or '...',
// a doubled quote stands for one); Yes, No, True, False; Date(y,m,d), with or without a blank
// before the parenthesis; comparisons = <> < <= > >=; "field in a to b" (both ends included);
// and, or, not, parentheses; a yes/no field alone is true when it holds yes. Words are read
// without regard to case. Throws FormulaError; nothing typed ever becomes SQL text.
SqlCondition translateFormula(const QString& formula, const FieldMap& fields);

} // namespace varnel
