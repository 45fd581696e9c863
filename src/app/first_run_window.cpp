#include "app/first_run_window.h"

#include "app/store_files.h"
#include "app/wait_cursor.h"
#include "data/seed.h"
#include "ui/behaviours.h"
#include "ui/messages.h"
#include "ui_first_run_window.h"

namespace varnel {

FirstRunWindow::FirstRunWindow(StoreDir dir, Messages& messages, std::function<void()> onCreated, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::FirstRun>())
    , m_dir(std::move(dir))
    , m_messages(messages)
    , m_onCreated(std::move(onCreated))
{
    m_ui->setupUi(this);
    m_ui->lblInfo->setText(QStringLiteral("There is no store in %1 yet.\nMake a new, empty store there: choose the "
                                          "password of its administrator, ADMIN.")
                               .arg(m_dir.path()));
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
        m_messages.inform(QStringLiteral("Please enter a password"));
        m_ui->txtPwd->setFocus();
        return;
    }
    if (m_ui->txtPwd2->text() != password) {
        // Neither box shows what was typed, so both are typed again.
        m_ui->txtPwd->clear();
        m_ui->txtPwd2->clear();
        m_messages.inform(QStringLiteral("The two passwords are not the same. Please type the password twice again."));
        m_ui->txtPwd->setFocus();
        return;
    }

    QString failure;
    QStringList missing;
    {
        WaitCursor wait;
        if (m_dir.hasStore()) {
            // Made meanwhile by another program: it is used as it is.
            failure = QStringLiteral("%1 already holds a store; it was left as it is. Log in to it.")
                          .arg(m_dir.databasePath());
        } else {
            try {
                createStore(m_dir, password);
                missing = installShippedFiles(m_dir);
            } catch (const DbError& e) {
                wait.restore();
                m_messages.inform(QStringLiteral("No store was made in %1.\n%2").arg(m_dir.path(), failureText(e)));
                return;
            }
        }
    }
    if (failure.isEmpty()) {
        QString text = QStringLiteral("The new store is ready in %1.\nLog in as ADMIN with the password you chose.")
                           .arg(m_dir.path());
        if (!missing.isEmpty())
            text += QStringLiteral("\nThese files could not be written into it:\n%1")
                        .arg(missing.join(QLatin1Char('\n')));
        m_messages.inform(text);
    } else {
        m_messages.inform(failure);
    }
    m_onCreated();
    close();
}

void FirstRunWindow::cmdCancel_Click()
{
    close();
}

} // namespace varnel
