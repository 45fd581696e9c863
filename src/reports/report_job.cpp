/*
 * Turns a report request into printed or PDF pages. ReportJob's constructor does all the checking:
 * it loads the definition from the store directory, finds its data source, checks the definition's
 * fields against that source and translates the selection formula, throwing ReportError on any
 * failure. A table report is laid out twice by layReport: first into a NullSink to count the
 * pages, then into the real sink with that count, while RowReplay keeps the first pass's rows when
 * there are few. A label report reads its rows once, in the constructor, and places one label per
 * slot and one sheet per page. PaintSink draws each line on a painter scaled to points, and
 * writePdf runs paint into a file that is saved only on success.
 */
#include "reports/report_job.h"

#include "core/dates.h"
#include "data/database.h"
#include "data/store.h"
#include "reports/reports_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace varnel {

namespace {

// In points, 72 to the inch. paint sets the same margin on the device, and pageArea subtracts it
// from both sides.
constexpr qreal Margin = 36; // half an inch round a report's page

QPageSize pageSize(const ReportDefinition& def)
{
    return QPageSize(def.paper == QLatin1String("A4") ? QPageSize::A4 : QPageSize::Letter);
}

QSizeF paperPoints(const ReportDefinition& def)
{
    const QSizeF size = pageSize(def).size(QPageSize::Point);
    // A label sheet stays upright whatever the definition says; paint also sets portrait for
    // labels.
    return def.landscape && !def.labels ? size.transposed() : size;
}

QFont reportFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Pixel sizes are in the painter's units, which paint scales to points, so the number given is
    // in points.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Counts pages without drawing.
class NullSink : public ReportSink {
public:
    void beginPage(int, int) override { }
    void chart(const std::vector<ChartBar>&, const QString&, const QRectF&) override { }
    void line(LineKind, qreal, const QStringList&) override { }
    void endPage() override { }
    // Tells the layout that this sink needs no cell texts.
    bool wantsCells() const override { return false; }
};

// Draws the lines with a painter whose units are points.
class PaintSink : public ReportSink {
public:
    PaintSink(QPainter& painter, QPagedPaintDevice& device, const ReportDefinition& def, const ReportHeader& header,
        QSizeF area)
        : m_painter(painter)
        , m_device(device)
        , m_def(def)
        , m_header(header)
        , m_area(area)
        , m_font(reportFont(def.fontSize))
        , m_bold(reportFont(def.fontSize, true))
        , m_metrics(m_font)
        , m_boldMetrics(m_bold)
        , m_h(lineHeights(def.fontSize))
        , m_baseline((m_h.row - m_metrics.height()) / 2 + m_metrics.ascent())
    {
        // The columns split the area in proportion to their widths: widths 10, 20 and 10 on a
        // 540-point area give 135, 270 and 135 points. max(units, 1) keeps a definition with no
        // columns from dividing by zero.
        int units = 0;
        for (const ColumnDefinition& c : def.columns)
            units += c.width;
        qreal x = 0;
        for (const ColumnDefinition& c : def.columns) {
            const qreal w = area.width() * c.width / std::max(units, 1);
            m_columns.push_back(QRectF(x, 0, w, m_h.row));
            x += w;
        }
    }

