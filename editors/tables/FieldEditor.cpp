/*
 * Builds the widget that suits a field, reads the widget back as text, and puts both to work as a
 * table view's delegate. CreateFieldEditor chooses the widget from the field's editor kind and
 * fills it from the save image; FieldEditorText recognises it again by its Qt class, so the two
 * must change together. The delegate maps the view's cell to a record and column, and on commit
 * hands the text to the model's store. A refusal comes back as a message and is shown in an error
 * box.
 */
#include "FieldEditor.h"

#include "GameText.h"
#include "MessageBox.h"
#include "NuvaskDoc.h"
#include "TablesModel.h"

#include <SaveImage.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace nuvask {

namespace {

// The bits' list opens this many rows high at most, and scrolls beyond.
constexpr int kBitRowsShown = 10;

QString Tr(const char *text)
{
    return QCoreApplication::translate("Tables", text);
}

} // namespace

QWidget *CreateFieldEditor(const FieldSlot &slot, const SaveImage &image, QWidget *parent)
{
    const std::uint8_t *bytes = image.data() + slot.offset;
    switch (EditorOf(slot)) {
    case EditorKind::Number: {
        auto *box = new QDoubleSpinBox(parent);
        box->setDecimals(0);
        // Set before the value, because setValue clamps to the range in force and a new box starts
        // with Qt's own small default range.
        box->setRange(static_cast<double>(MinOf(*slot.field)), static_cast<double>(MaxOf(*slot.field)));
        box->setValue(static_cast<double>(ReadNumber(*slot.field, bytes)));
        return box;
    }
    case EditorKind::Choice: {
        auto *box = new QComboBox(parent);
        const long long code = ReadNumber(*slot.field, bytes);
        bool listed = false;
        for (const auto &[value, name] : ChoicesOf(slot)) {
            // The code travels as the item's data, which is what FieldEditorText reads; the label
            // is for display alone.
            box->addItem(QStringLiteral("%1 (%2)").arg(FromGameText(name)).arg(value), value);
            listed = listed || value == code;
        }
        // A code the list does not name stays as it is until another is chosen.
        if (!listed)
            box->addItem(Tr("%1 (unlisted)").arg(code), code);
        box->setCurrentIndex(box->findData(code));
        return box;
    }
    case EditorKind::Bits: {
        auto *list = new QListWidget(parent);
        const Field &f = *slot.field;
        // Row number and bit number are the same, and FieldEditorText relies on it. A field 2
        // bytes wide gives rows 0 to 15.
        for (int bit = 0; bit < static_cast<int>(f.width * 8); ++bit) {
            const std::string name = f.valueNames ? f.valueNames(bit) : std::string();
            auto *item = new QListWidgetItem(name.empty() ? QString::number(bit)
                                                          : QStringLiteral("%1 %2").arg(bit).arg(FromGameText(name)),
                                             list);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            // Bits count from the lowest of the first byte: bit 10 is in byte 1 under the mask 1
            // << 2, which is 4.
            item->setCheckState(bytes[bit / 8] & (1u << (bit % 8)) ? Qt::Checked : Qt::Unchecked);
        }
        return list;
    }
    case EditorKind::Text: {
        auto *line = new QLineEdit(parent);
        // The limit comes first, so that it holds for the stored text as well as for typing.
        line->setMaxLength(static_cast<int>(slot.field->textCapacity()));
        line->setText(FromGameText(EditText(slot, image)));
        return line;
    }
    case EditorKind::Bytes:
    case EditorKind::List:
        break;
    }
    // Byte and list fields are edited in their text form, with no length limit set here.
    auto *line = new QLineEdit(parent);
    line->setText(QString::fromStdString(EditText(slot, image)));
    return line;
}

