/*
 * Shows the open game's fields in a filtered tree and edits the selected one in a row beneath it.
 * The tree's current index becomes m_row, a row number in the model's whole tree that the filter
 * does not alter, and showEditor fills the matching editor page straight from the document's
 * image. Set goes the other way: editorText turns the page into text, and the model parses it and
 * stores it through the document's Edit. That edit comes back as the model's layoutChanged, which
 * fills the editor again, so the image stays the single source of the value shown.
 */
#include "EditFieldsDlg.h"

#include "MessageBox.h"
#include "NuvaskDoc.h"
#include "ProfileIni.h"

#include <SaveImage.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace nuvask {

namespace {

constexpr const char *kWidthKey = "EditFields/Width";
constexpr const char *kHeightKey = "EditFields/Height";
// A filter that leaves this few rows opens them all.
constexpr int kExpandBelow = 400;

// Maps each byte to the character of the same number, so a name byte above 0x7F survives: 0xE9
// shows as é, and editorText turns it back into 0xE9.
QString Latin1(const std::string &text)
{
    return QString::fromLatin1(text);
}

} // namespace

// The model is made first and connects to the document in its own constructor. Its slots therefore
// run before the dialog's, and the rows are already current when showEditor reads them.
CEditFieldsDlg::CEditFieldsDlg(CNuvaskDoc &doc, const QString &iniPath, QWidget *parent)
    : CDialogBase(parent)
    , m_doc(doc)
    , m_model(new CFieldsModel(doc, this))
    , m_iniPath(iniPath)
{
    setWindowTitle(tr("Edit Fields"));
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);

    auto *filterRow = new QHBoxLayout;
    m_filter = new QLineEdit(this);
    m_filter->setAccessibleName(tr("Filter"));
    m_filter->setClearButtonEnabled(true);
    auto *filterLabel = new QLabel(tr("F&ilter"), this);
    filterLabel->setBuddy(m_filter);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filter, 1);
    layout->addLayout(filterRow);

    m_tree = new QTreeView(this);
    m_tree->setAccessibleName(tr("Fields"));
    m_tree->setModel(m_model);
    // Lets the view measure one row instead of each of them, which matters in a tree of this many
    // rows.
    m_tree->setUniformRowHeights(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(CFieldsModel::ValueColumn, QHeaderView::Stretch);
    m_tree->setColumnWidth(CFieldsModel::FieldColumn, dialogUnits(110, 0).width());
    layout->addWidget(m_tree, 1);

    auto *editorRow = new QHBoxLayout;
    m_valueLabel = new QLabel(tr("&Value"), this);
    editorRow->addWidget(m_valueLabel);
    m_editors = new QStackedWidget(this);
    m_none = new QLabel(tr("Select a field."), this);
    // A double holds whole numbers exactly up to 2^53, while QSpinBox stops at the int range and
    // could not show an unsigned 32-bit 4294967295.
    m_number = new QDoubleSpinBox(this);
    m_number->setDecimals(0);
    // A value is typed back, so it keeps plain digits in every language.
    m_number->setLocale(QLocale::c());
    m_choice = new QComboBox(this);
    // The stack holds the scroll area and not m_bitsPage itself, so that a wide field's check
    // boxes can scroll.
    auto *bitsScroll = new QScrollArea(this);
    m_bitsPage = new QWidget(bitsScroll);
    m_bitsLayout = new QVBoxLayout(m_bitsPage);
    bitsScroll->setWidget(m_bitsPage);
    bitsScroll->setWidgetResizable(true);
    m_text = new QLineEdit(this);
    m_hex = new QLineEdit(this);
    for (QWidget *w : {static_cast<QWidget *>(m_none), static_cast<QWidget *>(m_number), static_cast<QWidget *>(m_choice),
                       static_cast<QWidget *>(bitsScroll), static_cast<QWidget *>(m_text), static_cast<QWidget *>(m_hex)}) {
        w->setAccessibleName(tr("Value"));
        m_editors->addWidget(w);
    }
    editorRow->addWidget(m_editors, 1);
    m_set = new QPushButton(tr("&Set"), this);
    m_set->setAutoDefault(false);
    connect(m_set, &QPushButton::clicked, this, &CEditFieldsDlg::OnSet);
    editorRow->addWidget(m_set);
    layout->addLayout(editorRow);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Stored as given; Save recomputes the black-hole lanes."), this), 1);
    auto *close = new QPushButton(tr("&Close"), this);
    // Not the default: Enter belongs to the filter and the value (keyPressEvent).
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] { OnOK(); });
    bottom->addWidget(close);
    layout->addLayout(bottom);

    // setFilter resets the model, which clears the tree's selection without a currentChanged.
    // m_row thus still names the row, and it is selected again as soon as a filter shows it.
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_model->setFilter(text);
        // 400 shown rows are opened, 401 stay closed. A blank filter shows everything and opens
        // nothing by itself.
        if (!text.trimmed().isEmpty() && m_model->shownCount() <= kExpandBelow)
            m_tree->expandAll();
        selectTreeRow(m_row);
    });
    // The selection model belongs to the model set above, so this connection has to come after
    // setModel. No current row gives -1.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        m_row = m_model->treeRow(current);
        showEditor();
    });
    // A store or an undo redraws the rows; the editor then shows the value the game holds.
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { showEditor(); });
    // Another game: its rows are other rows.
    connect(&m_doc, &CNuvaskDoc::documentReset, this, [this] {
        m_row = -1;
        showEditor();
    });

    resizeToDialogUnits(420, 300);
    if (!m_iniPath.isEmpty()) {
        const QSettings::SettingsMap ini = ReadProfile(m_iniPath);
        const QSize size(ini.value(QLatin1String(kWidthKey)).toInt(), ini.value(QLatin1String(kHeightKey)).toInt());
        // A missing key reads as 0, and the default size set above then stays.
        if (size.width() > 0 && size.height() > 0)
            resize(size);
    }
    showEditor();
}