    void beginPage(int page, int pageCount) override
    {
        // Page 1 is open as soon as the painter has begun; each later page asks the device for a
        // new one.
        if (page > 1 && !m_device.newPage())
            throw ReportError(QStringLiteral("A new page could not be started."));
        QPainter& p = m_painter;
        const qreal big = (m_def.fontSize + 6) * 1.4;
        const qreal mid = (m_def.fontSize + 3) * 1.4;
        p.setFont(reportFont(m_def.fontSize + 6, true));
        p.drawText(QRectF(0, 0, m_area.width(), big), Qt::AlignLeft | Qt::AlignVCenter, m_header.company);
        p.setFont(reportFont(m_def.fontSize + 3, true));
        p.drawText(QRectF(0, big, m_area.width(), mid), Qt::AlignLeft | Qt::AlignVCenter, m_header.title);
        p.setFont(m_font);
        const QRectF third(0, big + mid, m_area.width(), m_h.row);
        if (!m_header.range.isEmpty())
            p.drawText(third, Qt::AlignLeft | Qt::AlignVCenter, m_header.range);
        p.drawText(third, Qt::AlignRight | Qt::AlignVCenter,
            QStringLiteral("Printed %1").arg(typedDateText(m_header.printed)));
        p.drawLine(QPointF(0, big + mid + m_h.row * 1.3), QPointF(m_area.width(), big + mid + m_h.row * 1.3));
        // The footer takes the area's last row; with no known page count, only the page number is
        // shown.
        p.drawText(QRectF(0, m_area.height() - m_h.row, m_area.width(), m_h.row), Qt::AlignCenter,
            pageCount > 0 ? QStringLiteral("Page %1 of %2").arg(page).arg(pageCount)
                          : QStringLiteral("Page %1").arg(page));
    }

