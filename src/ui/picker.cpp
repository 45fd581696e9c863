// Picker lines: filling, their keys, searching, auto-completion and the drop-down width.
#include "ui/picker.h"

#include "core/text.h"
#include "ui/behaviours.h"
#include "ui/event_filter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QStyle>
#include <QVarLengthArray>

#include <memory>
#include <vector>

namespace varnel {

using detail::install;

namespace {

char16_t upperUnit(char16_t unit)
{
    // Part numbers and names are mostly ASCII; the heads of 300,000 lines are made per fill.
    if (unit < 0x80)
        return unit >= u'a' && unit <= u'z' ? char16_t(unit - (u'a' - u'A')) : unit;
    return QChar(unit).toUpper().unicode();
}

// The first eight UTF-16 units of a line, upper-cased one unit at a time (so lengths never
// change), packed so that one masked comparison rejects almost every line.
struct Head {
    quint64 lo = 0;
    quint64 hi = 0;
};
constexpr int HeadUnits = 8;

Head headOf(QStringView text)
{
    Head h;
    const int n = int(qMin<qsizetype>(text.size(), HeadUnits));
    for (int k = 0; k < n; ++k) {
        const quint64 u = upperUnit(text[k].unicode());
        if (k < 4)
            h.lo |= u << (16 * k);
        else
            h.hi |= u << (16 * (k - 4));
    }
    return h;
}

Head maskOf(int units)
{
    Head m;
    const int n = qMin(units, HeadUnits);
    for (int k = 0; k < n; ++k) {
        if (k < 4)
            m.lo |= quint64(0xffff) << (16 * k);
        else
            m.hi |= quint64(0xffff) << (16 * (k - 4));
    }
    return m;
}

QString cutKey(PickerKeyCut cut, const QString& line)
{
    return storedKey(cut ? cut(line) : pickKey(line));
}

// The lines of a picker with the stored key of each. Keys given with the lines are kept beside
// them; otherwise a line's key is cut from it only when asked for, so that filling stays one
// shared list however long it is. Rows added or changed one by one (addItem, setItemText) have
// their key cut from their text.
class PickerModel : public QStringListModel {
public:
    explicit PickerModel(QObject* parent)
        : QStringListModel(parent)
    {
    }

    void fill(const QStringList& lines, const QStringList& keys, PickerKeyCut cut)
    {
        m_cut = cut;
        m_keys = keys;
        setStringList(lines);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != PickerKeyRole)
            return QStringListModel::data(index, role);
        if (!index.isValid() || index.row() >= rowCount())
            return QVariant();
        const int row = index.row();
        if (row < m_keys.size() && !m_keys.at(row).isNull())
            return m_keys.at(row);
        return cutKey(m_cut, QStringListModel::data(index, Qt::DisplayRole).toString());
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role == PickerKeyRole) {
            if (!index.isValid() || index.row() >= rowCount())
                return false;
            growKeys();
            m_keys[index.row()] = value.toString();
            emit dataChanged(index, index, { PickerKeyRole });
            return true;
        }
        // A line whose text changes no longer stands for the key it was given with.
        if (QStringListModel::setData(index, value, role)) {
            if (index.row() < m_keys.size())
                m_keys[index.row()] = QString();
            return true;
        }
        return false;
    }

    bool insertRows(int row, int count, const QModelIndex& parent) override
    {
        if (!QStringListModel::insertRows(row, count, parent))
            return false;
        if (!m_keys.isEmpty()) {
            // The rows that were there before keep their keys; the new rows get theirs in place.
            while (m_keys.size() < rowCount() - count)
                m_keys.append(QString());
            for (int i = 0; i < count; ++i)
                m_keys.insert(row, QString());
        }
        return true;
    }

    bool removeRows(int row, int count, const QModelIndex& parent) override
    {
        if (!QStringListModel::removeRows(row, count, parent))
            return false;
        if (row < m_keys.size())
            m_keys.remove(row, qMin(qsizetype(count), m_keys.size() - row));
        return true;
    }

    bool moveRows(const QModelIndex&, int, int, const QModelIndex&, int) override
    {
        return false; // keys would no longer stand beside their lines
    }

private:
    void growKeys()
    {
        while (m_keys.size() < rowCount())
            m_keys.append(QString());
    }

    QStringList m_keys; // a null entry: cut from the line
    PickerKeyCut m_cut = nullptr;
};

// Upper-cased heads of a picker's lines, kept beside its model and rebuilt only after the
// model changes, so that a keystroke never copies or upper-cases the whole list.
class PickerIndex : public QObject {
public:
    static constexpr const char* Name = "varnelPickerIndex";

    explicit PickerIndex(QComboBox* picker)
        : QObject(picker)
        , m_picker(picker)
    {
        setObjectName(QString::fromLatin1(Name));
    }

