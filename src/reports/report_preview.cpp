/*
 * Shows a finished report in an on-screen PDF viewer, from which it can be printed or saved.
 * showReport builds the ReportJob and writes its pages to a temporary PDF, possibly behind a
 * progress window with Cancel. It then parks the job and the file in the drawnReport slot and asks
 * the session to show the screen named PreviewName. The ReportPreview constructor takes them back
 * out of that slot, and load() opens the PDF in the viewer. Printing paints the job again on the
 * chosen printer, while saving copies the temporary PDF. A label report marks its labels printed
 * after the first print or save that succeeds.
 */
#include "reports/report_preview.h"

#include "core/failure.h"
#include "data/database.h"
#include "reports/reports_text.h"
#include "ui/behaviours.h"
#include "ui/messages.h"
#include "ui/progress_window.h"
#include "ui/session.h"
#include "ui/wait_cursor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

namespace varnel {

namespace {

const QString PreviewName = QStringLiteral("ReportPreview");

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// A report showReport() has drawn, on its way to the preview the program makes by name. It is
// set and taken within one showReport() call, on the one thread that runs the screens.
struct DrawnReport {
    const Session* session = nullptr;
    std::unique_ptr<ReportJob> job;
    std::unique_ptr<QTemporaryFile> pdf;
    bool marksLabels = false;
};

std::optional<DrawnReport>& drawnReport()
{
    // Made on first use and kept for the program's life. Between showReport calls it stays empty.
    static std::optional<DrawnReport> drawn;
    return drawn;
}

} // namespace

ReportPreview::ReportPreview(Session& session, QWidget* parent)
    : Screen(session, parent)
    , m_document(new QPdfDocument(this))
    , m_view(new QPdfView(this))
{
    std::optional<DrawnReport>& drawn = drawnReport();
    // The slot must hold a report for this very session. A preview made any other way is refused.
    if (!drawn || drawn->session != &session)
        throw std::logic_error("There is no report to show.");
    m_job = std::move(drawn->job);
    m_pdf = std::move(drawn->pdf);
    m_marksLabels = drawn->marksLabels;
    // Emptying the slot is the sign by which showReport knows the preview took the report.
    drawn.reset();

    setObjectName(PreviewName);
    setWindowTitle(m_job->request().title);

    m_print = button(QStringLiteral("&Print..."), QStringLiteral("cmdPrint"), this);
    auto* save = button(QStringLiteral("&Save as PDF..."), QStringLiteral("cmdSave"), this);
    auto* previous = button(QStringLiteral("P&revious"), QStringLiteral("cmdPrevious"), this);
    auto* next = button(QStringLiteral("&Next"), QStringLiteral("cmdNext"), this);
    m_page = new QSpinBox(this);
    m_page->setObjectName(QStringLiteral("spinPage"));
    m_of = new QLabel(this);
    auto* zoomOut = button(QStringLiteral("Zoom &Out"), QStringLiteral("cmdZoomOut"), this);
    auto* zoomIn = button(QStringLiteral("Zoom &In"), QStringLiteral("cmdZoomIn"), this);
    auto* fit = button(QStringLiteral("&Fit Width"), QStringLiteral("cmdFit"), this);
    auto* close = button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);

    auto* bar = new QHBoxLayout;
    for (QWidget* w :
        std::initializer_list<QWidget*> { m_print, save, previous, m_page, m_of, next, zoomOut, zoomIn, fit })
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);

    m_view->setObjectName(QStringLiteral("pdfView"));
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setDocument(m_document);

    connect(m_print, &QPushButton::clicked, this, &ReportPreview::cmdPrint_Click);
    connect(save, &QPushButton::clicked, this, &ReportPreview::cmdSave_Click);
    connect(previous, &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(m_page, &QSpinBox::editingFinished, this, [this] { showPage(m_page->value()); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { zoomBy(1.25); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { zoomBy(0.8); });
    connect(fit, &QPushButton::clicked, this, &ReportPreview::fitWidth);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape puts the preview away, as it would a dialog; Page Up and Page Down turn the pages.
    connect(new QShortcut(QKeySequence::MoveToPreviousPage, this), &QShortcut::activated, this,
        [this] { showPage(currentPage() - 1); });
    connect(new QShortcut(QKeySequence::MoveToNextPage, this), &QShortcut::activated, this,
        [this] { showPage(currentPage() + 1); });
    // Keeps the page box in step while scrolling. The navigator counts from 0 and the box from 1.
    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
        [this](int page) { m_page->setValue(page + 1); });
    enterPressesButtons(this);

    // A replaceable function: the default opens the print dialog and answers true only when it is
    // accepted. cmdPrint_Click also treats an empty one as a refusal.
    choosePrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    resize(900, 1000);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::load()
{
    if (m_document->load(m_pdf->fileName()) != QPdfDocument::Error::None)
        throw ReportError(reportsText::pagesUnreadable(m_pdf->fileName()));
    // The floor of 1 keeps the range valid when the document has no pages.
    m_page->setRange(1, std::max(1, pageCount()));
    m_of->setText(QStringLiteral("of %1").arg(pageCount()));
    m_print->setFocus();
}

int ReportPreview::pageCount() const
{
    return m_document->pageCount();
}

int ReportPreview::currentPage() const
{
    return m_view->pageNavigator()->currentPage() + 1;
}

void ReportPreview::showPage(int page)
{
    // Previous on page 1 stays on page 1, and Next on the last page stays there.
    page = std::clamp(page, 1, std::max(1, pageCount()));
    // The jump keeps the current zoom.
    m_view->pageNavigator()->jump(page - 1, QPointF(), m_view->pageNavigator()->currentZoom());
    m_page->setValue(page);
}

void ReportPreview::zoomBy(qreal factor)
{
    // From fit-to-width, zooming restarts at 1.0 rather than the fitted scale, so Zoom In gives
    // 1.25. The clamp stops it at 0.25 and 6.0.
    const qreal zoom = m_view->zoomMode() == QPdfView::ZoomMode::Custom ? m_view->zoomFactor() : 1.0;
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setZoomFactor(std::clamp(zoom * factor, 0.25, 6.0));
}

void ReportPreview::fitWidth()
{
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
}

void ReportPreview::cmdPrint_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_job->request().title);
    if (!choosePrinter || !choosePrinter(printer))
        return;
    // setFullPage makes the painted area the whole paper rather than the area inside the printer's
    // margins.
    if (m_job->isLabels())
        printer.setFullPage(true);
    try {
        const WaitCursor busy;
        m_job->paint(printer);
    } catch (const ReportCancelled&) {
        return;
    } catch (const std::exception& e) {
        tell(reportsText::printFailed(failureText(e)));
        return;
    }
    // A paint that threw nothing can still leave the printer in its Error state. That counts as a
    // failure, and the labels stay unmarked.
    if (printer.printerState() == QPrinter::Error) {
        tell(reportsText::printFailed(QStringLiteral("The printer reported an error.")));
        return;
    }
    produced();
}