    void chart(const std::vector<ChartBar>& bars, const QString& caption, const QRectF& area) override
    {
        QPainter& p = m_painter;
        p.save();
        p.setFont(m_bold);
        p.drawText(QRectF(area.left(), area.top(), area.width(), m_h.row), Qt::AlignLeft, caption);
        // Starts at 1 so that all-zero or negative sums still give a non-zero divisor when the
        // bars are scaled.
        qint64 top = 1;
        for (const ChartBar& b : bars)
            top = std::max(top, b.value);
        // The left axis is kept as wide as the text 000000.00, plus a gap, so the top value's
        // label fits before the plot.
        const qreal axisLeft = area.left() + m_metrics.horizontalAdvance(QStringLiteral("000000.00")) + 4;
        const QRectF plot(axisLeft, area.top() + m_h.row * 1.5, area.right() - axisLeft, area.height() - m_h.row * 3);
        p.setFont(m_font);
        p.drawLine(plot.bottomLeft(), plot.bottomRight());
        p.drawLine(plot.bottomLeft(), plot.topLeft());
        p.drawText(QRectF(area.left(), plot.top() - m_h.row / 2, axisLeft - area.left() - 4, m_h.row),
            Qt::AlignRight | Qt::AlignVCenter, formatCell(QVariant::fromValue(top), CellFormat::Money));
        p.drawText(QRectF(area.left(), plot.bottom() - m_h.row / 2, axisLeft - area.left() - 4, m_h.row),
            Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0.00"));
        const qreal slot = plot.width() / qreal(bars.size());
        // Every label that fits is written; the others are left out evenly.
        const qreal labelWidth = m_metrics.horizontalAdvance(QStringLiteral("00/00/00")) + 6;
        // For example, a 40-point label over 15-point slots gives ceil(2.67) = 3, so every third
        // bar is labelled.
        const int every = std::max(1, int(std::ceil(labelWidth / slot)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 90, 140));
        for (size_t i = 0; i < bars.size(); ++i) {
            // Bars are scaled against the largest sum; a zero or negative sum draws no bar.
            const qreal h = bars[i].value <= 0 ? 0 : plot.height() * qreal(bars[i].value) / qreal(top);
            // Each bar fills the middle 70% of its slot.
            p.drawRect(QRectF(plot.left() + i * slot + slot * 0.15, plot.bottom() - h, slot * 0.7, h));
        }
        p.setPen(Qt::black);
        for (size_t i = 0; i < bars.size(); i += size_t(every))
            p.drawText(
                QRectF(plot.left() + i * slot + slot / 2 - labelWidth / 2, plot.bottom() + 2, labelWidth, m_h.row),
                Qt::AlignHCenter | Qt::AlignTop, bars[i].label);
        p.restore();
    }

    void line(LineKind kind, qreal y, const QStringList& cells) override
    {
        QPainter& p = m_painter;
        const bool bold = kind != LineKind::Row;
        p.setFont(bold ? m_bold : m_font);
        const QFontMetricsF& metrics = bold ? m_boldMetrics : m_metrics;
        // A group heading is the first cell written across the whole width, cut short with an
        // ellipsis if it is too long.
        if (kind == LineKind::GroupHeading) {
            p.drawText(QRectF(0, y, m_area.width(), m_h.row), Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(cells.value(0), Qt::ElideRight, m_area.width()));
            return;
        }
        if (kind == LineKind::GroupTotal || kind == LineKind::GrandTotal) {
            // A totals line puts a short rule over each totalled column, half a point below the
            // line's top.
            for (size_t c = 0; c < m_columns.size(); ++c) {
                if (m_def.columns[c].total)
                    p.drawLine(QPointF(m_columns[c].left() + 3, y + 0.5), QPointF(m_columns[c].right() - 3, y + 0.5));
            }
        }
        // Cells beyond the defined columns are not drawn, and missing cells leave their columns
        // blank.
        for (size_t c = 0; c < m_columns.size() && c < size_t(cells.size()); ++c) {
            const QString& text = cells.at(qsizetype(c));
            if (text.isEmpty())
                continue;
            const QRectF cell = m_columns[c].translated(0, y).adjusted(3, 0, -3, 0);
            Qt::Alignment align = Qt::AlignVCenter;
            switch (m_def.columns[c].align) {
            case Align::Left:
                align |= Qt::AlignLeft;
                break;
            case Align::Right:
                align |= Qt::AlignRight;
                break;
            case Align::Center:
                align |= Qt::AlignHCenter;
                break;
            }
            // A totals label runs on over the columns to its right that have nothing to show.
            QRectF box = cell;
            // For example, if a totals line has Total in column 0 and columns 1 and 2 are empty,
            // the label's box stretches to the right edge of column 2 and is left-aligned.
            if ((kind == LineKind::GroupTotal || kind == LineKind::GrandTotal) && !m_def.columns[c].total) {
                size_t last = c;
                while (last + 1 < m_columns.size() && cells.value(qsizetype(last + 1)).isEmpty())
                    ++last;
                box.setRight(m_columns[last].right() - 3);
                align = Qt::AlignVCenter | Qt::AlignLeft;
            }
            // Placed by hand rather than laid out in a rectangle: a big report draws a million
            // cells, and the text engine's layout pass is most of what each would cost.
            qreal width = widthOf(text, bold);
            QString shown = text;
            // Only text too wide for its box is elided, and the shortened text is measured again
            // so right and centred alignment use its real width.
            if (width > box.width()) {
                shown = metrics.elidedText(text, Qt::ElideRight, box.width());
                width = metrics.horizontalAdvance(shown);
            }
            qreal x = box.left();
            // Alignment is worked out here from the measured width, since the text is drawn at a
            // point rather than in a box.
            if (align & Qt::AlignRight)
                x = box.right() - width;
            else if (align & Qt::AlignHCenter)
                x = box.left() + (box.width() - width) / 2;
            p.drawText(QPointF(x, y + m_baseline), shown);
        }
        // The headings row is underlined across the full width.
        if (kind == LineKind::Headings)
            p.drawLine(QPointF(0, y + m_h.row), QPointF(m_area.width(), y + m_h.row));
    }

    void endPage() override { }

private:
    // The width of a cell's text. A report repeats most of its texts (dates, pay types, names,
    // round amounts) row after row, and measuring lays the text out as drawing it does: a
    // remembered width spares one of the two layouts per cell.
    qreal widthOf(const QString& text, bool bold)
    {
        auto& known = bold ? m_boldWidths : m_widths;
        const auto it = known.constFind(text);
        if (it != known.constEnd())
            return *it;
        // At 8192 texts the whole cache is cleared, so a report whose texts rarely repeat cannot
        // grow it past that size.
        if (known.size() >= 8192)
            known.clear();
        const qreal width = (bold ? m_boldMetrics : m_metrics).horizontalAdvance(text);
        known.insert(text, width);
        return width;
    }

    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    const ReportDefinition& m_def;
    const ReportHeader& m_header;
    QSizeF m_area;
    QFont m_font;
    QFont m_bold;
    QFontMetricsF m_metrics;
    QFontMetricsF m_boldMetrics;
    QHash<QString, qreal> m_widths;
    QHash<QString, qreal> m_boldWidths;
    LineHeights m_h;
    qreal m_baseline; // from the top of a line to the baseline of its text
    std::vector<QRectF> m_columns;
};

QString companyName(Database& db)
{
    // The first company row by key names the company; with no rows the header shows an empty name.
    const auto row = db.prepare("SELECT CompName FROM COMPANY ORDER BY CompKey").one();
    return row ? row->text(0) : QString();
}

void check(const ReportDefinition& def, const ReportSource& source, const QString& path)
{
    // Each refusal throws, so the first field that does not match stops the check.
    const auto refuse = [&](const QString& why) { throw ReportError(reportsText::definitionProblem(path, why)); };
    for (const ColumnDefinition& c : def.columns) {
        // A negative index means the source has no such column.
        if (source.columnIndex(c.field) < 0)
            refuse(QStringLiteral("the column \"%1\" names %2, which the %3 data does not have.")
                       .arg(c.heading, c.field, source.name));
    }
    if (def.group && source.columnIndex(def.group->field) < 0)
        refuse(
            QStringLiteral("the group names %1, which the %2 data does not have.").arg(def.group->field, source.name));
    if (def.chart && (!source.column(def.chart->label) || !source.column(def.chart->value)))
        refuse(QStringLiteral("the chart names a field the %1 data does not have.").arg(source.name));
    // Only a definition using the barcodes data may print labels, because the label reading below
    // looks up its columns by name.
    if (def.labels && source.name != QLatin1String("barcodes"))
        refuse(QStringLiteral("labels are printed from the barcodes data only."));
}

} // namespace

ReportJob::ReportJob(Database& db, const StoreDir& dir, const ReportRequest& request)
    : m_db(db)
    , m_request(request)
{
    // The request's file name is looked up inside the store directory.
    const QString path = dir.file(request.file);
    try {
        m_definition = loadDefinition(path);
    } catch (const DefinitionError& e) {
        // The DefinitionError message already names the file, so it is passed on unchanged.
        throw ReportError(e.message());
    }
    m_source = findSource(m_definition.source);
    if (!m_source)
        throw ReportError(reportsText::definitionProblem(path,
            QStringLiteral("there is no data called \"%1\"; the names are %2.")
                .arg(m_definition.source, sourceNames().join(QStringLiteral(", ")))));
    check(m_definition, *m_source, path);
    try {
        // The formula is translated once, against the source's fields, into the condition every
        // later read uses.
        m_condition = translateFormula(request.formula, m_source->fields);
    } catch (const FormulaError& e) {
        throw ReportError(e.message());
    }
    // The printed date is taken once, so every page of one job shows the same date.
    m_header = ReportHeader { companyName(db), request.title, request.rangeText, QDate::currentDate() };

    if (isLabels()) {
        const int id = m_source->columnIndex(QStringLiteral("BarcodeID"));
        const int upc = m_source->columnIndex(QStringLiteral("UPCNo"));
        const int descp = m_source->columnIndex(QStringLiteral("Descp"));
        const int location = m_source->columnIndex(QStringLiteral("Location"));
        readSource(db, *m_source, m_condition, [&](const SourceRow& row) {
            // Each source row becomes a label holding its id, its UPC number formatted as Code 39,
            // its description and its location.
            m_labels.push_back(
                LabelRow { row[size_t(id)].toLongLong(), formatCell(row[size_t(upc)], CellFormat::Code39),
                    row[size_t(descp)].toString(), row[size_t(location)].toString() });
        });
        // Every label's number is encoded before any page is laid out, so a number code39Symbol
        // refuses stops the job here rather than partway through printing.
        for (const LabelRow& label : m_labels) {
            try {
                code39Symbol(label.number);
            } catch (const std::runtime_error& e) {
                throw ReportError(QString::fromStdString(e.what()));
            }
        }
    }
}

std::vector<qint64> ReportJob::labelIds() const
{
    std::vector<qint64> ids;
    // The ids come back in the order the labels were read, ready for markLabelsPrinted.
    ids.reserve(m_labels.size());
    for (const LabelRow& l : m_labels)
        ids.push_back(l.id);
    return ids;
}

QSizeF ReportJob::pageArea() const
{
    const QSizeF paper = paperPoints(m_definition);
    // For example, Letter portrait is 612 by 792 points, which leaves an area of 540 by 720.
    return QSizeF(paper.width() - 2 * Margin, paper.height() - 2 * Margin);
}

RowFeed ReportJob::feed()
{
    // Each call of the returned feed runs the query again with the same condition.
    return
        [this](const std::function<void(const SourceRow&)>& visit) { readSource(m_db, *m_source, m_condition, visit); };
}

namespace {

// The rows of the counting pass, kept for the drawing pass while they are few (the summing
// reports: a few hundred rows out of a million sales lines), so their query runs once. A
// long report drops them and reads its rows again, keeping memory flat.
class RowReplay {
public:
    static constexpr size_t Cap = 20000;

