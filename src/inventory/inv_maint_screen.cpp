// The inventory screen as a whole: loading, the part pickers every tab has, the picture, and the
// boxes whose leaving does something.
#include "inventory/inv_maint_screen.h"

#include "core/dates.h"
#include "data/db_error.h"
#include "inventory/inventory_book.h"
#include "inventory/movement_model.h"
#include "ui/amount_box.h"
#include "ui/behaviours.h"
#include "ui/messages.h"
#include "ui/session.h"
#include "ui_inv_maint_screen.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QImageReader>
#include <QStringListModel>
#include <QStyle>

// Q_INIT_RESOURCE declares its function where it is used, so it must stand outside the namespace.
static void initInventoryResources()
{
    Q_INIT_RESOURCE(inventory);
}

namespace varnel {

namespace {

// Part numbers compare as the store orders them: letters without regard to case (ASCII only),
// everything else by its bytes.
int compareKeys(const QString& a, const QString& b)
{
    // Compared as UTF-8 bytes, with only A to Z folded to lower case. For example, "A_" against
    // "AB": the B folds to 98, which is above _ at 95, so "A_" comes first. A key that is a prefix
    // of the other comes before it.
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    const qsizetype n = qMin(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        unsigned char cx = static_cast<unsigned char>(x[i]);
        unsigned char cy = static_cast<unsigned char>(y[i]);
        if (cx >= 'A' && cx <= 'Z')
            cx += 'a' - 'A';
        if (cy >= 'A' && cy <= 'Z')
            cy += 'a' - 'A';
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

// The row of the part's line in a picker, or where it belongs; found says which.
int rowOfKey(const QComboBox* picker, const QString& key, bool& found)
{
    // A binary search that relies on the picker's rows already being in compareKeys order. When
    // the key is absent, low is where it would go. For example, with rows A, C, E and key D: mid 1
    // gives C, below D, so low becomes 2; mid 2 gives E, above D, so high becomes 2; the result is
    // row 2, with found false.
    int low = 0;
    int high = picker->count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        const int c = compareKeys(pickerKey(picker, mid), key);
        if (c == 0) {
            found = true;
            return mid;
        }
        if (c < 0)
            low = mid + 1;
        else
            high = mid;
    }
    found = false;
    return low;
}

} // namespace

InvMaintScreen::InvMaintScreen(Session& session, QWidget* parent)
    : Screen(session, parent)
    , m_ui(std::make_unique<Ui::InvMaint>())
    , m_book(session.db)
{
    initInventoryResources();
    m_ui->setupUi(this);
    wireControls();
}

InvMaintScreen::~InvMaintScreen() = default;

void InvMaintScreen::wireControls()
{
    windowLabels(this, m_ui->Label17, m_ui->Label32);
    enterPressesButtons(this);
    for (QLineEdit* box :
        { m_ui->txtPartNum, m_ui->txtUPC, m_ui->txtPartDescp, m_ui->txtRetailPrice, m_ui->txtCost, m_ui->txtTaxRate,
            m_ui->txtPicUrl, m_ui->txtRecUPC, m_ui->txtRecDate, m_ui->txtRecQty, m_ui->txtAftCount, m_ui->txtReOrder })
        selectAllOnFocus(box);
    // The five part pickers and the type picker share one m_caret.
    for (QComboBox* picker : partPickers())
        attachAutoCompletion(picker, m_caret, PickerAccept::OnCompletion);
    attachAutoCompletion(m_ui->combInvType, m_caret, PickerAccept::OnCompletion);
    // The typed inventory type is held to InvTypeLength characters.
    m_ui->combInvType->lineEdit()->setMaxLength(InvTypeLength);
    onLeaving(m_ui->txtUPC, [this] { txtUPC_LostFocus(); });
    onLeaving(m_ui->txtAftCount, [this] { txtAftCount_LostFocus(); });

    fitAmountBox(m_ui->txtRetailPrice);
    fitAmountBox(m_ui->txtCost);
    // Every tab caption shows at once; the window is as wide as the five of them.
    m_ui->SSTab1->setUsesScrollButtons(false);
    // Twelve digit widths plus 12 pixels of room.
    const int twelveChars = fontMetrics().horizontalAdvance(QString(12, QLatin1Char('0'))) + 12;
    m_ui->txtQtyHand->setMaximumWidth(twelveChars);
    m_ui->txtPostDate->setMaximumWidth(twelveChars);
    // Boxes the screen fills and the person only reads look it.
    for (QLineEdit* box : { m_ui->txtAdjDescp, m_ui->txtBeforeCount, m_ui->txtAdjCount, m_ui->txtQtyHand,
             m_ui->txtDescp, m_ui->txtQtyOnHand, m_ui->txtPostDate }) {
        QPalette look = box->palette();
        look.setColor(QPalette::Base, look.color(QPalette::Window));
        box->setPalette(look);
    }

    // Parented to the screen, which deletes it; m_movements only points to it.
    m_movements = new MovementModel(this);
    m_ui->lstPartNo->setModel(m_movements);
    // Columns sized once for what they hold (a 15-character part number, dates, quantities), not
    // by measuring rows: a part may have 100,000 of them.
    QHeaderView* header = m_ui->lstPartNo->header();
    const QFontMetrics metrics = m_ui->lstPartNo->fontMetrics();
    const int pad = metrics.averageCharWidth() * 3;
    // One sample per column, in MovementModel's column order; the array size is ColumnCount.
    const QString widest[MovementModel::ColumnCount] = { QString(PartNoLength, QLatin1Char('W')), QStringLiteral("100"),
        QStringLiteral("00/00/00"), QStringLiteral("1000000"), QStringLiteral("00/00/00"), QStringLiteral("1000000") };
    int total = 0;
    for (int c = 0; c < MovementModel::ColumnCount; ++c) {
        const QString heading = m_movements->headerData(c, Qt::Horizontal).toString();
        // Each column takes the wider of its sample and its heading, plus three average character
        // widths.
        const int width = qMax(metrics.horizontalAdvance(widest[c]), metrics.horizontalAdvance(heading)) + pad;
        header->resizeSection(c, width);
        total += width;
    }
    // The last column takes whatever room is left beyond its measured width.
    header->setStretchLastSection(true);
    // The sum of the columns, plus the frame on both sides, plus a vertical scroll bar, so every
    // column fits without scrolling sideways.
    m_ui->lstPartNo->setMinimumWidth(
        total + m_ui->lstPartNo->frameWidth() * 2 + m_ui->lstPartNo->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    // The picture keeps its room whatever it shows; the label scales every picture into it.
    const int side = fontMetrics().lineSpacing() * 9;
    // Nine lines of text square, so the room follows the font.
    m_ui->Picture1->setFixedSize(side, side);
    // "Save" and "Edit" share their place; only one of each pair shows at a time.
    m_ui->cmdEditPart->hide();
    m_ui->cmdEdit->hide();

    // activated fires only on the person's choice, so pickers emptied or filled by the code do not
    // run these handlers.
    connect(m_ui->combEditPart, &QComboBox::activated, this, &InvMaintScreen::combEditPart_Click);
    connect(m_ui->cmdAddPart, &QPushButton::clicked, this, &InvMaintScreen::cmdAddPart_Click);
    connect(m_ui->cmdEditPart, &QPushButton::clicked, this, &InvMaintScreen::cmdEditPart_Click);
    connect(m_ui->cmdClearPart, &QPushButton::clicked, this, &InvMaintScreen::cmdClearPart_Click);
    connect(m_ui->chkRemove, &QCheckBox::toggled, this, &InvMaintScreen::chkRemove_Click);
    connect(m_ui->cadSaveUrl, &QPushButton::clicked, this, &InvMaintScreen::cadSaveUrl_Click);

    connect(m_ui->combAdjPart, &QComboBox::activated, this, &InvMaintScreen::combAdjPart_Click);
    connect(m_ui->cmdSaveAdj, &QPushButton::clicked, this, &InvMaintScreen::cmdSaveAdj_Click);
    connect(m_ui->cmdClearAdj, &QPushButton::clicked, this, &InvMaintScreen::cmdClearAdj_Click);

    connect(m_ui->combPartList, &QComboBox::activated, this, &InvMaintScreen::combPartList_Click);
    connect(m_ui->cmdClearLst, &QPushButton::clicked, this, &InvMaintScreen::cmdClearLst_Click);

    connect(m_ui->combPartNo, &QComboBox::activated, this, &InvMaintScreen::combPartNo_Click);
    connect(m_ui->cmdSaveData, &QPushButton::clicked, this, &InvMaintScreen::cmdSaveData_Click);
    connect(m_ui->cmdEdit, &QPushButton::clicked, this, &InvMaintScreen::cmdEdit_Click);
    connect(m_ui->cmdClear, &QPushButton::clicked, this, &InvMaintScreen::cmdClear_Click);

    connect(m_ui->cmdRecPart, &QPushButton::clicked, this, &InvMaintScreen::cmdRecPart_Click);
    connect(m_ui->cmdRecClear, &QPushButton::clicked, this, &InvMaintScreen::cmdRecClear_Click);
}

void InvMaintScreen::load()
{
    // The default shows before anything is read, so the picture is never left empty.
    showDefaultPicture();
    m_today = QDate::currentDate();
    fill(m_ui->txtPostDate, typedDateText(m_today));
    fill(m_ui->txtRecDate, typedDateText(m_today));
    fill(m_ui->txtRetailPrice, QStringLiteral("0"));
    fill(m_ui->txtCost, QStringLiteral("0"));
    fill(m_ui->txtTaxRate, QStringLiteral("0"));
    // Types first, then parts; a read that throws passes out of load, and the remaining steps do
    // not run.
    FillInvTypeList();
    FillPartLists();
    // Drop-down widths are fitted after the lines are in, since they depend on those lines.
    for (QComboBox* picker : { m_ui->combPartNo, m_ui->combAdjPart, m_ui->combPartList, m_ui->combEditPart,
             m_ui->combInvType, m_ui->combRecPart })
        fitDropDownWidth(this, picker);
    m_ui->SSTab1->setCurrentIndex(0);
    m_ui->txtPartNum->setFocus();
}

void InvMaintScreen::FillInvTypeList()
{
    setPickerLines(m_ui->combInvType, m_book.inventoryTypes());
}

void InvMaintScreen::FillPartLists()
{
    // One read fills all five pickers with the same lines and keys.
    const PartPickLines parts = m_book.partLines();
    for (QComboBox* picker : partPickers())
        setPickerLines(picker, parts.lines, parts.keys);
}

std::array<QComboBox*, 5> InvMaintScreen::partPickers() const
{
    return { m_ui->combPartNo, m_ui->combAdjPart, m_ui->combPartList, m_ui->combEditPart, m_ui->combRecPart };
}

void InvMaintScreen::listPart(const QString& partNo, const QString& descp)
{
    const QString line = partPickLine(partNo, descp);
    for (QComboBox* picker : partPickers()) {
        bool found = false;
        const int row = rowOfKey(picker, partNo, found);
        QAbstractItemModel* model = picker->model();
        // A missing line is inserted where it belongs; if the insert fails, that picker is skipped
        // and the others still get the line.
        if (!found && !model->insertRows(row, 1))
            continue;
        const QModelIndex at = model->index(row, 0);
        model->setData(at, line, Qt::DisplayRole);
        // The key goes under PickerKeyRole, which is what rowOfKey reads back through pickerKey.
        model->setData(at, partNo, PickerKeyRole);
    }
}

void InvMaintScreen::unlistPart(const QString& partNo)
{
    for (QComboBox* picker : partPickers()) {
        bool found = false;
        const int row = rowOfKey(picker, partNo, found);
        if (!found)
            continue;
        // Checked before the removal, which shifts the rows that follow.
        const bool shown = picker->currentIndex() == row;
        picker->model()->removeRows(row, 1);
        if (shown)
            emptyPicker(picker);
    }
}

void InvMaintScreen::showDefaultPicture()
{
    // Loaded once and kept. If both loads fail, it stays null and both are tried again on the next
    // call.
    if (m_defaultPicture.isNull()) {
        // The store's own copy first, as the store may have replaced it; the program's otherwise.
        m_defaultPicture.load(session().store.defaultPicturePath());
        if (m_defaultPicture.isNull())
            m_defaultPicture.load(QStringLiteral(":/inventory/defaultPic.jpg"));
    }
    // Scaled to the label's fixed size with its proportions kept.
    m_ui->Picture1->setPixmap(
        m_defaultPicture.scaled(m_ui->Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool InvMaintScreen::showPicture(const QString& path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so photos show upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // A file that does not read shows the default and returns false.
    if (image.isNull()) {
        showDefaultPicture();
        return false;
    }
    m_ui->Picture1->setPixmap(
        QPixmap::fromImage(image.scaled(m_ui->Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

} // namespace varnel
