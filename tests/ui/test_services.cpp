/*
 * Qt Test cases for ScreenManager, which keeps at most one open top-level widget per name, and for
 * DialogMessages and DialogFilePicker, which put up modal dialogs. A modal dialog blocks in its
 * own event loop, so whenShown queues a zero-delay timer. The timer finds the visible dialog among
 * the top-level widgets and answers it, which lets the call under test return its result.
 * SalesScreen is a widget whose close handler counts itself and opens another named screen. That
 * side effect tells closeAll apart from an ordinary close.
 */
#include "ui/messages.h"
#include "ui/screen_manager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace varnel;

namespace {

// Like the sales screen: closing it shows the cash register screen.
class SalesScreen : public QWidget {
public:
    // Both members are references, so the manager and the counter must outlive the widget.
    SalesScreen(ScreenManager& screens, int& closes)
        : m_screens(screens)
        , m_closes(closes)
    {
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++m_closes;
        // Opens "register" through the same manager while this screen is being closed.
        m_screens.open(QStringLiteral("register"), [] { return new QWidget; });
        event->accept();
    }

private:
    ScreenManager& m_screens;
    int& m_closes;
};

// Runs once the modal dialog of type T is up, then lets the test go on.
template <typename T> void whenShown(std::function<void(T*)> act)
{
    // The zero-delay timer fires once the dialog's own event loop is running. If no visible dialog
    // of type T is up at that moment, the timer does nothing and the dialog is left open.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The visibility check skips any hidden widget of the same type that is still around.
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                act(dialog);
                return;
            }
        }
    });
}

} // namespace

class TestServices : public QObject {
    Q_OBJECT
private slots:
    void oneInstancePerName();
    void openRaisesMinimised();
    void closedScreenIsMadeAnew();
    void makeMayRefuse();
    void closeAllSkipsCloseHandlers();
    void askAnswers_data();
    void askAnswers();
    void informIsOkOnly();
    void filePicker_data();
    void filePicker();
};

void TestServices::oneInstancePerName()
{
    ScreenManager screens;
    int made = 0;
    // Counts factory calls, so the test can show that the second open of a name reused the first
    // widget.
    const auto make = [&made] {
        ++made;
        return new QWidget;
    };
    QWidget* first = screens.open("customer", make);
    QWidget* again = screens.open("customer", make);
    QCOMPARE(again, first);
    QCOMPARE(made, 1);
    QCOMPARE(screens.find("customer"), first);
    QVERIFY(first->isVisible());
    // The manager marks screens delete-on-close, which is why a closed screen in
    // closedScreenIsMadeAnew still exists until deferred deletes run.
    QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(screens.open("employee", make) != first);
    // Two different names give two entries.
    QCOMPARE(screens.openCount(), 2);
}

void TestServices::openRaisesMinimised()
{
    ScreenManager screens;
    QWidget* screen = screens.open("customer", [] { return new QWidget; });
    screen->showMinimized();
    QVERIFY(screen->isMinimized());
    // Opening a name that is already open returns the same widget and brings it back from
    // minimised.
    QCOMPARE(screens.open("customer", [] { return new QWidget; }), screen);
    QVERIFY(!screen->isMinimized());
}

void TestServices::closedScreenIsMadeAnew()
{
    ScreenManager screens;
    QPointer<QWidget> old = screens.open("customer", [] { return new QWidget; });
    old->close(); // deleted later, by the event loop
    // The widget still exists, because its deletion is deferred, yet the manager has already
    // dropped it.
    QVERIFY(old);
    QCOMPARE(screens.find("customer"), nullptr);
    QCOMPARE(screens.openCount(), 0);

    QWidget* fresh = screens.open("customer", [] { return new QWidget; });
    QVERIFY(fresh != old);
    // Deleting the old widget must not clear the entry that the new widget now holds under the
    // same name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    QCOMPARE(screens.find("customer"), fresh); // the old one's going did not forget the new one
    QVERIFY(fresh->isVisible());

    screens.close("customer");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(screens.find("customer"), nullptr);
    QCOMPARE(screens.openCount(), 0);
}

