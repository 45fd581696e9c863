/*
 * Drives the report catalogue screen, the date-range screens and the label preview through a
 * harness over a filled report store. The tests check what each option shows, what reaches the
 * preview, and when barcode labels are marked printed. Run connects the harness's show requests to
 * a screen manager, so any screen the Reports screen asks for is built, loaded and then findable
 * by name. Tests click radios and buttons by object name and read the preview's job. Each message
 * is declared with expect before the action that raises it, and the count of unprinted Barcode
 * rows measures what was marked.
 */
#include "data/database.h"
#include "report_fixture.h"
#include "reports/date_range_screen.h"
#include "reports/report_preview.h"
#include "reports/reports_screen.h"
#include "reports/reports_text.h"
#include "support/screen_harness.h"
#include "ui/screen_manager.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace varnel;
using namespace varnel::test;

namespace {

// A run around the report catalogue on the report store, with the screens the report screens
// ask for (a date-range screen, the preview) made and loaded as the program's registry makes them.
struct Run : ScreenHarness {
    // Holds the screens opened through onShow, keyed by the name they were asked for, so find can
    // reach them after the harness's own screen is left.
    ScreenManager shownScreens;

    Run()
    {
        // The expectations below depend on what this fills in. Barcodes finds two unprinted
        // labels, and Barcode Reprint finds three rows in all.
        fillReportStore(store);
        onShow = [this](const QString& name) {
            // The factory is keyed on the requested name. "ReportPreview" gets a preview, and
            // every other name becomes a DateRangeScreen whose form name is that string, for
            // example "SaleTax".
            shownScreens.open(name, [&]() -> QWidget* {
                if (name == QLatin1String("ReportPreview"))
                    return new ReportPreview(session());
                return new DateRangeScreen(session(), name);
            });
            // Runs the screen's posted load before onShow returns, so a test can read the new
            // screen's boxes straight after the click that asked for it.
            QCoreApplication::sendPostedEvents(); // its load
        };
    }

    // Looks at the harness's current screen first, but only while it is visible, so a screen that
    // closed after starting its report reads as not found. Otherwise it falls back to the manager.
    QWidget* find(const QString& name)
    {
        if (screen() && screen()->objectName() == name && screen()->isVisible())
            return screen();
        return shownScreens.find(name);
    }
    template <typename T> T* in(const QString& screen, const QString& name)
    {
        // Dereferences find's result, so the named screen must be open; a missing screen crashes
        // here rather than failing a check.
        return find(screen)->findChild<T*>(name);
    }
    // Null when no preview is open. The tests read null after a print as proof that nothing ran.
    ReportPreview* preview() { return shownScreens.find<ReportPreview>(QStringLiteral("ReportPreview")); }
    // Counts only rows still flagged Printed = 0, so it drops exactly when a run marks its labels.
    qint64 waitingLabels() { return scalar(db(), "SELECT COUNT(*) FROM Barcode WHERE Printed = 0"); }

    void choose(const QString& option) { in<QRadioButton>(QStringLiteral("Reports"), option)->click(); }
    void print() { in<QPushButton>(QStringLiteral("Reports"), QStringLiteral("cmdPrint"))->click(); }
};

// Delivers a synthetic focus-out straight to the box, so its leave handling runs without a shown
// window or a real focus change.
void leave(QLineEdit* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}

} // namespace

// Every slot builds its own Run, so no store, screen or queued message carries over between tests.
class TestReportScreens : public QObject {
    Q_OBJECT

private slots:
    // Only "Cash Receipts By Date" shows the date entry; the other options hide it again.
    void dateEntryFollowsTheOption()
    {
        Run run;
        run.open<ReportsScreen>();
        auto* getReport = run.get<QPushButton>("cmdGetRpt");
        // Before any option is chosen, the date entry and its Get Report button are hidden.
        QVERIFY(!getReport->isVisible());
        run.choose(QStringLiteral("optcshRecpDate"));
        QVERIFY(getReport->isVisible());
        QVERIFY(run.get<QLineEdit>("txtSDate")->isVisible());
        run.choose(QStringLiteral("optCash"));
        QVERIFY(!getReport->isVisible());
        QVERIFY(!run.get<QLabel>("Label4")->isVisible());
        // Switching options only shows or hides widgets: it raises no message and opens no
        // preview.
        QVERIFY(run.messages.texts().isEmpty());
        QVERIFY(!run.preview());
    }