    RowFeed counting(const RowFeed& source)
    {
        return [this, source](const std::function<void(const SourceRow&)>& visit) {
            source([&](const SourceRow& row) {
                if (m_kept) {
                    if (m_rows.size() < Cap) {
                        m_rows.push_back(row);
                    } else {
                        // Once the cap is passed, the kept rows are freed and nothing more is
                        // kept, but every row still reaches visit.
                        m_kept = false;
                        std::vector<SourceRow>().swap(m_rows);
                    }
                }
                visit(row);
            });
        };
    }

    RowFeed drawing(const RowFeed& source)
    {
        // A pass whose rows overflowed reads them again from the source. Call this only after the
        // counting feed has run through; before that, m_kept is still true and there is nothing to
        // replay.
        if (!m_kept)
            return source;
        return [this](const std::function<void(const SourceRow&)>& visit) {
            for (const SourceRow& row : m_rows)
                visit(row);
        };
    }

private:
    bool m_kept = true;
    std::vector<SourceRow> m_rows;
};

} // namespace

std::vector<ChartBar> ReportJob::chart()
{
    std::vector<ChartBar> bars;
    // The chart belongs to a report over a range of dates.
    if (!m_definition.chart || m_request.rangeText.isEmpty())
        return bars;
    const auto sums = readChart(m_db, *m_source, m_condition, m_definition.chart->label, m_definition.chart->value);
    // More days than a page shows bars for are drawn by month.
    const bool byMonth = sums.size() > 62;
    for (const auto& [label, value] : sums) {
        QString text = formatCell(label, CellFormat::Date);
        if (byMonth && label.typeId() == QMetaType::QDate)
            text = label.toDate().toString(QStringLiteral("MM/yy"));
        // Only neighbouring bars with the same text are merged, so days fold into their month when
        // the sums come in date order.
        if (!bars.empty() && bars.back().label == text)
            bars.back().value += value.toLongLong();
        else
            bars.push_back(ChartBar { text, value.toLongLong() });
    }
    return bars;
}

int ReportJob::lay(ReportSink& sink, const ReportProgress& progress)
{
    if (isLabels()) {
        const int sheets = labelSheetCount(m_labels.size(), *m_definition.labels);
        int page = 0;
        for (size_t i = 0; i < m_labels.size(); ++i) {
            // A new sheet starts every columns × rows labels: with 3 × 10, labels 0, 30 and 60
            // begin pages 1, 2 and 3.
            if (i % size_t(m_definition.labels->columns * m_definition.labels->rows) == 0) {
                if (page > 0)
                    sink.endPage();
                sink.beginPage(++page, sheets);
            }
            // For labels, the sink gets each label's number, description and location as one row
            // at y 0.
            sink.line(LineKind::Row, 0, { m_labels[i].number, m_labels[i].description, m_labels[i].location });
        }
        if (page > 0)
            sink.endPage();
        return page;
    }
    const std::vector<ChartBar> bars = chart();
    NullSink counter;
    RowReplay replay;
    // The counting pass sends 0 as the page count; the drawing pass below gets the counted total
    // for "Page n of m".
    const int pages
        = layReport(m_definition, *m_source, replay.counting(feed()), bars, pageArea(), 0, counter, progress);
    return layReport(m_definition, *m_source, replay.drawing(feed()), bars, pageArea(), pages, sink, progress);
}

int ReportJob::paint(QPagedPaintDevice& device, const ReportProgress& progress)
{
    // Page size, orientation and margins are set before the painter begins on the device.
    device.setPageSize(pageSize(m_definition));
    if (isLabels()) {
        device.setPageOrientation(QPageLayout::Portrait);
        device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    } else {
        device.setPageOrientation(m_definition.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        device.setPageMargins(QMarginsF(Margin, Margin, Margin, Margin), QPageLayout::Point);
    }
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("Printing could not be started."));
    // At the 600 dpi that writePdf sets, the scale is 600 / 72 ≈ 8.33, so one painter unit is one
    // point.
    const qreal scale = device.logicalDpiX() / 72.0;
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, false);