void TestServices::makeMayRefuse()
{
    ScreenManager screens;
    // A factory that returns null makes open return null and record nothing.
    QCOMPARE(screens.open("reports", [] { return nullptr; }), nullptr);
    QCOMPARE(screens.openCount(), 0);
}

void TestServices::closeAllSkipsCloseHandlers()
{
    ScreenManager screens;
    int closes = 0;
    QPointer<QWidget> sales = screens.open("sales", [&] { return new SalesScreen(screens, closes); });
    QPointer<QWidget> inventory = screens.open("inventory", [] { return new QWidget; });

    // closeAll deletes at once, with no deferred-delete flush. The sales close handler never runs,
    // so no register is opened.
    screens.closeAll();
    QVERIFY(!sales);
    QVERIFY(!inventory);
    QCOMPARE(closes, 0);
    QCOMPARE(screens.find("register"), nullptr);
    QCOMPARE(screens.openCount(), 0);

    // The same screen closed on its own does show the register: the fixture has the side effect.
    sales = screens.open("sales", [&] { return new SalesScreen(screens, closes); });
    // An ordinary close runs closeEvent, which bumps the counter and opens "register".
    sales->close();
    QCOMPARE(closes, 1);
    QVERIFY(screens.find("register"));
}

void TestServices::askAnswers_data()
{
    // Stored as an int and turned back into Qt::Key when the key is sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("yes");
    QTest::newRow("enter answers yes") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad enter answers yes") << int(Qt::Key_Enter) << true;
    QTest::newRow("escape answers no") << int(Qt::Key_Escape) << false;
}

void TestServices::askAnswers()
{
    QFETCH(int, key);
    QFETCH(bool, yes);
    DialogMessages messages;
    QString title, text;
    bool yesIsDefault = false;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::Warning;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        icon = box->icon();
        yesIsDefault = box->defaultButton() == box->button(QMessageBox::Yes);
        // Sends the key to the focused button, or to the box if nothing has focus. Keypad Enter
        // needs KeypadModifier to count as the keypad key.
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(focus, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    });
    const auto answer = messages.ask("Print Receipt?");
    QCOMPARE(answer == Messages::Answer::Yes, yes);
    // This literal must match DialogMessages::title(), which informIsOkOnly compares against
    // directly.
    QCOMPARE(title, "Varnel Store Front");
    QCOMPARE(text, "Print Receipt?");
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    // Yes must be the default button, which is why Return and keypad Enter both answer yes.
    QVERIFY(yesIsDefault);
    QCOMPARE(icon, QMessageBox::NoIcon);
}

void TestServices::informIsOkOnly()
{
    DialogMessages messages;
    QString title, text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::Warning;
    bool shown = false;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        shown = true;
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        icon = box->icon();
        // Escape closes the OK-only box; the test only checks that it was shown and what it held.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    messages.inform("Sale registered.");
    QVERIFY(shown);
    QCOMPARE(title, DialogMessages::title());
    QCOMPARE(text, "Sale registered.");
    QCOMPARE(buttons, QMessageBox::Ok);
    QCOMPARE(icon, QMessageBox::NoIcon);
}

void TestServices::filePicker_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("accept");
    QTest::newRow("open") << false << true;
    QTest::newRow("save") << true << true;
    QTest::newRow("cancelled") << false << false;
}

void TestServices::filePicker()
{
    QFETCH(bool, save);
    QFETCH(bool, accept);
    QTemporaryDir dir;
    // Saving picks a file name that does not exist yet, while opening needs an existing file, so
    // that file is created first.
    const QString path = dir.filePath(save ? "backup.mdb" : "picture.jpg");
    if (!save) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    DialogFilePicker picker;
    QString caption;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        caption = dialog->windowTitle();
        if (accept) {
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept(); // as the Open or Save button does
        } else {
            // A rejected dialog must make the picker return an empty string.
            static_cast<QDialog*>(dialog)->reject();
        }
    });
    const QString chosen = save ? picker.saveFile("Backup Database", "Database (*.mdb)")
                                : picker.openFile("Choose Picture", "Pictures (*.jpg *.bmp)");
    QCOMPARE(caption, save ? "Backup Database" : "Choose Picture");
    QCOMPARE(chosen, accept ? path : QString());
}

QTEST_MAIN(TestServices)
#include "test_services.moc"
