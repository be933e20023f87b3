// The editors of a field by its kind, as Edit Fields offers them: a number box with the field's
// range, a drop-down of the names of its codes, a check box per bit, a text box of the field's
// width. Made for a table's cell and for Set Selected alike.
#pragma once

#include <FieldEdit.h>
#include <Result.h>

#include <QStyledItemDelegate>

#include <string>

class QWidget;

namespace nuvask {

class CTableModel;
class CTableProxy;
class SaveImage;

// An editor for the slot, holding its value in image.
QWidget *CreateFieldEditor(const FieldSlot &slot, const SaveImage &image, QWidget *parent);
// The editor's value as ParseFieldValue reads it (a number typed beyond the box's range as
// typed, so that the parse names the range); a failure for a character the field cannot hold.
Expected<std::string> FieldEditorText(const QWidget *editor, const FieldSlot &slot);

// Edits a cell of an editable column in place; Enter stores the value as one undo step, and a
// value the field refuses is named in an error box and stores nothing.
class CCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    CCellDelegate(CTableModel &model, CTableProxy &proxy, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    // Enter on a number the box cannot take is refused with the field's range, the editor left
    // open: the box would otherwise put back its old value without a word.
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // The slot of the cell an editor is open on.
    Expected<FieldSlot> slotOf(const QModelIndex &index) const;

    CTableModel &m_model;
    CTableProxy &m_proxy;
    mutable QPersistentModelIndex m_editing; // the cell of the open editor
};

} // namespace nuvask
