#include "FindSystemDlg.h"

#include "MapFacts.h"
#include "MessageBox.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>

namespace nuvask {

CFindSystemDlg::CFindSystemDlg(QWidget *parent)
    : QDialog(parent)
    , m_system(new QComboBox(this))
{
    setWindowTitle(tr("Find System"));
    m_system->setEditable(true);
    // Typed text is looked up, never added to the list.
    m_system->setInsertPolicy(QComboBox::NoInsert);
    m_system->setMinimumContentsLength(20);
    m_system->setAccessibleName(tr("System"));
    auto *completer = new QCompleter(m_system->model(), m_system);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchStartsWith);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    m_system->setCompleter(completer);

    auto *label = new QLabel(tr("System"), this);
    label->setBuddy(m_system);
    auto *form = new QFormLayout(this);
    form->addRow(label, m_system);

    // Enter is taken before the line edit sees it: its returnPressed also reaches the combo
    // box's own handling and would search twice.
    m_system->lineEdit()->installEventFilter(this);
    completer->popup()->installEventFilter(this);
    m_system->setFocus();
}

bool CFindSystemDlg::eventFilter(QObject *watched, QEvent *event)
{
    QCompleter *completer = m_system->completer();
    QAbstractItemView *popup = completer ? completer->popup() : nullptr;
    if ((watched == m_system->lineEdit() || watched == popup) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the completion list takes the name picked there, then finds it.
            if (popup && popup->isVisible()) {
                const QModelIndex picked = popup->currentIndex();
                if (picked.isValid())
                    m_system->setEditText(picked.data().toString());
                popup->hide();
            }
            OnFind();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CFindSystemDlg::SetNames(const QStringList &names)
{
    m_names = names;
    m_found.reset();
    const QString text = m_system->currentText();
    m_system->clear();
    m_system->addItems(names);
    m_system->setEditText(text);
}

void CFindSystemDlg::OnFind()
{
    const QString text = m_system->currentText();
    if (m_found && text == m_foundText) {
        const int system = *m_found;
        m_found.reset();
        emit editRequested(system);
        close();
        return;
    }
    const Expected<int> found = FindSystem(m_names, text);
    if (!found) {
        m_found.reset();
        ShowMessageBox(this, QString::fromStdString(found.error()), tr("Error"),
                       MessageStyle::IconError);
        return;
    }
    m_found = *found;
    m_foundText = text;
    emit systemFound(*found);
}

} // namespace nuvask
