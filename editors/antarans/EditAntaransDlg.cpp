#include "EditAntaransDlg.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace nuvask {

CEditAntaransDlg::CEditAntaransDlg(SaveImage &image, QWidget *parent)
    : CDialogBase(parent)
    , m_image(image)
{
    setWindowTitle(QStringLiteral("Edit Antarans"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    (new QVBoxLayout(this))->addWidget(close);
    makeOkButton(close);
}

} // namespace nuvask
