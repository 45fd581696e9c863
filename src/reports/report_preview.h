#pragma once

#include "reports/report_job.h"
#include "ui/screen.h"

#include <functional>
#include <memory>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTemporaryFile;

namespace varnel {

// Shows a report before it is printed or kept: page by page, zoomed, and prints it on a system
// printer or saves it as a PDF file. A preview of the labels not yet printed marks them as
// printed once, when the printout or the file has been made; closing it unprinted marks nothing.
// The program opens it by its name, "ReportPreview", right after showReport() has made the
// report; it shows that report.
class ReportPreview : public Screen {
    Q_OBJECT
public:
    // Takes the report showReport() has just made for this session; throws when there is none.
    explicit ReportPreview(Session& session, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const ReportJob& job() const { return *m_job; }
    int pageCount() const;
    int currentPage() const; // from 1
    bool labelsMarked() const { return m_marked; }
    bool isOf(const Session& session) const { return &this->session() == &session; }

    // How the printer is chosen: the print dialog, or a test's choice. False when cancelled.
    std::function<bool(QPrinter&)> choosePrinter;

protected:
    // Opens the drawn pages.
    void load() override;

private:
    void cmdPrint_Click();
    void cmdSave_Click();
    void showPage(int page);
    void zoomBy(qreal factor);
    void fitWidth();
    // The printout or the file exists now: a run of the labels not yet printed marks them.
    void produced();

    std::unique_ptr<ReportJob> m_job;
    std::unique_ptr<QTemporaryFile> m_pdf;
    bool m_marksLabels = false;
    bool m_marked = false;
    QPdfDocument* m_document;
    QPdfView* m_view;
    QSpinBox* m_page;
    QLabel* m_of;
    QPushButton* m_print;
};

// Runs a report for a screen: checks the definition, the formula and the data, draws the pages
// (with a progress bar and Cancel when there are more than a few) and shows the preview in place
// of the one shown before. Every failure is told through the session's messages, naming the file
// or the reason; nothing is marked. True when the preview was shown.
bool showReport(Session& session, const ReportRequest& request, bool marksLabels = false);

} // namespace varnel
