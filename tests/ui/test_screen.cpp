/*
 * Qt Test cases that drive a Screen through showing, hiding, closing, Escape and deletion, and
 * count how often its load and unload hooks run. Probe counts each call and can run an optional
 * callback from either hook, so a test can make load throw or make unload close the screen again.
 * Each test builds a ScreenHarness first and passes its session to the screen. Posted events are
 * flushed by hand with sendPostedEvents, because load only runs after that flush.
 */
#include "data/db_error.h"
#include "support/screen_harness.h"
#include "ui/behaviours.h"
#include "ui/kit_text.h"
#include "ui/screen.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

using namespace varnel;
using varnel::test::ScreenHarness;

namespace {

// A screen that counts what the kit runs, with the two title labels.
class Probe : public Screen {
public:
    explicit Probe(Session& session)
        : Screen(session)
    {
        setWindowTitle(QStringLiteral("Probe"));
        auto* layout = new QVBoxLayout(this);
        closeLabel = new QLabel(QStringLiteral("X"), this);
        minimiseLabel = new QLabel(QStringLiteral("-"), this);
        layout->addWidget(minimiseLabel);
        layout->addWidget(closeLabel);
        // The closing test depends on this wiring: clicking minimiseLabel must minimise the
        // screen, and clicking closeLabel must hide it.
        windowLabels(this, closeLabel, minimiseLabel);
    }

    QLabel* closeLabel;
    QLabel* minimiseLabel;
    int loads = 0;
    int unloads = 0;
    // Both callbacks start empty, so by default load and unload only bump their counters.
    std::function<void()> loading;
    std::function<void()> unloading;
    // Read through closesOnEscape; the "kept Escape" row sets it to false.
    bool escapeCloses = true;

protected:
    bool closesOnEscape() const override { return escapeCloses; }
    void load() override
    {
        ++loads;
        if (loading)
            loading();
    }
    void unload() override
    {
        ++unloads;
        if (unloading)
            unloading();
    }
};

} // namespace

class TestScreen : public QObject {
    Q_OBJECT
private slots:
    void loadsOnceAfterItIsShown();
    void aFailedLoadClosesWithoutUnloading();
    void closing_data();
    void closing();
    void closedAgainWhileUnloading();
    void closedBeforeItsLoadCameRound();
};

void TestScreen::loadsOnceAfterItIsShown()
{
    ScreenHarness run;
    Probe screen(run.session());
    QCOMPARE(screen.loads, 0); // building it reads nothing
    screen.show();
    QCOMPARE(screen.loads, 0); // queued, so its messages come up over a screen on view
    QCoreApplication::sendPostedEvents();
    QCOMPARE(screen.loads, 1);
    QVERIFY(screen.isLoaded());
    screen.hide();
    screen.show();
    QCoreApplication::sendPostedEvents();
    // Hiding and showing again must not load a second time, so load runs once for each screen
    // object.
    QCOMPARE(screen.loads, 1);
}

void TestScreen::aFailedLoadClosesWithoutUnloading()
{
    ScreenHarness run;
    Probe screen(run.session());
    const DbError busy(DbError::Kind::Busy, QStringLiteral("database is locked"));
    // The lambda holds its own copy of the error and throws it from load, as a failing database
    // read would.
    screen.loading = [busy] { throw busy; };
    // Said in the store's words, with the engine's beneath.
    run.messages.expect(kitText::screenNotOpened(QStringLiteral("Probe"), busy.shownText()));
    screen.show();
    QCoreApplication::sendPostedEvents();
    QVERIFY(!screen.isVisible());
    QVERIFY(!screen.isLoaded());
    // Nothing was loaded, so unload must not run for the screen the failed load closed.
    QCOMPARE(screen.unloads, 0);
}

void TestScreen::closing_data()
{
    QTest::addColumn<QString>("how");
    // The number of unload calls expected once the screen is gone.
    QTest::addColumn<int>("unloads");
    QTest::newRow("X") << "X" << 1;
    QTest::newRow("the window manager") << "close" << 1;
    QTest::newRow("Escape") << "Escape" << 1;
    QTest::newRow("Escape on a screen that keeps it") << "kept Escape" << 0;
    // The main menu's Exit deletes every screen without its close handling.
    QTest::newRow("deleted on exit") << "delete" << 0;
}

void TestScreen::closing()
{
    QFETCH(QString, how);
    QFETCH(int, unloads);
    ScreenHarness run;
    auto* screen = new Probe(run.session());
    int unloaded = 0;
    screen->unloading = [&unloaded] { ++unloaded; };
    screen->show();
    QCoreApplication::sendPostedEvents();

    // Each row first minimises the screen through its label and restores it, so the minimise
    // wiring is checked every time.
    QTest::mouseClick(screen->minimiseLabel, Qt::LeftButton);
    QVERIFY(screen->isMinimized());
    screen->showNormal();

    if (how == QLatin1String("X")) {
        QTest::mouseClick(screen->closeLabel, Qt::LeftButton);
        QVERIFY(!screen->isVisible());
        delete screen;
    } else if (how.endsWith(QLatin1String("Escape"))) {
        // Only the exact "Escape" row lets Escape close the screen; with "kept Escape" the screen
        // must stay visible.
        screen->escapeCloses = how == QLatin1String("Escape");
        screen->activateWindow();
        // Key clicks go to the active window, so the test waits until the screen really has focus
        // before pressing Escape.
        QVERIFY(QTest::qWaitForWindowActive(screen));
        QTest::keyClick(screen, Qt::Key_Escape);
        QCOMPARE(screen->isVisible(), !screen->escapeCloses);
        delete screen;
    } else if (how == QLatin1String("close")) {
        screen->close();
        QVERIFY(!screen->isVisible());
        delete screen;
    } else {
        delete screen;
    }
    // The counter is a local because the screen has been deleted and its own unloads field can no
    // longer be read.
    QCOMPARE(unloaded, unloads);
}

// The sales screen's close shows the register, which may close the sales screen on its way.
void TestScreen::closedAgainWhileUnloading()
{
    ScreenHarness run;
    Probe screen(run.session());
    // Closing again from inside unload must not call unload a second time.
    screen.unloading = [&screen] { screen.close(); };
    screen.show();
    QCoreApplication::sendPostedEvents();
    screen.close();
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.unloads, 1);
}

void TestScreen::closedBeforeItsLoadCameRound()
{
    ScreenHarness run;
    Probe screen(run.session());
    screen.show();
    // The close comes before the queued load is delivered; the expected result is no load and no
    // unload, and a later show still loads once.
    screen.close();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(screen.loads, 0);
    QCOMPARE(screen.unloads, 0);
    screen.show();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(screen.loads, 1);
}

QTEST_MAIN(TestScreen)
#include "test_screen.moc"
