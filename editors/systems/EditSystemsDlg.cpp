#include "EditSystemsDlg.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace nuvask {

CEditSystemsDlg::CEditSystemsDlg(SaveImage &image, QWidget *parent)
    : CDialogBase(parent)
    , m_image(image)
{
    setWindowTitle(QStringLiteral("Edit Systems"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    (new QVBoxLayout(this))->addWidget(close);
    makeOkButton(close);
}

CEditSystemsDlg::CEditSystemsDlg(SaveImage &image, const StarRecord &first, QWidget *parent)
    : CDialogBase(parent)
    , m_image(image)
{
    Q_UNUSED(first);
    setWindowTitle(QStringLiteral("Edit Systems"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    (new QVBoxLayout(this))->addWidget(close);
    makeOkButton(close);
}

} // namespace nuvask
