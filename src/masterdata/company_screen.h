#pragma once

#include "masterdata/company_book.h"
#include "ui/screen.h"

#include <QDate>
#include <array>
#include <memory>
#include <optional>

class QLineEdit;

namespace Ui {
class Company;
}

namespace varnel {

// The store's own record, its name and address as the receipt prints them, and the choice of
// receipt printer. Made with Save when the store has none, changed with Edit afterwards.
class CompanyScreen : public Screen {
    Q_OBJECT
public:
    explicit CompanyScreen(Session& session, QWidget* parent = nullptr);
    ~CompanyScreen() override;

protected:
    // Reads the company record: the edit state when there is one.
    void load() override;

private:
    void cmdSave_Click();
    void cmdEdit_Click();
    void Text1_LostFocus(int index);

    void fitBoxWidths();
    void showEditState(const QDate& postDate);
    // The record as the boxes and the printer choice read now; nothing when a required entry is
    // missing, after telling the person so.
    std::optional<CompanyRecord> recordFromScreen();

    std::unique_ptr<Ui::Company> m_ui;
    CompanyBook m_book;
    std::array<QLineEdit*, 9> m_text1 {}; // Text1(0) to Text1(8), in the order of the record's fields
    QDate m_today; // the new record's post date, taken when the screen loads
};

} // namespace varnel
