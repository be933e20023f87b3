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
#include <QStringListModel>

namespace nuvask {

CFindSystemDlg::CFindSystemDlg(QWidget *parent)
    : QDialog(parent)
    , m_system(new QComboBox(this))
    , m_candidates(new QStringListModel(this))
{
    setWindowTitle(tr("Find System"));
    m_system->setEditable(true);
    // Typed text is looked up, never added to the list.
    m_system->setInsertPolicy(QComboBox::NoInsert);
    m_system->setMinimumContentsLength(20);
    m_system->setAccessibleName(tr("System"));
    // The list under the box holds the candidates of FindCandidates, the rule that Enter
    // follows too; the completer shows them as they are.
    auto *completer = new QCompleter(m_candidates, m_system);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_system->setCompleter(completer);
    connect(m_system->lineEdit(), &QLineEdit::textEdited, this, [this, completer](const QString &text) {
        m_candidates->setStringList(text.isEmpty() ? QStringList() : FindCandidates(m_names, text));
        if (m_candidates->rowCount() > 0)
            completer->complete();
        else
            completer->popup()->hide();
    });

    auto *label = new QLabel(tr("System"), this);
    label->setBuddy(m_system);
    auto *form = new QFormLayout(this);
    form->addRow(label, m_system);

    // Enter is taken before the box or its line edit sees it: the box hands its keys to the
    // line edit past every filter, and the line edit's returnPressed reaches the box's own
    // handling, which would search twice.
    m_system->installEventFilter(this);
    m_system->lineEdit()->installEventFilter(this);
    completer->popup()->installEventFilter(this);
    m_system->setFocus();
}

bool CFindSystemDlg::eventFilter(QObject *watched, QEvent *event)
{
    QCompleter *completer = m_system->completer();
    QAbstractItemView *popup = completer ? completer->popup() : nullptr;
    if ((watched == m_system || watched == m_system->lineEdit() || watched == popup) && event->type() == QEvent::KeyPress) {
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
    m_candidates->setStringList({});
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
        ShowMessageBox(this, QString::fromStdString(found.error()), tr("Error"), MessageStyle::IconError);
        return;
    }
    m_found = *found;
    m_foundText = text;
    emit systemFound(*found);
}

} // namespace nuvask