    int pages = 0;
    if (isLabels()) {
        const LabelSheetDefinition& sheet = *m_definition.labels;
        const int sheets = labelSheetCount(m_labels.size(), sheet);
        const QSizeF paper = paperPoints(m_definition);
        for (size_t i = 0; i < m_labels.size(); ++i) {
            if (i % size_t(sheet.columns * sheet.rows) == 0) {
                // Progress is reported once per sheet, and a false reply cancels the job by
                // throwing ReportCancelled.
                if (progress && !progress(pages, sheets))
                    throw ReportCancelled {};
                if (pages > 0 && !device.newPage())
                    throw ReportError(QStringLiteral("A new page could not be started."));
                ++pages;
            }
            paintLabel(painter, labelRect(paper, sheet.columns, sheet.rows, int(i)), m_labels[i]);
        }
    } else {
        const std::vector<ChartBar> bars = chart();
        NullSink counter;
        RowReplay replay;
        const int total
            = layReport(m_definition, *m_source, replay.counting(feed()), bars, pageArea(), 0, counter, progress);
        // The device margins put the painter's origin inside the margin, so the sink draws from
        // 0,0 within pageArea.
        PaintSink sink(painter, device, m_definition, m_header, pageArea());
        pages = layReport(m_definition, *m_source, replay.drawing(feed()), bars, pageArea(), total, sink, progress);
    }
    // Ending the painter finishes the output; a failure here is reported rather than returning a
    // page count.
    if (!painter.end())
        throw ReportError(QStringLiteral("The printout could not be finished."));
    return pages;
}

int ReportJob::writePdf(const QString& path, const ReportProgress& progress)
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed or
    // cancelled report leaves any earlier file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(reportsText::saveFailed(path, file.errorString()));
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(m_request.title);
        writer.setCreator(QStringLiteral("Varnel Store Front"));
        pages = paint(writer, progress);
    }
    if (!file.commit())
        throw ReportError(reportsText::saveFailed(path, file.errorString()));
    return pages;
}

void markLabelsPrinted(Database& db, const std::vector<qint64>& ids)
{
    // commit is reached only after every id has been updated.
    Transaction tx(db);
    // One prepared statement is bound and run again for each id.
    Statement& mark = db.prepared("UPDATE Barcode SET Printed = 1 WHERE BarcodeID = ?");
    for (const qint64 id : ids)
        mark.with(std::int64_t(id)).run();
    tx.commit();
}

} // namespace varnel
