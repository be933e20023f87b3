// The base of every modal editor dialog: data exchange, the framework's OK and Cancel, and
// sizes in dialog units.
#pragma once

#include "DataExchange.h"

#include <QDialog>

#include <initializer_list>

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace nuvask {

class CDialogBase : public QDialog
{
    Q_OBJECT

public:
    explicit CDialogBase(QWidget *parent = nullptr);

    // Exchange in (true) with validation, or out (false). False when a box failed.
    bool UpdateData(bool saveAndValidate = true);

    // The framework's OK: exchange in, and close with OK only when every box passed.
    virtual void OnOK();
    // The framework's cancel: close without exchange.
    virtual void OnCancel();

    // Runs OnOK for the button; Enter, Escape and the close box take the same ways.
    void makeOkButton(QPushButton *button);
    void makeCancelButton(QPushButton *button);
    // The buttons one under the other with room below: ok takes the OK way and is the default,
    // cancel (when given) the cancel way, and the others never become the default.
    QVBoxLayout *makeButtonColumn(QPushButton *ok, QPushButton *cancel, std::initializer_list<QPushButton *> others = {});

    // Pixels of a size given in dialog units of this dialog's font.
    QSize dialogUnits(int cx, int cy) const;
    // Gives the dialog the size of its template, or the size its layout needs when larger.
    void resizeToDialogUnits(int cx, int cy);

    void accept() override;
    void reject() override;
    // Also hands the keys back to the window under the dialog, which a page does not do itself.
    void done(int result) override;

protected:
    // Ends the modal run at once, without another exchange.
    void EndDialog(bool ok);

    DataExchange m_dx{this};

private:
    bool m_closingWithOk = false;
};

// A label whose buddy is the control, so the control is found and read out by its label; a
// control without an accessible name takes the label's text as its name.
QLabel *AddLabeled(QGridLayout *grid, int row, int column, const QString &label, QWidget *control, int rowSpan = 1,
                   int columnSpan = 1);
QLabel *MakeBuddyLabel(const QString &label, QWidget *control, QWidget *parent = nullptr);

} // namespace nuvask
