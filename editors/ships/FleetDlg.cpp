#include "FleetDlg.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace nuvask {

CFleetDlg::CFleetDlg(SaveImage &image, int x, int y, QWidget *parent)
    : CDialogBase(parent)
    , m_image(image)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    setWindowTitle(QStringLiteral("Fleet"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    (new QVBoxLayout(this))->addWidget(close);
    makeOkButton(close);
}

} // namespace nuvask
