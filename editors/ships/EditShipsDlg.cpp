#include "EditShipsDlg.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace nuvask {

CEditShipsDlg::CEditShipsDlg(SaveImage &image, QWidget *parent)
    : CDialogBase(parent)
    , m_image(image)
{
    setWindowTitle(QStringLiteral("Edit Ships"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    (new QVBoxLayout(this))->addWidget(close);
    makeOkButton(close);
}

CEditShipsDlg::CEditShipsDlg(SaveImage &image, const ShipRecord &preselect, QWidget *parent)
    : CDialogBase(parent)
    , m_image(image)
{
    Q_UNUSED(preselect);
    setWindowTitle(QStringLiteral("Edit Ships"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    (new QVBoxLayout(this))->addWidget(close);
    makeOkButton(close);
}

} // namespace nuvask