    static PickerIndex* of(const QComboBox* picker)
    {
        auto* index = picker->findChild<PickerIndex*>(QString::fromLatin1(Name), Qt::FindDirectChildrenOnly);
        if (!index)
            index = new PickerIndex(const_cast<QComboBox*>(picker));
        return index;
    }

    int find(const QString& prefix)
    {
        refresh();
        const int count = int(m_heads.size());
        const int p = int(prefix.size());
        if (p == 0)
            return count > 0 ? 0 : -1;

        QVarLengthArray<char16_t, 32> upper(p);
        for (int k = 0; k < p; ++k)
            upper[k] = upperUnit(prefix[k].unicode());
        const Head want = headOf(prefix);
        const Head mask = maskOf(p);
        // Heads are zero-padded: only a prefix longer than a head, or one holding a NUL, needs
        // the line itself to confirm.
        const bool confirm = p > HeadUnits || prefix.contains(QChar(0));

        const Head* heads = m_heads.data();
        for (int i = 0; i < count; ++i) {
            if ((heads[i].lo & mask.lo) != want.lo || (heads[i].hi & mask.hi) != want.hi)
                continue;
            if (!confirm || lineStartsWith(m_lines.at(i), upper))
                return i;
        }
        return -1;
    }

    void rebuild()
    {
        watch();
        m_lines.clear();
        const auto* list = qobject_cast<const QStringListModel*>(m_picker->model());
        if (list && m_picker->modelColumn() == 0 && !m_picker->rootModelIndex().isValid()) {
            m_lines = list->stringList(); // shared, not copied
        } else {
            const int n = m_picker->count();
            m_lines.reserve(n);
            for (int i = 0; i < n; ++i)
                m_lines << m_picker->itemText(i);
        }
        m_heads.resize(size_t(m_lines.size()));
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            m_heads[size_t(i)] = headOf(m_lines.at(i));
        m_dirty = false;
    }

private:
    static bool lineStartsWith(const QString& line, const QVarLengthArray<char16_t, 32>& upper)
    {
        if (line.size() < upper.size())
            return false;
        for (qsizetype k = 0; k < upper.size(); ++k) {
            if (upperUnit(line[k].unicode()) != upper[k])
                return false;
        }
        return true;
    }

    void refresh()
    {
        if (m_dirty || m_model != m_picker->model() || m_column != m_picker->modelColumn())
            rebuild();
    }

    void watch()
    {
        QAbstractItemModel* model = m_picker->model();
        m_column = m_picker->modelColumn();
        if (model == m_model)
            return;
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (!model)
            return;
        const auto stale = [this] { m_dirty = true; };
        // A line or two added, changed or taken out (a part saved on a back-office screen) is
        // followed here, so that the next key does not pay for reading the whole list again.
        connect(model, &QAbstractItemModel::rowsInserted, this, &PickerIndex::linesInserted);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &PickerIndex::linesRemoved);
        connect(model, &QAbstractItemModel::dataChanged, this, &PickerIndex::linesChanged);
        connect(model, &QAbstractItemModel::rowsMoved, this, stale);
        connect(model, &QAbstractItemModel::modelReset, this, stale);
        connect(model, &QAbstractItemModel::layoutChanged, this, stale);
    }

    // Only rows of the list the picker shows, and only while the index is whole.
    bool followable(const QModelIndex& parent, int first, int last) const
    {
        return !m_dirty && parent == m_picker->rootModelIndex() && first >= 0 && last >= first
            && last - first < FollowedLines;
    }

    void linesInserted(const QModelIndex& parent, int first, int last)
    {
        if (!followable(parent, first, last) || first > m_lines.size()) {
            m_dirty = true;
            return;
        }
        for (int i = first; i <= last; ++i) {
            const QString line = m_picker->itemText(i);
            m_lines.insert(i, line);
            m_heads.insert(m_heads.begin() + i, headOf(line));
        }
    }

    void linesRemoved(const QModelIndex& parent, int first, int last)
    {
        if (!followable(parent, first, last) || last >= m_lines.size()) {
            m_dirty = true;
            return;
        }
        m_lines.remove(first, last - first + 1);
        m_heads.erase(m_heads.begin() + first, m_heads.begin() + last + 1);
    }

    void linesChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
    {
        if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::EditRole))
            return; // a key or another role: the text is as it was
        const int first = topLeft.row();
        const int last = bottomRight.row();
        if (!followable(topLeft.parent(), first, last) || topLeft.column() > m_column || bottomRight.column() < m_column
            || last >= m_lines.size()) {
            m_dirty = true;
            return;
        }
        for (int i = first; i <= last; ++i) {
            m_lines[i] = m_picker->itemText(i);
            m_heads[size_t(i)] = headOf(m_lines.at(i));
        }
    }

    // More lines than this at once are read again whole.
    static constexpr int FollowedLines = 64;

    QComboBox* m_picker;
    QPointer<QAbstractItemModel> m_model;
    int m_column = 0;
    QStringList m_lines;
    std::vector<Head> m_heads;
    bool m_dirty = true;
};

