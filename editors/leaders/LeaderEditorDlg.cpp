#include "LeaderEditorDlg.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace nuvask {

CLeaderEditorDlg::CLeaderEditorDlg(SaveImage &image, QWidget *parent)
    : CDialogBase(parent)
    , m_image(image)
{
    setWindowTitle(QStringLiteral("Leader Editor"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    (new QVBoxLayout(this))->addWidget(close);
    makeOkButton(close);
}

} // namespace nuvask