    // A preview closed unprinted marks nothing; a saved one marks its labels; the next
    // "Barcodes" then has none, and "Barcode Reprint" has them all.
    void barcodesTwiceThenReprint()
    {
        Run run;
        run.open<ReportsScreen>();
        run.choose(QStringLiteral("optBarcode"));
        run.print();
        QVERIFY(run.preview());
        QCOMPARE(run.preview()->job().labels().size(), size_t(2));
        QCOMPARE(run.preview()->pageCount(), 1);
        // Closing without saving or printing must leave both labels waiting.
        run.preview()->close();
        QCOMPARE(run.waitingLabels(), 2);

        run.print();
        QVERIFY(run.preview());
        const QString saved = run.store.dir().file(QStringLiteral("labels.pdf"));
        // Queues the path for the preview's save to take, so no file dialog is needed.
        run.files.queue(saved);
        run.preview()->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        QVERIFY(QFile::exists(saved));
        // Saving to a file counts as printing: both waiting labels are marked.
        QCOMPARE(run.waitingLabels(), 0);
        run.preview()->close();

        // With nothing waiting, Barcodes must tell this message and open no preview.
        run.messages.expect(reportsText::noLabelsWaiting());
        run.print();
        QVERIFY(!run.preview());

        run.choose(QStringLiteral("optBarRePrt"));
        run.print();
        QVERIFY(run.preview());
        // The reprint takes all three rows, printed or not.
        QCOMPARE(run.preview()->job().labels().size(), size_t(3));
        // Printing the reprint does not touch the queue.
        run.preview()->choosePrinter = [&](QPrinter& printer) {
            printer.setOutputFileName(run.store.dir().file(QStringLiteral("printed.pdf")));
            return true;
        };
        run.preview()->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        QVERIFY(QFile::exists(run.store.dir().file(QStringLiteral("printed.pdf"))));
        // The one message is the earlier no-labels notice, so printing the reprint raised nothing
        // new.
        QCOMPARE(run.messages.texts().size(), 1);
    }

    // A cancelled print dialog marks nothing.
    void cancelledPrintMarksNothing()
    {
        Run run;
        run.open<ReportsScreen>();
        run.choose(QStringLiteral("optBarcode"));
        run.print();
        QVERIFY(run.preview());
        // Returning false plays a cancelled dialog.
        run.preview()->choosePrinter = [](QPrinter&) { return false; };
        run.preview()->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        QCOMPARE(run.waitingLabels(), 2);
        QVERIFY(!run.preview()->labelsMarked());
    }

