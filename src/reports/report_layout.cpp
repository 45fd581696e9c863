/*
 * Turns a stream of source rows into placed lines on pages and hands each one to a ReportSink:
 * column headings, rows, group headings, group totals and the grand total, each with its vertical
 * position. layReport builds a Layout, which maps every definition column to its source column
 * once and then takes rows one at a time. The first row starts the first page, a change of group
 * key closes one group and opens the next, and a line that would reach the footer area starts a
 * new page. formatCell and defaultFormat give the text of each value, and lineHeights derives
 * every distance from the font size. Progress is asked at each page start and, while pages are
 * counted, every 20000 rows; a false answer throws ReportCancelled.
 */
#include "reports/report_layout.h"

#include "core/dates.h"
#include "core/money.h"

#include <QRegularExpression>
#include <cmath>

namespace varnel {

QString formatCell(const QVariant& value, CellFormat format)
{
    // An invalid value prints as an empty cell in every format, so a missing value never shows as
    // 0 or "No".
    if (!value.isValid())
        return QString();
    switch (format) {
    case CellFormat::Text:
        if (value.typeId() == QMetaType::QDate)
            return typedDateText(value.toDate());
        return value.toString();
    case CellFormat::Money:
        // Money arrives as whole integer units read with toLongLong, so no rounding through double
        // happens here.
        return formatMoney2(Money::fromUnits(value.toLongLong()));
    case CellFormat::Date:
        return value.typeId() == QMetaType::QDate ? typedDateText(value.toDate()) : value.toString();
    case CellFormat::Whole:
        // llround rounds halves away from zero: 2.5 shows as 3 and -2.5 as -3.
        return QString::number(std::llround(value.toDouble()));
    case CellFormat::Quantity: {
        const double q = value.toDouble();
        // Whole quantities show without decimals and others with two: 3.0 shows "3" and 1.5 shows
        // "1.50".
        return QString::number(q, 'f', q == std::floor(q) ? 0 : 2);
    }
    case CellFormat::YesNo:
        return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case CellFormat::Rate:
        return moneyText(Money::fromUnits(value.toLongLong())) + QLatin1Char('%');
    case CellFormat::Ssn4: {
        // Only the last four characters are kept, and a shorter value keeps all of its characters.
        // An empty value stays empty rather than showing the mask alone.
        const QString digits = value.toString().right(4);
        return digits.isEmpty() ? QString() : QStringLiteral("***-**-") + digits;
    }
    case CellFormat::Cashier: {
        const QString t = value.toString();
        // Keeps the text before the last dash, so "ANN-2" shows "ANN". Text with no dash, or whose
        // only dash is its first character, stays whole.
        const qsizetype dash = t.lastIndexOf(QLatin1Char('-'));
        return dash > 0 ? t.left(dash) : t;
    }
    case CellFormat::Code39: {
        QString t = value.toString();
        t.remove(QLatin1Char('*'));
        return t;
    }
    }
    // Reached only for a format value outside the cases above.
    return value.toString();
}

CellFormat defaultFormat(FieldType type)
{
    switch (type) {
    case FieldType::Money:
        return CellFormat::Money;
    case FieldType::Date:
        return CellFormat::Date;
    case FieldType::Number:
        return CellFormat::Quantity;
    case FieldType::YesNo:
        return CellFormat::YesNo;
    case FieldType::Text:
        return CellFormat::Text;
    }
    return CellFormat::Text;
}

LineHeights lineHeights(int fontSize)
{
    const qreal row = fontSize * 1.5;
    // Example for font size 10: row 15, header 22.4 + 18.2 + 37.5 = 78.1, footer 30. The chart is
    // 170 whatever the font.
    return { row, (fontSize + 6) * 1.4 + (fontSize + 3) * 1.4 + row * 2.5, row * 2, 170 };
}

namespace {

// A running sum per total column: money exactly, quantities as numbers.
struct Totals {
    // Indexed by definition column. Money sums stay exact in qint64, and every other total column
    // adds up as double.
    std::vector<qint64> money;
    std::vector<double> number;
    explicit Totals(size_t n)
        : money(n)
        , number(n)
    {
    }
    void clear()
    {
        std::fill(money.begin(), money.end(), 0);
        std::fill(number.begin(), number.end(), 0.0);
    }
};

class Layout {
public:
    Layout(const ReportDefinition& def, const ReportSource& source, const std::vector<ChartBar>& chart, QSizeF page,
        int pageCount, ReportSink& sink, const ReportProgress& progress)
        : m_def(def)
        , m_source(source)
        , m_chart(chart)
        , m_page(page)
        , m_pageCount(pageCount)
        , m_sink(sink)
        , m_progress(progress)
        , m_h(lineHeights(def.fontSize))
        , m_group(def.columns.size())
        , m_grand(def.columns.size())
    {
        // m_index lets each row be read by position with no lookup by name. m_types keeps the
        // source type, which decides whether a total is money or number.
        for (const ColumnDefinition& c : def.columns) {
            const int i = source.columnIndex(c.field);
            m_index.push_back(i);
            m_types.push_back(source.columns[size_t(i)].type);
        }
        if (def.group)
            m_groupIndex = source.columnIndex(def.group->field);
        for (const ColumnDefinition& c : def.columns)
            m_headings << c.heading;
    }