// Enter in the value stores it as Set does; anywhere else (the filter filters as one types)
// it does nothing, and never closes the dialog.
void CEditFieldsDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        CDialogBase::keyPressEvent(event);
        return;
    }
    event->accept();
    QWidget *focus = focusWidget();
    // isAncestorOf also finds nested widgets, such as a check box inside the scroll area. A
    // disabled Set blocks Enter as well.
    if (focus && m_editors->isAncestorOf(focus) && m_set->isEnabled())
        OnSet();
}

// QDialog's accept and reject both end here, so the size is kept whichever way the dialog closes.
void CEditFieldsDlg::done(int result)
{
    if (!m_iniPath.isEmpty()) {
        const QSize kept = size();
        // Through the one writer of the profile, as every setting; a size that could not be kept
        // costs the next opening its size alone, which is not worth a message at every close.
        static_cast<void>(UpdateProfile(m_iniPath, [kept](QSettings::SettingsMap &ini) {
            ini.insert(QLatin1String(kWidthKey), kept.width());
            ini.insert(QLatin1String(kHeightKey), kept.height());
        }));
    }
    CDialogBase::done(result);
}

bool CEditFieldsDlg::showRecord(std::string_view table, int index)
{
    const int row = m_model->tree().findRecord(table, index);
    if (row < 0)
        return false;
    revealTreeRow(row);
    return true;
}

bool CEditFieldsDlg::showField(std::string_view table, int index, std::string_view path)
{
    const int row = m_model->tree().findField(table, index, path);
    if (row < 0)
        return false;
    revealTreeRow(row);
    return true;
}

// Clearing the filter runs the textChanged handler at once, so the model has its full rows again
// before the row is selected.
void CEditFieldsDlg::revealTreeRow(int row)
{
    // A row asked for by name is shown even where the filter would hide it.
    if (!m_model->indexOf(row).isValid())
        m_filter->clear();
    selectTreeRow(row);
}

// Does nothing for a row the filter hides. Otherwise the new current index leads through
// currentChanged to m_row and showEditor.
void CEditFieldsDlg::selectTreeRow(int row)
{
    const QModelIndex index = m_model->indexOf(row);
    if (!index.isValid())
        return;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        m_tree->expand(up);
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
}

