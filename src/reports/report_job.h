#pragma once

#include "core/failure.h"
#include "reports/label_sheet.h"
#include "reports/report_definition.h"
#include "reports/report_layout.h"

#include <QString>
#include <stdexcept>
#include <vector>

class QPagedPaintDevice;

namespace varnel {

class Database;
class StoreDir;

// What to run: a definition file of the store directory, a selection formula, the title and the
// date range the header shows.
struct ReportRequest {
    QString file; // "salesreport.rpt"
    QString formula;
    QString title;
    QString rangeText;
};

// A report that cannot be made: its file, its formula or its data. message() names the file or
// the position and the reason.
class ReportError : public ShownFailure {
public:
    explicit ReportError(const QString& message)
        : ShownFailure(message.toStdString())
    {
    }
    QString message() const { return QString::fromStdString(what()); }
    QString shownText() const override { return message(); }
};

// One report, read and checked, ready to print as often as wanted. Checking happens when it is
// made: a missing or broken definition, a formula that does not read and a layout naming columns
// the data does not have are refused before anything prints. A label job takes its labels from
// the queue when it is made, so every printout of it shows the same labels and marks exactly
// those.
class ReportJob {
public:
    // Throws ReportError, or DbError when the store cannot be read.
    ReportJob(Database& db, const StoreDir& dir, const ReportRequest& request);

    const ReportRequest& request() const { return m_request; }
    const ReportDefinition& definition() const { return m_definition; }
    bool isLabels() const { return m_definition.labels.has_value(); }
    const std::vector<LabelRow>& labels() const { return m_labels; }
    std::vector<qint64> labelIds() const;

    // Paints every page on a device (a PDF writer or a printer); returns the pages. Throws
    // DbError, ReportCancelled when progress says stop, and ReportError.
    int paint(QPagedPaintDevice& device, const ReportProgress& progress = {});
    // Writes the report into a PDF file: the whole file or, on failure or Cancel, none.
    int writePdf(const QString& path, const ReportProgress& progress = {});
    // Lays the report out into a sink on pages of the definition's paper (counting the pages
    // first, as a printout does). Returns the pages.
    int lay(ReportSink& sink, const ReportProgress& progress = {});

    // The page area inside the margins, in points.
    QSizeF pageArea() const;

private:
    RowFeed feed();
    std::vector<ChartBar> chart();

    Database& m_db;
    ReportRequest m_request;
    ReportDefinition m_definition;
    const ReportSource* m_source = nullptr;
    SqlCondition m_condition;
    ReportHeader m_header;
    std::vector<LabelRow> m_labels;
};

// Marks the labels as printed, in one transaction: all of them or, on failure, none. Throws
// DbError.
void markLabelsPrinted(Database& db, const std::vector<qint64>& ids);

} // namespace varnel