Expected<std::string> FieldEditorText(const QWidget *editor, const FieldSlot &slot)
{
    if (const auto *box = qobject_cast<const QDoubleSpinBox *>(editor)) {
        if (box->hasAcceptableInput())
            return std::to_string(static_cast<long long>(box->value()));
        // With a range of 10 to 50 and 5 typed, this returns "5", where value() would not give
        // what was typed.
        return ToGameText(box->cleanText());
    }
    if (const auto *box = qobject_cast<const QComboBox *>(editor))
        return std::to_string(box->currentData().toLongLong());
    if (const auto *list = qobject_cast<const QListWidget *>(editor)) {
        // Bits 0 and 3 checked give "0, 3"; no bit checked gives an empty text.
        std::string text;
        for (int bit = 0; bit < list->count(); ++bit)
            if (list->item(bit)->checkState() == Qt::Checked)
                text += (text.empty() ? "" : ", ") + std::to_string(bit);
        return text;
    }
    if (const auto *line = qobject_cast<const QLineEdit *>(editor)) {
        const QString text = line->text();
        // The test runs on UTF-16 units, so a character outside the basic plane is caught by its
        // surrogates, which both lie above 0xFF.
        for (QChar ch : text)
            if (ch.unicode() > 0xFF)
                return Result::failure(slot.name + ": the text holds a character that the field cannot");
        return ToGameText(text);
    }
    // A null editor ends here too, since qobject_cast of null gives null; Set Selected relies on
    // that when a field has no slot.
    return Result::failure(slot.name + ": no value");
}

CCellDelegate::CCellDelegate(CTableModel &model, CTableProxy &proxy, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_proxy(proxy)
{
}

Expected<FieldSlot> CCellDelegate::slotOf(const QModelIndex &index) const
{
    // The index belongs to the proxy, whose rows follow sort and filter. It can be invalid, as a
    // persistent index is once its row has gone.
    const QModelIndex source = m_proxy.mapToSource(index);
    if (!source.isValid())
        return Result::failure(QCoreApplication::translate("Tables", "no cell").toStdString());
    return CellSlot(m_model.table(), source.column(), m_model.record(source.row()));
}

QWidget *CCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const QModelIndex source = m_proxy.mapToSource(index);
    const Expected<FieldSlot> slot = slotOf(index);
    if (!slot)
        return nullptr;
    // eventFilter is given only the widget, so the cell is remembered here. The index is
    // persistent and follows its row when sorting moves it.
    m_editing = index;
    QWidget *editor = CreateFieldEditor(*slot, std::as_const(m_model.doc()).GetImage(), parent);
    editor->setAccessibleName(m_model.headerData(source.column(), Qt::Horizontal).toString());
    return editor;
}

void CCellDelegate::setEditorData(QWidget *, const QModelIndex &) const
{
    // The editor was made holding the game's value; the view would set it again after each
    // refresh of the row, over what is being typed.
}

void CCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    const QModelIndex source = m_proxy.mapToSource(index);
    const int record = m_model.record(source.row());
    const Expected<FieldSlot> slot = CellSlot(m_model.table(), source.column(), record);
    if (!slot)
        return;
    // Fetched before the store, so that nothing after the store needs the editor.
    QWidget *window = editor->window();
    const Expected<std::string> text = FieldEditorText(editor, *slot);
    if (!text) {
        ShowMessageBox(window, QString::fromStdString(text.error()), QString(), MessageStyle::IconError);
        return;
    }
    if (const Result stored = m_model.store(source.column(), {record}, *text); !stored)
        ShowMessageBox(window, QString::fromStdString(stored.error()), QString(), MessageStyle::IconError);
}

bool CCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *box = qobject_cast<QDoubleSpinBox *>(object);
    if (box && event->type() == QEvent::KeyPress && !box->hasAcceptableInput()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const Expected<FieldSlot> slot = slotOf(m_editing);
            if (slot) {
                const Expected<std::string> text = FieldEditorText(box, *slot);
                // A trial parse whose bytes are dropped. If it succeeds, the key goes on to the
                // base class, which commits in the usual way.
                const Expected<std::vector<std::uint8_t>> bytes =
                    text ? ParseFieldValue(*slot, *text, std::as_const(m_model.doc()).GetImage())
                         : Expected<std::vector<std::uint8_t>>(Result::failure(text.error()));
                if (!bytes) {
                    ShowMessageBox(box->window(), QString::fromStdString(bytes.error()), QString(), MessageStyle::IconError);
                    // Consuming the key keeps the base class from committing and closing the
                    // editor.
                    return true;
                }
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void CCellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    QRect rect = option.rect;
    if (auto *list = qobject_cast<QListWidget *>(editor)) {
        // A field of 8 bits opens with 8 rows, one of 16 bits with 10 and a scroll bar. The list
        // may outgrow its cell but never gets smaller than it.
        const int rows = std::min(list->count(), kBitRowsShown);
        rect.setHeight(std::max(rect.height(), list->sizeHintForRow(0) * rows + 2 * list->frameWidth()));
        rect.setWidth(std::max(rect.width(), list->sizeHintForColumn(0) + 40));
    }
    editor->setGeometry(rect);
}

} // namespace nuvask