    // The order matters: an empty report still gets its page, then the message, the last group's
    // total, the grand total and the final endPage. The return value is the count of pages
    // started.
    int run(const RowFeed& rows)
    {
        rows([this](const SourceRow& row) { take(row); });
        if (m_pageNo == 0)
            startPage(); // a report without rows still prints its page, saying so
        if (m_rows == 0)
            put(LineKind::GroupHeading, QStringList { QStringLiteral("Nothing was selected for this report.") });
        // The last group has no following key change to close it, so it is closed here.
        if (m_def.group && m_rows > 0)
            closeGroup();
        if (!m_def.grandTotal.isEmpty() && m_rows > 0) {
            // Reserves 1.5 rows: the half-row gap and the grand total line.
            room(m_h.row * 1.5);
            m_y += m_h.row * 0.5;
            put(LineKind::GrandTotal, totalCells(m_def.grandTotal, m_grand));
        }
        // Every started page is ended exactly once: newPage ends a page before starting the next,
        // and this call ends the last one.
        m_sink.endPage();
        return m_pageNo;
    }

private:
    void take(const SourceRow& row)
    {
        if (m_pageNo == 0)
            startPage();
        if (m_def.group) {
            const QVariant& key = row[size_t(m_groupIndex)];
            // The first row always opens a group, and later rows are compared with the previous
            // key only. Rows therefore have to arrive ordered by the group field, or a group
            // appears more than once.
            const bool changed = m_rows == 0 || !sameKey(key, m_groupKey);
            if (changed) {
                if (m_rows > 0)
                    closeGroup();
                m_groupKey = key;
                // The footer is expanded from the group's first row, because the row that closes
                // the group already belongs to the next one.
                m_groupFooter = expand(m_def.group->footer, row);
                // A heading is never left alone at the foot of a page.
                room(m_h.row * 2.5);
                // This half-row gap is part of the 2.5 rows reserved above, along with the heading
                // and its first row.
                m_y += m_h.row * 0.5;
                put(LineKind::GroupHeading, QStringList { expand(m_def.group->heading, row) });
            }
        }
        room(m_h.row);
        QStringList cells;
        // A counting sink gets empty cell lists, but each line still takes its height, so the page
        // breaks match the printout.
        const bool wantsCells = m_sink.wantsCells();
        if (wantsCells)
            cells.reserve(qsizetype(m_index.size()));
        for (size_t c = 0; c < m_index.size(); ++c) {
            const QVariant& v = row[size_t(m_index[c])];
            if (wantsCells)
                cells << formatCell(v, m_def.columns[c].format);
            // Invalid values and columns without a total add nothing.
            if (m_def.columns[c].total && v.isValid()) {
                if (m_types[c] == FieldType::Money) {
                    m_group.money[c] += v.toLongLong();
                    m_grand.money[c] += v.toLongLong();
                } else {
                    m_group.number[c] += v.toDouble();
                    m_grand.number[c] += v.toDouble();
                }
            }
        }
        put(LineKind::Row, cells);
        ++m_rows;
        // While pages are counted (m_pageCount 0), this keeps Cancel answered between page starts
        // on long reports.
        if (m_progress && m_pageCount == 0 && m_rows % 20000 == 0 && !m_progress(0, 0))
            throw ReportCancelled {};
    }

