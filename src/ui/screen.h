#pragma once

#include "core/failure.h"
#include "ui/messages.h"
#include "ui/picker.h"

#include <QWidget>
#include <exception>

namespace varnel {

struct Session;
class WaitCursor;

// What every screen of a run is built on. A screen's life has three places, and only three:
// - the constructor builds and wires the controls (setupUi, the behaviours of behaviours.h and
//   picker.h, windowLabels, connect) and reads nothing from the store;
// - load() reads the store and fills the controls;
// - unload() is what closing the screen does, if anything.
class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(Session& session, QWidget* parent = nullptr);
    ~Screen() override;

    // True once load() has run to its end.
    bool isLoaded() const { return m_state == State::Loaded; }

protected:
    // Everything the screen does when it opens. Runs once, from the event queue after the screen
    // is first shown, under the hourglass: its messages come up over a screen on view, and a
    // screen shown from another's close handling loads after that handling is done. It may
    // throw (a DbError when the store cannot be read): the person is told that the screen could
    // not be opened, and it closes without unload().
    virtual void load() = 0;

    // What closing the screen does ("X", the window manager's close), once it has loaded. Not run
    // when the main menu closes every screen on exit. A close asked for while it runs (a screen
    // it shows may close this one) just closes.
    virtual void unload() { }

    // Escape closes the screen as its "X" does, unless the screen says no here (the sales screen
    // does: a stray Escape at the counter must not take a ticket off the screen).
    virtual bool closesOnEscape() const { return true; }

    Session& session() const { return m_session; }
    // Every message box of a screen: through the session's Messages, without the hourglass.
    void tell(const QString& text);
    Messages::Answer ask(const QString& text);

    // What is said when the record a picker's line names cannot be shown.
    struct PickedTexts {
        QString (*notRead)(const QString& why); // the store could not be read
        QString (*notThere)(const QString& key); // the record is gone since the list was filled
    };

    // Reads the record that the line at index of picker names, through find (a book call from
    // the line's key to an optional record). Nothing comes back when the line has no key; when
    // the read fails, the person is told texts.notRead; when the record is gone (removed by
    // another program), the person is told texts.notThere and then gone(key) drops the line.
    template <class Find, class Gone>
    auto readPicked(const QComboBox* picker, int index, Find&& find, PickedTexts texts, Gone&& gone)
        -> decltype(find(QString()))
    {
        const QString key = pickerKey(picker, index);
        if (key.isEmpty())
            return {};
        decltype(find(key)) record;
        try {
            record = find(key);
        } catch (const std::exception& e) {
            tell(texts.notRead(failureText(e)));
            return {};
        }
        if (!record) {
            tell(texts.notThere(key));
            gone(key);
        }
        return record;
    }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) final;

private:
    void runLoad();

    enum class State { New, Queued, Loading, Loaded, Failed };
    Session& m_session;
    State m_state = State::New;
    bool m_unloading = false;
    WaitCursor* m_wait = nullptr; // while load() runs
};

} // namespace varnel
