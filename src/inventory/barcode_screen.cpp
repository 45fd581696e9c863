/*
 * Collects one label's UPC, description, location, cost and purchase date, checks them with
 * checkLabelEntry against the date taken at load, and hands a passing record to
 * BarcodeBook::addLabel. The UPC box is checked on each text change, and the purchase date box
 * when the focus leaves it. A check that fails names the box to blame, and the focus goes there. A
 * successful add or Clear puts the boxes back to their starting values with the focus on the UPC
 * box. A failed check or write leaves the boxes as typed.
 */
#include "inventory/barcode_screen.h"

#include "core/dates.h"
#include "data/db_error.h"
#include "inventory/barcode_book.h"
#include "inventory/inventory_text.h"
#include "inventory/part_entry.h"
#include "ui/amount_box.h"
#include "ui/behaviours.h"
#include "ui/messages.h"
#include "ui/session.h"
#include "ui_barcode_screen.h"

#include <QFocusEvent>
#include <QFontMetrics>

namespace varnel {

BarcodeScreen::BarcodeScreen(Session& session, QWidget* parent)
    : Screen(session, parent)
    , m_ui(std::make_unique<Ui::Barcode>())
    , m_book(session.db)
{
    m_ui->setupUi(this);
    windowLabels(this, m_ui->Label4, m_ui->Label9);
    enterPressesButtons(this);
    for (QLineEdit* box : { m_ui->txtUPCNo, m_ui->txtDescp, m_ui->txtLoc, m_ui->txtCost, m_ui->txtPurchaseDate })
        selectAllOnFocus(box);
    m_ui->Label8->setText(inventoryText::labelHint());
    // Boxes as wide as what they take, in the screen's font, so the screen reads the same at any
    // scale.
    const QFontMetrics metrics = fontMetrics();
    // Width of n capital Ms, cut to three quarters, plus 12 pixels of room. For example, with a
    // 10-pixel M and n = 10, the result is 100 * 3 / 4 + 12 = 87.
    const auto chars
        = [&metrics](int n) { return metrics.horizontalAdvance(QString(n, QLatin1Char('M'))) * 3 / 4 + 12; };
    m_ui->txtUPCNo->setMinimumWidth(chars(LabelUpcLongest + 2));
    m_ui->txtDescp->setMinimumWidth(chars(LabelDescpLength));
    m_ui->txtLoc->setMinimumWidth(chars(LabelLocationLength + 2));
    fitAmountBox(m_ui->txtCost);
    // The post date box is only filled by the screen, so it takes the window colour as its base.
    QPalette look = m_ui->txtPostDate->palette();
    look.setColor(QPalette::Base, look.color(QPalette::Window));
    m_ui->txtPostDate->setPalette(look);
    // The date is checked only when the box is left, so a half-typed date never raises the
    // message.
    onLeaving(m_ui->txtPurchaseDate, [this] { txtPurchaseDate_LostFocus(); });

    connect(m_ui->CmdAdd, &QPushButton::clicked, this, &BarcodeScreen::CmdAdd_Click);
    connect(m_ui->cmdClear, &QPushButton::clicked, this, &BarcodeScreen::cmdClear_Click);
    // Typed or set by the program: every change is checked.
    connect(m_ui->txtUPCNo, &QLineEdit::textChanged, this, &BarcodeScreen::txtUPCNo_Change);
}

BarcodeScreen::~BarcodeScreen() = default;

void BarcodeScreen::load()
{
    // Taken once: both the post date and every Add's check use this date, not the clock at the
    // time of the click.
    m_today = QDate::currentDate();
    fill(m_ui->txtPostDate, typedDateText(m_today));
    fill(m_ui->txtUPCNo, QStringLiteral("0"));
    fill(m_ui->txtCost, QStringLiteral("0"));
    m_ui->txtUPCNo->setFocus();
}

void BarcodeScreen::txtUPCNo_Change(const QString& text)
{
    // Digits only: no sign, no decimal point, no blank.
    if (labelUpcTypable(text))
        return;
    // The whole entry is thrown away, not just the offending character, and the focus stays on the
    // box.
    tell(inventoryText::labelOnlyNumbers());
    m_ui->txtUPCNo->setText(QString());
    m_ui->txtUPCNo->setFocus();
}

void BarcodeScreen::txtPurchaseDate_LostFocus()
{
    const QString text = m_ui->txtPurchaseDate->text();
    // A blank purchase date is allowed, and a date that already reads is kept exactly as typed.
    if (text.trimmed().isEmpty() || dateFromTyped(text))
        return;
    // If the rewritten form differs, the box shows it even when it still does not read, and only
    // then does the format message follow.
    const QString rewritten = rewriteSixDigitDate(text);
    if (rewritten != text) {
        fill(m_ui->txtPurchaseDate, rewritten);
        if (dateFromTyped(rewritten))
            return;
    }
    // Reached when the rewrite changed nothing or its result still does not read. The box keeps
    // its text, and leaving it is not prevented.
    tell(inventoryText::labelDateFormat());
}

void BarcodeScreen::CmdAdd_Click()
{
    // An empty cost counts as zero, and the box shows that 0 before the check runs.
    if (m_ui->txtCost->text().isEmpty())
        fill(m_ui->txtCost, QStringLiteral("0"));
    const LabelEntry entry { m_ui->txtUPCNo->text(), m_ui->txtDescp->text(), m_ui->txtLoc->text(),
        m_ui->txtCost->text(), m_ui->txtPurchaseDate->text() };
    const LabelCheck check = checkLabelEntry(entry, m_today);
    if (!check.record) {
        tell(check.problem);
        // Indexed by the value of check.box, so this order must follow that type's values.
        // Position 0 is null, so a problem tied to no box moves the focus nowhere.
        QLineEdit* boxes[]
            = { nullptr, m_ui->txtUPCNo, m_ui->txtDescp, m_ui->txtLoc, m_ui->txtCost, m_ui->txtPurchaseDate };
        if (QLineEdit* box = boxes[int(check.box)])
            box->setFocus();
        return;
    }
    try {
        m_book.addLabel(*check.record);
    } catch (const std::exception& e) {
        // The entry stays in the boxes so the person can try Add again.
        tell(inventoryText::labelNotQueued(failureText(e)));
        return;
    }
    // Cleared only after addLabel returned without throwing.
    ClearBarcodeEntry();
    m_ui->txtUPCNo->setFocus();
}

void BarcodeScreen::cmdClear_Click()
{
    ClearBarcodeEntry();
    m_ui->txtUPCNo->setFocus();
}

void BarcodeScreen::ClearBarcodeEntry()
{
    fill(m_ui->txtUPCNo, QStringLiteral("0"));
    fill(m_ui->txtDescp, QString());
    fill(m_ui->txtLoc, QString());
    fill(m_ui->txtCost, QStringLiteral("0"));
    fill(m_ui->txtPurchaseDate, QString());
}

} // namespace varnel