void ReportPreview::cmdSave_Click()
{
    QString path = session().files.saveFile(QStringLiteral("Save the report as PDF"), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // The check ignores case, so "Report.PDF" stays as it is and "Report" becomes "Report.pdf".
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // Copied through a file beside the target, so that a failure leaves no half-written file.
    const QString part = path + QStringLiteral(".part");
    // QFile::copy does not overwrite, so an old .part file would make the copy fail.
    QFile::remove(part);
    if (!QFile::copy(m_pdf->fileName(), part)) {
        tell(reportsText::saveFailed(path, QStringLiteral("The folder cannot be written to.")));
        return;
    }
    // QFile::rename does not replace an existing file, so the target is removed first.
    QFile::remove(path);
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        tell(reportsText::saveFailed(path, QStringLiteral("The file cannot be replaced.")));
        return;
    }
    produced();
}

void ReportPreview::produced()
{
    // m_marked makes repeated prints and saves mark the labels only once. A failed marking leaves
    // it false, so the next print or save tries again.
    if (!m_marksLabels || m_marked)
        return;
    try {
        markLabelsPrinted(session().db, m_job->labelIds());
        m_marked = true;
    } catch (const std::exception& e) {
        tell(reportsText::labelsNotMarked(failureText(e)));
    }
}

bool showReport(Session& session, const ReportRequest& request, bool marksLabels)
{
    std::unique_ptr<ReportJob> job;
    // QTemporaryFile replaces the XXXXXX with unique characters and removes the file when the
    // object is destroyed.
    auto pdf = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/varnel-report-XXXXXX.pdf"));
    std::unique_ptr<ProgressWindow> progressWindow;
    try {
        WaitCursor busy;
        job = std::make_unique<ReportJob>(session.db, session.store, request);
        // A label job with nothing queued only tells the user so; no PDF is made.
        if (job->isLabels() && job->labels().empty()) {
            busy.restore();
            session.messages.inform(reportsText::noLabelsWaiting());
            return false;
        }
        // Opening creates the file so that its name exists. It is closed again so that writePdf
        // can write it by path.
        if (!pdf->open())
            throw ReportError(
                QStringLiteral("No temporary file could be made for the pages: %1").arg(pdf->errorString()));
        pdf->close();
        // A report that takes longer than a moment, or runs to more than a few pages, shows a
        // progress bar with Cancel: while its pages are counted the bar only says it is busy.
        const ReportProgress progress = [&](int done, int total) {
            // The window is made on the first progress call and shown at once only when more than
            // three pages are known.
            if (!progressWindow)
                progressWindow = std::make_unique<ProgressWindow>(
                    nullptr, QStringLiteral("Preparing %1...").arg(request.title), QStringLiteral("Cancel"));
            if (total > 3)
                progressWindow->showNow();
            progressWindow->step(done, total);
            // Lets the Cancel click arrive while the report is still being made on this thread.
            QCoreApplication::processEvents();
            return !progressWindow->cancelled();
        };
        job->writePdf(pdf->fileName(), progress);
    } catch (const ReportCancelled&) {
        return false;
    } catch (const std::exception& e) {
        session.messages.inform(reportsText::reportFailed(request.title, failureText(e)));
        return false;
    }
    // The progress window goes away before the preview opens.
    progressWindow.reset();
    // One preview at a time: a new report replaces the one shown.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* open = qobject_cast<ReportPreview*>(window);
        // Only a visible preview of this same session is closed.
        if (open && open->isOf(session) && open->isVisible())
            open->close();
    }
    drawnReport() = DrawnReport { &session, std::move(job), std::move(pdf), marksLabels };
    session.show(PreviewName);
    // A preview that could not be made has been told about by the program, and leaves the
    // drawn report behind.
    const bool shown = !drawnReport();
    // Emptied in both cases, so a preview that failed does not keep the job and its temporary file
    // until the next report.
    drawnReport().reset();
    return shown;
}

} // namespace varnel
