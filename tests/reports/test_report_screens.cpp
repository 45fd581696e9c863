#include "data/database.h"
#include "report_fixture.h"
#include "reports/date_range_screen.h"
#include "reports/report_preview.h"
#include "reports/reports_screen.h"
#include "reports/reports_text.h"
#include "support/scripted_messages.h"
#include "ui/screen_manager.h"
#include "ui/session.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace varnel;
using namespace varnel::test;

namespace {

struct Run {
    ReportStore store;
    ScriptedMessages messages;
    ScriptedFilePicker files;
    ScreenManager screens;
    Session session { store.dir() };

    Run()
    {
        session.db = &store.db();
        session.messages = &messages;
        session.files = &files;
        session.screens = &screens;
        session.show = [this](const QString& name) {
            screens.open(name, [&]() -> QWidget* {
                if (name == QLatin1String("Reports"))
                    return new ReportsScreen(session);
                return new DateRangeScreen(session, name);
            });
        };
    }

    QWidget* open(const QString& name)
    {
        session.show(name);
        QWidget* w = screens.find(name);
        w->show();
        return w;
    }
    template <typename T> T* in(const QString& screen, const QString& name)
    {
        return screens.find(screen)->findChild<T*>(name);
    }
    ReportPreview* preview() { return screens.find<ReportPreview>(QStringLiteral("ReportPreview")); }
    qint64 waitingLabels() { return scalar(store.db(), "SELECT COUNT(*) FROM Barcode WHERE Printed = 0"); }

    void choose(const QString& option) { in<QRadioButton>(QStringLiteral("Reports"), option)->click(); }
    void print() { in<QPushButton>(QStringLiteral("Reports"), QStringLiteral("cmdPrint"))->click(); }
};

void leave(QLineEdit* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}

} // namespace

class TestReportScreens : public QObject {
    Q_OBJECT

private slots:
    // Only "Cash Receipts By Date" shows the date entry; the other options hide it again.
    void dateEntryFollowsTheOption()
    {
        Run run;
        run.open(QStringLiteral("Reports"));
        auto* getReport = run.in<QPushButton>(QStringLiteral("Reports"), QStringLiteral("cmdGetRpt"));
        QVERIFY(!getReport->isVisible());
        run.choose(QStringLiteral("optcshRecpDate"));
        QVERIFY(getReport->isVisible());
        QVERIFY(run.in<QLineEdit>(QStringLiteral("Reports"), QStringLiteral("txtSDate"))->isVisible());
        run.choose(QStringLiteral("optCash"));
        QVERIFY(!getReport->isVisible());
        QVERIFY(!run.in<QLabel>(QStringLiteral("Reports"), QStringLiteral("Label4"))->isVisible());
        QVERIFY(run.messages.texts().isEmpty());
        QVERIFY(!run.preview());
    }

    // A preview closed unprinted marks nothing; a saved one marks its labels; the next
    // "Barcodes" then has none, and "Barcode Reprint" has them all.
    void barcodesTwiceThenReprint()
    {
        Run run;
        run.open(QStringLiteral("Reports"));
        run.choose(QStringLiteral("optBarcode"));
        run.print();
        QVERIFY(run.preview());
        QCOMPARE(run.preview()->job().labels().size(), size_t(2));
        QCOMPARE(run.preview()->pageCount(), 1);
        run.preview()->close();
        QCOMPARE(run.waitingLabels(), 2);

        run.print();
        QVERIFY(run.preview());
        const QString saved = run.store.dir().file(QStringLiteral("labels.pdf"));
        run.files.queue(saved);
        run.preview()->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        QVERIFY(QFile::exists(saved));
        QCOMPARE(run.waitingLabels(), 0);
        run.preview()->close();

        run.print();
        QCOMPARE(run.messages.last(), reportsText::noLabelsWaiting());
        QVERIFY(!run.preview());

        run.choose(QStringLiteral("optBarRePrt"));
        run.print();
        QVERIFY(run.preview());
        QCOMPARE(run.preview()->job().labels().size(), size_t(3));
        // Printing the reprint does not touch the queue.
        run.preview()->choosePrinter = [&](QPrinter& printer) {
            printer.setOutputFileName(run.store.dir().file(QStringLiteral("printed.pdf")));
            return true;
        };
        run.preview()->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        QVERIFY(QFile::exists(run.store.dir().file(QStringLiteral("printed.pdf"))));
        QCOMPARE(run.messages.texts().size(), 1);
    }

