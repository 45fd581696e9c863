#include "app/main_menu.h"

#include "app/app_services.h"
#include "app/app_text.h"
#include "app/store_files.h"
#include "core/shipped_files.h"
#include "data/database.h"
#include "devices/devices.h"
#include "ui/behaviours.h"
#include "ui/kit_text.h"
#include "ui/messages.h"
#include "ui/wait_cursor.h"
#include "ui_main_menu.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>

namespace varnel {

namespace {

// Which screen each button opens (its name in the registry and the screen manager) and the
// position of its right in EmployeeAccess; -1 for the buttons everyone may use.
struct MenuScreen {
    QPushButton* Ui::Varnel::*button;
    const char* screen;
    int right;
};

const MenuScreen MenuScreens[] = {
    { &Ui::Varnel::cmdStoreFront, "CashRegister", int(Right::StoreFront) },
    { &Ui::Varnel::cmdCustomer, "Customer", int(Right::Customer) },
    { &Ui::Varnel::cmdInventory, "InvMaint", int(Right::Inventory) },
    { &Ui::Varnel::cmdCompany, "Company", int(Right::Company) },
    { &Ui::Varnel::cmdReports, "Reports", int(Right::Reports) },
    { &Ui::Varnel::cmdEmployee, "Employee", int(Right::Employee) },
    { &Ui::Varnel::cmdBarcode, "Barcode", int(Right::Barcode) },
    { &Ui::Varnel::cmdDBMain, "DBMain", int(Right::DBMaintenance) },
    { &Ui::Varnel::cmdChgPwd, "ChangePass", -1 },
};

std::unique_ptr<Devices> devicesOf(const AppServices& services, const StoreDir& dir)
{
    std::unique_ptr<Devices> devices = services.makeDevices ? services.makeDevices(dir) : nullptr;
    return devices ? std::move(devices) : storeDevices(dir);
}

} // namespace

MainMenu::MainMenu(
    StoreDir dir, std::unique_ptr<Database> db, const QString& cashier, AppServices& services, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Varnel>())
    , m_services(services)
    , m_db(std::move(db))
    , m_ownMessages(services.messages ? nullptr : std::make_unique<DialogMessages>(this))
    , m_ownFiles(services.files ? nullptr : std::make_unique<DialogFilePicker>(this))
    , m_devices(devicesOf(services, dir))
    , m_till(cashier)
    , m_session { std::move(dir), *m_db, services.messages ? *services.messages : *m_ownMessages,
        services.files ? *services.files : *m_ownFiles, *m_devices, m_till, *this }
{
    m_ui->setupUi(this);

    connect(m_ui->cmdStoreFront, &QPushButton::clicked, this, &MainMenu::cmdStoreFront_Click);
    connect(m_ui->cmdCustomer, &QPushButton::clicked, this, &MainMenu::cmdCustomer_Click);
    connect(m_ui->cmdInventory, &QPushButton::clicked, this, &MainMenu::cmdInventory_Click);
    connect(m_ui->cmdCompany, &QPushButton::clicked, this, &MainMenu::cmdCompany_Click);
    connect(m_ui->cmdReports, &QPushButton::clicked, this, &MainMenu::cmdReports_Click);
    connect(m_ui->cmdEmployee, &QPushButton::clicked, this, &MainMenu::cmdEmployee_Click);
    connect(m_ui->cmdBarcode, &QPushButton::clicked, this, &MainMenu::cmdBarcode_Click);
    connect(m_ui->cmdDBMain, &QPushButton::clicked, this, &MainMenu::cmdDBMain_Click);
    connect(m_ui->cmdChgPwd, &QPushButton::clicked, this, &MainMenu::cmdChgPwd_Click);
    connect(m_ui->cmdHelp, &QPushButton::clicked, this, &MainMenu::cmdHelp_Click);
    connect(m_ui->cmdExit, &QPushButton::clicked, this, &MainMenu::cmdExit_Click);
    windowLabels(this, m_ui->Label3, m_ui->Label18);
    enterPressesButtons(this);

    Form_Load();
}

MainMenu::~MainMenu()
{
    // Screens hold the session; they go before the connection and devices behind it.
    Form_Unload();
}

void MainMenu::Form_Load()
{
    AccessRights rights {};
    {
        WaitCursor wait;
        // The rights are read once: a change takes effect at the next log-in.
        rights = readAccessRights(*m_db, m_till.cashier());
    }
    m_rights = rights;
    applyRights(rights);
    showLogo();
}

void MainMenu::applyRights(const AccessRights& rights)
{
    for (const MenuScreen& s : MenuScreens) {
        if (s.right >= 0)
            (m_ui.get()->*s.button)->setEnabled(rights[size_t(s.right)]);
    }
    // The first control in tab order that may be used.
    const QList<QPushButton*> tabOrder = { m_ui->cmdStoreFront, m_ui->cmdCustomer, m_ui->cmdInventory, m_ui->cmdCompany,
        m_ui->cmdReports, m_ui->cmdEmployee, m_ui->cmdBarcode, m_ui->cmdDBMain, m_ui->cmdChgPwd };
    for (QPushButton* b : tabOrder) {
        if (b->isEnabled()) {
            b->setFocus();
            break;
        }
    }
}

void MainMenu::showLogo()
{
    // A directory of our own rather than a fixed name in the shared temporary folder, where a
    // file someone else left could be shown in our place. The menu works without the logo.
    m_logoDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/varnel-XXXXXX"));
    if (!m_logoDir->isValid())
        return;
    m_logoPath = m_logoDir->filePath(QStringLiteral("varnellogo.jpg"));
    if (!extractResourceFile(shippedFile(QStringLiteral("varnellogo.jpg")), m_logoPath))
        return;
    const QPixmap logo(m_logoPath);
    if (!logo.isNull())
        m_ui->Image2->setPixmap(logo);
}

void MainMenu::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Without asking, a sale in the middle of its ticket included.
    m_screens.closeAll();
    if (!m_logoPath.isEmpty())
        QFile::remove(m_logoPath);
    m_logoDir.reset();
}

