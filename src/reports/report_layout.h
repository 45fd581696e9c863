#pragma once

#include "reports/report_definition.h"
#include "reports/report_sources.h"

#include <QDate>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <functional>
#include <vector>

namespace varnel {

// What every page of a report says at its top.
struct ReportHeader {
    QString company;
    QString title;
    QString range; // "03/01/26 - 03/31/26", or empty
    QDate printed;
};

enum class LineKind {
    Headings, // the column headings, at the top of each page
    Row,
    GroupHeading, // one cell: the group's heading text
    GroupTotal, // the label in the first cell, then the totals under their columns
    GrandTotal,
};

struct ChartBar {
    QString label;
    qint64 value = 0; // ten-thousandths
};

// Where the pages of a report go: the painter, or a test that reads what would be printed.
// Positions are in points from the top of the area inside the page margins.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void beginPage(int page, int pageCount) = 0;
    virtual void chart(const std::vector<ChartBar>& bars, const QString& caption, const QRectF& area) = 0;
    virtual void line(LineKind kind, qreal y, const QStringList& cells) = 0;
    virtual void endPage() = 0;
    // False for a sink that only counts pages: the rows' cells are then not formatted.
    virtual bool wantsCells() const { return true; }
};

// Told the pages done (and the total, 0 while it is not known yet); false stops the work.
using ReportProgress = std::function<bool(int done, int total)>;

// The person stopped the report; nothing was kept.
struct ReportCancelled { };

// Streams rows into a source's visitor.
using RowFeed = std::function<void(const std::function<void(const SourceRow&)>&)>;

// The text of a value in a format.
QString formatCell(const QVariant& value, CellFormat format);
// The format a field's type shows in when a definition does not say.
CellFormat defaultFormat(FieldType type);

// Lays a report out on pages of the given size (points, inside the margins) and hands each line
// to the sink. pageCount is the total to print in the footers (0 while counting). Rows stream
// through one at a time, so memory stays the same however many there are. Returns the pages.
int layReport(const ReportDefinition& definition, const ReportSource& source, const RowFeed& rows,
    const std::vector<ChartBar>& chart, QSizeF page, int pageCount, ReportSink& sink,
    const ReportProgress& progress = {});

// The heights the layout works with, in points, for a definition's font.
struct LineHeights {
    qreal row;
    qreal header; // the page header above the headings
    qreal footer;
    qreal chart;
};
LineHeights lineHeights(int fontSize);

} // namespace varnel