// Keys that would change a picker's text without typing towards a line.
bool editsText(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    for (auto standard : { QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
             QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
             QKeySequence::DeleteCompleteLine }) {
        if (key->matches(standard))
            return true;
    }
    return false;
}

// Whether the current line of an OnEnter picker was taken (Enter, a pick from the list) or only
// completed or stepped to.
struct PickerState {
    bool taken = false;
};

void completePicker(QComboBox* picker, PickerState* state, int caret, const QString& typed, PickerAccept accept)
{
    QLineEdit* edit = picker->lineEdit();
    const QString prefix = edit->text().left(caret) + typed;
    const int i = findPickerLine(picker, prefix);
    if (i < 0)
        return;
    state->taken = false;
    picker->setCurrentIndex(i);
    const QString line = picker->itemText(i);
    edit->setText(line);
    const int start = int(prefix.size());
    // Select backwards so that the caret sits right after the prefix, where the next key goes.
    if (line.size() > start)
        edit->setSelection(int(line.size()), start - int(line.size()));
    else
        edit->setCursorPosition(start);
    // Last, so that what the screen does on the pick is not undone here.
    if (accept == PickerAccept::OnCompletion) {
        emit picker->activated(i);
        emit picker->textActivated(line);
    }
}

bool isEnterKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Enter takes the completed line, if the text is one.
void acceptPicker(QComboBox* picker)
{
    const int i = picker->currentIndex();
    if (i < 0)
        return;
    const QString line = picker->itemText(i);
    if (picker->lineEdit()->text() != line)
        return;
    emit picker->activated(i);
    emit picker->textActivated(line);
}

// The steps Qt's own picker takes on these keys, which would report every line passed as picked.
int arrowStep(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return 0; // Alt+Down opens the list
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return -1;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return 1;
    default:
        return 0;
    }
}

void stepPicker(QComboBox* picker, PickerState* state, int step)
{
    const int i = picker->currentIndex() + step;
    if (i < 0 || i >= picker->count())
        return;
    state->taken = false;
    picker->setCurrentIndex(i);
    QLineEdit* edit = picker->lineEdit();
    edit->setText(picker->itemText(i));
    // All selected: the next letter typed starts a new search from the beginning.
    edit->setSelection(int(edit->text().size()), -int(edit->text().size()));
}

// Focus moving elsewhere on the screen; not the picker's own list opening, nor the window
// losing the focus to another one (a message box, another program), after which the focus
// comes back to the picker.
bool leavesPicker(const QFocusEvent* focus)
{
    switch (focus->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

bool pickerKeyFilter(
    QComboBox* picker, PickerCaret* caret, PickerState* state, PickerAccept accept, QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        if (watched == picker && accept == PickerAccept::OnEnter && !state->taken && picker->currentIndex() >= 0
            && leavesPicker(static_cast<QFocusEvent*>(event))) {
            // Told to the screen (currentIndexChanged(-1)), which may be showing the line.
            picker->setCurrentIndex(-1);
            picker->clearEditText();
        }
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        QLineEdit* edit = picker->lineEdit();
        if (!edit)
            return false;
        if (key->key() == Qt::Key_Delete)
            return true;
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false; // Tab walks on, as out of any box
        caret->position = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        if (accept == PickerAccept::OnEnter) {
            if (isEnterKey(key)) {
                acceptPicker(picker);
                return true;
            }
            if (const int step = arrowStep(key)) {
                stepPicker(picker, state, step);
                return true;
            }
        }
        if (editsText(key))
            return true;
        const QString text = key->text();
        if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return false; // navigation and shortcuts keep working
        if (text.at(0).isPrint())
            completePicker(picker, state, caret->position, text, accept);
        return true;
    }
    case QEvent::Wheel:
        // Qt's picker steps through its lines on the wheel and reports each one as picked.
        return accept == PickerAccept::OnEnter;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // The middle button pastes the X selection into a line edit.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    default:
        return false;
    }
}

// The picker's own width, in characters, when sized on its first fill.
constexpr int MinPickerChars = 8;
constexpr int MaxPickerChars = 30;

int dropDownChrome(const QComboBox* picker)
{
    const QAbstractItemView* view = picker->view();
    const auto* frame = qobject_cast<const QFrame*>(view);
    return 2 * (frame ? frame->frameWidth() : 0)
        + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
}

} // namespace

