#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace varnel {

// How a column shows its value.
enum class CellFormat {
    Text,
    Money, // two decimals, right-aligned by default
    Date, // mm/dd/yy
    Whole, // a whole number
    Quantity, // a number without needless decimals
    YesNo, // "Yes" / "No"
    Rate, // a percentage, "8.25%"
    Ssn4, // the last four digits of a social security number, "***-**-1234"
    Cashier, // the user name of a register transaction number ("ADMIN-12" -> "ADMIN")
    Code39, // a barcode number without the asterisks it is stored between
};

enum class Align { Left, Right, Center };

struct ColumnDefinition {
    QString heading;
    QString field; // a column of the report's data
    int width = 10; // in characters; the columns share the page in proportion to their widths
    Align align = Align::Left;
    CellFormat format = CellFormat::Text;
    bool total = false; // summed in group and grand totals
};

struct GroupDefinition {
    QString field; // rows arrive ordered by it; a new value starts a group
    QString heading; // the group's heading line; {Field} stands for a field of the group's first row
    QString footer; // the label of the group's totals line, with {Field} as for the heading
};

// A bar chart above the table: one bar per value of label, the sum of value. Drawn only for a
// report run over a date range.
struct ChartDefinition {
    QString label;
    QString value;
    QString caption;
};

// A sheet of labels in place of a table.
struct LabelSheetDefinition {
    int columns = 3;
    int rows = 10;
};

// One report file: which data it reads and how the page shows it. The format is a few lines of
// text, one statement a line, described in the help page "Report files".
struct ReportDefinition {
    QString source; // the data the report reads, by name
    QString paper = QStringLiteral("Letter"); // Letter or A4
    bool landscape = false;
    int fontSize = 9; // points
    std::vector<ColumnDefinition> columns;
    std::optional<GroupDefinition> group;
    QString grandTotal; // the label of the grand totals line; empty for none
    std::optional<ChartDefinition> chart;
    std::optional<LabelSheetDefinition> labels;
};

// A definition that does not read. line counts from 1 (0 for the file as a whole).
class DefinitionError : public std::runtime_error {
public:
    DefinitionError(int line, const QString& message);
    int line() const { return m_line; }
    QString message() const { return QString::fromStdString(what()); }

private:
    int m_line;
};

// Reads a definition. Throws DefinitionError naming the line at fault.
ReportDefinition parseDefinition(const QString& text);

// Reads a definition file. Throws DefinitionError whose message names the file and the reason
// (missing, unreadable, or the line at fault).
ReportDefinition loadDefinition(const QString& path);

} // namespace varnel
