#pragma once

#include "inventory/barcode_book.h"
#include "ui/screen.h"

#include <QDate>
#include <memory>

namespace Ui {
class Barcode;
}

namespace varnel {

// "Barcode": queues labels for printing, one row per "Add Barcode". The labels are printed from
// the report catalogue; this screen never prints and never marks a label printed.
class BarcodeScreen : public Screen {
    Q_OBJECT
public:
    explicit BarcodeScreen(Session& session, QWidget* parent = nullptr);
    ~BarcodeScreen() override;

protected:
    // Today's date as the post date, and the boxes ready for the first label.
    void load() override;

private:
    void CmdAdd_Click();
    void cmdClear_Click();
    void txtUPCNo_Change(const QString& text);
    void txtPurchaseDate_LostFocus();
    void ClearBarcodeEntry();

    std::unique_ptr<Ui::Barcode> m_ui;
    BarcodeBook m_book;
    QDate m_today; // the post date, taken when the screen loads
};

} // namespace varnel