    // Four sheets of labels show a progress bar; Cancel stops the run: no preview, nothing marked.
    void cancelledLabelsMarkNothing()
    {
        Run run;
        {
            // Adds 100 unprinted labels in one transaction. With the two from the fill that makes
            // 102, enough for the progress run this test needs.
            Transaction tx(run.db());
            Statement& add = run.db().prepared("INSERT INTO Barcode (UPCNo, Descp) VALUES (?, ?)");
            for (int i = 0; i < 100; ++i)
                add.with(QStringLiteral("*%1*").arg(1000000000 + i), QStringLiteral("Label %1").arg(i)).run();
            tx.commit();
        }
        run.open<ReportsScreen>();
        run.choose(QStringLiteral("optBarcode"));
        bool sawProgress = false;
        QTimer canceller;
        // A zero-interval timer fires whenever events are processed, including inside the label
        // run started by print(). There it cancels any visible progress dialog and records that
        // one was seen.
        QObject::connect(&canceller, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* progress = qobject_cast<QProgressDialog*>(w); progress && progress->isVisible()) {
                    sawProgress = true;
                    progress->cancel();
                }
            }
        });
        canceller.start(0);
        run.print();
        canceller.stop();
        QVERIFY(sawProgress);
        QVERIFY(!run.preview());
        // Still 102: a cancelled run marks nothing.
        QCOMPARE(run.waitingLabels(), 102);
        QVERIFY(run.messages.texts().isEmpty());
    }

    // The customer-list definition file is removed first. Choosing it and printing must tell a
    // failure that names the report and the missing path, open no preview, and leave the Reports
    // screen up.
    void missingReportFileIsToldAndNothingRuns()
    {
        Run run;
        const QString file = run.store.dir().file(QStringLiteral("custlist.rpt"));
        QFile::remove(file);
        run.open<ReportsScreen>();
        run.choose(QStringLiteral("optCustList"));
        run.messages.expect(reportsText::reportFailed(QStringLiteral("Customer List"),
            reportsText::definitionProblem(file, QStringLiteral("the file is missing."))));
        run.print();
        QVERIFY(!run.preview());
        QVERIFY(run.find(QStringLiteral("Reports")));
    }

    // Leaving a date box: six digits become mm/dd/yy, other text is told about and stays.
    void dateBoxLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("told");
        // Six digits are split into mm/dd/yy with no check, so "133126" becomes "13/31/26" without
        // a message. Get Report rejects it later, as in the "end no date" row below.
        QTest::newRow("six digits") << "030126"
                                    << "03/01/26" << false;
        QTest::newRow("a date") << "3/1/26"
                                << "3/1/26" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("four digits") << "0301"
                                     << "0301" << true;
        QTest::newRow("six digits, no date") << "133126"
                                             << "13/31/26" << false;
        QTest::newRow("letters") << "MARCH"
                                 << "MARCH" << true;
    }

    void dateBoxLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, told);
        Run run;
        run.open<DateRangeScreen>(QStringLiteral("SaleTax"));
        auto* box = run.get<QLineEdit>("txtEDate");
        box->setText(typed);
        // The message is declared before the focus-out that raises it.
        if (told)
            run.messages.expect(reportsText::notADate());
        leave(box);
        QCOMPARE(box->text(), kept);
        // Either exactly the one not-a-date message or none.
        QCOMPARE(run.messages.texts(), told ? QStringList { reportsText::notADate() } : QStringList());
    }

    // "Get Report" runs nothing until both boxes hold dates in order, and says what is wrong.
    void getReportRefuses_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The focus column names the box handed focus for the problem. A backwards range puts it
        // in the start box.
        QTest::newRow("no start") << ""
                                  << "03/31/26" << reportsText::startDateMissing() << "txtSDate";
        QTest::newRow("no end") << "03/01/26"
                                << "" << reportsText::endDateMissing() << "txtEDate";
        QTest::newRow("start no date") << "0301"
                                       << "03/31/26" << reportsText::notADate() << "txtSDate";
        QTest::newRow("end no date") << "03/01/26"
                                     << "13/31/26" << reportsText::notADate() << "txtEDate";
        QTest::newRow("backwards") << "04/01/26"
                                   << "03/01/26" << reportsText::startAfterEnd() << "txtSDate";
    }

    void getReportRefuses()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Run run;
        run.open<DateRangeScreen>(QStringLiteral("SalesReport"));
        run.get<QLineEdit>("txtSDate")->setText(start);
        run.get<QLineEdit>("txtEDate")->setText(end);
        run.messages.expect(message);
        // Command1 is this screen's Get Report button.
        run.get<QPushButton>("Command1")->click();
        QVERIFY(!run.preview());
        QVERIFY(run.find(QStringLiteral("SalesReport")));
        // The start date is kept whatever was wrong.
        QCOMPARE(run.get<QLineEdit>("txtSDate")->text(), start);
        // The harness reads focus itself, so the test does not depend on the window being active.
        QCOMPARE(ScreenHarness::focus()->objectName(), focus);
    }

    // Each screen sends its range as the formula, both ends included; the sales report and
    // the sales-by-type screens close after starting, the sales tax screen stays, and another
    // range from it replaces the preview.
    void dateRangeScreens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("stays");
        QTest::newRow("SalesReport") << "SalesReport"
                                     << "Sales Report By Date" << false;
        QTest::newRow("SalesItem") << "SalesItem"
                                   << "Sales Report By Type and Date" << false;
        QTest::newRow("SaleTax") << "SaleTax"
                                 << "Sales Tax Report By Date" << true;
    }

    void dateRangeScreens()
    {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(bool, stays);
        Run run;
        run.open<ReportsScreen>();
        // Maps each date-range screen to the radio on the Reports screen that opens it.
        run.choose(QLatin1String(screen == QLatin1String("SalesReport") ? "optSalesDate"
                : screen == QLatin1String("SalesItem")                  ? "optSaleItemDate"
                                                                        : "optSalesTaxDate"));
        run.print();
        // print() asked to show exactly this one screen.
        QCOMPARE(run.shown, QStringList { screen });
        QVERIFY(run.find(screen));
        auto* start = run.in<QLineEdit>(screen, QStringLiteral("txtSDate"));
        // Worked case: "030126" is left, becomes "03/01/26", and reaches the formula as
        // Date(2026,03,01); the two-digit year 26 is read as 2026.
        start->setText(QStringLiteral("030126"));
        leave(start);
        QCOMPARE(start->text(), QStringLiteral("03/01/26"));
        run.in<QLineEdit>(screen, QStringLiteral("txtEDate"))->setText(QStringLiteral("03/31/26"));
        run.in<QPushButton>(screen, QStringLiteral("Command1"))->click();
        // If no preview opened, the failure shows every message told.
        QVERIFY2(run.preview(), qPrintable(run.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(run.preview()->job().request().title, title);
        // The range is sent as an inclusive "in … to" formula on the sale's receipt date.
        QCOMPARE(run.preview()->job().request().formula,
            QStringLiteral("{Sale.ReceiptDate} in Date(2026,03,01) to Date (2026,03,31)"));
        QCOMPARE(bool(run.find(screen)), stays);
        if (stays) {
            // A QPointer, since the old preview may be deleted when a new range replaces it.
            const QPointer<ReportPreview> first = run.preview();
            run.in<QLineEdit>(screen, QStringLiteral("txtSDate"))->setText(QStringLiteral("03/31/26"));
            run.in<QPushButton>(screen, QStringLiteral("Command1"))->click();
            QVERIFY(run.preview() && run.preview() != first);
            // Replacement leaves the first preview either deleted or hidden.
            QVERIFY(!first || !first->isVisible());
            QCOMPARE(run.preview()->job().request().formula,
                QStringLiteral("{Sale.ReceiptDate} in Date(2026,03,31) to Date (2026,03,31)"));
        }
        QVERIFY(run.messages.texts().isEmpty());
    }

    void cashReceiptsByDate()
    {
        Run run;
        run.open<ReportsScreen>();
        run.choose(QStringLiteral("optcshRecpDate"));
        auto* start = run.get<QLineEdit>("txtSDate");
        auto* end = run.get<QLineEdit>("txtEDate");
        start->setText(QStringLiteral("03/01/26"));
        // With only a start date, Get Report tells this message and keeps the start text.
        run.messages.expect(reportsText::endDateMissing());
        run.get<QPushButton>("cmdGetRpt")->click();
        QCOMPARE(start->text(), QStringLiteral("03/01/26"));
        end->setText(QStringLiteral("033126"));
        // The end box was never left, so the six digits "033126" are taken as 03/31/26 by Get
        // Report itself.
        run.get<QPushButton>("cmdGetRpt")->click();
        QVERIFY(run.preview());
        QCOMPARE(run.preview()->job().request().title, QStringLiteral("Cash Receipt By Date"));
        QCOMPARE(run.preview()->job().request().formula,
            QStringLiteral("{CashRegister.PostDate} in Date(2026,03,01) to Date (2026,03,31)"));
        // After starting the report, both boxes are emptied and the date entry is hidden again.
        QVERIFY(start->text().isEmpty() && end->text().isEmpty());
        QVERIFY(!start->isVisible());
        // The only message is the one from the first, refused click.
        QCOMPARE(run.messages.texts(), QStringList { reportsText::endDateMissing() });
    }
};

// A full GUI application, since the screens are real widgets.
QTEST_MAIN(TestReportScreens)
#include "test_report_screens.moc"