void attachAutoCompletion(QComboBox* picker, PickerCaret& caret, PickerAccept accept)
{
    picker->setEditable(true);
    picker->setInsertPolicy(QComboBox::NoInsert);
    // Qt's own inline completer would fight the completion below, and is slow on long lists.
    picker->setCompleter(nullptr);
    QLineEdit* edit = picker->lineEdit();
    edit->setAcceptDrops(false);
    PickerCaret* shared = &caret;
    auto state = std::make_shared<PickerState>();
    const auto filter = [picker, shared, state, accept](QObject* watched, QEvent* event) {
        return pickerKeyFilter(picker, shared, state.get(), accept, watched, event);
    };
    // Keys reach the picker (the line edit's focus proxy) or, sent directly, the line edit.
    if (picker->findChild<QObject*>(QStringLiteral("varnelAutoCompletion"), Qt::FindDirectChildrenOnly))
        return;
    install(picker, "varnelAutoCompletion", filter);
    install(edit, "varnelAutoCompletion", filter);
    // Every way of taking a line (Enter, a completion that picks, the drop-down list) ends here.
    QObject::connect(picker, &QComboBox::activated, picker, [state] { state->taken = true; });
}

namespace {

void fillPicker(QComboBox* picker, const QStringList& lines, const QStringList& keys, PickerKeyCut cut)
{
    // Measuring every line for the picker's size hint would take long with many lines. On the
    // first fill the picker is sized by character count for its longest line, as Qt would on first
    // show; fitDropDownWidth widens the list itself.
    picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (picker->minimumContentsLength() == 0) {
        qsizetype longest = 0;
        for (const QString& line : lines)
            longest = qMax(longest, line.size());
        picker->setMinimumContentsLength(int(qBound(qsizetype(MinPickerChars), longest, qsizetype(MaxPickerChars))));
    }
    if (auto* view = qobject_cast<QListView*>(picker->view()))
        view->setUniformItemSizes(true);
    // Filling is not picking: the combo box would make the first line current on the way, and a
    // screen listening for the current line would act on a line nobody chose. Only the end state
    // (no current line) is told, and only when it is a change.
    const int before = picker->currentIndex();
    {
        const QSignalBlocker quiet(picker);
        auto* model = dynamic_cast<PickerModel*>(picker->model());
        if (!model || model->parent() != picker) {
            model = new PickerModel(picker);
            picker->setModel(model);
        }
        model->fill(lines, keys, cut);
        picker->setModelColumn(0);
        picker->setCurrentIndex(-1);
        picker->clearEditText();
    }
    if (before != -1)
        emit picker->currentIndexChanged(-1);
    PickerIndex::of(picker)->rebuild();
}

} // namespace

void setPickerLines(QComboBox* picker, const QStringList& lines, PickerKeyCut cut)
{
    fillPicker(picker, lines, QStringList(), cut);
}

void setPickerLines(QComboBox* picker, const QStringList& lines, const QStringList& keys)
{
    Q_ASSERT(keys.size() == lines.size());
    fillPicker(picker, lines, keys, nullptr);
}

QString pickerKey(const QComboBox* picker, int index)
{
    if (index < 0 || index >= picker->count())
        return QString();
    const QVariant key = picker->itemData(index, PickerKeyRole);
    return key.isValid() ? key.toString() : cutKey(nullptr, picker->itemText(index));
}

QString pickedKey(const QComboBox* picker)
{
    const int i = picker->currentIndex();
    if (i < 0 || picker->currentText() != picker->itemText(i))
        return QString();
    return pickerKey(picker, i);
}

void emptyPicker(QComboBox* picker)
{
    const QSignalBlocker quiet(picker);
    picker->setCurrentIndex(-1);
    picker->clearEditText();
}

int findPickerLine(const QComboBox* picker, const QString& prefix)
{
    return PickerIndex::of(picker)->find(prefix);
}

void fitDropDownWidth(QWidget* screen, QComboBox* picker)
{
    int longest = -1;
    qsizetype longestLength = -1;
    const auto* list = qobject_cast<const QStringListModel*>(picker->model());
    if (list && picker->modelColumn() == 0 && !picker->rootModelIndex().isValid()) {
        const QStringList lines = list->stringList();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines.at(i).size() > longestLength) {
                longestLength = lines.at(i).size();
                longest = int(i);
            }
        }
    } else {
        for (int i = 0; i < picker->count(); ++i) {
            const qsizetype length = picker->itemText(i).size();
            if (length > longestLength) {
                longestLength = length;
                longest = i;
            }
        }
    }
    const QString text = (longest >= 0 ? picker->itemText(longest) : QString()) + QLatin1Char('A');
    // The list's frame and scroll bar take their share of the width too.
    picker->view()->setMinimumWidth(textWidthPixels(screen, text) + dropDownChrome(picker));
}

} // namespace varnel
