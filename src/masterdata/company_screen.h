#pragma once

#include "masterdata/company_book.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QLineEdit;

namespace Ui {
class Company;
}

namespace varnel {

struct Session;

// The store's own record, its name and address as the receipt prints them, and the choice of
// receipt printer. Made with Save when the store has none, changed with Edit afterwards.
class CompanyScreen : public QWidget {
    Q_OBJECT
public:
    // Reads the company record at once; the screen keeps the session for its whole life.
    explicit CompanyScreen(Session& session, QWidget* parent = nullptr);
    ~CompanyScreen() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void cmdSave_Click();
    void cmdEdit_Click();
    void Text1_LostFocus(int index);
    void Label3_Click();
    void Label4_Click();

    void fitBoxWidths();
    void showEditState(const QDate& postDate);
    // The record as the boxes and the printer choice read now; nothing when a required entry is
    // missing, after telling the person so.
    std::optional<CompanyRecord> recordFromScreen();

    std::unique_ptr<Ui::Company> m_ui;
    Session& m_session;
    std::array<QLineEdit*, 9> m_text1 {}; // Text1(0) to Text1(8), in the order of the record's fields
    QDate m_today; // the new record's post date, taken when the screen loads
};

} // namespace varnel