void CEditFieldsDlg::showEditor()
{
    // The order of the tests matters: indexOf turns away a row that is hidden or beyond the tree
    // before row() is asked for it.
    const bool editable = m_row >= 0 && m_model->indexOf(m_row).isValid() && m_model->tree().row(m_row).editable();
    m_set->setEnabled(editable);
    QWidget *editor = m_none;
    if (editable) {
        const FieldRow &r = m_model->tree().row(m_row);
        const SaveImage &image = m_doc.GetImage();
        const std::uint8_t *bytes = image.data() + r.slot.offset;
        switch (EditorOf(r.slot)) {
        case EditorKind::Number:
            // The range comes before the value, because the spin box clips to the range it has:
            // with 255 left over from the field before, 1000 would become 255.
            m_number->setRange(static_cast<double>(MinOf(*r.slot.field)), static_cast<double>(MaxOf(*r.slot.field)));
            m_number->setValue(static_cast<double>(ReadNumber(*r.slot.field, bytes)));
            editor = m_number;
            break;
        case EditorKind::Choice: {
            m_choice->clear();
            const long long code = ReadNumber(*r.slot.field, bytes);
            bool listed = false;
            for (const auto &[value, name] : ChoicesOf(r.slot)) {
                // The code travels as the item's data, and editorText reads that back, never the
                // visible name.
                m_choice->addItem(QStringLiteral("%1 (%2)").arg(Latin1(name)).arg(value), value);
                listed = listed || value == code;
            }
            // A code the list does not name stays as it is until another is chosen.
            if (!listed)
                m_choice->addItem(tr("%1 (unlisted)").arg(code), code);
            m_choice->setCurrentIndex(m_choice->findData(code));
            editor = m_choice;
            break;
        }
        case EditorKind::Bits: {
            // Deleting a box also takes it out of the layout. m_bits is cleared with it, since
            // editorText walks that list.
            for (QCheckBox *box : m_bits)
                delete box;
            m_bits.clear();
            const Field &f = *r.slot.field;
            // The width is in bytes, so 2 gives 16 boxes. They are added in bit order, and
            // editorText relies on a box's place in m_bits being its bit number.
            for (int bit = 0; bit < static_cast<int>(f.width * 8); ++bit) {
                const std::string name = f.valueNames ? f.valueNames(bit) : std::string();
                auto *box =
                    new QCheckBox(name.empty() ? QString::number(bit) : QStringLiteral("%1 %2").arg(bit).arg(Latin1(name)), m_bitsPage);
                // Bits count up from the low bit of the first byte: bit 10 is bytes[1] with the
                // mask 1 << 2.
                box->setChecked(bytes[bit / 8] & (1u << (bit % 8)));
                m_bitsLayout->addWidget(box);
                m_bits.push_back(box);
            }
            // The page's parent is the scroll area's viewport, and the viewport's parent is the
            // scroll area, the widget the stack knows.
            editor = m_bitsPage->parentWidget()->parentWidget();
            break;
        }
        case EditorKind::Text:
            // One character is stored as one byte, so the field's capacity in bytes is also the
            // limit in characters.
            m_text->setMaxLength(static_cast<int>(r.slot.field->textCapacity()));
            m_text->setText(Latin1(EditText(r.slot, image)));
            editor = m_text;
            break;
        case EditorKind::Bytes:
        case EditorKind::List:
            m_hex->setText(QString::fromStdString(EditText(r.slot, image)));
            editor = m_hex;
            break;
        }
    }
    m_editors->setCurrentWidget(editor);
    // The label follows the page shown, so its shortcut reaches the editor in use.
    m_valueLabel->setBuddy(editor);
}

// Needs m_row to be an editable row, which OnSet checks first. It picks the page by the same
// EditorOf as showEditor and so reads the one that was filled.
bool CEditFieldsDlg::editorText(std::string &text)
{
    const FieldRow &r = m_model->tree().row(m_row);
    switch (EditorOf(r.slot)) {
    case EditorKind::Number:
        // Through long long, as a double would be written with decimals: 42.000000 instead of 42.
        text = std::to_string(static_cast<long long>(m_number->value()));
        return true;
    case EditorKind::Choice:
        text = std::to_string(m_choice->currentData().toLongLong());
        return true;
    case EditorKind::Bits:
        text.clear();
        // Boxes 0 and 3 checked give "0, 3"; none checked gives an empty text.
        for (std::size_t bit = 0; bit < m_bits.size(); ++bit)
            if (m_bits[bit]->isChecked())
                text += (text.empty() ? "" : ", ") + std::to_string(bit);
        return true;
    case EditorKind::Text: {
        const QString line = m_text->text();
        // toLatin1 would quietly replace such a character. é (U+00E9) passes, while € (U+20AC) is
        // refused and nothing is stored.
        for (QChar ch : line)
            if (ch.unicode() > 0xFF) {
                //: %1 is the field's name
                ShowMessageBox(this, tr("%1: the text holds a character that the field cannot").arg(Latin1(r.slot.name)),
                               QString(), MessageStyle::IconError);
                return false;
            }
        const QByteArray latin1 = line.toLatin1();
        text.assign(latin1.constData(), static_cast<std::size_t>(latin1.size()));
        return true;
    }
    case EditorKind::Bytes:
    case EditorKind::List:
        // Passed on as typed; the model's set does the parsing and reports what is wrong with it.
        text = m_hex->text().toStdString();
        return true;
    }
    return false;
}

void CEditFieldsDlg::OnSet()
{
    // OnSet is public and can be called with no row selected, when editorText would have no row to
    // read.
    if (m_row < 0 || !m_model->tree().row(m_row).editable())
        return;
    std::string text;
    if (!editorText(text))
        return;
    // By the time set returns, a kept step has already refreshed the editor. Text that fails to
    // parse changes nothing, so it stays in the editor to be corrected.
    if (Result stored = m_model->set(m_row, text); !stored) {
        ShowMessageBox(this, QString::fromStdString(stored.error()), QString(), MessageStyle::IconError);
        return;
    }
    emit fieldStored();
}

} // namespace nuvask
