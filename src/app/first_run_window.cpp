/*
 * Asks for the administrator's password twice and, when both agree, creates an empty store in the
 * directory and installs the shipped files into it. Creating the store, or finding one already
 * there, ends with a message, the onCreated callback and closing the window. A database error only
 * shows a message and leaves the window open for another try.
 */
#include "app/first_run_window.h"

#include "app/app_text.h"
#include "app/store_files.h"
#include "data/seed.h"
#include "ui/behaviours.h"
#include "ui/messages.h"
#include "ui/wait_cursor.h"
#include "ui_first_run_window.h"

namespace varnel {

// Enter moves from the first password box to the second and submits from the second; the cursor
// starts in the first box.
FirstRunWindow::FirstRunWindow(StoreDir dir, Messages& messages, std::function<void()> onCreated, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::FirstRun>())
    , m_dir(std::move(dir))
    , m_messages(messages)
    , m_onCreated(std::move(onCreated))
{
    m_ui->setupUi(this);
    m_ui->lblInfo->setText(appText::noStoreYet(m_dir.path()));
    enterMovesOn(m_ui->txtPwd);
    enterSubmits(m_ui->txtPwd2, m_ui->cmdCreate);
    selectAllOnFocus(m_ui->txtPwd);
    selectAllOnFocus(m_ui->txtPwd2);
    enterPressesButtons(this);
    connect(m_ui->cmdCreate, &QPushButton::clicked, this, &FirstRunWindow::cmdCreate_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &FirstRunWindow::cmdCancel_Click);
    m_ui->txtPwd->setFocus();
}

FirstRunWindow::~FirstRunWindow() = default;

void FirstRunWindow::cmdCreate_Click()
{
    const QString password = m_ui->txtPwd->text();
    if (password.isEmpty()) {
        m_messages.inform(appText::enterPassword());
        m_ui->txtPwd->setFocus();
        return;
    }
    if (m_ui->txtPwd2->text() != password) {
        // Neither box shows what was typed, so both are typed again.
        m_ui->txtPwd->clear();
        m_ui->txtPwd2->clear();
        m_messages.inform(appText::passwordsDiffer());
        m_ui->txtPwd->setFocus();
        return;
    }

    // The inner block bounds the wait cursor, so it is gone before the final message is shown.
    QString failure;
    QStringList missing;
    {
        WaitCursor wait;
        if (m_dir.hasStore()) {
            // Made meanwhile by another program: it is used as it is.
            failure = appText::storeAlreadyThere(m_dir.databasePath());
        } else {
            try {
                createStore(m_dir, password);
                missing = installShippedFiles(m_dir);
            } catch (const DbError& e) {
                // Restored by hand, since this return leaves before the block ends and the message
                // would otherwise show under the busy cursor.
                wait.restore();
                m_messages.inform(appText::storeNotMade(m_dir.path(), failureText(e)));
                return;
            }
        }
    }
    // Reached both when the store was made here and when one was found already there; both cases
    // go on to the log-in through onCreated.
    m_messages.inform(failure.isEmpty() ? appText::storeReady(m_dir.path(), missing) : failure);
    m_onCreated();
    close();
}

void FirstRunWindow::cmdCancel_Click()
{
    close();
}

} // namespace varnel