    // A cancelled print dialog marks nothing.
    void cancelledPrintMarksNothing()
    {
        Run run;
        run.open(QStringLiteral("Reports"));
        run.choose(QStringLiteral("optBarcode"));
        run.print();
        QVERIFY(run.preview());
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
            Transaction tx(run.store.db());
            Statement& add = run.store.db().prepared("INSERT INTO Barcode (UPCNo, Descp) VALUES (?, ?)");
            for (int i = 0; i < 100; ++i)
                add.with(QStringLiteral("*%1*").arg(1000000000 + i), QStringLiteral("Label %1").arg(i)).run();
            tx.commit();
        }
        run.open(QStringLiteral("Reports"));
        run.choose(QStringLiteral("optBarcode"));
        bool sawProgress = false;
        QTimer canceller;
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
        QCOMPARE(run.waitingLabels(), 102);
        QVERIFY(run.messages.texts().isEmpty());
    }

    void missingReportFileIsToldAndNothingRuns()
    {
        Run run;
        QFile::remove(run.store.dir().file(QStringLiteral("custlist.rpt")));
        run.open(QStringLiteral("Reports"));
        run.choose(QStringLiteral("optCustList"));
        run.print();
        QVERIFY(!run.preview());
        QVERIFY2(run.messages.last().contains(run.store.dir().file(QStringLiteral("custlist.rpt")))
                && run.messages.last().contains(QStringLiteral("the file is missing")),
            qPrintable(run.messages.last()));
        QVERIFY(run.screens.find(QStringLiteral("Reports")));
    }

    // Leaving a date box: six digits become mm/dd/yy, other text is told about and stays.
    void dateBoxLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("told");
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
        run.open(QStringLiteral("SaleTax"));
        auto* box = run.in<QLineEdit>(QStringLiteral("SaleTax"), QStringLiteral("txtEDate"));
        box->setText(typed);
        leave(box);
        QCOMPARE(box->text(), kept);
        QCOMPARE(run.messages.texts(), told ? QStringList { reportsText::notADate() } : QStringList());
    }

    // "Get Report" runs nothing until both boxes hold dates in order, and says what is wrong.
    void getReportRefuses_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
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
        QWidget* screen = run.open(QStringLiteral("SalesReport"));
        QApplication::setActiveWindow(screen);
        run.in<QLineEdit>(QStringLiteral("SalesReport"), QStringLiteral("txtSDate"))->setText(start);
        run.in<QLineEdit>(QStringLiteral("SalesReport"), QStringLiteral("txtEDate"))->setText(end);
        run.in<QPushButton>(QStringLiteral("SalesReport"), QStringLiteral("Command1"))->click();
        QCOMPARE(run.messages.texts(), QStringList { message });
        QVERIFY(!run.preview());
        QVERIFY(run.screens.find(QStringLiteral("SalesReport")));
        // The start date is kept whatever was wrong.
        QCOMPARE(run.in<QLineEdit>(QStringLiteral("SalesReport"), QStringLiteral("txtSDate"))->text(), start);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    // Each screen sends its range as the formula, both ends included; the sales report and
    // the sales-by-type screens close after starting, the sales tax screen stays.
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
        run.open(QStringLiteral("Reports"));
        run.choose(QLatin1String(screen == QLatin1String("SalesReport") ? "optSalesDate"
                : screen == QLatin1String("SalesItem")                  ? "optSaleItemDate"
                                                                        : "optSalesTaxDate"));
        run.print();
        QVERIFY(run.screens.find(screen));
        auto* start = run.in<QLineEdit>(screen, QStringLiteral("txtSDate"));
        start->setText(QStringLiteral("030126"));
        leave(start);
        QCOMPARE(start->text(), QStringLiteral("03/01/26"));
        run.in<QLineEdit>(screen, QStringLiteral("txtEDate"))->setText(QStringLiteral("03/31/26"));
        run.in<QPushButton>(screen, QStringLiteral("Command1"))->click();
        QVERIFY2(run.preview(), qPrintable(run.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(run.preview()->job().request().title, title);
        QCOMPARE(run.preview()->job().request().formula,
            QStringLiteral("{Sale.ReceiptDate} in Date(2026,03,01) to Date (2026,03,31)"));
        QCOMPARE(bool(run.screens.find(screen)), stays);
        QVERIFY(run.messages.texts().isEmpty());
    }

    void cashReceiptsByDate()
    {
        Run run;
        run.open(QStringLiteral("Reports"));
        run.choose(QStringLiteral("optcshRecpDate"));
        auto* start = run.in<QLineEdit>(QStringLiteral("Reports"), QStringLiteral("txtSDate"));
        auto* end = run.in<QLineEdit>(QStringLiteral("Reports"), QStringLiteral("txtEDate"));
        start->setText(QStringLiteral("03/01/26"));
        run.in<QPushButton>(QStringLiteral("Reports"), QStringLiteral("cmdGetRpt"))->click();
        QCOMPARE(run.messages.texts(), QStringList { reportsText::endDateMissing() });
        QCOMPARE(start->text(), QStringLiteral("03/01/26"));
        end->setText(QStringLiteral("033126"));
        run.in<QPushButton>(QStringLiteral("Reports"), QStringLiteral("cmdGetRpt"))->click();
        QVERIFY(run.preview());
        QCOMPARE(run.preview()->job().request().title, QStringLiteral("Cash Receipt By Date"));
        QCOMPARE(run.preview()->job().request().formula,
            QStringLiteral("{CashRegister.PostDate} in Date(2026,03,01) to Date (2026,03,31)"));
        QVERIFY(start->text().isEmpty() && end->text().isEmpty());
        QVERIFY(!start->isVisible());
    }
};

QTEST_MAIN(TestReportScreens)
#include "test_report_screens.moc"
