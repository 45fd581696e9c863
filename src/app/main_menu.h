#pragma once

#include "app/login_book.h"
#include "app/screens.h"
#include "ui/screen_manager.h"
#include "ui/session.h"

#include <QWidget>
#include <memory>

class QPushButton;
class QTemporaryDir;

namespace Ui {
class Varnel;
}

namespace varnel {

struct AppServices;

// The main menu: one button per screen, enabled by the user's access rights. It owns the run:
// the store's connection, the devices, the till, the screen manager and the session every
// screen is given. Closing it closes every screen, which ends the program.
class MainMenu : public QWidget, private ScreenOpener {
    Q_OBJECT
public:
    // Reads the user's rights at once; throws DbError when they cannot be read. Services the
    // caller leaves out are the program's own: dialogs, and the store's mapped devices.
    MainMenu(StoreDir dir, std::unique_ptr<Database> db, const QString& cashier, AppServices& services,
        QWidget* parent = nullptr);
    ~MainMenu() override;

    Session& session() { return m_session; }
    ScreenManager& screens() { return m_screens; }
    // Where the logo was written for this run; gone once the menu has closed.
    QString logoPath() const { return m_logoPath; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void applyRights(const AccessRights& rights);
    void showLogo();
    void openScreenOf(QPushButton* button);
    // Shows a screen by its name (Session::show): made through the registry when it is not open.
    void showScreen(const QString& name) override;

    void cmdStoreFront_Click();
    void cmdCustomer_Click();
    void cmdInventory_Click();
    void cmdCompany_Click();
    void cmdReports_Click();
    void cmdEmployee_Click();
    void cmdBarcode_Click();
    void cmdDBMain_Click();
    void cmdChgPwd_Click();
    void cmdHelp_Click();
    void cmdExit_Click();

    std::unique_ptr<Ui::Varnel> m_ui;
    AppServices& m_services;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Messages> m_ownMessages; // when the services bring none
    std::unique_ptr<FilePicker> m_ownFiles; // likewise
    std::unique_ptr<Devices> m_devices;
    ScreenManager m_screens;
    Till m_till;
    Session m_session;
    std::unique_ptr<QTemporaryDir> m_logoDir;
    QString m_logoPath;
    bool m_unloaded = false;
};

} // namespace varnel
