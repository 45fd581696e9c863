#pragma once

#include "reports/report_layout.h"
#include "support/temp_store.h"

#include <QStringList>
#include <vector>

namespace varnel::test {

// Fills a store's tables by hand, so each figure of a report can be checked: three parts, four
// sales on 02/28, 03/01, 03/31 and 04/01/26, three registers, one employee and three queued
// labels. The shipped report files are copied into the store.
void fillReportStore(TempStore& store);

// A small store filled so.
class ReportStore : public TempStore {
public:
    ReportStore() { fillReportStore(*this); }
    // Overwrites a report file of the store.
    void writeFile(const QString& name, const QByteArray& text);
};

// What a report would print, line by line.
class RecordingSink : public ReportSink {
public:
    struct Line {
        LineKind kind;
        QStringList cells;
    };
    void beginPage(int page, int pageCount) override;
    void chart(const std::vector<ChartBar>& bars, const QString& caption, const QRectF& area) override;
    void line(LineKind kind, qreal y, const QStringList& cells) override;
    void endPage() override { }

    // The cells of the lines of a kind.
    std::vector<QStringList> of(LineKind kind) const;
    // The cell under a heading in the first line of a kind; empty when there is none.
    QString cell(LineKind kind, const QString& heading) const;
    QStringList column(LineKind kind, const QString& heading) const;

    std::vector<Line> lines;
    QStringList headings;
    std::vector<ChartBar> bars;
    int pages = 0;
    int pageCountSeen = -1;
};

} // namespace varnel::test
