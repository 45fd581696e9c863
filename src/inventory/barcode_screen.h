#pragma once

#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class Barcode;
}

namespace varnel {

struct Session;

// "Barcode": queues labels for printing, one row per "Add Barcode". The labels are printed from
// the report catalogue; this screen never prints and never marks a label printed.
class BarcodeScreen : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeScreen(Session& session, QWidget* parent = nullptr);
    ~BarcodeScreen() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void CmdAdd_Click();
    void cmdClear_Click();
    void txtUPCNo_Change(const QString& text);
    void txtPurchaseDate_LostFocus();
    void ClearBarcodeEntry();

    std::unique_ptr<Ui::Barcode> m_ui;
    Session& m_session;
    QDate m_today; // the post date, taken when the screen loads
};

} // namespace varnel