    static bool sameKey(const QVariant& a, const QVariant& b)
    {
        // Strings compare without case, so "north" and "North" share a group. Any other types use
        // QVariant equality.
        if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
            return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
        return a == b;
    }

    void closeGroup()
    {
        room(m_h.row);
        put(LineKind::GroupTotal, totalCells(m_groupFooter, m_group));
        // Only the group sums are reset, and the grand sums keep running.
        m_group.clear();
    }

    QStringList totalCells(const QString& label, const Totals& totals) const
    {
        QStringList cells;
        for (size_t c = 0; c < m_index.size(); ++c) {
            if (!m_def.columns[c].total) {
                cells << QString();
                continue;
            }
            // Money totals go back as qint64 so that formatCell reads them exactly.
            const QVariant v
                = m_types[c] == FieldType::Money ? QVariant::fromValue(totals.money[c]) : QVariant(totals.number[c]);
            cells << formatCell(v, m_def.columns[c].format);
        }
        // The label stands where the first column without a total would be.
        for (qsizetype c = 0; c < cells.size(); ++c) {
            if (!m_def.columns[size_t(c)].total) {
                cells[c] = label;
                break;
            }
        }
        return cells;
    }

    // "{Field}" in a heading stands for the field of the row, as its type shows it.
    QString expand(const QString& text, const SourceRow& row) const
    {
        static const QRegularExpression field(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
        QString out;
        qsizetype last = 0;
        auto it = field.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            out += text.mid(last, m.capturedStart() - last);
            const int i = m_source.columnIndex(m.captured(1));
            // An unknown field name stays in the text as written, braces included.
            if (i < 0) {
                out += m.captured(0);
            } else {
                const QString value = formatCell(row[size_t(i)], defaultFormat(m_source.columns[size_t(i)].type));
                out += value.isEmpty() ? QStringLiteral("(none)") : value;
            }
            last = m.capturedEnd();
        }
        return out + text.mid(last);
    }

    void room(qreal height)
    {
        // A line fits only if it ends above the footer area. With a page height of 720 and a
        // footer of 30, a 15-point row at y 680 fits, but at y 680.1 it moves to a new page.
        if (m_y + height > m_page.height() - m_h.footer)
            newPage();
    }

    void newPage()
    {
        m_sink.endPage();
        startPage();
    }

    void startPage()
    {
        ++m_pageNo;
        // Also while counting (total 0), so that a long report shows it is at work from the start.
        if (m_progress && !m_progress(m_pageCount > 0 ? m_pageNo - 1 : 0, m_pageCount))
            throw ReportCancelled {};
        m_sink.beginPage(m_pageNo, m_pageCount);
        m_y = m_h.header;
        // The chart appears only on page 1, only when the definition asks for one and there are
        // bars. It takes its height plus a one-row gap.
        if (m_pageNo == 1 && m_def.chart && !m_chart.empty()) {
            m_sink.chart(m_chart, m_def.chart->caption, QRectF(0, m_y, m_page.width(), m_h.chart));
            m_y += m_h.chart + m_h.row;
        }
        put(LineKind::Headings, m_headings);
        m_y += m_h.row * 0.3;
    }

    void put(LineKind kind, const QStringList& cells)
    {
        // y is the top of the line, and every kind of line advances by one row.
        m_sink.line(kind, m_y, cells);
        m_y += m_h.row;
    }

    const ReportDefinition& m_def;
    const ReportSource& m_source;
    const std::vector<ChartBar>& m_chart;
    QSizeF m_page;
    int m_pageCount;
    ReportSink& m_sink;
    const ReportProgress& m_progress;
    LineHeights m_h;
    std::vector<int> m_index;
    std::vector<FieldType> m_types;
    QStringList m_headings;
    int m_groupIndex = -1;
    QVariant m_groupKey;
    QString m_groupFooter;
    Totals m_group;
    Totals m_grand;
    int m_pageNo = 0;
    qint64 m_rows = 0;
    qreal m_y = 0;
};

} // namespace

// Each call gets a fresh Layout, so no page, group or total state carries over from a counting
// pass into the painting pass.
int layReport(const ReportDefinition& definition, const ReportSource& source, const RowFeed& rows,
    const std::vector<ChartBar>& chart, QSizeF page, int pageCount, ReportSink& sink, const ReportProgress& progress)
{
    Layout layout(definition, source, chart, page, pageCount, sink, progress);
    return layout.run(rows);
}

} // namespace varnel
