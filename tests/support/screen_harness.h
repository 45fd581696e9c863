#pragma once

#include "devices/devices.h"
#include "scripted_messages.h"
#include "temp_store.h"
#include "ui/session.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace varnel::test {

// One logged-in run around a screen, as the main menu would hand it over: a real Session on a
// store of its own, every message scripted (strictly), every printout recorded and every screen
// the screen asks for noted. A screen test is its cases and nothing else:
//
//     ScreenHarness run(TempStore::Kind::Demo);
//     run.messages.expect(companyText::...);
//     auto& screen = run.open<CompanyScreen>();
//     run.get<QPushButton>("cmdSave")->click();
class ScreenHarness : private ScreenOpener {
public:
    explicit ScreenHarness(TempStore::Kind kind = TempStore::Kind::Empty);
    ~ScreenHarness() override;

    // The till the session starts with; set them before the first open() or session().
    QString cashier = QStringLiteral("CASHIER");
    QString transNo;

    TempStore store;
    ScriptedMessages messages;
    ScriptedFilePicker files;
    RecordingDevices devices;
    // The screens asked for through Session::show, in order; onShow runs on each.
    QStringList shown;
    std::function<void(const QString& name)> onShow;

    // The test's own look at the store: the same connection the screen uses.
    Database& db() { return store.db(); }
    // Made on first use.
    Session& session();
    const Till& till() { return session().till; }

    // Makes the screen from the session as the program does (with the further arguments its
    // registry entry gives, such as a screen name), shows it as the active window and lets its
    // load run. The harness keeps it until the test ends or the next open().
    template <typename T, typename... Args> T& open(Args&&... args)
    {
        auto screen = std::make_unique<T>(session(), std::forward<Args>(args)...);
        T& made = *screen;
        m_screen = std::move(screen);
        showAndLoad(made);
        return made;
    }
    QWidget* screen() const { return m_screen.get(); }

    // A control of the open screen by its object name.
    template <typename T = QWidget> T* get(const char* name) const
    {
        return m_screen->findChild<T*>(QString::fromLatin1(name));
    }
    static QWidget* focus();

private:
    void showScreen(const QString& name) override;
    static void showAndLoad(QWidget& screen);

    std::optional<Till> m_till;
    std::optional<Session> m_session;
    std::unique_ptr<QWidget> m_screen; // goes first, while the session is still there
};

} // namespace varnel::test