void MainMenu::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void MainMenu::openScreenOf(QPushButton* button)
{
    for (const MenuScreen& s : MenuScreens) {
        if (m_ui.get()->*s.button == button)
            showScreen(QString::fromLatin1(s.screen));
    }
}

void MainMenu::showScreen(const QString& name)
{
    // Told by the caption the person knows it by: its menu button's, else its name.
    QString caption = name;
    for (const MenuScreen& s : MenuScreens) {
        if (name == QLatin1String(s.screen))
            caption = (m_ui.get()->*s.button)->text();
    }
    // The rights hold wherever a screen opens, not only on the menu's buttons: a screen asked for
    // by name (the register opening the sales screen) needs the same right.
    if (const std::optional<Right> needed = rightForScreen(name); needed && !holds(m_rights, *needed)) {
        m_session.messages.inform(appText::noRight(caption));
        return;
    }
    const ScreenFactory* make = m_services.screens.find(name);
    if (!make) {
        m_session.messages.inform(kitText::screenNotAvailable());
        return;
    }
    QString failure;
    try {
        WaitCursor wait;
        m_screens.open(name, [&] { return (*make)(m_session); });
    } catch (const std::exception& e) {
        failure = kitText::screenNotOpened(caption, failureText(e));
    }
    if (!failure.isEmpty())
        m_session.messages.inform(failure);
}

void MainMenu::cmdStoreFront_Click()
{
    openScreenOf(m_ui->cmdStoreFront);
}
void MainMenu::cmdCustomer_Click()
{
    openScreenOf(m_ui->cmdCustomer);
}
void MainMenu::cmdInventory_Click()
{
    openScreenOf(m_ui->cmdInventory);
}
void MainMenu::cmdCompany_Click()
{
    openScreenOf(m_ui->cmdCompany);
}
void MainMenu::cmdReports_Click()
{
    openScreenOf(m_ui->cmdReports);
}
void MainMenu::cmdEmployee_Click()
{
    openScreenOf(m_ui->cmdEmployee);
}
void MainMenu::cmdBarcode_Click()
{
    openScreenOf(m_ui->cmdBarcode);
}
void MainMenu::cmdDBMain_Click()
{
    openScreenOf(m_ui->cmdDBMain);
}
void MainMenu::cmdChgPwd_Click()
{
    openScreenOf(m_ui->cmdChgPwd);
}

void MainMenu::cmdHelp_Click()
{
    // A store whose help folder went missing gets its pages back; pages already there are kept.
    installShippedFiles(m_session.store);
    const QString index = m_session.store.helpPath();
    if (!QFileInfo::exists(index)) {
        m_session.messages.inform(appText::helpNotWritten(index));
        return;
    }
    if (!m_services.openUrl || !m_services.openUrl(QUrl::fromLocalFile(index)))
        m_session.messages.inform(appText::helpNotShown(index));
}

void MainMenu::cmdExit_Click()
{
    close();
}

} // namespace varnel
