#include "EditPlayersDlg.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace nuvask {

CEditPlayersDlg::CEditPlayersDlg(SaveImage &image, QWidget *parent)
    : CDialogBase(parent)
    , m_image(image)
{
    setWindowTitle(QStringLiteral("Edit Players"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    (new QVBoxLayout(this))->addWidget(close);
    makeOkButton(close);
}

} // namespace nuvask
