/*
 * Routes the ways of closing a modal dialog through two overridable handlers, and lays out its
 * buttons, labels and size. accept() leads to OnOK, which moves the boxes into the members through
 * m_dx and calls EndDialog only when that succeeds. reject() leads to OnCancel, which exchanges
 * nothing.
 */
#include "Dialog.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuvask {

CDialogBase::CDialogBase(QWidget *parent) : QDialog(parent)
{
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

bool CDialogBase::UpdateData(bool saveAndValidate)
{
    if (!saveAndValidate) {
        m_dx.exchangeOut();
        return true;
    }
    return m_dx.exchangeIn();
}

void CDialogBase::OnOK()
{
    if (UpdateData(true))
        EndDialog(true);
}

void CDialogBase::EndDialog(bool ok)
{
    if (!ok) {
        // The qualified call goes past the reject() override, so OnCancel does not run.
        QDialog::reject();
        return;
    }
    // While this is set, an accept() arriving during the close goes straight to QDialog instead of
    // exchanging again.
    m_closingWithOk = true;
    QDialog::accept();
    m_closingWithOk = false;
}

void CDialogBase::OnCancel()
{
    // Calling the override here would recurse, since reject() itself calls OnCancel.
    QDialog::reject();
}

void CDialogBase::accept()
{
    // Enter on the default button and explicit accepts both take the framework's OK way,
    // except for the final close that OnOK itself asks for.
    if (m_closingWithOk)
        QDialog::accept();
    else
        OnOK();
}

void CDialogBase::reject()
{
    OnCancel();
}

void CDialogBase::done(int result)
{
    QDialog::done(result);
    if (QWidget *under = parentWidget())
        under->window()->activateWindow();
}

void CDialogBase::makeOkButton(QPushButton *button)
{
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, [this] { OnOK(); });
}

void CDialogBase::makeCancelButton(QPushButton *button)
{
    // A push button in a dialog is auto-default, and with the focus would take Enter for itself
    // instead of leaving it to OK.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this] { OnCancel(); });
}

QVBoxLayout *CDialogBase::makeButtonColumn(QPushButton *ok, QPushButton *cancel, std::initializer_list<QPushButton *> others)
{
    auto *column = new QVBoxLayout;
    makeOkButton(ok);
    column->addWidget(ok);
    if (cancel) {
        makeCancelButton(cancel);
        column->addWidget(cancel);
    }
    for (QPushButton *b : others) {
        b->setAutoDefault(false);
        column->addWidget(b);
    }
    column->addStretch(1);
    return column;
}

QSize CDialogBase::dialogUnits(int cx, int cy) const
{
    const QFontMetrics fm(font());
    // Windows' base units: the average width of the alphabet and the font height.
    const int baseX = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    const int baseY = fm.height();
    // Horizontal units are quarters of the base width, vertical ones eighths of the height.
    // Multiplying first keeps the fraction until the end: 50 units at a base width of 7 give 350 /
    // 4 = 87 pixels.
    return QSize(cx * baseX / 4, cy * baseY / 8);
}

void CDialogBase::resizeToDialogUnits(int cx, int cy)
{
    QSize size = dialogUnits(cx, cy);
    // The layout must be set by now for its hint to count.
    if (layout())
        size = size.expandedTo(layout()->sizeHint());
    resize(size);
}

QLabel *MakeBuddyLabel(const QString &label, QWidget *control, QWidget *parent)
{
    auto *l = new QLabel(label, parent);
    l->setBuddy(control);
    // Assistive tools name a list by its accessible name alone, not by a linked label.
    if (control->accessibleName().isEmpty()) {
        QString name = label;
        control->setAccessibleName(name.remove(QLatin1Char('&')).simplified());
    }
    return l;
}

QLabel *AddLabeled(QGridLayout *grid, int row, int column, const QString &label, QWidget *control, int rowSpan, int columnSpan)
{
    QLabel *l = MakeBuddyLabel(label, control);
    grid->addWidget(l, row, column);
    // The spans apply to the control alone; the label keeps a single cell.
    grid->addWidget(control, row, column + 1, rowSpan, columnSpan);
    return l;
}

} // namespace nuvask
